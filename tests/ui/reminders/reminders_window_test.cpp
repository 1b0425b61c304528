// The reminders in the running program: a notification reaches the desktop's service on
// the session bus (a stub on a private bus here) once a day, and at midnight the grid's
// today follows the clock while the selected day stays.
#include "engine/date_value.h"
#include "program_fixture.h"
#include "ui/grid/heb_cal.h"
#include "ui/main/main_window.h"
#include "ui/reminders/notice_teller.h"
#include "ui/reminders/notifier.h"
#include "ui/reminders/tray_keeper.h"
#include "ui/reminders/waker.h"
#include "ui/settings/settings_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QDeadlineTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>

namespace
{

using tavlenor::ui::TfrmLuach;
using tavlenor::ui::Waker;
using RemindersWindowTest = tavlenor::test::ProgramTest;
using namespace Qt::Literals::StringLiterals;

// A private session bus (dbus-daemon), for as long as the object lives.
class PrivateBus
{
public:
    PrivateBus()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty())
            return;
        daemon_.start(QStringLiteral("dbus-daemon"),
            {QStringLiteral("--session"), QStringLiteral("--nofork"),
                QStringLiteral("--print-address")});
        if (!daemon_.waitForStarted(5000))
            return;
        QDeadlineTimer deadline(5000);
        while (!daemon_.canReadLine() && !deadline.hasExpired())
            daemon_.waitForReadyRead(100);
        address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    }
    ~PrivateBus()
    {
        QDBusConnection::disconnectFromBus(QStringLiteral("stub-service"));
        QDBusConnection::disconnectFromBus(QStringLiteral("program"));
        if (daemon_.state() != QProcess::NotRunning) {
            daemon_.kill();
            daemon_.waitForFinished(2000);
        }
    }
    PrivateBus(const PrivateBus &) = delete;
    PrivateBus &operator=(const PrivateBus &) = delete;

    bool Up() const { return !address_.isEmpty(); }
    QDBusConnection Connect(const QString &name) const
    {
        return QDBusConnection::connectToBus(address_, name);
    }

private:
    QProcess daemon_;
    QString address_;
};

// org.freedesktop.Notifications as a desktop offers it, recording each Notify call.
class StubNotifications : public QDBusVirtualObject
{
public:
    struct Call {
        QString app, summary, body;
    };

    explicit StubNotifications(QDBusConnection bus)
        : bus_(std::move(bus))
    {
    }
    QString introspect(const QString &) const override
    {
        return QStringLiteral(
            "<interface name=\"org.freedesktop.Notifications\"><method name=\"Notify\">"
            "<arg type=\"s\" direction=\"in\"/><arg type=\"u\" direction=\"in\"/>"
            "<arg type=\"s\" direction=\"in\"/><arg type=\"s\" direction=\"in\"/>"
            "<arg type=\"s\" direction=\"in\"/><arg type=\"as\" direction=\"in\"/>"
            "<arg type=\"a{sv}\" direction=\"in\"/><arg type=\"i\" direction=\"in\"/>"
            "<arg type=\"u\" direction=\"out\"/></method></interface>");
    }
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &) override
    {
        if (message.member() != QLatin1String("Notify") || message.arguments().size() != 8)
            return false;
        const QList<QVariant> a = message.arguments();
        calls.push_back({a[0].toString(), a[3].toString(), a[4].toString()});
        const QDBusMessage reply
            = message.createReply(QVariant::fromValue(static_cast<uint>(calls.size())));
        if (answerAfterMs == 0)
            bus_.send(reply);
        else if (answerAfterMs > 0)
            QTimer::singleShot(answerAfterMs, Qt::PreciseTimer,
                [bus = bus_, reply]() mutable { bus.send(reply); });
        return true;
    }

    std::vector<Call> calls;
    // How long the service takes to answer; a negative time never answers.
    int answerAfterMs = 0;
    // Lets go of the connection, so that it can close.
    void Release() { bus_ = QDBusConnection(QStringLiteral("released")); }

private:
    QDBusConnection bus_;
};

// Runs the event loop until done() or the time (milliseconds) has passed.
template <typename Done> bool RunUntil(Done done, int milliseconds = 5000)
{
    QDeadlineTimer deadline(milliseconds);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return done();
}

void AddEvent(TfrmLuach &window, const QString &day, const QString &month, const QString &text)
{
    auto &events = window.Store().tblEvents;
    events.Append();
    events.SetField(QStringLiteral("Day"), day);
    events.SetField(QStringLiteral("Month"), month);
    events.SetField(QStringLiteral("Year"), QString());
    events.SetField(QStringLiteral("Event"), text);
    events.Post();
}

// Friday 11 April 2025 is 13 Nisan 5785 (a public calendar fact).
QDateTime Friday(int h, int m)
{
    return QDateTime(QDate(2025, 4, 11), QTime(h, m));
}

TEST_F(RemindersWindowTest, ANotificationReachesTheDesktopsServiceOnceADay)
{
    PrivateBus bus;
    if (!bus.Up())
        FAIL()
            << "no private session bus: dbus-daemon (installed by scripts/deps.sh) did not start";
    QDBusConnection serviceBus = bus.Connect(QStringLiteral("stub-service"));
    ASSERT_TRUE(serviceBus.isConnected());
    StubNotifications stub(serviceBus);
    ASSERT_TRUE(serviceBus.registerVirtualObject(
        QStringLiteral("/org/freedesktop/Notifications"), &stub, QDBusConnection::SingleNode));
    ASSERT_TRUE(serviceBus.registerService(QStringLiteral("org.freedesktop.Notifications")));
    const QDBusConnection programBus = bus.Connect(QStringLiteral("program"));

    {
        auto window = Start();
        AddEvent(
            *window, QStringLiteral("יג"), QStringLiteral("ניסן"), QStringLiteral("רופא <שיניים>"));
        Waker *reminders = window->Waking();
        ASSERT_NE(reminders, nullptr);
        window->Teller()->Notices().SetBus(programBus);
        reminders->SetClock([] { return Friday(9, 0); });
        ASSERT_TRUE(RunUntil([&] { return !stub.calls.empty(); }));
        EXPECT_EQ(stub.calls[0].app, QStringLiteral("Tavlenor"));
        EXPECT_EQ(stub.calls[0].summary, QStringLiteral("היום: רופא <שיניים>"));
        EXPECT_EQ(stub.calls[0].body, QStringLiteral("י\"ג ניסן תשפ\"ה"));
        // Tomorrow is the eve of Pesach, told from today too.
        ASSERT_TRUE(RunUntil([&] { return stub.calls.size() >= 2; }));
        EXPECT_EQ(stub.calls[1].summary, QStringLiteral("מחר: ערב פסח, מתחיל הערב"));
        const std::size_t told = stub.calls.size();

        // Another look the same day tells nothing again.
        reminders->Recheck();
        RunUntil([] { return false; }, 300); // time for a call that should not come
        EXPECT_EQ(stub.calls.size(), told);
    }
    // Nor does a restart on the same day.
    const std::size_t told = stub.calls.size();
    auto restarted = Start();
    restarted->Teller()->Notices().SetBus(programBus);
    restarted->Waking()->SetClock([] { return Friday(10, 0); });
    RunUntil([] { return false; }, 300); // time for a call that should not come
    EXPECT_EQ(stub.calls.size(), told);
}

TEST_F(RemindersWindowTest, WithoutAServiceTheNoticeIsNotRemembered)
{
    // A bus without the service, and no tray (offscreen): nothing is shown, no error, and
    // the notice waits for a later look.
    PrivateBus bus;
    if (!bus.Up())
        FAIL()
            << "no private session bus: dbus-daemon (installed by scripts/deps.sh) did not start";
    auto window = Start();
    AddEvent(*window, QStringLiteral("יג"), QStringLiteral("ניסן"), QStringLiteral("פגישה"));
    tavlenor::ui::Notifier &notifier = window->Teller()->Notices();
    notifier.SetBus(bus.Connect(QStringLiteral("program")));
    int answers = 0;
    bool shown = true;
    QObject::connect(
        &notifier, &tavlenor::ui::Notifier::Answered, [&](const QStringList &, bool wasShown) {
            ++answers;
            shown = shown && wasShown;
        });
    window->Waking()->SetClock([] { return Friday(9, 0); });
    ASSERT_TRUE(RunUntil([&] { return answers >= 2; }));
    EXPECT_FALSE(shown);
    EXPECT_TRUE(warnings_.isEmpty());
    tavlenor::store::Settings settings(Files().settings);
    EXPECT_TRUE(settings.ShownReminders().isEmpty());
}

// The desktop's service (the stub) on a private bus, and the program's connection to it.
class ServiceOnBus
{
public:
    ServiceOnBus()
        : service_(bus_.Connect(QStringLiteral("stub-service")))
        , stub(service_)
    {
        up_ = bus_.Up() && service_.isConnected()
            && service_.registerVirtualObject(QStringLiteral("/org/freedesktop/Notifications"),
                &stub, QDBusConnection::SingleNode)
            && service_.registerService(QStringLiteral("org.freedesktop.Notifications"));
    }
    bool Up() const { return up_; }
    QDBusConnection ProgramBus() const { return bus_.Connect(QStringLiteral("program")); }
    // The service leaves the bus (a desktop's service that ends or crashes): the last
    // handle of its connection goes, and the connection closes.
    void Leave()
    {
        stub.Release();
        service_ = QDBusConnection(QStringLiteral("released"));
        QDBusConnection::disconnectFromBus(QStringLiteral("stub-service"));
    }

private:
    PrivateBus bus_;
    QDBusConnection service_;

public:
    StubNotifications stub;

private:
    bool up_ = false;
};

bool AnyCallTitled(const StubNotifications &stub, const QString &summary)
{
    return std::any_of(stub.calls.begin(), stub.calls.end(),
        [&](const StubNotifications::Call &c) { return c.summary == summary; });
}

// Opens the settings through the main window's button and sets the box named text.
void SetOptionInSettings(TfrmLuach &window, const QString &text, bool on)
{
    tavlenor::test::OnNextModal([text, on](QWidget *modal) {
        QCheckBox *box = nullptr;
        for (QCheckBox *b : modal->findChildren<QCheckBox *>())
            if (b->text() == text)
                box = b;
        QPushButton *ok = nullptr;
        for (QPushButton *button : modal->findChildren<QPushButton *>())
            if (button->text() == QStringLiteral("אישור"))
                ok = button;
        if (box == nullptr || ok == nullptr) {
            ADD_FAILURE() << "no such box or no OK";
            qobject_cast<QDialog *>(modal)->reject();
            return;
        }
        if (box->isChecked() != on)
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 8, box->height() / 2));
        EXPECT_EQ(box->isChecked(), on);
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    QMetaObject::invokeMethod(&window, "btnSettingsClick");
}

TEST_F(RemindersWindowTest, EventAndHolidayNoticesFollowTheirOptionAtOnce)
{
    ServiceOnBus service;
    if (!service.Up())
        GTEST_SKIP() << "no dbus-daemon to start a private session bus";
    const QString option = QStringLiteral("תזכורות לארועים ולחגים");
    {
        auto window = Start();
        AddEvent(*window, QStringLiteral("יג"), QStringLiteral("ניסן"), QStringLiteral("פגישה"));
        window->Teller()->Notices().SetBus(service.ProgramBus());
        // A quiet day (4 Nisan) while the option is turned off.
        window->Waking()->SetClock([] { return QDateTime(QDate(2025, 4, 2), QTime(9, 0)); });
        SetOptionInSettings(*window, option, false);
        window->Waking()->SetClock([] { return Friday(9, 0); });
        RunUntil([] { return false; }, 300); // time for a call that should not come
        EXPECT_TRUE(service.stub.calls.empty());
    }
    const tavlenor::store::Settings stored(Files().settings);
    EXPECT_FALSE(stored.EventReminders());

    // Turned on again in a later run: today's and tomorrow's are told at once.
    auto window = Start();
    window->Teller()->Notices().SetBus(service.ProgramBus());
    window->Waking()->SetClock([] { return Friday(9, 30); });
    RunUntil([] { return false; }, 300);
    EXPECT_TRUE(service.stub.calls.empty());
    SetOptionInSettings(*window, option, true);
    EXPECT_TRUE(RunUntil([&] {
        return AnyCallTitled(service.stub, QStringLiteral("היום: פגישה"))
            && AnyCallTitled(service.stub, QStringLiteral("מחר: ערב פסח, מתחיל הערב"));
    }));
}

TEST_F(RemindersWindowTest, AnEventAddedDuringTheDayIsToldAtOnce)
{
    ServiceOnBus service;
    if (!service.Up())
        GTEST_SKIP() << "no dbus-daemon to start a private session bus";
    auto window = Start();
    window->Teller()->Notices().SetBus(service.ProgramBus());
    window->Waking()->SetClock([] { return Friday(9, 0); });
    ASSERT_TRUE(
        RunUntil([&] { return AnyCallTitled(service.stub, u"מחר: ערב פסח, מתחיל הערב"_s); }));

    // Tomorrow, 14 Nisan: a yahrzeit typed into the add window, confirmed with Enter.
    window->Calendar()->SetCalendarDate(tavlenor::DayValueFromGreg(2025, 4, 12));
    tavlenor::test::OnNextModal([](QWidget *modal) {
        QRadioButton *kind = nullptr;
        for (QRadioButton *button : modal->findChildren<QRadioButton *>())
            if (button->text() == QStringLiteral("יום זיכרון"))
                kind = button;
        auto *text = modal->findChild<QLineEdit *>();
        if (kind == nullptr || text == nullptr) {
            ADD_FAILURE() << "no kind or no text box";
            qobject_cast<QDialog *>(modal)->reject();
            return;
        }
        QTest::mouseClick(kind, Qt::LeftButton, {}, QPoint(kind->width() - 8, kind->height() / 2));
        for (const QChar letter : QStringLiteral("אבא")) // typed key by key
            QTest::sendKeyEvent(QTest::Click, text, Qt::Key_unknown, QString(letter), {});
        QTest::keyClick(text, Qt::Key_Return);
    });
    QMetaObject::invokeMethod(window.get(), "N1Click");
    EXPECT_TRUE(RunUntil(
        [&] { return AnyCallTitled(service.stub, u"מחר: יום הזיכרון של אבא, מתחיל הערב"_s); }));
    EXPECT_EQ(service.stub.calls.back().body, QStringLiteral("י\"ד ניסן תשפ\"ה"));
}

TEST_F(RemindersWindowTest, ALateServiceIsWaitedForAndAGoneOneGivesTheBalloon)
{
    ServiceOnBus service;
    if (!service.Up())
        GTEST_SKIP() << "no dbus-daemon to start a private session bus";
    tavlenor::ui::Notifier notifier;
    notifier.SetBus(service.ProgramBus());
    int balloons = 0;
    notifier.SetFallback([&](const QString &, const QString &) {
        ++balloons;
        return true;
    });
    std::vector<std::pair<QStringList, bool>> answers;
    QObject::connect(&notifier, &tavlenor::ui::Notifier::Answered,
        [&](const QStringList &keys, bool shown) { answers.emplace_back(keys, shown); });

    // A desktop still starting at login: the answer comes after six seconds.
    service.stub.answerAfterMs = 6000;
    notifier.Notify(u"היום: פגישה"_s, u"י\"ג ניסן תשפ\"ה"_s, {u"late"_s});
    ASSERT_TRUE(RunUntil([&] { return !answers.empty(); }, 15000));
    EXPECT_EQ(answers[0], std::make_pair(QStringList{u"late"_s}, true));
    EXPECT_EQ(balloons, 0);
    EXPECT_EQ(service.stub.calls.size(), 1u);

    // A service that leaves the bus without answering: the balloon tells it.
    service.stub.answerAfterMs = -1;
    notifier.Notify(u"היום: פגישה"_s, u"י\"ג ניסן תשפ\"ה"_s, {u"gone"_s});
    ASSERT_TRUE(RunUntil([&] { return service.stub.calls.size() == 2; }));
    service.Leave();
    ASSERT_TRUE(RunUntil([&] { return answers.size() == 2; }));
    EXPECT_EQ(answers[1], std::make_pair(QStringList{u"gone"_s}, true));
    EXPECT_EQ(balloons, 1);
}

// The grid's cell of a day value: its column and row, or none.
std::optional<std::pair<int, int>> CellOf(const tavlenor::ui::THebCal &grid, double dayValue)
{
    for (int row = 1; row < grid.model()->rowCount(); ++row)
        for (int col = 0; col < grid.model()->columnCount(); ++col)
            if (grid.Cell(col, row).isDay && grid.Cell(col, row).dayValue == dayValue)
                return std::make_pair(col, row);
    return std::nullopt;
}

bool MarkedToday(const tavlenor::ui::THebCal &grid, double dayValue)
{
    const auto cell = CellOf(grid, dayValue);
    return cell
        && grid.AccessibleCellName(cell->first, cell->second).endsWith(QStringLiteral(", היום"));
}

TEST_F(RemindersWindowTest, AtMidnightTodayFollowsTheClockAndTheSelectedDayStays)
{
    auto window = Start();
    tavlenor::ui::THebCal &grid = *window->Calendar();
    Waker &reminders = *window->Waking();
    QDateTime now(QDate(2025, 4, 10), QTime(23, 59, 30));
    reminders.SetClock([&now] { return now; });
    const double thursday = tavlenor::DayValueFromGreg(2025, 4, 10);
    const double friday = tavlenor::DayValueFromGreg(2025, 4, 11);
    const double chosen = tavlenor::DayValueFromGreg(2025, 4, 7);
    grid.SetCalendarDate(chosen);
    EXPECT_TRUE(MarkedToday(grid, thursday));
    // One timer, to the day change.
    EXPECT_EQ(reminders.NextWake(), QDateTime(QDate(2025, 4, 11), QTime(0, 0)));

    now = QDateTime(QDate(2025, 4, 11), QTime(0, 0, 1));
    reminders.Recheck();
    EXPECT_EQ(reminders.Today(), QDate(2025, 4, 11));
    EXPECT_TRUE(MarkedToday(grid, friday));
    EXPECT_FALSE(MarkedToday(grid, thursday));
    EXPECT_EQ(grid.CalendarDate(), chosen); // the user's day stays
    EXPECT_EQ(reminders.NextWake(), QDateTime(QDate(2025, 4, 12), QTime(0, 0)));
    // "היום" goes to the new day.
    grid.GoToToday();
    EXPECT_EQ(grid.CalendarDate(), friday);

    // A wake from sleep two days later: the next look moves today on at once.
    now = QDateTime(QDate(2025, 4, 13), QTime(8, 0));
    reminders.Recheck();
    EXPECT_EQ(reminders.Today(), QDate(2025, 4, 13));
    EXPECT_TRUE(MarkedToday(grid, tavlenor::DayValueFromGreg(2025, 4, 13)));
}

// Notes whether the waking had started when the watched widget was first painted.
class FirstPaintWatch : public QObject
{
public:
    explicit FirstPaintWatch(const Waker &waker)
        : waker_(waker)
    {
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !painted) {
            painted = true;
            startedBeforePaint = waker_.Started();
        }
        return QObject::eventFilter(watched, event);
    }
    bool painted = false;
    bool startedBeforePaint = false;

private:
    const Waker &waker_;
};

TEST_F(RemindersWindowTest, TheRemindersStartAfterTheFirstPaintOrAtOnceWhenHidden)
{
    {
        auto window = Start();
        Waker &waker = *window->Waking();
        FirstPaintWatch watch(waker);
        window->Calendar()->viewport()->installEventFilter(&watch);
        window->show();
        EXPECT_FALSE(waker.Started());
        EXPECT_FALSE(waker.Today().isValid()); // no look yet
        ASSERT_TRUE(RunUntil([&] { return waker.Today().isValid(); }));
        EXPECT_TRUE(watch.painted);
        EXPECT_FALSE(watch.startedBeforePaint);
        EXPECT_TRUE(waker.Started());
    }
    // Started in the tray, no window shows: the first look comes once the event loop runs.
    auto hidden = Start();
    EXPECT_TRUE(RunUntil([&] { return hidden->Waking()->Today().isValid(); }, 1000));
}

TEST_F(RemindersWindowTest, TheSettingsWindowStoresTheReminderOptionsOnOK)
{
    QTemporaryDir config;
    const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    {
        auto window = Start();
        tavlenor::ui::TfrmSettings &settings = *window->SettingsWindow();
        settings.show();
        // Events and holidays on, the rest off by default, 30 minutes.
        EXPECT_TRUE(settings.EventRemindersBox()->isChecked());
        EXPECT_FALSE(settings.CandleBox()->isChecked());
        EXPECT_FALSE(settings.CandleMinutesBox()->isEnabled());
        EXPECT_EQ(settings.CandleMinutesBox()->value(), 30);
        EXPECT_FALSE(settings.StayInTrayBox()->isChecked());
        EXPECT_FALSE(settings.AutostartBox()->isChecked());
        settings.CandleBox()->setChecked(true);
        settings.CandleMinutesBox()->setValue(45);
        settings.StayInTrayBox()->setChecked(true);
        settings.AutostartBox()->setChecked(true);
        // The end of the Sabbath: the sun's 8.5 degrees by default, then 50 minutes.
        EXPECT_EQ(settings.SabbathEndBox()->currentIndex(), 0);
        EXPECT_FALSE(settings.SabbathEndMinutesBox()->isEnabled());
        settings.SabbathEndBox()->setCurrentIndex(settings.SabbathEndBox()->findData(50));
        QPushButton *ok = nullptr;
        for (QPushButton *button : settings.findChildren<QPushButton *>())
            if (button->text() == QStringLiteral("אישור"))
                ok = button;
        ASSERT_NE(ok, nullptr);
        QTest::mouseClick(ok, Qt::LeftButton);
        EXPECT_TRUE(QFile::exists(config.filePath(QStringLiteral("autostart/tavlenor.desktop"))));
        // Without a tray (offscreen) the window still closes.
        EXPECT_FALSE(window->Tray()->KeepsInTray());
    }
    const tavlenor::store::Settings stored(Files().settings);
    EXPECT_TRUE(stored.CandleReminder());
    EXPECT_EQ(stored.CandleMinutes(), 45);
    EXPECT_TRUE(stored.StayInTray());
    EXPECT_EQ(stored.SabbathEnd(),
        (tavlenor::zmanim::SabbathEnd{tavlenor::zmanim::SabbathEndKind::Minutes, 50}));
    qputenv("XDG_CONFIG_HOME", savedConfig);
}

} // namespace
