// The main window driven as a user drives it: mouse clicks on the header's buttons, keys
// in the events list, typing in the date boxes, the mouse wheel on the grid and a place
// chosen in the panel's box. Each path goes from the real input event to what the user
// sees, so a button or key wired to the wrong command fails here.
#include "engine/date_value.h"
#include "program_fixture.h"
#include "ui/date_edit.h"
#include "ui/events/event_set.h"
#include "ui/grid/heb_cal.h"
#include "ui/main/main_window.h"
#include "ui/places/place_windows.h"
#include "ui/print/print_preview.h"
#include "ui/settings/settings_window.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <memory>

namespace
{

using tavlenor::DayValueFromGreg;
using tavlenor::test::OnNextModal;
using tavlenor::ui::TfrmLuach;

double Day(int y, int m, int d)
{
    return DayValueFromGreg(y, m, d);
}

// Types the text key by key (QTest::keyClicks knows only ASCII keys).
void Type(QWidget *widget, const QString &text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// The header's button that says or is named text.
QPushButton *HeaderButton(TfrmLuach &w, const QString &text)
{
    for (QPushButton *button : w.findChildren<QPushButton *>())
        if (button->text() == text || button->accessibleName() == text)
            return button;
    return nullptr;
}

class RealInputTest : public tavlenor::test::ProgramTest
{
protected:
    // The window shown and active, as the keyboard's shortcuts need it.
    std::unique_ptr<TfrmLuach> StartShown()
    {
        auto w = Start();
        w->show();
        QApplication::setActiveWindow(w.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        return w;
    }
};

TEST_F(RealInputTest, TheHeadersStepsTodayAndSwitchMoveTheGrid)
{
    auto w = StartShown();
    // From 8 Nisan 5779 (13 April 2019), each step keeps the day of the Hebrew month:
    // 8 Iyar 5779 was 13 May 2019, 8 Adar II 5779 15 March 2019, 8 Nisan 5780 2 April
    // 2020 and 8 Nisan 5778 24 March 2018.
    const struct {
        const char *button;
        double after;
    } steps[] = {{"חודש הבא", Day(2019, 5, 13)}, {"חודש קודם", Day(2019, 3, 15)},
        {"שנה הבאה", Day(2020, 4, 2)}, {"שנה קודמת", Day(2018, 3, 24)}};
    for (const auto &step : steps) {
        SCOPED_TRACE(step.button);
        w->Calendar()->SetCalendarDate(Day(2019, 4, 13));
        QPushButton *button = HeaderButton(*w, QString::fromUtf8(step.button));
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(w->Calendar()->CalendarDate(), step.after);
    }

    QPushButton *today = HeaderButton(*w, QStringLiteral("היום"));
    ASSERT_NE(today, nullptr);
    QTest::mouseClick(today, Qt::LeftButton);
    const QDate now = QDate::currentDate();
    EXPECT_EQ(w->Calendar()->CalendarDate(), Day(now.year(), now.month(), now.day()));

    // The switch shows Gregorian months and says so; a second click turns back.
    QPushButton *mode = HeaderButton(*w, QStringLiteral("עברי"));
    ASSERT_NE(mode, nullptr);
    QTest::mouseClick(mode, Qt::LeftButton);
    EXPECT_FALSE(w->Calendar()->Hebrew());
    EXPECT_EQ(mode->text(), QStringLiteral("לועזי"));
    QTest::mouseClick(mode, Qt::LeftButton);
    EXPECT_TRUE(w->Calendar()->Hebrew());
}

TEST_F(RealInputTest, SettingsPrintAndPlacesButtonsOpenTheirWindows)
{
    auto w = StartShown();
    w->Calendar()->SetCalendarDate(Day(2019, 4, 13)); // 8 Nisan 5779
    const struct {
        QString button;
        std::function<QString(QWidget *)> what;
        QString expected;
    } cases[] = {
        {QStringLiteral("הגדרות"),
            [](QWidget *m) {
                return QString::fromLatin1(qobject_cast<tavlenor::ui::TfrmSettings *>(m)
                        ? "settings"
                        : m->metaObject()->className());
            },
            QStringLiteral("settings")},
        {QStringLiteral("הדפס"),
            [](QWidget *m) {
                auto *preview = qobject_cast<tavlenor::ui::TfrmPrintPreview *>(m);
                return preview ? preview->DocumentTitle()
                               : QString::fromLatin1(m->metaObject()->className());
            },
            QStringLiteral("ניסן תשע\"ט")},
        {QStringLiteral("..."),
            [](QWidget *m) {
                return QString::fromLatin1(qobject_cast<tavlenor::ui::TfrmPlaceLists *>(m)
                        ? "places"
                        : m->metaObject()->className());
            },
            QStringLiteral("places")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.button.toStdString());
        QPushButton *button = HeaderButton(*w, c.button);
        ASSERT_NE(button, nullptr);
        QString seen;
        OnNextModal([&](QWidget *modal) {
            seen = c.what(modal);
            modal->close();
        });
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(seen, c.expected);
    }
}

TEST_F(RealInputTest, TheEventsListsKeysAndDoubleClickAddEditAndDelete)
{
    auto w = StartShown();
    w->Calendar()->SetCalendarDate(Day(2019, 4, 13));
    QTableView *list = nullptr; // the events list, not the month grid (a table too)
    for (QTableView *view : w->findChildren<QTableView *>())
        if (view->accessibleName() == QStringLiteral("ארועי היום"))
            list = view;
    ASSERT_NE(list, nullptr);
    list->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->hasFocus(); }));

    // Insert opens the add window; the text is typed and Enter confirms it.
    OnNextModal([](QWidget *modal) {
        auto *window = qobject_cast<tavlenor::ui::TfrmEventSet *>(modal);
        ASSERT_NE(window, nullptr);
        auto *edit = window->findChild<QLineEdit *>();
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        Type(edit, QStringLiteral("פגישה"));
        QTest::keyClick(edit, Qt::Key_Return);
    });
    QTest::keyClick(list, Qt::Key_Insert);
    ASSERT_EQ(w->Store().tblEvents.rowCount(), 1);
    EXPECT_EQ(
        w->Store().tblEvents.Field(QStringLiteral("Event")).toString(), QStringLiteral("פגישה"));
    EXPECT_EQ(w->Store().tblEvents.Field(QStringLiteral("Day")).toString(), QStringLiteral("ח"));

    // Enter on the row and a double click on it both open it for editing.
    const auto editWindowText = [](QString &text) {
        OnNextModal([&text](QWidget *modal) {
            auto *window = qobject_cast<tavlenor::ui::TfrmEventSet *>(modal);
            auto *edit = modal->findChild<QLineEdit *>();
            text = window && edit ? edit->text() : QStringLiteral("not the event window");
            modal->close();
        });
    };
    // A closed modal window leaves no window active on this platform: the user's window
    // is active again, as on a desktop.
    const auto activate = [&] {
        QApplication::setActiveWindow(w.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        list->setFocus();
    };
    activate();
    list->setCurrentIndex(list->model()->index(0, 3));
    list->scrollTo(list->currentIndex());
    QString edited;
    editWindowText(edited);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(edited, QStringLiteral("פגישה"));
    edited.clear();
    activate();
    editWindowText(edited);
    const QPoint row = list->visualRect(list->model()->index(0, 3)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row);
    EXPECT_EQ(edited, QStringLiteral("פגישה"));

    // The menu key opens the list's menu with its three commands and the list import. The
    // desktop turns the key into a keyboard context-menu event for the focused widget; the
    // offscreen platform does not, so the test sends that event.
    activate();
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, list->viewport()->rect().center(),
        list->viewport()->mapToGlobal(list->viewport()->rect().center()));
    QApplication::sendEvent(list, &menuKey);
    QMenu *menu = list->findChild<QMenu *>();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }));
    QStringList commands;
    for (QAction *action : menu->actions())
        commands << action->text();
    EXPECT_EQ(commands,
        (QStringList{QStringLiteral("הוסף"), QStringLiteral("ערוך"), QStringLiteral("מחק"),
            QString(), QStringLiteral("ייבוא רשימה…")}));
    menu->close();

    // Delete asks first; No keeps the event, Yes deletes it.
    for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
        activate();
        QString question;
        QTimer::singleShot(0, [&question, answer] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                question = box->text();
                box->button(answer)->click();
            }
        });
        QTest::keyClick(list, Qt::Key_Delete);
        EXPECT_EQ(question, QStringLiteral("הנך עומד למחוק את הארוע, האם להמשיך?"));
        EXPECT_EQ(w->Store().tblEvents.rowCount(), answer == QMessageBox::No ? 1 : 0);
    }
}

TEST_F(RealInputTest, TypingInTheDateBoxesMovesTheGrid)
{
    auto w = StartShown();
    // The Hebrew box is the one a screen reader calls by its name; the Gregorian box is
    // a line edit of its own kind.
    QLineEdit *hebrew = nullptr;
    for (auto *edit : w->findChildren<QLineEdit *>())
        if (edit->accessibleName() == QStringLiteral("תאריך עברי"))
            hebrew = edit;
    ASSERT_NE(hebrew, nullptr);
    hebrew->setFocus();
    hebrew->selectAll();
    Type(hebrew, QStringLiteral("ח ניסן תשעט"));
    QTest::keyClick(hebrew, Qt::Key_Return);
    EXPECT_EQ(w->Calendar()->CalendarDate(), Day(2019, 4, 13));

    auto *gregorian = w->findChild<tavlenor::ui::GregDateBox *>();
    ASSERT_NE(gregorian, nullptr);
    gregorian->setFocus();
    gregorian->selectAll();
    QTest::keyClicks(gregorian, QStringLiteral("01/05/2025"));
    QTest::keyClick(gregorian, Qt::Key_Return);
    EXPECT_EQ(gregorian->Date(), QDate(2025, 5, 1));
    EXPECT_EQ(w->Calendar()->CalendarDate(), Day(2025, 5, 1));
    // The Hebrew box follows, in its own short form: 1 May 2025 was 3 Iyar 5785.
    EXPECT_EQ(w->HebDateText(), QStringLiteral("ג אייר תשפה"));
}

TEST_F(RealInputTest, F4OpensTheGregorianCalendarOnTheBoxsDateAndAClickChoosesADay)
{
    auto w = StartShown();
    w->Calendar()->SetCalendarDate(Day(2019, 4, 13));
    auto *gregorian = w->findChild<tavlenor::ui::GregDateBox *>();
    ASSERT_NE(gregorian, nullptr);
    gregorian->setFocus();
    QTest::keyClick(gregorian, Qt::Key_F4);
    QCalendarWidget *calendar = gregorian->Calendar();
    ASSERT_TRUE(calendar->isVisible());
    EXPECT_EQ(calendar->selectedDate(), QDate(2019, 4, 13));
    EXPECT_EQ(calendar->minimumDate(), QDate(875, 1, 1)); // the calendar's range
    EXPECT_EQ(calendar->maximumDate(), QDate(7895, 8, 31));
    emit calendar->clicked(QDate(2019, 4, 20));
    EXPECT_FALSE(calendar->isVisible());
    EXPECT_EQ(w->Calendar()->CalendarDate(), Day(2019, 4, 20));
}

TEST_F(RealInputTest, TheWheelStepsAMonthPerNotchAndKeepsTheRemainder)
{
    auto w = StartShown();
    w->Calendar()->SetCalendarDate(Day(2019, 4, 13)); // 8 Nisan 5779
    QWidget *grid = w->Calendar()->viewport();
    const auto turn = [grid](int delta) {
        const QPointF at(grid->width() / 2.0, grid->height() / 2.0);
        QWheelEvent wheel(at, grid->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(grid, &wheel);
    };
    // Half a notch does nothing yet; the second half goes back a month (up is earlier).
    turn(60);
    EXPECT_EQ(w->Calendar()->CalendarDate(), Day(2019, 4, 13));
    turn(60);
    EXPECT_EQ(w->Calendar()->CalendarDate(), Day(2019, 3, 15)); // 8 Adar II
    // Two notches down at once: two months on.
    turn(-240);
    EXPECT_EQ(w->Calendar()->CalendarDate(), Day(2019, 5, 13)); // 8 Iyar
}

TEST_F(RealInputTest, APlaceChosenInThePanelsBoxGivesItsTimes)
{
    auto w = StartShown();
    w->Calendar()->SetCalendarDate(Day(2024, 6, 1));
    auto *box = w->findChild<QComboBox *>(QStringLiteral("cbbPlacess"));
    ASSERT_NE(box, nullptr);
    ASSERT_GE(box->count(), 2);
    const QString before = w->PlaceName();
    const QString sunrise = w->MorningTime(2);
    box->setFocus();
    box->setCurrentIndex(0);
    QTest::keyClick(box, Qt::Key_Down);
    const QString chosen = box->itemText(1);
    ASSERT_NE(chosen, before);
    EXPECT_EQ(w->PlaceName(), chosen);
    EXPECT_NE(w->MorningTime(2), sunrise);
}

} // namespace
