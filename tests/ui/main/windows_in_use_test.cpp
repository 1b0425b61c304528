// The windows as a user meets them: a date typed whole, the grid's arrows across weeks and
// months, the print preview's range while typing and after a cancel, a screen smaller than
// the windows, and the names and dates the windows write.
#include "engine/date_value.h"
#include "print/places_source.h"
#include "program_fixture.h"
#include "store/settings.h"
#include "ui/events/event_texts.h"
#include "ui/grid/heb_cal.h"
#include "ui/main/main_window.h"
#include "ui/main/window_placement.h"
#include "ui/messages.h"
#include "ui/print/print_preview.h"
#include "ui/settings/about_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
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
using tavlenor::ui::TfrmLuach;
using tavlenor::ui::TfrmPrintPreview;
using tavlenor::ui::THebCal;

// Returns the engine's day value for a Gregorian date, so the expected values are numbered the
// same way as the grid's CalendarDate().
double Day(int y, int m, int d)
{
    return DayValueFromGreg(y, m, d);
}

// Finds a child by its accessibility name rather than its object name, returning the first match
// of type T, or nullptr when none matches, so callers assert before use.
template <typename T = QWidget> T *Named(const QWidget &window, const QString &accessibleName)
{
    for (T *widget : window.findChildren<T *>())
        if (widget->accessibleName() == accessibleName)
            return widget;
    return nullptr;
}

// The primary screen's available area, which leaves out space the desktop reserves; the placement
// tests require a window's whole frame to lie inside it.
QRect Screen()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// Records the text of every message box shown while it lives, and closes it.
class BoxWatch
{
public:
    // Polling on a timer reaches boxes opened by an exec() call the test is blocked in, because
    // the timer fires in whichever event loop is running.
    BoxWatch()
    {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            for (QWidget *top : QApplication::topLevelWidgets())
                if (auto *box = qobject_cast<QMessageBox *>(top); box && box->isVisible()) {
                    texts << box->text();
                    box->accept();
                }
        });
        timer_.start();
    }
    QStringList texts;

private:
    QTimer timer_;
};

// Presses the cancel button of the first progress window that shows while it lives.
class CancelProgress
{
public:
    // With hiddenToo, a progress window is cancelled also before it shows (it shows only
    // after a moment, which a fast machine may never reach); otherwise by a click on its
    // button once it is seen.
    explicit CancelProgress(bool hiddenToo = false)
        : hiddenToo_(hiddenToo)
    {
        timer_.setInterval(10);
        // Searches the children of every top-level window, so a progress dialog parented to
        // another window is found as well as one that stands alone.
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            for (QWidget *top : QApplication::topLevelWidgets())
                for (QProgressDialog *dialog : top->findChildren<QProgressDialog *>())
                    Cancel(dialog);
        });
        timer_.start();
    }
    bool cancelled = false;
    QString title;

private:
    void Cancel(QProgressDialog *dialog)
    {
        // Once one dialog is cancelled every later tick returns here. A hidden dialog is left
        // alone unless hiddenToo was given.
        if (cancelled || (!dialog->isVisible() && !hiddenToo_))
            return;
        // A hidden dialog has no button that can be clicked, so it is cancelled directly and no
        // title is recorded.
        if (!dialog->isVisible()) {
            cancelled = true;
            dialog->cancel();
            return;
        }
        // ASSERT_NE in a void function returns only from Cancel, not from the test.
        auto *button = dialog->findChild<QPushButton *>();
        ASSERT_NE(button, nullptr);
        // The title is read before the click because the click may close the dialog.
        title = dialog->windowTitle();
        cancelled = true;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    bool hiddenToo_;
    QTimer timer_;
};

class WindowsInUseTest : public tavlenor::test::ProgramTest
{
};

// The grid starts on a date far from the typed ones, so each move shows in CalendarDate().
TEST_F(WindowsInUseTest, ADateTypedIntoTheGregorianBoxIsReadWholeOrRefused)
{
    auto w = Start();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    THebCal *cal = w->Calendar();
    cal->SetCalendarDate(Day(2026, 12, 13));
    QWidget *box = Named(*w, QStringLiteral("תאריך לועזי"));
    ASSERT_NE(box, nullptr);
    const auto boxText = [box] {
        auto *edit = qobject_cast<QLineEdit *>(box);
        return edit ? edit->text() : box->findChild<QLineEdit *>()->text();
    };

    // Select all, type the date, Enter.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(10, box->height() / 2));
    // Ctrl+A selects the whole text so that the typed date replaces it rather than being inserted
    // into it.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, QStringLiteral("09/03/2024"));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(cal->CalendarDate(), Day(2024, 3, 9));
    EXPECT_EQ(boxText(), QStringLiteral("09/03/2024"));

    // On the way to a four-digit year ("01/01/20") the grid stays; the whole date moves it.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, QStringLiteral("01/01/20"));
    // After "01/01/20" the year is still incomplete, so the grid keeps 9 March 2024; the two
    // further digits complete 2025 and move it.
    EXPECT_EQ(cal->CalendarDate(), Day(2024, 3, 9));
    QTest::keyClicks(box, QStringLiteral("25"));
    EXPECT_EQ(cal->CalendarDate(), Day(2025, 1, 1));

    // A text that is no date is refused in a message, and the grid keeps its date.
    QString refusal;
    OnNextModal([&refusal](QWidget *modal) {
        if (auto *message = qobject_cast<QMessageBox *>(modal)) {
            refusal = message->text();
            message->accept();
        }
    });
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, QStringLiteral("31/02/2025"));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_TRUE(refusal.contains(QStringLiteral("31/02/2025"))) << refusal.toStdString();
    EXPECT_EQ(cal->CalendarDate(), Day(2025, 1, 1));
    EXPECT_EQ(boxText(), QStringLiteral("31/02/2025")) << "kept for mending";
    // Escape drops the refused text and shows the grid's date again.
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_EQ(boxText(), QStringLiteral("01/01/2025"));

    // Up and Down step the part under the cursor: here the year.
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClick(box, Qt::Key_Up);
    EXPECT_EQ(cal->CalendarDate(), Day(2026, 1, 1));
}

// The cases show the grid's layout: Left goes to a later day and Right to an earlier one, a
// Saturday's Left goes to the next Sunday, and Up and Down step seven days across rows and months.
TEST(GridArrows, TheArrowsMoveByDateAcrossWeeksAndMonths)
{
    THebCal cal;
    cal.resize(700, 450);
    cal.show();
    cal.setFocus();
    struct Case {
        bool hebrew;
        double from;
        Qt::Key key;
        double to;
        const char *why;
    };
    const Case cases[] = {
        {false, Day(2019, 4, 13), Qt::Key_Left, Day(2019, 4, 14),
            "Left on a Saturday is the next Sunday"},
        {false, Day(2019, 4, 14), Qt::Key_Right, Day(2019, 4, 13),
            "Right on a Sunday is the Saturday before"},
        {false, Day(2019, 4, 30), Qt::Key_Left, Day(2019, 5, 1), "the month's last day, left"},
        {false, Day(2019, 4, 1), Qt::Key_Right, Day(2019, 3, 31), "the month's first day, right"},
        {false, Day(2019, 4, 28), Qt::Key_Down, Day(2019, 5, 5), "down from the last row"},
        {false, Day(2019, 4, 3), Qt::Key_Up, Day(2019, 3, 27), "up from the first row"},
        {false, Day(2024, 12, 31), Qt::Key_Left, Day(2025, 1, 1), "into the next year"},
        {true, Day(2019, 4, 5), Qt::Key_Left, Day(2019, 4, 6), "29 Adar II to 1 Nisan"},
        {true, Day(2019, 4, 6), Qt::Key_Up, Day(2019, 3, 30), "1 Nisan up to 23 Adar II"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        cal.SetHebrew(c.hebrew);
        cal.SetCalendarDate(c.from);
        // The spy is made after SetCalendarDate, so it counts only the key's change, which must
        // fire OnChange exactly once.
        QSignalSpy changes(&cal, &THebCal::OnChange);
        QTest::keyClick(&cal, c.key);
        EXPECT_EQ(cal.CalendarDate(), c.to);
        EXPECT_EQ(changes.count(), 1);
        const auto current = cal.CurrentCell();
        // Cell takes the column first, the reverse of the order in CurrentCell's fields.
        EXPECT_EQ(cal.Cell(current.column, current.row).isDay, true) << "the new day is marked";
    }
    // Home goes to the system's current date.
    QTest::keyClick(&cal, Qt::Key_Home);
    const QDate today = QDate::currentDate();
    EXPECT_EQ(cal.CalendarDate(), Day(today.year(), today.month(), today.day()));
}

// The preview of 1 Nisan 5784, with the range "from a date to a date" chosen.
std::unique_ptr<TfrmPrintPreview> FromToPreview()
{
    tavlenor::print::PrintRequest request;
    request.from = tavlenor::THebDate{5784, 1, 1}; // 9 April 2024
    auto preview
        = std::make_unique<TfrmPrintPreview>(request, tavlenor::print::StarterPrintPlaces());
    preview->resize(700, 560);
    preview->show();
    // The range is first set to ThisMonth so that a single Down on the combo box reaches FromTo.
    // This relies on the order of the box's items.
    EXPECT_TRUE(preview->SetRange(TfrmPrintPreview::Range::ThisMonth));
    auto *range = preview->findChild<QComboBox *>();
    range->setFocus();
    QTest::keyClick(range, Qt::Key_Down); // "מתאריך עד תאריך"
    EXPECT_EQ(preview->ShownRange(), TfrmPrintPreview::Range::FromTo);
    return preview;
}

// Returns an empty string when no label starts with the page word, so a comparison with the
// expected label then fails.
QString PageLabel(const QWidget &preview)
{
    for (const QLabel *label : preview.findChildren<QLabel *>())
        if (label->text().startsWith(QStringLiteral("עמוד")))
            return label->text();
    return {};
}

// Types a year into a date box's year.
void TypeYear(QDateEdit *box, const QString &year)
{
    // Selecting the year section makes the typed digits replace only the year, leaving the day and
    // month at 9 April.
    box->setFocus();
    box->setSelectedSection(QDateTimeEdit::YearSection);
    QTest::keyClicks(box, year);
}

TEST(PrintPreviewRange, ThePagesFollowTheBoxesOnceTypingPausesAndACancelPutsTheBoxesBack)
{
    const auto preview = FromToPreview();
    auto *to = Named<QDateEdit>(*preview, QStringLiteral("עד תאריך"));
    ASSERT_NE(to, nullptr);
    EXPECT_EQ(preview->PageCount(), 1);

    TypeYear(to, QStringLiteral("2025"));
    // Right after the keys the page count is still 1, because the preview waits for typing to
    // pause; qWaitFor then allows up to five seconds for the 13 pages.
    EXPECT_EQ(preview->PageCount(), 1) << "no new pages at every key of the year";
    EXPECT_TRUE(QTest::qWaitFor([&] { return preview->PageCount() == 13; }, 5000));
    EXPECT_EQ(PageLabel(*preview), QStringLiteral("עמוד 1 מתוך 13"));

    // 2060: hundreds of pages; the user cancels their preparation.
    CancelProgress cancel;
    TypeYear(to, QStringLiteral("2060"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return cancel.cancelled; }, 10000));
    // After the cancel the box goes back to 2025, the range of the pages that are still shown.
    EXPECT_TRUE(QTest::qWaitFor([&] { return to->date().year() == 2025; }, 10000))
        << "the box shows the pages' range again";
    // Waits past the typing pause, so any new layout of the cancelled range would have started
    // before the checks below.
    QTest::qWait(900); // past the pause: nothing lays the cancelled range out again
    EXPECT_EQ(to->date(), QDate(2025, 4, 9));
    EXPECT_EQ(preview->PageCount(), 13);
    EXPECT_EQ(PageLabel(*preview), QStringLiteral("עמוד 1 מתוך 13"));
    EXPECT_EQ(preview->ShownRange(), TfrmPrintPreview::Range::FromTo);
    EXPECT_EQ(cancel.title, tavlenor::ui::ApplicationTitle()) << "titled with the program's name";
}

TEST(PrintPreviewRange, ACancelledPrintIsNoFailureButAFailedOneSaysSo)
{
    tavlenor::print::PrintRequest request;
    request.from = tavlenor::THebDate{5784, 1, 1};
    TfrmPrintPreview preview(request, tavlenor::print::StarterPrintPlaces());
    preview.show();
    ASSERT_TRUE(preview.SetRange(TfrmPrintPreview::Range::WholeYear));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("year.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFileName(path);

    BoxWatch boxes;
    {
        // hiddenToo, because a fast machine may finish or cancel before the progress window shows.
        // The scope ends the timer before the failure case is run.
        CancelProgress cancel(true);
        EXPECT_EQ(preview.PrintOn(printer), TfrmPrintPreview::Outcome::Cancelled);
        EXPECT_TRUE(cancel.cancelled);
    }
    // Gives BoxWatch's 10 ms timer time to see any box the cancel might have opened.
    QTest::qWait(50);
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'\n').toStdString();
    // A cancelled print leaves no PDF file behind.
    EXPECT_FALSE(QFile::exists(path));

    // The folder does not exist, so the printer cannot write the file and PrintOn reports Failed
    // with exactly one message.
    printer.setOutputFileName(dir.filePath(QStringLiteral("no-such-folder/year.pdf")));
    EXPECT_EQ(preview.PrintOn(printer), TfrmPrintPreview::Outcome::Failed);
    QTest::qWait(50);
    EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("ההדפסה לא הושלמה.")});
}

TEST(WindowTitles, MessageWindowsCarryTheProgramsDisplayName)
{
    // The display name is set for this test and restored before the check, so other tests keep the
    // name they had.
    const QString before = QGuiApplication::applicationDisplayName();
    QGuiApplication::setApplicationDisplayName(tavlenor::ui::kProgramTitle);
    QString title;
    OnNextModal([&title](QWidget *modal) {
        title = modal->windowTitle();
        static_cast<QDialog *>(modal)->accept();
    });
    tavlenor::ui::ShowWarning(QStringLiteral("בדיקה"));
    QGuiApplication::setApplicationDisplayName(before);
    EXPECT_EQ(title, tavlenor::ui::kProgramTitle);
}

TEST_F(WindowsInUseTest, TheMainWindowOpensInsideTheScreenWithItsTitleBar)
{
    const QRect screen = Screen();
    struct Case {
        std::optional<QRect> saved;
        const char *why;
    };
    // The first case has no stored placement, so the window opens at its designed size; the other
    // two store rectangles that lie partly outside the screen.
    const Case cases[] = {
        {std::nullopt, "the first start, 711 pixels high on a lower screen"},
        {QRect(40, -172, 746, 711), "a placement saved above the screen's top"},
        {QRect(screen.right() - 100, 200, 746, 500), "a placement saved mostly beyond the right"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        // Removing the settings file gives each case only its own stored placement.
        QFile::remove(Files().settings);
        if (c.saved) {
            tavlenor::store::Settings settings(Files().settings);
            tavlenor::store::WindowPlacement placement;
            placement.normalRect = *c.saved;
            settings.SetMainPlacement(placement);
            settings.Sync();
        }
        auto w = Start();
        // geometry() leaves out the window frame, so the frame margins are added before the outer
        // rectangle is checked against the screen.
        const QMargins frame = tavlenor::ui::FrameMargins(*w);
        EXPECT_GT(frame.top(), 0) << "room is kept for a title bar";
        const QRect outer = w->geometry().marginsAdded(frame);
        EXPECT_TRUE(screen.contains(outer))
            << outer.x() << "," << outer.y() << " " << outer.width() << "x" << outer.height();
    }
}

TEST(ScreenFit, TheAboutWindowShrinksItsPictureToFitASmallScreen)
{
    // A screen of 1600 x 1000 at scale 2 gives the windows 800 x 500 pixels.
    const QRect small(0, 0, 800, 500);
    tavlenor::ui::TAboutBox about;
    // The least size the window can take is the larger of its size hint and its explicit minimum.
    const QSize least = about.minimumSizeHint().expandedTo(about.minimumSize());
    // Leaves 40 pixels of the small screen's height and 10 of its width for the frame.
    EXPECT_LE(least.height(), small.height() - 40);
    EXPECT_LE(least.width(), small.width() - 10);

    // Shown on the test's screen (lower than the window's 598 pixels and its title bar),
    // it is fitted and its buttons stay on the screen.
    tavlenor::ui::ScreenFit fit;
    // The filter is installed only around show(), so ScreenFit handles the showing of this window
    // and of no other.
    qApp->installEventFilter(&fit);
    about.show();
    qApp->removeEventFilter(&fit);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    const QRect outer = about.geometry().marginsAdded(tavlenor::ui::FrameMargins(about));
    EXPECT_TRUE(Screen().contains(outer));
    auto *ok = about.findChild<QPushButton *>(QStringLiteral("btnOK"));
    ASSERT_NE(ok, nullptr);
    // The button's rectangle is taken in global coordinates and must lie on the screen.
    EXPECT_TRUE(Screen().contains(QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size())));
}

TEST(ScreenFit, ARectangleIsShrunkThenMovedIn)
{
    const QRect area(0, 0, 800, 500);
    struct Case {
        QRect rect;
        QSize minimum;
        QRect fitted;
        const char *why;
    };
    // Traced on the 800 x 500 area: 746 x 711 at y -172 shrinks to a height of 500 and moves to y
    // 0, while x 40 stays because 40 + 746 = 786 fits. 300 x 200 at 700,450 keeps its size and
    // moves to 500,300 so that its edges meet 800 and 500. A minimum height of 600 cannot fit in
    // 500, so the top is kept at 0 and the bottom runs over.
    const Case cases[] = {
        {{10, 10, 300, 200}, {}, {10, 10, 300, 200}, "inside: unchanged"},
        {{40, -172, 746, 711}, {}, {40, 0, 746, 500}, "too high and above the top"},
        {{700, 450, 300, 200}, {}, {500, 300, 300, 200}, "beyond the bottom right"},
        {{-50, 100, 900, 200}, {}, {0, 100, 800, 200}, "too wide"},
        {{100, 100, 300, 700}, {300, 600}, {100, 0, 300, 600},
            "a window that cannot shrink enough keeps its top on the screen"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(tavlenor::ui::FitInto(c.rect, area, c.minimum), c.fitted);
    }
}

TEST_F(WindowsInUseTest, AtItsSmallestTheEventsListShowsEveryColumnTitleWhole)
{
    auto w = Start();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    // The window is shrunk to its minimum size hint, the smallest size the layout asks for.
    w->resize(w->minimumSizeHint());
    QCoreApplication::processEvents();
    auto *list = Named<QTableView>(*w, QStringLiteral("ארועי היום"));
    ASSERT_NE(list, nullptr);
    const QHeaderView *titles = list->horizontalHeader();
    // Each of the four column sections must be at least as wide as its size hint, which is the
    // width its title needs to show whole.
    for (int column = 0; column < 4; ++column) {
        SCOPED_TRACE(column);
        EXPECT_GE(titles->sectionSize(column), titles->sectionSizeHint(column));
    }
}

TEST(EventDateLabel, TheDateIsWrittenWithGereshAndGershayim)
{
    using tavlenor::ui::EventKind;
    struct Case {
        EventKind kind;
        tavlenor::THebDate date;
        double dayValue;
        const char16_t *label;
    };
    // A yearly event's label has no Hebrew year and no Gregorian date. The other kinds add the
    // Hebrew year with gershayim and the date as dd/MM/yyyy.
    const Case cases[] = {
        {EventKind::Yearly, {5779, 1, 8}, Day(2019, 4, 13), u"לתאריך: ח' ניסן"},
        {EventKind::OneTime, {5779, 1, 8}, Day(2019, 4, 13),
            u"לתאריך: ח' ניסן תשע\"ט - 13/04/2019"},
        {EventKind::Birthday, {5787, 10, 3}, Day(2026, 12, 13),
            u"לתאריך: ג' טבת תשפ\"ז - 13/12/2026"},
        {EventKind::Yahrzeit, {5784, 1, 15}, Day(2024, 4, 23),
            u"לתאריך: ט\"ו ניסן תשפ\"ד - 23/04/2024"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(tavlenor::ui::EventDateLabel(c.kind, c.date, c.dayValue),
            QString::fromStdU16String(c.label));
}

} // namespace
