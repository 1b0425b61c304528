// The program's sense of time: one timer that wakes at the next moment that matters (the
// day change, a candle reminder, the tray's next day time), and what happens then: the
// grid's today, the tray and the reminders follow the day, and today's and tomorrow's
// notices are told once each day. A wake from sleep checks again at once.
#pragma once

#include "zmanim/solar.h"
#include "zmanim/summer_time.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QTimer>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

class QCloseEvent;

namespace tavlenor::store
{
class Settings;
} // namespace tavlenor::store

namespace tavlenor::remind
{
struct Notice;
struct UserEvent;
} // namespace tavlenor::remind

namespace tavlenor::ui
{

class Notifier;
class TfrmLuach;
class TrayIcon;
struct PanelPlace;

// The program's clock: the local date and time now. Tests give their own.
using Clock = std::function<QDateTime()>;

class ReminderCenter : public QObject
{
    Q_OBJECT

public:
    // Over the main window, its settings file and the place of its day times (and that
    // place's summer days), which the window keeps and may change.
    ReminderCenter(TfrmLuach &window, store::Settings &settings,
        const std::optional<zmanim::TPlaceInfo> *place,
        const std::optional<zmanim::SummerTimeDays> *placeSummer, QObject *parent = nullptr);
    ~ReminderCenter() override;

    // Replaces the clock and checks again at once.
    void SetClock(Clock clock);
    Notifier &Notices() { return *notifier_; }
    TrayIcon *Tray() const { return tray_; }

    // The day the program takes as today (invalid before the first check) and when the
    // timer wakes next.
    QDate Today() const { return today_; }
    QDateTime NextWake() const { return nextWake_; }

    // Whether closing the main window hides it in the tray: the option is on (or the
    // program was started in the tray), a tray holds the icon, and the user did not choose
    // to quit.
    bool KeepsInTray() const;
    void SetStartedInTray(bool inTray) { startedInTray_ = inTray; }
    // Shows the main window and raises it: from the tray, or from under other windows.
    void ShowWindow();
    // The main window's close: when KeepsInTray, the close is refused and the window
    // hidden, and true; otherwise false and the window closes.
    bool KeepInTray(QCloseEvent &close);

public slots:
    // Looks at the clock: follows a new day, tells what is due, and sets the timer.
    void Recheck();

private slots:
    void SleepChanged(bool sleeping);

private:
    void Look();
    void FollowDay(const QDate &today);
    std::optional<PanelPlace> Place() const;
    std::vector<remind::UserEvent> Events() const;
    void Tell(const remind::Notice &notice);
    void Answered(const QStringList &keys, bool shown);
    void UpdateTray(const QDateTime &now, const std::optional<PanelPlace> &place);
    void Quit();

    TfrmLuach &window_;
    store::Settings &settings_;
    const std::optional<zmanim::TPlaceInfo> *place_;
    const std::optional<zmanim::SummerTimeDays> *placeSummer_;
    Clock clock_;
    Notifier *notifier_ = nullptr;
    TrayIcon *tray_ = nullptr;
    QTimer timer_;
    QDate today_;
    QDateTime nextWake_;
    std::set<std::string> pending_; // keys sent and not yet answered
    bool quitting_ = false;
    bool startedInTray_ = false;
};

} // namespace tavlenor::ui
