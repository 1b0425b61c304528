// The month grid driven as a user drives it: clicks, keys, steps, and what its cells say.
#include "engine/date_value.h"
#include "engine/errors.h"
#include "store/data_store.h"
#include "ui/grid/heb_cal.h"

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QApplication>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace
{

using tavlenor::DayValueFromGreg;
using tavlenor::ui::CellDay;
using tavlenor::ui::CellOfDay;
using tavlenor::ui::GridCell;
using tavlenor::ui::MonthOffset;
using tavlenor::ui::THebCal;

// Shorthand for the day value of a Gregorian year, month and day; every date in these tests goes
// through it, so comparisons are between the grid's own day values.
double Day(int y, int m, int d)
{
    return DayValueFromGreg(y, m, d);
}

// firstWeekday counts from 1 for Sunday to 7 for the Sabbath, and startOfWeek is 0 for weeks from
// Sunday or 1 for weeks from Monday; lastCell is written {column, row}, the same order FindDay
// builds it in.
struct OffsetCase {
    int firstWeekday, startOfWeek, offset;
    int lastDay;
    GridCell lastCell;
    const char *why;
};

// The expected values fit offset = 1 - column of day 1, with day d at position d - offset from the
// first cell of row 1. For example, day 1 on the Sabbath gives column 6 and offset -5, so day 30
// sits at position 35: row 1 + 35 / 7 = 6, column 35 % 7 = 0. CellDay must undo CellOfDay for the
// last day.
TEST(MonthLayout, DayOneAndTheLastDayFindTheirCells)
{
    const OffsetCase cases[] = {
        {1, 0, 1, 31, {2, 5}, "day 1 on Sunday opens row 1"},
        {7, 0, -5, 30, {0, 6},
            "day 1 on the Sabbath, the last column: a 30-day month ends in row 6"},
        {7, 0, -5, 31, {1, 6}, "a 31-day month from the Sabbath reaches the second cell of row 6"},
        {3, 0, -1, 29, {2, 5}, "day 1 on Tuesday"},
        {2, 1, 1, 30, {1, 5}, "weeks from Monday: a Monday is the first column"},
        {1, 1, -5, 30, {0, 6}, "weeks from Monday: a Sunday is the last column"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        const int offset = MonthOffset(c.firstWeekday, c.startOfWeek);
        EXPECT_EQ(offset, c.offset);
        const GridCell first = CellOfDay(1, offset);
        EXPECT_EQ(first.row, 1);
        // The + 7 keeps the remainder non-negative when startOfWeek passes firstWeekday - 1: a
        // Sunday with weeks from Monday gives (1 - 1 - 1 + 7) % 7 = 6.
        EXPECT_EQ(first.column, (c.firstWeekday - 1 - c.startOfWeek + 7) % 7);
        EXPECT_EQ(CellOfDay(c.lastDay, offset), c.lastCell);
        EXPECT_EQ(CellDay(c.lastCell.column, c.lastCell.row, offset), c.lastDay);
    }
}

class HebCalTest : public ::testing::Test
{
protected:
    // Each test gets a new right-to-left grid at a fixed size. It is shown and waited on until
    // exposed, so visualRect, mouse clicks and row heights work on real geometry.
    void SetUp() override
    {
        cal_ = std::make_unique<THebCal>();
        cal_->SetRightToLeft(true);
        cal_->resize(746, 420);
        cal_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(cal_.get()));
    }

    // The cell whose bare day text (one calendar only) is text; {-1, -1} when none.
    GridCell FindDay(const QString &text)
    {
        // The dual-calendar flag is saved and turned off, so a cell holds one calendar's bare day
        // text and not "13 / ח". It is put back before returning. Only rows 1 to 6 are searched,
        // because row 0 holds the weekday names. When a text matches more than once, the last
        // match in row order wins.
        const bool both = cal_->THebrew();
        cal_->SetTHebrew(false);
        GridCell found{-1, -1};
        for (int row = 1; row < 7; ++row)
            for (int col = 0; col < 7; ++col)
                if (cal_->GetCellText(col, row) == text)
                    found = {col, row};
        cal_->SetTHebrew(both);
        return found;
    }

    void ClickCell(const GridCell &cell)
    {
        // The model is indexed (row, column), the reverse of GridCell's order. The click lands on
        // the cell's centre in viewport coordinates.
        const QRect rect = cal_->visualRect(cal_->model()->index(cell.row, cell.column));
        QTest::mouseClick(cal_->viewport(), Qt::LeftButton, {}, rect.center());
    }

    std::unique_ptr<THebCal> cal_;
};

TEST_F(HebCalTest, ModelPassesQtsModelTester)
{
    // With Fatal mode, any breach of the item-model contract while the date and calendar mode
    // change aborts the test at once.
    QAbstractItemModelTester tester(
        cal_->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    cal_->SetCalendarDate(Day(2024, 4, 9));
    cal_->SetHebrew(true);
}

TEST_F(HebCalTest, LayoutOfAMonthFromTheSabbath)
{
    // November 2025 begins on the Sabbath and has 30 days; so does Nisan 5779 (1 Nisan was
    // 6 April 2019).
    cal_->SetCalendarDate(Day(2025, 11, 15));
    // A month opening on the Sabbath puts day 1 in the last column of row 1 and leaves the cell
    // before it empty. Its 30th day wraps to the first column of row 6.
    EXPECT_EQ(cal_->GetCellText(6, 1), QStringLiteral("1"));
    EXPECT_EQ(cal_->GetCellText(5, 1), QString());
    EXPECT_EQ(cal_->GetCellText(0, 6), QStringLiteral("30"));
    EXPECT_EQ(cal_->GetCellText(1, 6), QString());

    cal_->SetHebrew(true);
    cal_->SetCalendarDate(Day(2019, 4, 13));
    EXPECT_EQ(cal_->GetCellText(6, 1), QStringLiteral("א"));
    EXPECT_EQ(cal_->GetCellText(0, 6), QStringLiteral("ל"));
    // 8 Nisan falls one week after 1 Nisan, so it sits straight below it, in the same column of
    // row 2.
    EXPECT_EQ(cal_->CurrentCell(), (GridCell{6, 2})); // 8 Nisan, a Sabbath
    // Row 0 is the header row, with the Hebrew weekday names running from Sunday to the Sabbath.
    EXPECT_EQ(cal_->GetCellText(0, 0), QStringLiteral("יום א'"));
    EXPECT_EQ(cal_->GetCellText(6, 0), QStringLiteral("שבת"));
}

TEST_F(HebCalTest, ClickMovesTheDateAndAnEmptyCellLeavesIt)
{
    cal_->SetCalendarDate(Day(2025, 11, 15));
    QSignalSpy changes(cal_.get(), &THebCal::OnChange);

    // Cell (5, 1) comes before day 1 and is empty. A click there must leave the date, the current
    // cell and the signal count untouched.
    ClickCell({5, 1}); // before day 1
    EXPECT_EQ(cal_->CalendarDate(), Day(2025, 11, 15));
    EXPECT_EQ(cal_->CurrentCell(), FindDay(QStringLiteral("15")));
    EXPECT_EQ(changes.count(), 0);

    ClickCell(FindDay(QStringLiteral("20")));
    EXPECT_EQ(cal_->CalendarDate(), Day(2025, 11, 20));
    EXPECT_EQ(changes.count(), 1);

    // Switching to Hebrew mode keeps the date, 20 November 2025, and lays out its Hebrew month.
    // Clicking טו then picks 15 Cheshvan and emits one change.
    cal_->SetHebrew(true); // 29 Cheshvan 5786
    changes.clear();
    ClickCell(FindDay(QStringLiteral("טו")));
    EXPECT_EQ(cal_->Hebday(), QStringLiteral("טו"));
    EXPECT_EQ(cal_->Hebmonth(), QStringLiteral("חשון"));
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(HebCalTest, ReadOnlyRefusesTheUserButNotTheProgram)
{
    cal_->SetCalendarDate(Day(2019, 4, 10));
    cal_->SetReadOnly(true);
    const GridCell before = cal_->CurrentCell();

    // Clicks and every navigation key are ignored while read-only, so neither the date nor the
    // current cell moves.
    ClickCell(FindDay(QStringLiteral("20")));
    QTest::keyClick(cal_.get(), Qt::Key_Left);
    QTest::keyClick(cal_.get(), Qt::Key_Down);
    QTest::keyClick(cal_.get(), Qt::Key_PageDown);
    EXPECT_EQ(cal_->CalendarDate(), Day(2019, 4, 10));
    EXPECT_EQ(cal_->CurrentCell(), before);

    // Calls from the program still go through: NextMonth takes 10 April to 10 May, and
    // SetCalendarDate moves the current cell.
    cal_->NextMonth();
    EXPECT_EQ(cal_->CalendarDate(), Day(2019, 5, 10));
    cal_->SetCalendarDate(Day(2019, 5, 20));
    EXPECT_EQ(cal_->CurrentCell(), FindDay(QStringLiteral("20")));
}

TEST_F(HebCalTest, BothCalendarsInACell)
{
    // With both calendars shown, the cell puts the mode's own calendar first. In Gregorian mode
    // that gives the Gregorian day, then " / ", then the Hebrew letter.
    cal_->SetTHebrew(true);
    cal_->SetCalendarDate(Day(2019, 4, 13));
    const GridCell cell = cal_->CurrentCell();
    EXPECT_EQ(cal_->GetCellText(cell.column, cell.row), QStringLiteral("13 / ח"));

    // In Hebrew mode the order flips. The Gregorian part of a Hebrew cell is zero-padded to two
    // digits, as the 06 of the next check shows.
    cal_->SetHebrew(true);
    const GridCell hebrewCell = cal_->CurrentCell();
    EXPECT_EQ(cal_->GetCellText(hebrewCell.column, hebrewCell.row), QStringLiteral("ח / 13"));
    // 1 Nisan 5779 was 6 April: the letter, the separator and 06.
    EXPECT_EQ(cal_->GetCellText(6, 1), QStringLiteral("א / 06"));
}

TEST_F(HebCalTest, DateFullIsTheDayDetailsLine)
{
    cal_->SetCalendarDate(Day(2019, 4, 13));
    // The line gives the weekday or Sabbath with its portion, the Hebrew date with the year, then
    // " / " and the Gregorian date as dd/mm/yyyy.
    EXPECT_EQ(cal_->DateFull(), QStringLiteral("שבת פרשת מצורע ח' ניסן תשע\"ט / 13/04/2019"));
    cal_->SetCalendarDate(Day(2024, 4, 23)); // 15 Nisan 5784, the first day of Pesach
    // On a holiday its name follows " - " at the end. On failure the whole line is streamed so it
    // can be read.
    EXPECT_TRUE(cal_->DateFull().endsWith(QStringLiteral(" - א' דפסח")))
        << cal_->DateFull().toStdString();
    EXPECT_EQ(cal_->Chag(), QStringLiteral("א' דפסח"));
}

TEST_F(HebCalTest, MonthAndYearSteps)
{
    struct StepCase {
        bool hebrew;
        double from;
        void (THebCal::*step)();
        double to;
        const char *why;
    };
    // Gregorian steps keep the day but cut it to the target month's length: 31 March gives 29
    // February in a leap year and 28 in a common year, and 29 February plus a year gives 28
    // February. Hebrew steps move by Hebrew months and years. 10 Adar I 5784 goes to 10 Adar II,
    // and 15 Nisan 5784 goes to 15 Nisan 5783, which was 6 April 2023.
    const StepCase cases[] = {
        {false, Day(2024, 3, 31), &THebCal::PrevMonth, Day(2024, 2, 29),
            "31 March back to 29 February"},
        {false, Day(2023, 3, 31), &THebCal::PrevMonth, Day(2023, 2, 28),
            "a common year's February"},
        {false, Day(2024, 2, 29), &THebCal::NextYear, Day(2025, 2, 28), "29 February a year on"},
        {false, Day(2024, 12, 15), &THebCal::NextMonth, Day(2025, 1, 15), "across the new year"},
        {true, Day(2024, 2, 19), &THebCal::NextMonth, Day(2024, 3, 20), "10 Adar I to 10 Adar II"},
        {true, Day(2024, 4, 23), &THebCal::PrevYear, Day(2023, 4, 6), "15 Nisan a year back"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        cal_->SetHebrew(c.hebrew);
        cal_->SetCalendarDate(c.from);
        // The spy is made after the date is set, so it counts only the step, and each step must
        // emit exactly one change.
        QSignalSpy changes(cal_.get(), &THebCal::OnChange);
        (cal_.get()->*c.step)();
        EXPECT_EQ(cal_->CalendarDate(), c.to);
        EXPECT_EQ(changes.count(), 1);
    }
}

TEST_F(HebCalTest, SetDatePartRefusesAnImpossibleDate)
{
    cal_->SetCalendarDate(Day(2024, 3, 31));
    QSignalSpy changes(cal_.get(), &THebCal::OnChange);
    // Unlike the month steps, SetMonth does not cut the day: 31 April does not exist, so it
    // throws. The date and the signal count stay as they were.
    EXPECT_THROW(cal_->SetMonth(4), tavlenor::DateEncodingError);
    EXPECT_EQ(cal_->CalendarDate(), Day(2024, 3, 31));
    EXPECT_EQ(changes.count(), 0);

    // A month outside 1 to 12 is dropped without an exception, and setting the day already shown
    // emits nothing.
    cal_->SetMonth(13); // out of range: ignored
    cal_->SetDay(31); // the same day: ignored
    EXPECT_EQ(changes.count(), 0);
    // A real change of day emits once and turns off UseCurrentDate.
    cal_->SetDay(1);
    EXPECT_EQ(cal_->CalendarDate(), Day(2024, 3, 1));
    EXPECT_FALSE(cal_->UseCurrentDate());
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(HebCalTest, ClientHeightOf394GivesRowsOf59)
{
    // The frame is the widget's size minus its viewport's. Adding it back makes the viewport
    // exactly 746 by 394.
    const QSize frame = cal_->size() - cal_->viewport()->size();
    cal_->resize(QSize(746, 394) + frame);
    EXPECT_EQ(cal_->viewport()->height(), 394);
    EXPECT_EQ(cal_->rowHeight(1), 59);
    EXPECT_EQ(cal_->rowHeight(5), 59);
    EXPECT_EQ(cal_->rowHeight(0), 29);
    // Integer division: (746 - 6) / 7 = 105.
    EXPECT_EQ(cal_->columnWidth(0), (746 - 6) / 7);
}

TEST_F(HebCalTest, KeysMoveRightToLeft)
{
    cal_->SetHebrew(false);
    cal_->SetCalendarDate(Day(2019, 4, 10)); // a Wednesday
    // Focus is needed so that the synthetic key presses reach the grid.
    cal_->setFocus();
    QSignalSpy changes(cal_.get(), &THebCal::OnChange);
    struct KeyCase {
        int key;
        Qt::KeyboardModifiers modifiers;
        double to;
    };
    // The keys run in order, each from where the last one left the date. In a right-to-left grid,
    // Left is the next day and Right the one before. Up and Down move a week, PageUp and PageDown
    // a month, and with Control a year.
    const KeyCase keys[] = {
        {Qt::Key_Left, {}, Day(2019, 4, 11)}, // left is the next day in a right-to-left grid
        {Qt::Key_Right, {}, Day(2019, 4, 10)},
        {Qt::Key_Down, {}, Day(2019, 4, 17)},
        {Qt::Key_Up, {}, Day(2019, 4, 10)},
        {Qt::Key_PageDown, {}, Day(2019, 5, 10)},
        {Qt::Key_PageUp, {}, Day(2019, 4, 10)},
        {Qt::Key_PageDown, Qt::ControlModifier, Day(2020, 4, 10)},
        {Qt::Key_PageUp, Qt::ControlModifier, Day(2019, 4, 10)},
    };
    for (const auto &k : keys) {
        SCOPED_TRACE(k.key);
        // Cleared for each key, so every key must emit exactly one change.
        changes.clear();
        QTest::keyClick(cal_.get(), static_cast<Qt::Key>(k.key), k.modifiers);
        EXPECT_EQ(cal_->CalendarDate(), k.to);
        EXPECT_EQ(changes.count(), 1);
    }
    // Home jumps to today's date, by the system clock.
    QTest::keyClick(cal_.get(), Qt::Key_Home);
    const QDate today = QDate::currentDate();
    EXPECT_EQ(cal_->CalendarDate(), Day(today.year(), today.month(), today.day()));

    // In a Hebrew month the same keys walk the Hebrew days.
    cal_->SetHebrew(true);
    cal_->SetCalendarDate(Day(2019, 4, 10)); // 5 Nisan
    QTest::keyClick(cal_.get(), Qt::Key_Left);
    // From 5 Nisan, Left gives 6 Nisan, ו.
    EXPECT_EQ(cal_->Hebday(), QStringLiteral("ו"));
}

TEST_F(HebCalTest, AStepPastTheCalendarsRangeIsReportedAndTheDateStays)
{
    // A year on from here passes the last supported day.
    cal_->SetCalendarDate(Day(7895, 8, 20)); // near the last supported day, 31 August 7895
    QString shown;
    // The zero-delay timer runs once the message box's own event loop is spinning. It reads the
    // text and accepts the box; without it the modal box would block the key press forever.
    QTimer::singleShot(0, [&shown] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->accept();
        }
    });
    QTest::keyClick(cal_.get(), Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_FALSE(shown.isEmpty());
    EXPECT_EQ(cal_->CalendarDate(), Day(7895, 8, 20));
}

class HebCalEventsTest : public HebCalTest
{
protected:
    // Adds a database in the temporary directory on top of the grid fixture and points the grid at
    // the events table it counts. The store's callback taking a message is left empty.
    void SetUp() override
    {
        HebCalTest::SetUp();
        store_ = std::make_unique<tavlenor::store::DataStore>([](const QString &) {});
        ASSERT_TRUE(store_->Open(dir_.filePath(QStringLiteral("events.db"))));
        cal_->SetEventsDS(&store_->tblEventsCal);
    }

    // An empty year makes the event recur every year, as the cases below show. tblEventsCal is
    // refreshed after each post so the grid's source sees the new row.
    void AddEvent(const QString &day, const QString &month, const QString &year)
    {
        auto &t = store_->tblEvents;
        t.Append();
        t.SetField(QStringLiteral("Day"), day);
        t.SetField(QStringLiteral("Month"), month);
        t.SetField(QStringLiteral("Year"), year);
        t.SetField(QStringLiteral("Event"), QStringLiteral("ארוע"));
        t.Post();
        store_->tblEventsCal.Refresh();
    }

    int EventsOn(const QString &dayText)
    {
        const GridCell cell = FindDay(dayText);
        return cal_->Cell(cell.column, cell.row).events;
    }

    QTemporaryDir dir_;
    std::unique_ptr<tavlenor::store::DataStore> store_;
};

TEST_F(HebCalEventsTest, YearlyAndOneTimeEventsInBothModes)
{
    AddEvent(QStringLiteral("ח"), QStringLiteral("ניסן"), QString());
    AddEvent(QStringLiteral("ט"), QStringLiteral("ניסן"), QStringLiteral("תשעט"));
    AddEvent(QStringLiteral("ט"), QStringLiteral("ניסן"), QStringLiteral("תשעט"));
    AddEvent(QStringLiteral("ט"), QStringLiteral("ניסן"), QString());

    struct Case {
        bool hebrew;
        double date;
        QString day8, day9; // the cells of 8 and 9 Nisan
        int events8, events9;
    };
    // 9 Nisan has two one-time events of 5779, counted separately even though they are the same,
    // plus one yearly event. That gives 3 in 5779 but only the yearly 1 in 5784. Gregorian mode
    // must reach the same counts through the Gregorian cells of those days.
    const Case cases[] = {
        {true, Day(2019, 4, 13), QStringLiteral("ח"), QStringLiteral("ט"), 1, 3}, // 5779
        {false, Day(2019, 4, 13), QStringLiteral("13"), QStringLiteral("14"), 1, 3},
        {true, Day(2024, 4, 16), QStringLiteral("ח"), QStringLiteral("ט"), 1, 1}, // 5784
        {false, Day(2024, 4, 16), QStringLiteral("16"), QStringLiteral("17"), 1, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.day8.toStdString());
        cal_->SetHebrew(c.hebrew);
        cal_->SetCalendarDate(c.date);
        EXPECT_EQ(EventsOn(c.day8), c.events8);
        EXPECT_EQ(EventsOn(c.day9), c.events9);
    }
    // The texts of the band: "1 ארוע", "3 ארועים" (seen through the cell's accessible name).
    cal_->SetHebrew(true);
    cal_->SetCalendarDate(Day(2019, 4, 13));
    const GridCell nine = FindDay(QStringLiteral("ט"));
    // Three events take the plural form of the band text.
    EXPECT_TRUE(
        cal_->AccessibleCellName(nine.column, nine.row).endsWith(QStringLiteral("3 ארועים")));
}

TEST_F(HebCalEventsTest, AGregorianMonthCountsEachDayInItsOwnHebrewMonth)
{
    // 1 April 2019 is 25 Adar II 5779, 1 May 2019 is 26 Nisan.
    AddEvent(QStringLiteral("כה"), QStringLiteral("אדר ב"), QString());
    AddEvent(QStringLiteral("כו"), QStringLiteral("ניסן"), QString());
    cal_->SetCalendarDate(Day(2019, 4, 10));
    // 1 April 2019 is 25 Adar II, so it gets the Adar II event.
    EXPECT_EQ(EventsOn(QStringLiteral("1")), 1);
    // 30 April is 25 Nisan, and the event of the 25th belongs to Adar II only.
    EXPECT_EQ(EventsOn(QStringLiteral("30")), 0); // 25 Nisan
    cal_->SetCalendarDate(Day(2019, 5, 10));
    EXPECT_EQ(EventsOn(QStringLiteral("1")), 1); // 26 Nisan
}

TEST_F(HebCalEventsTest, AScreenReaderHearsDateHolidayAndEvents)
{
    AddEvent(QStringLiteral("טו"), QStringLiteral("ניסן"), QString());
    cal_->SetHebrew(true);
    cal_->SetCalendarDate(Day(2024, 4, 23)); // 15 Nisan 5784, a Tuesday
    const GridCell cell = cal_->CurrentCell();
    QAccessibleInterface *view = QAccessible::queryAccessibleInterface(cal_.get());
    ASSERT_NE(view, nullptr);
    QAccessibleTableInterface *table = view->tableInterface();
    ASSERT_NE(table, nullptr);
    // The accessible table takes (row, column), like the model.
    QAccessibleInterface *accessibleCell = table->cellAt(cell.row, cell.column);
    ASSERT_NE(accessibleCell, nullptr);
    // The name gives the weekday and Hebrew date, the Gregorian date, the holiday and the events.
    // One event is read as "ארוע אחד", not as the band's numeral form.
    EXPECT_EQ(accessibleCell->text(QAccessible::Name),
        QStringLiteral("יום שלישי ט\"ו ניסן תשפ\"ד, 23/04/2024, א' דפסח, ארוע אחד"));
}

} // namespace
