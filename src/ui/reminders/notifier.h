// Tells the user something through the desktop: a notification of the desktop's
// notification service (org.freedesktop.Notifications over the session bus), or, where the
// call fails (no service, or it goes without answering), a balloon of the tray icon; where
// neither exists, nothing, and no error. A service that answers late is waited for.
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

namespace tavlenor::ui
{

class Notifier : public QObject
{
    Q_OBJECT

public:
    // The balloon of the tray: false when there is none to show it.
    using Fallback = std::function<bool(const QString &title, const QString &body)>;

    explicit Notifier(QObject *parent = nullptr);
    // The bus the service is asked on: the session bus (connected at the first notice)
    // unless a test gives its own.
    void SetBus(const QDBusConnection &bus) { bus_ = bus; }
    void SetFallback(Fallback fallback) { fallback_ = std::move(fallback); }

    // Sends one notice; the answer comes later, through Answered: shown (by the service or
    // in the balloon) or not (nowhere to show it). Never blocks.
    void Notify(const QString &title, const QString &body, const QStringList &keys);

signals:
    void Answered(const QStringList &keys, bool shown);

private:
    void Fallback_(const QString &title, const QString &body, const QStringList &keys);

    std::optional<QDBusConnection> bus_;
    Fallback fallback_;
};

} // namespace tavlenor::ui
