// TfrmLuach and the reminders: the window builds the three pieces (the waking, what is
// told, the tray) and connects to their signals. The waking says when the day changes and
// when to look; at each look the window hands the panel's place to the notices and to the
// tray, and each says when it next needs a look. Nothing of this runs before the window's
// first paint: the buses, the tray icon and the first look start after it.
#include "engine/date_value.h"
#include "ui/grid/heb_cal.h"
#include "ui/guard.h"
#include "ui/main/main_window.h"
#include "ui/reminders/notice_teller.h"
#include "ui/reminders/notifier.h"
#include "ui/reminders/reminder_logic.h"
#include "ui/reminders/tray_keeper.h"
#include "ui/reminders/waker.h"
#include "ui/settings/settings_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QTimer>

namespace tavlenor::ui
{
namespace
{

// A window that is shown but never painted (kept off screen by the desktop) still starts
// the reminders after this long.
constexpr int kLatestStartMs = 2000;

} // namespace

void TfrmLuach::BuildReminders()
{
    waker_ = new Waker(this);
    teller_ = new NoticeTeller(store_, *FormStorage1, this);
    tray_ = new TrayKeeper(*FormStorage1, this);
    teller_->Notices().SetFallback([this](const QString &title, const QString &body) {
        return tray_->ShowMessage(title, body);
    });

    // A fault of a look is told in the window's error box; the timer is set all the same.
    connect(waker_, &Waker::DayChanged, this, GuardedSlot(this, &TfrmLuach::FollowDay));
    connect(waker_, &Waker::Woke, this, GuardedSlot(this, &TfrmLuach::LookAtClock));
    connect(tray_, &TrayKeeper::ShowWindow, this, &TfrmLuach::BringUp);
    connect(tray_, &TrayKeeper::Quit, this, &TfrmLuach::QuitFromTray);
    // An event added, edited or deleted during the day is told today, not from midnight;
    // changed options are followed at once.
    connect(pnlEvents, &EventsPanel::EventsChanged, waker_, &Waker::Recheck);
    if (frmSettings != nullptr) // otherwise connected when it is built
        connect(frmSettings, &QDialog::accepted, waker_, &Waker::Recheck);

    // Once the event loop runs: a window shown at start waits for its first paint; one
    // not shown (started in the tray) starts at once.
    HebCalendar1->viewport()->installEventFilter(this);
    QTimer::singleShot(0, this, [this] {
        if (isVisible())
            QTimer::singleShot(kLatestStartMs, this, &TfrmLuach::StartReminders);
        else
            StartReminders();
    });
}

bool TfrmLuach::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint && watched == HebCalendar1->viewport()) {
        HebCalendar1->viewport()->removeEventFilter(this);
        QTimer::singleShot(0, this, &TfrmLuach::StartReminders);
    }
    return QMainWindow::eventFilter(watched, event);
}

void TfrmLuach::StartReminders()
{
    if (waker_ != nullptr)
        waker_->Start(); // once; a second call does nothing
}

void TfrmLuach::RecheckReminders()
{
    if (waker_ != nullptr)
        waker_->Recheck();
}

void TfrmLuach::FollowDay(const QDate &today)
{
    if (IsSupportedGregDate(today.year(), today.month(), today.day()))
        THebCal::SetToday(DayValueFromGreg(today.year(), today.month(), today.day()));
    HebCalendar1->UpdateToday();
    HebCalendar1->viewport()->update();
}

void TfrmLuach::LookAtClock(const QDateTime &now)
{
    const std::optional<PanelPlace> place = ReminderPlace();
    if (const auto candles = teller_->Look(now, place))
        waker_->WakeAlsoAt(*candles);
    if (const auto coming = tray_->Follow(now, place))
        waker_->WakeAlsoAt(*coming);
}

std::optional<PanelPlace> TfrmLuach::ReminderPlace() const
{
    const std::optional<zmanim::TPlaceInfo> &place = pnlZmanim->Place();
    if (!place)
        return std::nullopt;
    return PanelPlace{*place, pnlZmanim->PlaceSummer()};
}

bool TfrmLuach::KeepInTray(QCloseEvent &close)
{
    if (tray_ == nullptr)
        return false;
    if (!tray_->KeepsInTray()) {
        // Started in the tray, the program does not end when its last window closes (see
        // OpenMainWindow): closing the main window ends it.
        if (tray_->StartedInTray())
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        return false;
    }
    close.ignore();
    hide();
    return true;
}

void TfrmLuach::BringUp()
{
    // As the user left it: a maximized window comes back maximized.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void TfrmLuach::QuitFromTray()
{
    close();
    QCoreApplication::quit();
}

} // namespace tavlenor::ui
