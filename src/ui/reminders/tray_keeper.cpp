/*
 * Keeps the tray icon showing the day and reports when the next day time falls. Follow makes the
 * icon on its first call where a tray exists, then builds the tooltip and the times rows and hands
 * them to the icon. KeepsInTray reads the settings and a quitting flag that the menu's quit sets
 * before Quit is passed on.
 */
#include "ui/reminders/tray_keeper.h"

#include "store/settings.h"
#include "ui/main/day_times.h"
#include "ui/reminders/reminder_logic.h"
#include "ui/reminders/tray_icon.h"

namespace tavlenor::ui
{

TrayKeeper::TrayKeeper(store::Settings &settings, QObject *parent)
    : QObject(parent)
    , settings_(settings)
{
}

std::optional<QDateTime> TrayKeeper::Follow(
    const QDateTime &now, const std::optional<PanelPlace> &place)
{
    // The icon is made on demand; where there is no tray, icon_ stays null, this call returns
    // none, and the next call asks again.
    if (icon_ == nullptr) {
        if (!TrayIcon::Available())
            return std::nullopt;
        icon_ = new TrayIcon(this);
        connect(icon_, &TrayIcon::ShowWindow, this, &TrayKeeper::ShowWindow);
        connect(icon_, &TrayIcon::Quit, this, [this] {
            // Set before Quit is emitted, so KeepsInTray already answers false while listeners
            // close the window.
            quitting_ = true;
            emit Quit();
        });
    }
    // The letters and the day line follow the computer's date, while the times follow the place's
    // own date, which can differ for a place far away.
    const QDate today = now.date();
    QString tip = DayDetailsOf(today);
    QStringList times;
    std::optional<QDateTime> next;
    if (place) {
        if (const auto coming = NextDayTime(now, *place)) {
            tip += QLatin1Char('\n') + coming->text;
            next = coming->at;
        }
        const DayTimesRows rows = ComputeDayTimes(
            place->place, CivilOf(PlaceToday(now, *place)), DawnRule::Alot90, place->summer);
        // kDayTimesRows rows from the morning list, then as many from the evening list, each a
        // name, a space and its time.
        for (std::size_t r = 0; r < kDayTimesRows; ++r)
            times << kMorningNames[r] + QLatin1Char(' ') + rows.morning[r];
        for (std::size_t r = 0; r < kDayTimesRows; ++r)
            times << kEveningNames[r] + QLatin1Char(' ') + rows.evening[r];
    }
    icon_->Update(HebrewDayLetters(today), tip, times);
    return next;
}

bool TrayKeeper::ShowMessage(const QString &title, const QString &body)
{
    return icon_ != nullptr && icon_->ShowMessage(title, body);
}

bool TrayKeeper::KeepsInTray() const
{
    return !quitting_ && (settings_.StayInTray() || startedInTray_) && icon_ != nullptr
        && icon_->Visible();
}

} // namespace tavlenor::ui
