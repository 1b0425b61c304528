// The main window's backup and restore commands: what the user is asked, and that every
// view of the events and places shows the restored rows at once.
#include "engine/date_value.h"
#include "program_fixture.h"
#include "store/backup.h"
#include "ui/grid/heb_cal.h"
#include "ui/main/main_window.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace
{

using tavlenor::test::OnNextModal;
using tavlenor::ui::TfrmLuach;
using DataCommandsTest = tavlenor::test::ProgramTest;

// Appends and posts a yearly event, with an empty year, to the given table. It does not refresh
// tblEventsCal.
void AddEvent(tavlenor::store::DataTable &events, const QString &day, const QString &month,
    const QString &text)
{
    events.Append();
    events.SetField(QStringLiteral("Day"), day);
    events.SetField(QStringLiteral("Month"), month);
    events.SetField(QStringLiteral("Year"), QString());
    events.SetField(QStringLiteral("Event"), text);
    events.Post();
}

// Looks through the menus of every tool button for an action whose text matches exactly. It
// returns the first match, or nullptr if there is none; later tests call trigger on the result
// without checking.
QAction *Command(TfrmLuach &window, const QString &text)
{
    for (QToolButton *button : window.findChildren<QToolButton *>())
        if (button->menu())
            for (QAction *action : button->menu()->actions())
                if (action->text() == text)
                    return action;
    return nullptr;
}

TEST_F(DataCommandsTest, TheCommandsKeepTheWindowsMinimumWidth)
{
    auto window = Start();
    ASSERT_NE(Command(*window, QStringLiteral("גיבוי…")), nullptr);
    ASSERT_NE(Command(*window, QStringLiteral("שחזור…")), nullptr);
    EXPECT_LE(window->minimumSizeHint().width(), 746);
}

TEST_F(DataCommandsTest, RestoreShowsTheCountsAndRefreshesGridListAndPlaces)
{
    // A backup from another installation: two events of 8 Nisan and a place.
    const QString backup = dir_.filePath(QStringLiteral("other-copy.db"));
    {
        // A second, separate store fills the backup. The block closes it before the running
        // program restores from the file.
        tavlenor::store::DataStore other;
        ASSERT_TRUE(other.Open(dir_.filePath(QStringLiteral("other.db"))));
        AddEvent(other.tblEvents, QStringLiteral("ח"), QStringLiteral("ניסן"), QStringLiteral("א"));
        AddEvent(other.tblEvents, QStringLiteral("ח"), QStringLiteral("ניסן"), QStringLiteral("ב"));
        other.tblPlacess.Append();
        other.tblPlacess.SetField(QStringLiteral("PLACE"), QStringLiteral("צפת"));
        other.tblPlacess.Post();
        tavlenor::store::WriteBackup(other.Con(), backup);
    }

    auto window = Start();
    // The date is set to 8 Nisan so the day's list is the one the restored events belong to.
    window->Calendar()->SetCalendarDate(tavlenor::DayValueFromGreg(2019, 4, 13)); // 8 Nisan
    ASSERT_EQ(window->Store().tblEvents.RecordCount(), 0);
    // The chooser returns the backup without a dialog. Restore must ask for a file to open, not
    // one to save.
    window->SetFileChooser([&backup](QWidget *, const QString &, bool save) {
        EXPECT_FALSE(save);
        return backup;
    });

    // Declined: nothing changes.
    QString question;
    // Records the confirmation text and declines it with Escape.
    OnNextModal([&question](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal))
            question = box->text();
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    Command(*window, QStringLiteral("שחזור…"))->trigger();
    EXPECT_TRUE(question.contains(QStringLiteral("2 ארועים"))) << question.toStdString();
    // Five places are expected although only one was appended to the other store.
    EXPECT_TRUE(question.contains(QStringLiteral("5 מקומות"))) << question.toStdString();
    // Declining restores nothing into the grid's source.
    EXPECT_EQ(window->Store().tblEventsCal.RecordCount(), 0);

    OnNextModal([](QWidget *modal) { QTest::keyClick(modal, Qt::Key_Return); });
    Command(*window, QStringLiteral("שחזור…"))->trigger();
    // After accepting, the grid's source and the selected day's list both hold the two events at
    // once, without a reopen or refresh call in the test.
    EXPECT_EQ(window->Store().tblEventsCal.RecordCount(), 2);
    EXPECT_EQ(window->Store().tblEvents.RecordCount(), 2) << "the selected day's list";
    // At least one combo box must already list the restored place.
    bool placeShown = false;
    for (QComboBox *box : window->findChildren<QComboBox *>())
        placeShown = placeShown || box->findText(QStringLiteral("צפת")) >= 0;
    EXPECT_TRUE(placeShown);
}

// The events of the grid's cell of a date, as the grid holds them, without waiting.
int EventsOnCell(TfrmLuach &window, double date)
{
    // Setting the date makes its cell current, and the count is read straight from that cell.
    window.Calendar()->SetCalendarDate(date);
    const auto cell = window.Calendar()->CurrentCell();
    return window.Calendar()->Cell(cell.column, cell.row).events;
}

TEST_F(DataCommandsTest, RestoredAndDeletedEventsReachTheGridsCountsAtOnce)
{
    const QString backup = dir_.filePath(QStringLiteral("other-copy.db"));
    {
        tavlenor::store::DataStore other;
        ASSERT_TRUE(other.Open(dir_.filePath(QStringLiteral("other.db"))));
        AddEvent(other.tblEvents, QStringLiteral("ח"), QStringLiteral("ניסן"), QStringLiteral("א"));
        AddEvent(other.tblEvents, QStringLiteral("ח"), QStringLiteral("ניסן"), QStringLiteral("ב"));
        tavlenor::store::WriteBackup(other.Con(), backup);
    }
    auto window = Start();
    const double nisan8 = tavlenor::DayValueFromGreg(2019, 4, 13);
    const double nisan8Later = tavlenor::DayValueFromGreg(2024, 4, 16); // 8 Nisan 5784
    ASSERT_EQ(EventsOnCell(*window, nisan8), 0);
    window->SetFileChooser([&backup](QWidget *, const QString &, bool) { return backup; });
    OnNextModal([](QWidget *modal) { QTest::keyClick(modal, Qt::Key_Return); });
    Command(*window, QStringLiteral("שחזור…"))->trigger();
    // Both events are yearly, so 8 Nisan 5784 gets them as well.
    EXPECT_EQ(EventsOnCell(*window, nisan8Later), 2); // yearly events, in another year too
    EXPECT_EQ(EventsOnCell(*window, nisan8), 2);

    // One of them deleted from the day's list, confirmed.
    ASSERT_EQ(window->Store().tblEvents.RecordCount(), 2);
    OnNextModal([](QWidget *modal) { QTest::keyClick(modal, Qt::Key_Return); });
    // The delete command is called by name through the meta-object, so N3Click must stay invokable
    // under that name. Return confirms the deletion.
    QMetaObject::invokeMethod(window.get(), "N3Click");
    EXPECT_EQ(window->Store().tblEvents.RecordCount(), 1);
    // The deletion must reach the counts of both years' cells at once.
    EXPECT_EQ(EventsOnCell(*window, nisan8), 1);
    EXPECT_EQ(EventsOnCell(*window, nisan8Later), 1);
}

TEST_F(DataCommandsTest, ABackupOfTheRunningProgramAndARefusedRestore)
{
    auto window = Start();
    AddEvent(window->Store().tblEvents, QStringLiteral("א"), QStringLiteral("ניסן"),
        QStringLiteral("ראש חודש"));
    const QString copy = dir_.filePath(QStringLiteral("copy.db"));
    window->SetFileChooser([&copy](QWidget *, const QString &, bool) { return copy; });
    // A backup of the running database holds the one event just added, as InspectBackup reports.
    Command(*window, QStringLiteral("גיבוי…"))->trigger();
    EXPECT_EQ(tavlenor::store::InspectBackup(copy).events, 1);

    // The database itself: a warning, and no question.
    window->SetFileChooser([this](QWidget *, const QString &, bool) { return Files().database; });
    QString warning;
    OnNextModal([&warning](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal))
            warning = box->text();
        QTest::keyClick(modal, Qt::Key_Return);
    });
    Command(*window, QStringLiteral("שחזור…"))->trigger();
    EXPECT_FALSE(warning.isEmpty());
    EXPECT_EQ(tavlenor::store::InspectBackup(Files().database).events, 1);
}

TEST_F(DataCommandsTest, ExportWritesTheEventsAndTheCandleLightingOfThePanelsPlace)
{
    auto window = Start();
    // A yearly event on the selected day (today), so it falls in the export's first days.
    AddEvent(window->Store().tblEvents, window->Calendar()->Hebday(),
        window->Calendar()->Hebmonth(), QStringLiteral("ארוע לייצוא"));
    const QString target = dir_.filePath(QStringLiteral("calendar"));
    // Export must ask for a file to save.
    window->SetFileChooser([&target](QWidget *, const QString &, bool save) {
        EXPECT_TRUE(save);
        return target;
    });
    Command(*window, QStringLiteral("ייצוא ליומן…"))->trigger();

    // The export adds the .ics ending to the chosen name.
    QFile file(target + QStringLiteral(".ics"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // One occurrence a year, today's among them, over the three years and a day.
    EXPECT_GE(text.count(QStringLiteral("SUMMARY:ארוע לייצוא")), 3);
    EXPECT_LE(text.count(QStringLiteral("SUMMARY:ארוע לייצוא")), 4);
    EXPECT_TRUE(text.contains(QStringLiteral("DTSTART;TZID=Asia/Jerusalem:")))
        << "the starter place Jerusalem is on Israel time";
}

// The export asks before it replaces a file, once its name has the ending it is written
// with; it never writes over the database, and a refused replacement leaves the file.
TEST_F(DataCommandsTest, ExportAsksBeforeReplacingAndNeverWritesTheDatabase)
{
    auto window = Start();
    // An existing luach.ics holds text that is not a calendar, so a replacement can be told from
    // the original.
    const QString existing = dir_.filePath(QStringLiteral("luach.ics"));
    {
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("kept");
    }
    // The name is chosen without its ending. The question must still come, because the .ics it is
    // written with already exists.
    QString chosen = dir_.filePath(QStringLiteral("luach"));
    window->SetFileChooser([&chosen](QWidget *, const QString &, bool) { return chosen; });
    const auto bytesOf = [](const QString &path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    };

    // "No" runs first, so the file still holds "kept" when "Yes" replaces it.
    const struct {
        const char *why;
        Qt::Key answer;
        bool replaced;
    } cases[]
        = {{"No keeps the file", Qt::Key_Escape, false}, {"Yes replaces it", Qt::Key_Return, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        QString question;
        OnNextModal([&question, &c](QWidget *modal) {
            if (auto *box = qobject_cast<QMessageBox *>(modal))
                question = box->text();
            QTest::keyClick(modal, c.answer);
        });
        Command(*window, QStringLiteral("ייצוא ליומן…"))->trigger();
        // The path in the question must be wrapped in the Unicode left-to-right isolate marks
        // U+2066 and U+2069, so it reads correctly inside Hebrew text.
        EXPECT_TRUE(question.contains(u'\u2066' + existing + u'\u2069')) << question.toStdString();
        EXPECT_EQ(bytesOf(existing).startsWith("BEGIN:VCALENDAR"), c.replaced);
    }

    // The database bytes are read before the database itself is chosen as the export target. The
    // warning must name the data file, and the bytes must be unchanged afterwards.
    const QByteArray database = bytesOf(Files().database);
    chosen = Files().database;
    QString warning;
    OnNextModal([&warning](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal))
            warning = box->text();
        QTest::keyClick(modal, Qt::Key_Return);
    });
    Command(*window, QStringLiteral("ייצוא ליומן…"))->trigger();
    EXPECT_TRUE(warning.contains(QStringLiteral("קובץ הנתונים"))) << warning.toStdString();
    EXPECT_EQ(bytesOf(Files().database), database);
}

} // namespace
