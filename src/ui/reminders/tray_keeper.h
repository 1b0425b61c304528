// The program in the tray: the icon, put there at the first look where the desktop has a
// tray, and kept showing today's day, the next day time of the panel's place and the
// day's times; and whether closing the main window hides it there instead of ending the
// program. What the menu asks for (the window, quit) the main window does.
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <optional>

namespace tavlenor::store
{
class Settings;
} // namespace tavlenor::store

namespace tavlenor::ui
{

struct PanelPlace;
class TrayIcon;

class TrayKeeper : public QObject
{
    Q_OBJECT

public:
    explicit TrayKeeper(store::Settings &settings, QObject *parent = nullptr);

    // The icon; null before the first look, and where the desktop has no tray.
    TrayIcon *Icon() const { return icon_; }

    // Shows the day of now and the place's times (none: the day alone). Returns the moment
    // of the next day time shown, for the timer to wake at.
    std::optional<QDateTime> Follow(const QDateTime &now, const std::optional<PanelPlace> &place);
    // A balloon over the icon; false when there is no icon to show it.
    bool ShowMessage(const QString &title, const QString &body);

    // Whether closing the main window hides it in the tray: the option is on (or the
    // program was started in the tray), a tray holds the icon, and the user did not choose
    // to quit.
    bool KeepsInTray() const;
    void SetStartedInTray(bool inTray) { startedInTray_ = inTray; }
    bool StartedInTray() const { return startedInTray_; }

signals:
    void ShowWindow();
    // The user chose to quit: the window closes for good.
    void Quit();

private:
    store::Settings &settings_;
    TrayIcon *icon_ = nullptr;
    bool quitting_ = false;
    bool startedInTray_ = false;
};

} // namespace tavlenor::ui
