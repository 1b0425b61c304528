// The program's sense of time: one timer that wakes at the next instant that matters, and
// a look at the clock then. Each look says whether the day changed (DayChanged) and then
// asks who listens what to wake for next (Woke, answered through WakeAlsoAt); the timer is
// set to the first of those instants, or to midnight. A wake from sleep and a return to
// the program look again at once, since the timer does not count the time the computer
// sleeps.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QTimer>
#include <functional>
#include <vector>

namespace tavlenor::ui
{

// The program's clock: the local date and time now. Tests give their own.
using Clock = std::function<QDateTime()>;

class Waker : public QObject
{
    Q_OBJECT

public:
    explicit Waker(QObject *parent = nullptr);

    // Listens for the wake from sleep (the system bus) and the return to the program, and
    // looks at the clock once the event loop runs. Called once, after the window is up.
    void Start();
    bool Started() const { return started_; }

    // Replaces the clock and looks at it at once.
    void SetClock(Clock clock);

    // The day the program takes as today (invalid before the first look) and when the
    // timer wakes next.
    QDate Today() const { return today_; }
    QDateTime NextWake() const { return nextWake_; }

    // From a listener of Woke: one more instant worth waking for.
    void WakeAlsoAt(const QDateTime &at) { alarms_.push_back(at); }

public slots:
    // Looks at the clock: tells a new day, lets the listeners do what is due, and sets the
    // timer.
    void Recheck();

signals:
    void DayChanged(const QDate &today);
    void Woke(const QDateTime &now);

private slots:
    void SleepChanged(bool sleeping);

private:
    Clock clock_;
    QTimer timer_;
    QDate today_;
    QDateTime nextWake_;
    std::vector<QDateTime> alarms_;
    bool started_ = false;
};

} // namespace tavlenor::ui
