#include "ui/reminders/notifier.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>
#include <limits>

namespace tavlenor::ui
{
namespace
{

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");

// The call waits for its answer however long the service takes (libdbus reads the
// largest int as no limit). A service still starting at login answers late but does show
// the notice: only an answer that says the call failed (no such service, the service
// gone without answering) brings the balloon, so that nothing is told twice.
constexpr int kNoTimeLimit = std::numeric_limits<int>::max();

// Some servers read the body as markup: its &, < and > are written as entities, and the
// gershayim of the Hebrew dates stay plain quotes, which markup takes as they are.
QString PlainInMarkup(QString text)
{
    text.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    text.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    text.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    return text;
}

} // namespace

Notifier::Notifier(QObject *parent)
    : QObject(parent)
{
}

void Notifier::Notify(const QString &title, const QString &body, const QStringList &keys)
{
    if (!bus_)
        bus_ = QDBusConnection::sessionBus();
    if (!bus_->isConnected()) {
        Fallback_(title, body, keys);
        return;
    }
    QDBusMessage call
        = QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("Notify"));
    // Notify(app_name, replaces_id, app_icon, summary, body, actions, hints, expire_timeout):
    // a new notification each time, the program's icon, the server's own time on screen.
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("tavlenor"));
    call << QStringLiteral("Tavlenor") << 0U << QStringLiteral("tavlenor") << title
         << PlainInMarkup(body) << QStringList() << hints << -1;
    auto *watcher = new QDBusPendingCallWatcher(bus_->asyncCall(call, kNoTimeLimit), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, title, body, keys] {
        watcher->deleteLater();
        const QDBusPendingReply<uint> reply = *watcher;
        if (reply.isError())
            Fallback_(title, body, keys);
        else
            emit Answered(keys, true);
    });
}

void Notifier::Fallback_(const QString &title, const QString &body, const QStringList &keys)
{
    emit Answered(keys, fallback_ && fallback_(title, body));
}

} // namespace tavlenor::ui
