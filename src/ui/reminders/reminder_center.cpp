#include "ui/reminders/reminder_center.h"

#include "engine/anniversary.h"
#include "engine/date_value.h"
#include "export/ics_export.h"
#include "store/settings.h"
#include "store/store_error.h"
#include "ui/grid/heb_cal.h"
#include "ui/guard.h"
#include "ui/main/day_times.h"
#include "ui/main/main_window.h"
#include "ui/reminders/notifier.h"
#include "ui/reminders/reminder_logic.h"
#include "ui/reminders/tray_icon.h"
#include "ui/settings/settings_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QGuiApplication>
#include <algorithm>
#include <chrono>

namespace tavlenor::ui
{
namespace
{

// The longest the timer sleeps: a day and an hour (a day with an extra summer-time hour).
constexpr qint64 kLongestSleepMs = 25LL * 60 * 60 * 1000;

} // namespace

ReminderCenter::ReminderCenter(TfrmLuach &window, store::Settings &settings,
    const std::optional<zmanim::TPlaceInfo> *place,
    const std::optional<zmanim::SummerTimeDays> *placeSummer, QObject *parent)
    : QObject(parent)
    , window_(window)
    , settings_(settings)
    , place_(place)
    , placeSummer_(placeSummer)
    , clock_(SystemClock)
    , notifier_(new Notifier(this))
{
    notifier_->SetFallback([this](const QString &title, const QString &body) {
        return tray_ != nullptr && tray_->ShowMessage(title, body);
    });
    connect(notifier_, &Notifier::Answered, this, &ReminderCenter::Answered);

    // One timer, set to the next moment that matters; a precise one, since a coarse timer
    // may fire minutes early over a wait of hours.
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &ReminderCenter::Recheck);

    // The timer does not count the time the computer sleeps: a wake, and a return to the
    // program, look at the clock again.
    QDBusConnection::systemBus().connect(QStringLiteral("org.freedesktop.login1"),
        QStringLiteral("/org/freedesktop/login1"), QStringLiteral("org.freedesktop.login1.Manager"),
        QStringLiteral("PrepareForSleep"), this, SLOT(SleepChanged(bool)));
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
        [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive && clock_() >= nextWake_)
                Recheck();
        });
    if (TfrmSettings *settingsWindow = window_.SettingsWindow())
        connect(settingsWindow, &QDialog::accepted, this, &ReminderCenter::Recheck);

    // The first look once the event loop runs, after the window is up.
    QTimer::singleShot(0, this, &ReminderCenter::Recheck);
}

ReminderCenter::~ReminderCenter()
{
    THebCal::SetToday(0); // without the program's clock, grids follow the system's date
}

void ReminderCenter::SetClock(Clock clock)
{
    clock_ = std::move(clock);
    Recheck();
}

bool ReminderCenter::KeepsInTray() const
{
    return !quitting_ && (settings_.StayInTray() || startedInTray_) && tray_ != nullptr
        && tray_->Visible();
}

bool ReminderCenter::KeepInTray(QCloseEvent &close)
{
    if (!KeepsInTray()) {
        // Started in the tray, the program does not end when its last window closes (see
        // OpenMainWindow): closing the main window ends it.
        if (startedInTray_)
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        return false;
    }
    close.ignore();
    window_.hide();
    return true;
}

void ReminderCenter::SleepChanged(bool sleeping)
{
    if (!sleeping)
        Recheck();
}

void ReminderCenter::Recheck()
{
    // Reached from the timer and the bus: a fault is told in the window's error box.
    Guarded(&window_, [this] { Look(); });
}

void ReminderCenter::Look()
{
    const QDateTime now = clock_();
    if (!now.isValid())
        return;
    const QDate today = now.date();
    if (today != today_)
        FollowDay(today);
    const std::optional<PanelPlace> place = Place();
    std::vector<QDateTime> alarms;

    // Today's and tomorrow's reminders not yet shown today, nor on their way.
    std::set<std::string> shown = ShownOn(settings_.ShownReminders(), today);
    shown.insert(pending_.begin(), pending_.end());
    if (settings_.EventReminders()) {
        for (const remind::Notice &notice : remind::NoticesOf(
                 remind::NotShown(remind::RemindersOf(CivilOf(today), Events()), shown)))
            Tell(notice);
    }

    // Candle lighting: told its minutes ahead; late, but before the lighting, when the
    // program starts in between.
    if (settings_.CandleReminder() && place) {
        if (const auto candles
            = CandleReminderOn(now, *place, settings_.CandleMinutes(), settings_.SabbathEnd())) {
            const bool told = std::any_of(candles->notice.keys.begin(), candles->notice.keys.end(),
                [&](const std::string &k) { return shown.contains(k); });
            if (!told && now < candles->lighting) {
                if (now >= candles->due)
                    Tell(candles->notice);
                else
                    alarms.push_back(candles->due);
            }
        }
    }

    UpdateTray(now, place);
    if (tray_ != nullptr && place) {
        if (const auto coming = NextDayTime(now, *place))
            alarms.push_back(coming->at);
    }

    nextWake_ = NextInstant(now, alarms);
    const qint64 wait = std::clamp<qint64>(now.msecsTo(nextWake_), 1000, kLongestSleepMs);
    timer_.start(std::chrono::milliseconds(wait));
}

void ReminderCenter::FollowDay(const QDate &today)
{
    today_ = today;
    if (IsSupportedGregDate(today.year(), today.month(), today.day()))
        THebCal::SetToday(DayValueFromGreg(today.year(), today.month(), today.day()));
    window_.Calendar()->UpdateToday();
    window_.Calendar()->viewport()->update();
}

std::optional<PanelPlace> ReminderCenter::Place() const
{
    if (place_ == nullptr || !place_->has_value())
        return std::nullopt;
    return PanelPlace{**place_, placeSummer_ != nullptr ? *placeSummer_ : std::nullopt};
}

std::vector<remind::UserEvent> ReminderCenter::Events() const
{
    std::vector<remind::UserEvent> events;
    if (!window_.DatabaseOpen())
        return events;
    try {
        for (const ics::UserEvent &row : ics::ReadUserEvents(window_.Store().Con())) {
            const EventKind kind = EventKindOf(row.kind, row.year.empty());
            events.push_back({ReadStoredEvent(kind, row.day, row.month, row.year), row.text});
        }
    } catch (const store::StoreError &) {
        // A database that cannot be read now tells nothing; the window reports its faults.
        events.clear();
    }
    return events;
}

void ReminderCenter::Tell(const remind::Notice &notice)
{
    QStringList keys;
    for (const std::string &key : notice.keys) {
        keys << QString::fromStdString(key);
        pending_.insert(key);
    }
    notifier_->Notify(
        QString::fromStdU16String(notice.title), QString::fromStdU16String(notice.body), keys);
}

void ReminderCenter::Answered(const QStringList &keys, bool shown)
{
    std::vector<std::string> told;
    for (const QString &key : keys) {
        pending_.erase(key.toStdString());
        told.push_back(key.toStdString());
    }
    if (!shown)
        return; // nowhere to show it: the next look tries again
    // Remembered at once, so that a restart today does not tell it again.
    settings_.SetShownReminders(WithShown(settings_.ShownReminders(), today_, told));
    settings_.Sync();
}

void ReminderCenter::UpdateTray(const QDateTime &now, const std::optional<PanelPlace> &place)
{
    if (tray_ == nullptr) {
        if (!TrayIcon::Available())
            return;
        tray_ = new TrayIcon(this);
        connect(tray_, &TrayIcon::ShowWindow, this, &ReminderCenter::ShowWindow);
        connect(tray_, &TrayIcon::Quit, this, &ReminderCenter::Quit);
    }
    const QDate today = now.date();
    QString tip = DayDetailsOf(today);
    QStringList times;
    if (place) {
        if (const auto coming = NextDayTime(now, *place))
            tip += QLatin1Char('\n') + coming->text;
        const DayTimesRows rows = ComputeDayTimes(
            place->place, CivilOf(PlaceToday(now, *place)), DawnRule::Alot90, place->summer);
        for (std::size_t r = 0; r < kDayTimesRows; ++r)
            times << kMorningNames[r] + QLatin1Char(' ') + rows.morning[r];
        for (std::size_t r = 0; r < kDayTimesRows; ++r)
            times << kEveningNames[r] + QLatin1Char(' ') + rows.evening[r];
    }
    tray_->Update(HebrewDayLetters(today), tip, times);
}

void ReminderCenter::ShowWindow()
{
    // As the user left it: a maximized window comes back maximized.
    window_.setWindowState(window_.windowState() & ~Qt::WindowMinimized);
    window_.show();
    window_.raise();
    window_.activateWindow();
}

void ReminderCenter::Quit()
{
    quitting_ = true;
    window_.close();
    QCoreApplication::quit();
}

} // namespace tavlenor::ui
