#include "ui/reminders/waker.h"

#include "ui/reminders/reminder_logic.h"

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

Waker::Waker(QObject *parent)
    : QObject(parent)
    , clock_(SystemClock)
{
    // A precise timer, since a coarse one may fire minutes early over a wait of hours.
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &Waker::Recheck);
}

void Waker::Start()
{
    if (started_)
        return;
    started_ = true;
    QDBusConnection::systemBus().connect(QStringLiteral("org.freedesktop.login1"),
        QStringLiteral("/org/freedesktop/login1"), QStringLiteral("org.freedesktop.login1.Manager"),
        QStringLiteral("PrepareForSleep"), this, SLOT(SleepChanged(bool)));
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
        [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive && clock_() >= nextWake_)
                Recheck();
        });
    QTimer::singleShot(0, this, &Waker::Recheck);
}

void Waker::SetClock(Clock clock)
{
    clock_ = std::move(clock);
    Recheck();
}

void Waker::SleepChanged(bool sleeping)
{
    if (!sleeping)
        Recheck();
}

void Waker::Recheck()
{
    const QDateTime now = clock_();
    if (!now.isValid())
        return;
    if (now.date() != today_) {
        today_ = now.date();
        emit DayChanged(today_);
    }
    alarms_.clear();
    emit Woke(now);
    nextWake_ = NextInstant(now, alarms_);
    const qint64 wait = std::clamp<qint64>(now.msecsTo(nextWake_), 1000, kLongestSleepMs);
    timer_.start(std::chrono::milliseconds(wait));
}

} // namespace tavlenor::ui
