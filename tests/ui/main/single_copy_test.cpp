// One copy of the program for each data folder: a later start of the real program hands
// its request to the running copy, which shows its window, and ends; a start at login
// ("--tray") shows neither the About window nor the main window.
#include "program_fixture.h"
#include "ui/main/program.h"
#include "ui/main/single_instance.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

using tavlenor::ui::SingleInstance;
using tavlenor::ui::StartKind;

template <typename Done> bool RunUntil(Done done, int milliseconds)
{
    QDeadlineTimer deadline(milliseconds);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return done();
}

class SingleCopyTest : public tavlenor::test::ProgramTest
{
protected:
    // The program copied into the test's folder, so that its data folder is that folder
    // (it keeps its files beside itself when it can write there).
    QString Program()
    {
        const QString copy = dir_.filePath(QStringLiteral("tavlenor"));
        if (!QFile::exists(copy)) {
            EXPECT_TRUE(QFile::copy(QStringLiteral(TAVLENOR_PROGRAM), copy));
        }
        return copy;
    }

    // Starts the program; runs the event loop until it ends (or the time has passed, when it
    // is ended) and gives its exit code, or -1 when it had to be ended.
    int RunProgram(const QStringList &arguments, int milliseconds = 20000)
    {
        QProcess program;
        Prepare(program);
        program.start(Program(), arguments);
        const bool ended
            = RunUntil([&] { return program.state() == QProcess::NotRunning; }, milliseconds);
        if (!ended) {
            program.kill();
            program.waitForFinished(5000);
            return -1;
        }
        return program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    }

    void Prepare(QProcess &program)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), runtime_.path());
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    }

    QTemporaryDir runtime_; // the user's runtime folder, where the lock and the socket are
};

TEST_F(SingleCopyTest, ALaterStartShowsTheRunningWindowAndEnds)
{
    // This test is the running copy: its window is in the tray (hidden).
    SingleInstance first(dir_.path(), runtime_.path());
    ASSERT_TRUE(first.Claim());
    auto window = Start();
    ASSERT_FALSE(window->isVisible());
    QObject::connect(&first, &SingleInstance::ShowRequested,
        [&window] { tavlenor::ui::BringToFront(window.get()); });

    // Started from the menu: no About window of its own; the running window comes up.
    EXPECT_EQ(RunProgram({}), 0);
    EXPECT_TRUE(window->isVisible());

    // Started at login while the program runs: it ends and leaves the window as it is.
    window->hide();
    EXPECT_EQ(RunProgram({QStringLiteral("--tray")}), 0);
    RunUntil([] { return false; }, 200);
    EXPECT_FALSE(window->isVisible());

    // Another data folder is another copy: the lock there is free.
    QTemporaryDir other;
    SingleInstance elsewhere(other.path(), runtime_.path());
    EXPECT_TRUE(elsewhere.Claim());
}

TEST_F(SingleCopyTest, AStartAtLoginRunsInTheTrayAndTakesLaterStarts)
{
    // The real program started as the autostart entry starts it: past the About window
    // without anyone at the screen (its database is opened after it), and running on.
    QProcess atLogin;
    Prepare(atLogin);
    atLogin.start(Program(), {QStringLiteral("--tray")});
    const QString database = dir_.filePath(QStringLiteral("tavlenor.db"));
    EXPECT_TRUE(RunUntil([&] { return QFile::exists(database); }, 20000));
    EXPECT_EQ(atLogin.state(), QProcess::Running);

    // A start from the menu hands over to it and ends.
    EXPECT_EQ(RunProgram({}), 0);
    EXPECT_EQ(atLogin.state(), QProcess::Running);

    atLogin.terminate();
    if (!atLogin.waitForFinished(5000)) {
        atLogin.kill();
        atLogin.waitForFinished(5000);
    }
}

TEST_F(SingleCopyTest, OnlyAManualStartShowsTheAboutAndTheMainWindow)
{
    struct Case {
        StartKind start;
        bool aboutAsked;
        bool visible;
    };
    for (const Case c :
        {Case{StartKind::Manual, true, true}, Case{StartKind::InTray, false, false}}) {
        bool asked = false;
        const auto window = tavlenor::ui::OpenMainWindow(Files(), c.start, [&asked](QWidget *) {
            asked = true;
            return true;
        });
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(asked, c.aboutAsked);
        EXPECT_EQ(window->isVisible(), c.visible);
    }
    QApplication::setQuitOnLastWindowClosed(true);
    EXPECT_EQ(tavlenor::ui::StartKindOf({QStringLiteral("tavlenor"), QStringLiteral("--tray")}),
        StartKind::InTray);
    EXPECT_EQ(tavlenor::ui::StartKindOf({QStringLiteral("tavlenor")}), StartKind::Manual);
}

} // namespace
