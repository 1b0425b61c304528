// The events, places and display settings windows, driven through their handlers and keys
// as a user drives them.
#include "engine/date_value.h"
#include "program_fixture.h"
#include "store/settings.h"
#include "ui/date_edit.h"
#include "ui/events/event_set.h"
#include "ui/events/event_texts.h"
#include "ui/grid/heb_cal.h"
#include "ui/main/main_window.h"
#include "ui/places/place_check.h"
#include "ui/places/place_windows.h"
#include "ui/settings/settings_window.h"
#include "ui/settings/skins.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace
{

using tavlenor::DayValueFromGreg;
using tavlenor::test::OnNextModal;
using tavlenor::ui::EventKind;
using tavlenor::ui::TfrmEventSet;
using tavlenor::ui::TfrmLuach;

// Wraps DayValueFromGreg so that dates in the tests read as year, month, day in the form
// SetCalendarDate takes.
double Day(int y, int m, int d)
{
    return DayValueFromGreg(y, m, d);
}

// Answers the question box that opens from inside a modal window.
void AnswerQuestion(QMessageBox::StandardButton answer)
{
    // The zero-delay timer only fires once an event loop runs, which is the message box's own
    // modal loop. It must therefore be queued before the call that opens the box, since that call
    // blocks. If no message box is the active modal widget when it fires, nothing is clicked.
    QTimer::singleShot(0, [answer] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            box->button(answer)->click();
    });
}

// Fixture over ProgramTest, whose Start() gives the running main window. Its helpers count a day's
// marks and add events through the same commands a user would use.
class EditWindowsTest : public tavlenor::test::ProgramTest
{
protected:
    // Setting the date makes that day's cell the current one, so the count read is that day's. It
    // also leaves the calendar on that date, which filters the events table to it; later checks
    // read that table.
    int EventsOnCell(TfrmLuach &w, double date)
    {
        w.Calendar()->SetCalendarDate(date);
        const auto cell = w.Calendar()->CurrentCell();
        return w.Calendar()->Cell(cell.column, cell.row).events;
    }

    // Adds an event on the selected day through the add command and its window.
    void AddEvent(TfrmLuach &w, const QString &text, EventKind kind)
    {
        // The callback is registered before the command, because N1Click blocks inside the modal
        // window until it closes. An ASSERT inside the lambda leaves only the lambda, not the
        // test.
        OnNextModal([text, kind](QWidget *modal) {
            auto *window = qobject_cast<TfrmEventSet *>(modal);
            ASSERT_NE(window, nullptr);
            window->SetKind(kind);
            auto *edit = window->findChild<QLineEdit *>();
            edit->setText(text);
            // setText does not send textEdited, so the signal is emitted by hand for the window to
            // react as it would to typing.
            emit edit->textEdited(text);
            QTest::keyClick(edit, Qt::Key_Return); // Enter in the text confirms
        });
        // N1Click is the add command, invoked by name as a slot; it returns only after the event
        // window has closed.
        QMetaObject::invokeMethod(&w, "N1Click");
    }
};

TEST_F(EditWindowsTest, AYearlyEventShowsInEveryYearAndEditingMovesItsMarks)
{
    auto w = Start();
    w->Calendar()->SetCalendarDate(Day(2019, 4, 13)); // 8 Nisan 5779
    AddEvent(*w, QStringLiteral("יום הולדת"), EventKind::Yearly);
    EXPECT_EQ(w->Store().tblEvents.rowCount(), 1);
    // An empty Year is what makes the event repeat every year; 8 Nisan 5784 below depends on it.
    EXPECT_EQ(w->Store().tblEvents.Field(QStringLiteral("Year")).toString(), QString());
    EXPECT_EQ(EventsOnCell(*w, Day(2024, 4, 16)), 1); // 8 Nisan 5784
    EXPECT_EQ(EventsOnCell(*w, Day(2019, 4, 13)), 1);

    // A one-time event on the same day, then edited into a yearly one.
    AddEvent(*w, QStringLiteral("פגישה"), EventKind::OneTime);
    EXPECT_EQ(EventsOnCell(*w, Day(2019, 4, 13)), 2);
    EXPECT_EQ(EventsOnCell(*w, Day(2024, 4, 16)), 1);
    // EventsOnCell left the grid in 2024, so 13 April 2019 is selected again to bring both events
    // back into the list.
    w->Calendar()->SetCalendarDate(Day(2019, 4, 13));
    auto *list = w->findChild<QTableView *>();
    // Locate makes the one-time event the table's current row, and RecNo gives the row to select
    // in the view that N2Click edits.
    ASSERT_TRUE(w->Store().tblEvents.Locate(QStringLiteral("Event"), QStringLiteral("פגישה")));
    list->setCurrentIndex(list->model()->index(w->Store().tblEvents.RecNo(), 0));
    OnNextModal([](QWidget *modal) {
        auto *window = qobject_cast<TfrmEventSet *>(modal);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->Kind(), EventKind::OneTime);
        window->SetKind(EventKind::Yearly);
        window->accept();
    });
    // N2Click opens the edit window for the list's current row. The grid's count for 2024 changes
    // with no reread of the date.
    QMetaObject::invokeMethod(w.get(), "N2Click");
    EXPECT_EQ(EventsOnCell(*w, Day(2024, 4, 16)), 2); // at once, in another year
}

TEST_F(EditWindowsTest, BirthdaysAndYahrzeitsShowWhereTheirRulesPutThem)
{
    auto w = Start();
    w->Calendar()->SetCalendarDate(Day(2023, 3, 7)); // 14 Adar 5783, a common year
    AddEvent(*w, QStringLiteral("הולדת"), EventKind::Birthday);
    AddEvent(*w, QStringLiteral("זיכרון"), EventKind::Yahrzeit);
    EXPECT_EQ(
        w->Store().tblEvents.Field(QStringLiteral("Year")).toString(), QStringLiteral("תשפג"));
    EXPECT_EQ(EventsOnCell(*w, Day(2023, 3, 7)), 2);
    // In the leap year 5784 the birthday is 14 Adar II (24 March 2024), the yahrzeit
    // 14 Adar I (23 February 2024); in the year before, neither.
    EXPECT_EQ(EventsOnCell(*w, Day(2024, 3, 24)), 1);
    // With 24 March 2024 selected the events table holds only that day's rows; the single one must
    // be the birthday.
    EXPECT_EQ(w->Store().tblEvents.rowCount(), 1);
    EXPECT_EQ(
        w->Store().tblEvents.Field(QStringLiteral("Event")).toString(), QStringLiteral("הולדת"));
    // On 23 February 2024 the only row must be the yahrzeit.
    EXPECT_EQ(EventsOnCell(*w, Day(2024, 2, 23)), 1);
    EXPECT_EQ(
        w->Store().tblEvents.Field(QStringLiteral("Event")).toString(), QStringLiteral("זיכרון"));
    EXPECT_EQ(EventsOnCell(*w, Day(2022, 3, 17)), 0); // 14 Adar 5782 (Adar II of a leap year)

    // Edited on the day it moved to, the birthday keeps the date of the birth.
    w->Calendar()->SetCalendarDate(Day(2024, 3, 24));
    // The window opened on 24 March 2024 still shows the stored date, 14 Adar 5783, not the day
    // the birthday moved to.
    OnNextModal([](QWidget *modal) {
        auto *window = qobject_cast<TfrmEventSet *>(modal);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->Kind(), EventKind::Birthday);
        EXPECT_TRUE(window->DateLabel().contains(QStringLiteral("י\"ד אדר תשפ\"ג")))
            << window->DateLabel().toStdString();
        EXPECT_FALSE(window->NextDatesText().isEmpty());
        window->accept();
    });
    QMetaObject::invokeMethod(w.get(), "N2Click");
    // Accepting without changes leaves the stored year as it was.
    EXPECT_EQ(
        w->Store().tblEvents.Field(QStringLiteral("Year")).toString(), QStringLiteral("תשפג"));
    EXPECT_EQ(EventsOnCell(*w, Day(2024, 3, 24)), 1);
}

TEST_F(EditWindowsTest, CancellingAnAddAsksAndNoKeepsTheWindowOpen)
{
    auto w = Start();
    w->Calendar()->SetCalendarDate(Day(2019, 4, 13));
    int questions = 0;
    // The callback calls reject twice. The first question is answered No and the window stays
    // open; the second is answered Yes and the window closes. Each answer is queued just before
    // the reject that opens its question.
    OnNextModal([&questions](QWidget *modal) {
        auto *window = qobject_cast<TfrmEventSet *>(modal);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->DateLabel(), QStringLiteral("לתאריך: ח' ניסן תשע\"ט - 13/04/2019"));
        AnswerQuestion(QMessageBox::No);
        ++questions;
        window->reject(); // nothing typed, yet the new row counts as changed
        EXPECT_TRUE(window->isVisible());
        AnswerQuestion(QMessageBox::Yes);
        window->reject();
    });
    QMetaObject::invokeMethod(w.get(), "N1Click");
    // questions confirms that the callback ran exactly once.
    EXPECT_EQ(questions, 1);
    // Leaving with Yes saves nothing, so the new row is gone.
    EXPECT_EQ(w->Store().tblEvents.rowCount(), 0);
}

TEST_F(EditWindowsTest, FindMovesTheCurrentPlaceAtEachKeystroke)
{
    auto w = Start();
    // The list window works directly on tblPlacess, so moving its current row is visible in the
    // table.
    auto &places = w->Store().tblPlacess;
    tavlenor::ui::TfrmPlaceLists list(places);
    list.FindBox()->setText(QStringLiteral("ח"));
    EXPECT_EQ(places.Field(QStringLiteral("PLACE")).toString(), QStringLiteral("חיפה"));
    list.FindBox()->setText(QStringLiteral("ב"));
    EXPECT_EQ(places.Field(QStringLiteral("PLACE")).toString(), QStringLiteral("באר שבע"));
    // A text that matches no place leaves the current row where the previous keystroke put it.
    list.FindBox()->setText(QStringLiteral("בx")); // no match: the row stays
    EXPECT_EQ(places.Field(QStringLiteral("PLACE")).toString(), QStringLiteral("באר שבע"));
    // The view's selection follows the table's current row.
    EXPECT_EQ(list.List()->currentIndex().row(), places.RecNo());
}

TEST_F(EditWindowsTest, ABadLatitudeIsRefusedAndTheWindowStaysOpen)
{
    auto w = Start();
    auto &places = w->Store().tblPlacess;
    const int before = places.rowCount();
    tavlenor::ui::TfrmPlaceLists list(places);
    QString warning;
    OnNextModal([&warning](QWidget *modal) {
        auto *window = qobject_cast<tavlenor::ui::TfrmPlaceSet *>(modal);
        ASSERT_NE(window, nullptr);
        // The texts go in the order PlaceInput takes them. The latitude of 95 is out of range, and
        // the two last fields are left empty.
        const char *texts[8] = {"מקום חדש", "95", "35", "800", "2", "30", "", ""};
        for (int i = 0; i < 8; ++i)
            window->Edit(i)->setText(QString::fromUtf8(texts[i]));
        // Queued before btnOKClick, which shows the warning modally; it records the box's text and
        // closes it so the handler can return.
        QTimer::singleShot(0, [&warning] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                warning = box->text();
                box->accept();
            }
        });
        QMetaObject::invokeMethod(window, "btnOKClick");
        // The refusal leaves the window open with the rejected text still in place for correction.
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->Edit(1)->text(), QStringLiteral("95"));
        window->Edit(1)->setText(QStringLiteral("31.5"));
        // With a valid latitude the second OK succeeds and closes the window, which lets
        // btnAddClick return.
        QMetaObject::invokeMethod(window, "btnOKClick");
    });
    // btnAddClick opens the place window modally; the callback registered above runs inside it.
    list.btnAddClick();
    EXPECT_TRUE(warning.startsWith(QStringLiteral("קו רוחב")));
    EXPECT_EQ(places.rowCount(), before + 1);
    ASSERT_TRUE(places.Locate(QStringLiteral("PLACE"), QStringLiteral("מקום חדש")));
    EXPECT_DOUBLE_EQ(places.Field(QStringLiteral("LAT")).toDouble(), 31.5);
    // Empty daylight-saving fields are stored as null.
    EXPECT_TRUE(places.Field(QStringLiteral("DST_BEGIN")).isNull()); // the Israeli rule
}

TEST(PlaceCheck, RefusesWhatTheDayTimesCannotUse)
{
    using tavlenor::ui::CheckPlace;
    using tavlenor::ui::PlaceInput;
    struct Case {
        PlaceInput input;
        // field is the start of the expected error text; the empty string means the place must be
        // accepted.
        const char *field; // empty: accepted
    };
    // Names already in use: a new place named ירושלים is refused as a duplicate.
    const QStringList others = {QStringLiteral("ירושלים")};
    auto place = [](const char *name, const char *lat, const char *lon, const char *tz,
                     const char *candle, const char *begin, const char *end) {
        // The fourth field is always "10", so none of the cases fails on it.
        return PlaceInput{QString::fromUtf8(name), QString::fromUtf8(lat), QString::fromUtf8(lon),
            QStringLiteral("10"), QString::fromUtf8(tz), QString::fromUtf8(candle),
            QString::fromUtf8(begin), QString::fromUtf8(end)};
    };
    // The cases cover a comma as decimal mark (accepted), an empty name, a duplicate name, and
    // out-of-range latitude, longitude, zone offset and candle time. They also cover an impossible
    // DST start (30 February), an end before the start, and a southern place with DST (accepted).
    const Case cases[] = {
        {place("אילת", "29.55", "34,95", "2", "20", "", ""), ""},
        {place("", "29", "34", "2", "20", "", ""), "שם המקום"},
        {place("ירושלים", "29", "34", "2", "20", "", ""), "שם המקום"},
        {place("א", "-91", "34", "2", "20", "", ""), "קו רוחב"},
        {place("א", "29", "181", "2", "20", "", ""), "קו אורך"},
        {place("א", "29", "34", "15", "20", "", ""), "הפרש שעות"},
        {place("א", "29", "34", "2", "256", "", ""), "הדלקת נרות"},
        {place("א", "29", "34", "2", "20", "30/02/2025", "01/10/2025"), "התחלת שעון קיץ"},
        {place("א", "29", "34", "2", "20", "01/10/2025", "01/03/2025"), "סיום שעון קיץ"},
        {place("א", "-33.9", "18.4", "2", "18", "01/03/2025", "01/10/2025"), ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        const auto check = CheckPlace(c.input, others);
        // Only the first character is tested, because an empty field text means acceptance.
        if (*c.field == 0)
            EXPECT_TRUE(check.values.has_value()) << check.error.toStdString();
        else
            EXPECT_TRUE(check.error.startsWith(QString::fromUtf8(c.field)))
                << check.error.toStdString();
    }
}

TEST(EventTexts, YearlyOccurrencesFollowTheMatchingRule)
{
    using tavlenor::ui::YearlyOccurrences;
    // 8 Nisan in 5785..5787: 6 April 2025, 26 March 2026, 15 April 2027.
    const auto nisan = YearlyOccurrences(8, 1, 5785, 3);
    EXPECT_EQ(
        nisan, (std::vector<QDate>{QDate(2025, 4, 6), QDate(2026, 3, 26), QDate(2027, 4, 15)}));
    // 30 Cheshvan: only in years whose Cheshvan has 30 days (5785 and 5787, not 5786).
    EXPECT_EQ(YearlyOccurrences(30, 8, 5785, 3),
        (std::vector<QDate>{QDate(2024, 12, 1), QDate(2026, 11, 10)}));
    // Adar II only in leap years: 5784 and 5787 of these four.
    EXPECT_EQ(YearlyOccurrences(1, 14, 5784, 4),
        (std::vector<QDate>{QDate(2024, 3, 11), QDate(2027, 3, 10)}));
}

TEST(EventTexts, AnniversaryOccurrencesFollowTheirRules)
{
    using tavlenor::ui::AnniversaryOccurrences;
    // 30 Adar I 5784 is 10 March 2024; in the common years 5785 and 5786 the birthday is
    // 1 Nisan (30 March 2025, 19 March 2026), the yahrzeit 30 Shevat (28 February 2025,
    // 17 February 2026); nothing in the year before.
    EXPECT_EQ(AnniversaryOccurrences(EventKind::Birthday, {5784, 13, 30}, 5783, 4),
        (std::vector<QDate>{QDate(2024, 3, 10), QDate(2025, 3, 30), QDate(2026, 3, 19)}));
    EXPECT_EQ(AnniversaryOccurrences(EventKind::Yahrzeit, {5784, 13, 30}, 5783, 4),
        (std::vector<QDate>{QDate(2024, 3, 10), QDate(2025, 2, 28), QDate(2026, 2, 17)}));
}

TEST(EventTexts, AfterSunsetOn31December2024KeepsTheNextHebrewDay)
{
    using tavlenor::ui::AnniversaryOccurrences;
    using tavlenor::ui::BirthEventDay;
    using tavlenor::ui::StoredDateText;
    // 31 December 2024 is 30 Kislev 5785; its evening belongs to 1 Tevet. Kislev has 30
    // days in 5786..5788 too, so both rules keep each date on its own day then.
    struct Case {
        bool afterSunset;
        const char16_t *day;
        const char16_t *month;
        const char *stored;
        std::vector<QDate> next; // the birthday's and the yahrzeit's
    };
    const Case cases[] = {
        {false, u"ל", u"כסלו", "התאריך העברי שיישמר: ל' כסלו תשפ\"ה",
            {QDate(2025, 12, 20), QDate(2026, 12, 10), QDate(2027, 12, 30)}},
        {true, u"א", u"טבת", "התאריך העברי שיישמר: א' טבת תשפ\"ה",
            {QDate(2025, 12, 21), QDate(2026, 12, 11), QDate(2027, 12, 31)}},
    };
    for (const Case &c : cases) {
        // BirthEventDay maps a Gregorian day and the after-sunset flag to the Hebrew day to store;
        // it is empty for a date the calendar cannot hold.
        const auto day = BirthEventDay(QDate(2024, 12, 31), c.afterSunset);
        ASSERT_TRUE(day.has_value());
        EXPECT_EQ(day->hebday, QString::fromUtf16(c.day));
        EXPECT_EQ(day->hebmonth, QString::fromUtf16(c.month));
        EXPECT_EQ(day->hebyear, QStringLiteral("תשפה"));
        EXPECT_EQ(StoredDateText(day), QString::fromUtf8(c.stored));
        // For these years both rules give the same dates, since Kislev has 30 days in each.
        for (const EventKind kind : {EventKind::Birthday, EventKind::Yahrzeit})
            EXPECT_EQ(
                AnniversaryOccurrences(kind, {day->hYear, day->hMonth, day->hDay}, 5786, 3), c.next)
                << c.afterSunset << static_cast<int>(kind);
    }
    EXPECT_FALSE(BirthEventDay(QDate(7895, 8, 31), true).has_value()); // past the calendar
}

TEST_F(EditWindowsTest, ABirthdayTypedAsAGregorianDayAfterSunsetIsKeptOnTheNextHebrewDay)
{
    auto w = Start();
    // The grid's date does not matter here; the birth date is typed into its own box.
    w->Calendar()->SetCalendarDate(Day(2026, 1, 5));
    OnNextModal([](QWidget *modal) {
        auto *window = qobject_cast<TfrmEventSet *>(modal);
        ASSERT_NE(window, nullptr);
        // Only a birthday or a yahrzeit is given by its Gregorian day.
        EXPECT_FALSE(window->BirthDateBox()->isVisibleTo(window));
        window->SetKind(EventKind::Yahrzeit);
        ASSERT_TRUE(window->BirthDateBox()->isVisibleTo(window));
        auto *box = window->BirthDateBox();
        box->setFocus();
        box->selectAll();
        // keyClicks types character by character, so the window recomputes the stored date from
        // keystrokes as a user types them.
        QTest::keyClicks(box, QStringLiteral("31/12/2024"));
        EXPECT_EQ(window->StoredDateLine(), QStringLiteral("התאריך העברי שיישמר: ל' כסלו תשפ\"ה"));
        // Ticking after-sunset moves the stored date to the next Hebrew day but keeps the
        // Gregorian date in the label.
        window->AfterSunsetBox()->click();
        EXPECT_EQ(window->StoredDateLine(), QStringLiteral("התאריך העברי שיישמר: א' טבת תשפ\"ה"));
        EXPECT_EQ(
            window->DateLabel(), QStringLiteral("לתאריך: א' טבת תשפ\"ה - 31/12/2024 אחרי השקיעה"));
        // FindDirectChildrenOnly returns the window's own text line, not a line edit nested inside
        // the birth-date box.
        auto *edit = window->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly);
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        edit->setText(QStringLiteral("סבא"));
        emit edit->textEdited(edit->text());
        QTest::keyClick(edit, Qt::Key_Return);
    });
    QMetaObject::invokeMethod(w.get(), "N1Click");
    auto &events = w->Store().tblEvents;
    w->Calendar()->SetCalendarDate(Day(2025, 1, 1)); // 1 Tevet 5785: the list shows it
    ASSERT_TRUE(events.Locate(QStringLiteral("Event"), QStringLiteral("סבא")));
    EXPECT_EQ(events.Field(QStringLiteral("Day")).toString(), QStringLiteral("א"));
    EXPECT_EQ(events.Field(QStringLiteral("Month")).toString(), QStringLiteral("טבת"));
    EXPECT_EQ(events.Field(QStringLiteral("Year")).toString(), QStringLiteral("תשפה"));
    // The grid marks its yahrzeit on 1 Tevet 5786, 21 December 2025, not the day before.
    EXPECT_EQ(EventsOnCell(*w, Day(2025, 12, 21)), 1);
    // 30 Kislev 5786 exists, so a mark on 20 December would mean the date before sunset had been
    // kept.
    EXPECT_EQ(EventsOnCell(*w, Day(2025, 12, 20)), 0);
}

TEST_F(EditWindowsTest, DisplaySettingsOkCancelAndRestart)
{
    // A known skin is applied first, so the later checks that the skin changed and was stored
    // start from it.
    tavlenor::ui::ApplySkin(QStringLiteral("הערות עץ (internal)"));
    {
        auto w = Start();
        // Before the settings window is first built, the grid takes the stored choice: none
        // yet, which counts as both calendars.
        EXPECT_TRUE(w->Calendar()->THebrew());
        auto *settings = w->SettingsWindow();
        ASSERT_NE(settings, nullptr);
        // The first OK on an empty record creates it; pure black is stored as 0 and ignored.
        EXPECT_EQ(w->Store().tblCalSettings.rowCount(), 0);
        const QColor before = w->Calendar()->Color();
        // The settings window is reached through the pointer taken earlier; the modal argument is
        // not needed.
        OnNextModal([settings](QWidget *) {
            settings->SetAreaColor(tavlenor::ui::kBodyArea, Qt::black);
            settings->SetAreaColor(tavlenor::ui::kChagArea, QColor(0x80, 0xFF, 0x80));
            // Unticking the box is what turns THebrew off after OK.
            settings->CheckBox()->setChecked(false);
            QMetaObject::invokeMethod(settings, "btnOKClick");
        });
        QMetaObject::invokeMethod(w.get(), "btnSettingsClick");
        EXPECT_EQ(w->Store().tblCalSettings.rowCount(), 1);
        // The black body colour is stored as 0 and the grid keeps its previous colour.
        EXPECT_EQ(w->Store().tblCalSettings.Field(QStringLiteral("BodyColor")).toLongLong(), 0);
        EXPECT_EQ(w->Calendar()->Color(), before);
        EXPECT_EQ(w->Calendar()->ChagColor(), QColor(0x80, 0xFF, 0x80));
        EXPECT_FALSE(w->Calendar()->THebrew());

        // Cancel keeps the box's state and the skin, but not the record.
        OnNextModal([settings](QWidget *) {
            settings->CheckBox()->setChecked(true);
            settings->SetAreaColor(tavlenor::ui::kChagArea, Qt::blue);
            QComboBox *skins = settings->SkinSelector();
            skins->setCurrentIndex(skins->findData(QStringLiteral("כחול (internal)")));
            settings->reject();
        });
        QMetaObject::invokeMethod(w.get(), "btnSettingsClick");
        EXPECT_EQ(w->Calendar()->ChagColor(), QColor(0x80, 0xFF, 0x80));
        EXPECT_FALSE(w->Calendar()->THebrew());
        // Cancel does not reset the box, yet the grid still shows one calendar because the record
        // was not written.
        EXPECT_TRUE(settings->CheckBox()->isChecked());
        // A skin takes effect as soon as it is chosen, and Cancel does not undo it.
        EXPECT_EQ(tavlenor::ui::ActiveSkin(), QStringLiteral("כחול (internal)"));
        w->close();
    }
    // The skin is reset before restarting, so the check below can show the restarted program
    // reading the stored skin.
    tavlenor::ui::ApplySkin(QStringLiteral("הערות עץ (internal)"));
    auto w = Start();
    EXPECT_EQ(tavlenor::ui::ActiveSkin(), QStringLiteral("כחול (internal)"));
    EXPECT_EQ(w->Calendar()->ChagColor(), QColor(0x80, 0xFF, 0x80));
    // With 0 stored for black, the restarted grid falls back to white.
    EXPECT_EQ(w->Calendar()->Color(), QColor(Qt::white)); // black was never applied
    EXPECT_FALSE(w->Calendar()->THebrew()); // the key "Hebrew" as OK left it
    // The known skin is put back so that later tests do not start with the stored blue one.
    tavlenor::ui::ApplySkin(QStringLiteral("הערות עץ (internal)"));
}

} // namespace
