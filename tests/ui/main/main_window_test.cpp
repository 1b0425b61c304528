// The main window from start-up to close: the About window, the database, the date boxes,
// the day-times panel and what a restart keeps.
#include "engine/date_value.h"
#include "program_fixture.h"
#include "store/place_record.h"
#include "store/settings.h"
#include "ui/grid/heb_cal.h"
#include "ui/main/day_times.h"
#include "ui/main/main_window.h"
#include "ui/print/print_preview.h"
#include "ui/settings/settings_window.h"
#include "ui/settings/skins.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace
{

using tavlenor::DayValueFromGreg;
using tavlenor::ui::TfrmLuach;
using tavlenor::zmanim::CivilDate;

// Gives the day value that the grid's SetCalendarDate takes and CalendarDate returns, so each
// expected date below can be written as a Gregorian year, month and day.
double Day(int y, int m, int d)
{
    return DayValueFromGreg(y, m, d);
}

// Presses a key in the modal window that opens next (an About window, an error box).
void AnswerNextModal(Qt::Key key)
{
    // The answer is registered before the call that opens the window, because a modal window
    // blocks that call until the window closes.
    tavlenor::test::OnNextModal([key](QWidget *modal) { QTest::keyClick(modal, key); });
}

using MainWindowTest = tavlenor::test::ProgramTest;

// Escape on the About window makes FormCreate return false and leaves the database closed; Return
// lets start-up go on. The window stays hidden either way.
TEST_F(MainWindowTest, AboutWindowEndsOrContinuesStartUp)
{
    struct Case {
        Qt::Key key;
        bool goesOn;
    };
    // Each case builds its own window, so the second case starts from nothing the first one left.
    for (const Case c : {Case{Qt::Key_Escape, false}, Case{Qt::Key_Return, true}}) {
        // The warning callback drops every message; this test checks only the return values.
        TfrmLuach window(Files(), [](const QString &) {});
        AnswerNextModal(c.key);
        EXPECT_EQ(window.FormCreate(), c.goesOn);
        EXPECT_FALSE(window.isVisible());
        // DatabaseOpen equals goesOn: after Escape, start-up ends before the database is opened.
        EXPECT_EQ(window.DatabaseOpen(), c.goesOn); // nothing after the About window ran
    }
}

TEST_F(MainWindowTest, AMissingDatabaseIsCreatedAndADamagedOneWarnsOnce)
{
    {
        // The window lives only inside this block, so it is destroyed before the file is
        // overwritten below.
        auto window = Start();
        EXPECT_TRUE(window->DatabaseOpen());
        EXPECT_TRUE(QFile::exists(Files().database));
        EXPECT_TRUE(warnings_.isEmpty());
    }
    QFile damaged(Files().database);
    // Truncate replaces the whole database file with plain text, so the next start finds a file
    // that exists but cannot be read.
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    damaged.write("this is no database, only some text that SQLite cannot read at all....");
    damaged.close();

    auto window = Start();
    EXPECT_FALSE(window->DatabaseOpen());
    // Exactly one warning is expected, although the calendar and the times are still used after
    // the failure.
    ASSERT_EQ(warnings_.size(), 1);
    EXPECT_TRUE(warnings_[0].startsWith(QStringLiteral("קרתה תקלה בפתיחת הנתונים:\n")));
    // The calendar, the details line and Jerusalem's times still work.
    window->Calendar()->SetCalendarDate(Day(2019, 4, 13));
    // 13 April 2019 was Shabbat, 8 Nisan 5779; the line joins the Hebrew and the Gregorian forms.
    EXPECT_EQ(window->DayDetails(), QStringLiteral("שבת פרשת מצורע ח' ניסן תשע\"ט / 13/04/2019"));
    EXPECT_FALSE(window->MorningTime(2).isEmpty()); // sunrise
    EXPECT_FALSE(window->EveningTime(3).isEmpty()); // sunset
}

TEST_F(MainWindowTest, TheHebrewDateBoxMovesTheGridOrLeavesIt)
{
    auto window = Start();
    window->show();
    // findChild returns the first QLineEdit it finds, and the test relies on that being the Hebrew
    // date box.
    auto *box = window->findChild<QLineEdit *>();
    ASSERT_NE(box, nullptr);
    box->setFocus();
    box->setText(QStringLiteral("ח ניסן תשעט")); // typed Hebrew: QTest types ASCII only
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(window->Calendar()->CalendarDate(), Day(2019, 4, 13));
    // After Return the box keeps the text exactly as typed and is not rewritten in another
    // spelling.
    EXPECT_EQ(window->HebDateText(), QStringLiteral("ח ניסן תשעט"));
    EXPECT_EQ(window->DayDetails(), QStringLiteral("שבת פרשת מצורע ח' ניסן תשע\"ט / 13/04/2019"));

    // As a web page or another keyboard writes it: a right-to-left mark, gershayim, a
    // no-break space and a trailing blank.
    box->setText(QString::fromUtf16(u"\u200Fכ\u05F4ט\u00A0ניסן תשע\u05F4ט "));
    QTest::keyClick(box, Qt::Key_Return);
    // 29 Nisan 5779 is 21 days after 8 Nisan (13 April), which is 4 May 2019.
    EXPECT_EQ(window->Calendar()->CalendarDate(), Day(2019, 5, 4));

    // As people type it: the day and the year in digits, a comma, an everyday spelling.
    box->setText(QStringLiteral("15 ניסן, 5779"));
    QTest::keyClick(box, Qt::Key_Return);
    // 15 Nisan is 7 days after 8 Nisan: 20 April 2019.
    EXPECT_EQ(window->Calendar()->CalendarDate(), Day(2019, 4, 20));
    box->setText(QStringLiteral("ו' סיוון תשעט"));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(window->Calendar()->CalendarDate(), Day(2019, 6, 9));

    box->setText(QStringLiteral("לא תאריך"));
    // The text is not a date, so Return opens an error box, and the answer has to be in place
    // before the key is pressed.
    AnswerNextModal(Qt::Key_Return); // the date-encoding error box
    QTest::keyClick(box, Qt::Key_Return);
    // After the error the grid stays on the last date that was read, 9 June 2019.
    EXPECT_EQ(window->Calendar()->CalendarDate(), Day(2019, 6, 9));
}

TEST_F(MainWindowTest, ARestartKeepsPlacementSkinAndColumnButNotDateModeOrPlace)
{
    // This skin is applied during the first run so that closing the window stores it.
    const QString dark = QStringLiteral("אפור כהה (internal)");
    QSize closedSize;
    {
        auto window = Start();
        window->show();
        // Inside the test screen of 800 x 600, at the window's least size where it has one.
        window->setGeometry(10, 40, 770, 540);
        closedSize = window->size();
        // The width is checked with GE, since a window with a larger least size keeps its own
        // width.
        EXPECT_GE(closedSize.width(), 770);
        tavlenor::ui::ApplySkin(dark);
        // Gregorian mode and a date away from today are set here to show that a restart drops
        // both.
        window->Calendar()->SetHebrew(false);
        window->Calendar()->SetCalendarDate(Day(2019, 4, 13));
        // Closing the window is what writes the placement and the skin to the settings file.
        window->close();
    }
    tavlenor::ui::ApplySkin(QStringLiteral("הערות עץ (internal)"));
    {
        tavlenor::store::Settings settings(Files().settings);
        EXPECT_EQ(settings.SkinName(), dark);
        // The event column width is checked at 180; this test never changes it.
        EXPECT_EQ(settings.EventWidth(), 180);
        ASSERT_TRUE(settings.MainPlacement().has_value());
        EXPECT_EQ(settings.MainPlacement()->normalRect.size(), closedSize);
    }
    auto window = Start();
    EXPECT_EQ(tavlenor::ui::ActiveSkin(), dark);
    EXPECT_EQ(window->size(), closedSize);
    // After the restart the grid is in Hebrew mode again and shows today.
    EXPECT_TRUE(window->Calendar()->Hebrew());
    const QDate today = QDate::currentDate();
    EXPECT_EQ(window->Calendar()->CalendarDate(), Day(today.year(), today.month(), today.day()));
    // The application is left on the skin it had before the restart check.
    tavlenor::ui::ApplySkin(QStringLiteral("הערות עץ (internal)"));
}

TEST_F(MainWindowTest, The72MinuteDawnChangesExactlyFiveRows)
{
    auto window = Start();
    window->Calendar()->SetCalendarDate(Day(2024, 1, 10));
    QStringList before;
    // The two lists are interleaved, so before[2 * r] holds morning row r and before[2 * r + 1]
    // holds evening row r.
    for (int r = 0; r < 8; ++r)
        before << window->MorningTime(r) << window->EveningTime(r);
    auto buttons = window->findChildren<QRadioButton *>();
    ASSERT_EQ(buttons.size(), 2);
    // Of the two dawn buttons, the one whose text contains "72" selects the 72-minute dawn.
    QRadioButton *rb2 = buttons[0]->text().contains(QStringLiteral("72")) ? buttons[0] : buttons[1];
    QTest::mouseClick(rb2, Qt::LeftButton);
    QStringList changed;
    for (int r = 0; r < 8; ++r) {
        if (window->MorningTime(r) != before[2 * r])
            changed << QStringLiteral("morning %1").arg(r);
        if (window->EveningTime(r) != before[2 * r + 1])
            changed << QStringLiteral("evening %1").arg(r);
    }
    // The order follows the loop: for each row the morning time is checked before the evening
    // time. Any other row that changes, or one of these that stays, fails the test.
    EXPECT_EQ(changed,
        (QStringList{QStringLiteral("morning 0"), QStringLiteral("evening 0"),
            QStringLiteral("evening 1"), QStringLiteral("morning 3"),
            QStringLiteral("morning 5")}));
}

TEST_F(MainWindowTest, SummerNoteOnTheFirstAndLastSummerDays)
{
    auto window = Start();
    struct Case {
        double date;
        bool summer;
    };
    // 28 March and 27 October 2024 lie outside Israel's summer time that year; 29 March and 26
    // October are its first and last days.
    for (const Case c : {Case{Day(2024, 3, 28), false}, Case{Day(2024, 3, 29), true},
             Case{Day(2024, 10, 26), true}, Case{Day(2024, 10, 27), false}}) {
        window->Calendar()->SetCalendarDate(c.date);
        EXPECT_EQ(
            window->SummerNote(), c.summer ? QStringLiteral("הזמנים לפי שעון קיץ") : QString());
    }
}

TEST_F(MainWindowTest, PrintOpensThePreviewOfTheSelectedHebrewMonth)
{
    auto window = Start();
    window->Calendar()->SetCalendarDate(Day(2019, 4, 13)); // 8 Nisan 5779
    QString title;
    int pages = 0;
    // The preview is modal, so its title and page count are read inside the callback, before the
    // window closes.
    tavlenor::test::OnNextModal([&title, &pages](QWidget *modal) {
        auto *preview = qobject_cast<tavlenor::ui::TfrmPrintPreview *>(modal);
        ASSERT_NE(preview, nullptr);
        title = preview->DocumentTitle();
        pages = preview->PageCount();
        modal->close();
    });
    // The slot is called by its name. If the name stops matching, nothing opens and the checks
    // below fail.
    QMetaObject::invokeMethod(window.get(), "btnPrintClick");
    EXPECT_EQ(title, QStringLiteral("ניסן תשע\"ט"));
    // One Hebrew month fits on one page.
    EXPECT_EQ(pages, 1);
}

TEST_F(MainWindowTest, NationalDaysAreADisplaySettingKeptInTheSettingsFile)
{
    auto window = Start();
    window->Calendar()->SetCalendarDate(Day(2025, 5, 1)); // Independence Day 5785
    const QString before = window->DayDetails();
    EXPECT_FALSE(before.contains(QStringLiteral("יום העצמאות")));
    for (const bool on : {true, false}) {
        tavlenor::test::OnNextModal([&window, on](QWidget *modal) {
            // The box is ticked inside the settings window, and Return then accepts the window.
            window->SettingsWindow()->NationalDaysBox()->setChecked(on);
            QTest::keyClick(modal, Qt::Key_Return);
        });
        QMetaObject::invokeMethod(window.get(), "btnSettingsClick");
        EXPECT_EQ(window->DayDetails().contains(QStringLiteral("יום העצמאות")), on);
        // A fresh Settings object reads the file, so this checks what was written and not what is
        // held in memory.
        EXPECT_EQ(tavlenor::store::Settings(Files().settings).NationalDays(), on);
        if (on) {
            // A restart reads the choice back.
            window.reset();
            window = Start();
            window->Calendar()->SetCalendarDate(Day(2025, 5, 1));
            EXPECT_TRUE(window->DayDetails().contains(QStringLiteral("יום העצמאות")));
        }
    }
    // On the loop's last pass the option is off.
    EXPECT_EQ(window->DayDetails(), before) << "off, the line is exactly as before";
}

TEST(DayTimes, ASummerDayShowsEveryTimeOneHourLater)
{
    using tavlenor::ui::ComputeDayTimes;
    using tavlenor::ui::DawnRule;
    // Jerusalem by its time difference and summer days, without its time zone (whose clock
    // would take the place of the summer days).
    auto jerusalem = tavlenor::store::StarterPlaceInfo(tavlenor::store::StarterPlaces().front());
    jerusalem.TimeZone.clear();
    const CivilDate summerDay{2024, 3, 29};
    // A place whose own summer was one day in 1900 has none on that day.
    const tavlenor::zmanim::SummerTimeDays longAgo{{1900, 6, 1}, {1900, 6, 1}};
    const auto summer = ComputeDayTimes(jerusalem, summerDay, DawnRule::Alot90, std::nullopt);
    const auto standard = ComputeDayTimes(jerusalem, summerDay, DawnRule::Alot90, longAgo);
    ASSERT_TRUE(summer.inSummer);
    ASSERT_FALSE(standard.inSummer);
    // Turns an "H:MM" clock text into minutes since the start of the clock.
    auto minutes = [](const QString &clock) {
        const auto parts = clock.split(QLatin1Char(':'));
        return parts[0].toInt() * 60 + parts[1].toInt();
    };
    for (std::size_t r = 0; r < 8; ++r) {
        SCOPED_TRACE(r);
        // Adding 720 and taking the remainder also covers a 12-hour clock that wraps: summer
        // "1:10" against standard "12:10" gives 70 - 730 + 720 = 60.
        EXPECT_EQ((minutes(summer.morning[r]) - minutes(standard.morning[r]) + 720) % 720, 60);
        EXPECT_EQ((minutes(summer.evening[r]) - minutes(standard.evening[r]) + 720) % 720, 60);
    }
    // Candle lighting is the place's minutes before sunset.
    EXPECT_EQ(minutes(standard.evening[3]) - minutes(standard.evening[7]), jerusalem.CandleMinutes);
}

TEST(DayTimes, APlaceWithItsOwnSummerAndAPlaceWithoutCoordinates)
{
    using tavlenor::store::PlaceRecord;
    const PlaceRecord southern{
        QStringLiteral("מקום"), -33.9, -18.4, 0, 2, 18, QDate(2024, 11, 1), QDate(2024, 11, 30)};
    const auto summer = tavlenor::store::PlaceSummerDays(southern);
    ASSERT_TRUE(summer.has_value());
    const auto place = tavlenor::store::PlaceFromRecord(southern);
    ASSERT_TRUE(place.has_value());
    using tavlenor::ui::ComputeDayTimes;
    using tavlenor::ui::DawnRule;
    // 15 November falls within the place's own summer dates; 15 July does not.
    EXPECT_TRUE(ComputeDayTimes(*place, {2024, 11, 15}, DawnRule::Alot90, summer).inSummer);
    EXPECT_FALSE(ComputeDayTimes(*place, {2024, 7, 15}, DawnRule::Alot90, summer).inSummer);

    PlaceRecord empty = southern;
    empty.latitude = QVariant();
    // Without a latitude, PlaceFromRecord gives no place at all rather than one with a zero
    // latitude.
    EXPECT_FALSE(tavlenor::store::PlaceFromRecord(empty).has_value());
    empty = southern;
    empty.longitude = QStringLiteral("abc");
    // A longitude that is not a number is also refused.
    EXPECT_FALSE(tavlenor::store::PlaceFromRecord(empty).has_value());
    PlaceRecord noSummer = southern;
    noSummer.dstBegin = QVariant();
    // Without a start date the place has no summer days, even though the end date is still set.
    EXPECT_FALSE(tavlenor::store::PlaceSummerDays(noSummer).has_value());
}

} // namespace
