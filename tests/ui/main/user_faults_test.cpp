// What a user meets when things are not as on the first day: a double click on a day, a
// place list without "ירושלים" or without any place, a database that cannot be written or
// is held by another program, a cancelled print, a small window, and the skins' colours.
#include "engine/date_value.h"
#include "print/month_dataset.h"
#include "print/page_painter.h"
#include "print/places_source.h"
#include "print/print_job.h"
#include "program_fixture.h"
#include "store/settings.h"
#include "ui/events/event_set.h"
#include "ui/events/list_import.h"
#include "ui/grid/heb_cal.h"
#include "ui/main/main_window.h"
#include "ui/places/place_windows.h"
#include "ui/print/print_preview.h"
#include "ui/settings/settings_window.h"
#include "ui/settings/skins.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QIcon>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace
{

using tavlenor::DayValueFromGreg;
using tavlenor::test::OnNextModal;
using tavlenor::ui::TfrmEventSet;
using tavlenor::ui::TfrmLuach;

const QString kJerusalem = QStringLiteral("ירושלים");

double Day(int y, int m, int d)
{
    return DayValueFromGreg(y, m, d);
}

// Minutes after midnight of a panel time ("7:10" on the 12-hour dial, afternoon here).
int Minutes(const QString &time)
{
    const QStringList parts = time.split(u':');
    return parts.size() == 2 ? parts[0].toInt() * 60 + parts[1].toInt() : -1;
}

// Answers every message box that opens while it lives: records its text and presses
// its Yes or OK button. A timer of the test's own loop, so that it also reaches boxes
// that open inside other modal windows.
class BoxAnswerer
{
public:
    BoxAnswerer()
    {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            // A box answered stays on screen until its loop ends; it is counted once.
            QMessageBox *shown = nullptr;
            for (QWidget *top : QApplication::topLevelWidgets())
                if (auto *box = qobject_cast<QMessageBox *>(top); box && box->isVisible())
                    shown = box;
            if (shown != answered_)
                answered_ = nullptr;
            for (QWidget *top : QApplication::topLevelWidgets()) {
                auto *box = qobject_cast<QMessageBox *>(top);
                if (box == nullptr || !box->isVisible() || box == answered_)
                    continue;
                answered_ = box;
                texts << box->text();
                if (QAbstractButton *yes = box->button(QMessageBox::Yes))
                    yes->click();
                else
                    box->accept();
                return;
            }
        });
        timer_.start();
    }
    QStringList texts;

private:
    QTimer timer_;
    QMessageBox *answered_ = nullptr;
};

QPushButton *OkButton(QWidget *window)
{
    for (auto *button : window->findChildren<QPushButton *>())
        if (button->text() == QStringLiteral("אישור"))
            return button;
    return nullptr;
}

class UserFaultsTest : public tavlenor::test::ProgramTest
{
protected:
    // The window over the fixture's files, with the store opened as given.
    std::unique_ptr<TfrmLuach> StartWith(tavlenor::store::OpenMode mode, int busyTimeoutMs)
    {
        auto window = std::make_unique<TfrmLuach>(
            Files(), [this](const QString &text) { warnings_ << text; },
            [](QWidget *) { return true; });
        window->Store().SetOpenMode(mode);
        window->Store().SetBusyTimeout(busyTimeoutMs);
        EXPECT_TRUE(window->FormCreate());
        return window;
    }

    // Deletes places from the database through a first run of the program.
    void DeletePlaces(const QStringList &names, bool all = false)
    {
        auto window = Start();
        auto &places = window->Store().tblPlacess;
        if (all) {
            while (places.RecordCount() > 0)
                places.Delete();
        }
        for (const QString &name : names) {
            ASSERT_TRUE(places.Locate(QStringLiteral("PLACE"), name));
            places.Delete();
        }
    }
};

TEST_F(UserFaultsTest, ADoubleClickOnADayOpensTheAddWindowForThatDay)
{
    auto w = Start();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    tavlenor::ui::THebCal *cal = w->Calendar();
    cal->SetCalendarDate(Day(2019, 4, 16)); // 11 Nisan 5779
    const auto target = cal->CurrentCell();
    cal->SetCalendarDate(Day(2019, 4, 13));
    const QRect cell = cal->visualRect(cal->model()->index(target.row, target.column));

    QString label;
    OnNextModal([&label](QWidget *modal) {
        auto *window = qobject_cast<TfrmEventSet *>(modal);
        ASSERT_NE(window, nullptr);
        label = window->DateLabel();
        auto *edit = window->findChild<QLineEdit *>();
        edit->setText(QStringLiteral("ארוע מלחיצה כפולה"));
        QTest::keyClick(edit, Qt::Key_Return);
    });
    // A double click: the first click selects the day, the second opens the window.
    QTest::mouseClick(cal->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(cal->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(cal->CalendarDate(), Day(2019, 4, 16));
    EXPECT_TRUE(label.startsWith(QStringLiteral("לתאריך: י\"א ניסן תשע\"ט")))
        << label.toStdString();
    EXPECT_EQ(w->Store().tblEvents.rowCount(), 1);
}

TEST_F(UserFaultsTest, WithoutJerusalemTheFirstPlaceIsShownAndPrinted)
{
    EXPECT_EQ(tavlenor::ui::StartPlaceName({QStringLiteral("חיפה"), kJerusalem}), kJerusalem);
    EXPECT_EQ(tavlenor::ui::StartPlaceName({QStringLiteral("חיפה")}), QStringLiteral("חיפה"));
    EXPECT_EQ(tavlenor::ui::StartPlaceName({}), QString());

    DeletePlaces({kJerusalem});
    auto w = Start();
    w->Calendar()->SetCalendarDate(Day(2024, 1, 12));
    EXPECT_EQ(w->PlaceName(), QStringLiteral("תל אביב"));
    EXPECT_EQ(w->findChild<QComboBox *>(QStringLiteral("cbbPlacess"))->currentText(),
        QStringLiteral("תל אביב"));
    // Tel Aviv lights candles 20 minutes before sunset (row 3), Jerusalem 40.
    EXPECT_EQ(Minutes(w->EveningTime(3)) - Minutes(w->EveningTime(7)), 20);

    QString printed;
    OnNextModal([&printed](QWidget *modal) {
        auto *preview = qobject_cast<tavlenor::ui::TfrmPrintPreview *>(modal);
        ASSERT_NE(preview, nullptr);
        printed = preview->PlaceName();
        modal->close();
    });
    QMetaObject::invokeMethod(w.get(), "btnPrintClick");
    EXPECT_EQ(printed, QStringLiteral("תל אביב"));

    // A name that is not in the list never takes the times of the cursor's place.
    w->SetPlace(kJerusalem);
    w->ShowZmanim();
    EXPECT_EQ(w->PlaceName(), QString());
    EXPECT_EQ(w->EveningTime(3), QString());
    EXPECT_TRUE(w->PlaceNote().contains(kJerusalem));
}

TEST_F(UserFaultsTest, AnEmptyPlaceListGivesAnEmptyPanelWithANote)
{
    DeletePlaces({}, true);
    auto w = Start();
    EXPECT_EQ(w->PlaceName(), QString());
    for (int r = 0; r < 8; ++r) {
        EXPECT_EQ(w->MorningTime(r), QString());
        EXPECT_EQ(w->EveningTime(r), QString());
    }
    EXPECT_TRUE(w->PlaceNote().startsWith(QStringLiteral("אין מקומות ברשימה")));
    BoxAnswerer boxes;
    QMetaObject::invokeMethod(w.get(), "btnPrintClick");
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts[0].startsWith(QStringLiteral("לא ניתן להדפיס")));
}

TEST_F(UserFaultsTest, AReadOnlyDatabaseWarnsOnceAndTurnsTheChangingCommandsOff)
{
    {
        auto w = Start(); // creates the database; a writable file is not read-only
        EXPECT_FALSE(w->DatabaseReadOnly());
    }
    ASSERT_TRUE(warnings_.isEmpty());
    auto w = StartWith(tavlenor::store::OpenMode::ReadOnly, tavlenor::store::kBusyTimeoutMs);
    ASSERT_TRUE(w->DatabaseOpen());
    EXPECT_TRUE(w->DatabaseReadOnly());
    EXPECT_EQ(warnings_, QStringList{tavlenor::ui::kReadOnlyText});

    // Each changing command is there, and every copy of it is off with the reason.
    const QStringList changing{QStringLiteral("הוסף"), QStringLiteral("ערוך"),
        QStringLiteral("מחק"), QStringLiteral("ייבוא רשימה…")};
    QStringList seen;
    for (QAction *action : w->findChildren<QAction *>()) {
        const QString text = action->text();
        if (changing.contains(text)) {
            SCOPED_TRACE(text.toStdString());
            seen << text;
            EXPECT_FALSE(action->isEnabled());
            EXPECT_EQ(action->toolTip(), tavlenor::ui::kReadOnlyText);
        }
    }
    for (const QString &text : changing)
        EXPECT_TRUE(seen.contains(text)) << "no action " << text.toStdString();
    int settingsButtons = 0;
    for (QPushButton *button : w->findChildren<QPushButton *>())
        if (button->text() == QStringLiteral("הגדרות")) {
            ++settingsButtons;
            EXPECT_FALSE(button->isEnabled());
            EXPECT_EQ(button->toolTip(), tavlenor::ui::kReadOnlyText);
        }
    EXPECT_EQ(settingsButtons, 1);
    // The add command (a double click, the Insert key) opens nothing.
    bool opened = false;
    OnNextModal([&opened](QWidget *modal) {
        opened = true;
        modal->close();
    });
    QMetaObject::invokeMethod(w.get(), "N1Click");
    QCoreApplication::processEvents();
    EXPECT_FALSE(opened);
    // The places can be looked at, not changed.
    tavlenor::ui::TfrmPlaceLists list(w->Store().tblPlacess);
    list.SetReadOnly(tavlenor::ui::kReadOnlyText);
    for (QPushButton *button : list.findChildren<QPushButton *>(Qt::FindDirectChildrenOnly)) {
        if (button->text() != QStringLiteral("יציאה")) {
            EXPECT_FALSE(button->isEnabled()) << button->text().toStdString();
        }
    }
}

TEST_F(UserFaultsTest, ARefusedPlaceIsToldOnceAndTheWindowKeepsTheUsersValues)
{
    {
        auto first = Start();
    }
    auto w = StartWith(tavlenor::store::OpenMode::ReadOnly, tavlenor::store::kBusyTimeoutMs);
    auto &places = w->Store().tblPlacess;
    const int before = places.rowCount();
    tavlenor::ui::TfrmPlaceLists list(places); // as if the commands were on
    BoxAnswerer boxes;
    OnNextModal([&](QWidget *modal) {
        auto *window = qobject_cast<tavlenor::ui::TfrmPlaceSet *>(modal);
        ASSERT_NE(window, nullptr);
        const char *texts[8] = {"מקום חדש", "31.5", "35", "800", "2", "30", "", ""};
        for (int i = 0; i < 8; ++i)
            window->Edit(i)->setText(QString::fromUtf8(texts[i]));
        QMetaObject::invokeMethod(window, "btnOKClick");
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->Edit(0)->text(), QStringLiteral("מקום חדש"));
        EXPECT_EQ(places.State(), tavlenor::store::TableState::Browse);
        EXPECT_EQ(places.rowCount(), before); // no row that is not stored
        window->reject(); // Cancel leaves without another question
        EXPECT_FALSE(window->isVisible());
    });
    list.btnAddClick();
    ASSERT_EQ(boxes.texts.size(), 1) << boxes.texts.join(u'|').toStdString();
    // One clear line: SQLite's words wait behind the box's details.
    EXPECT_FALSE(boxes.texts[0].contains(u'\n')) << boxes.texts[0].toStdString();
    EXPECT_TRUE(boxes.texts[0].contains(QStringLiteral("מוגנים מפני כתיבה")))
        << boxes.texts[0].toStdString();
    EXPECT_EQ(places.rowCount(), before);
}

TEST_F(UserFaultsTest, AnEventRefusedWhileAnotherProgramWritesIsKeptUntilItCanBeStored)
{
    auto w = StartWith(tavlenor::store::OpenMode::ReadWrite, 50);
    w->Calendar()->SetCalendarDate(Day(2019, 4, 13));
    // Another program in the middle of a write holds the file.
    QSqlDatabase other
        = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
    other.setDatabaseName(Files().database);
    ASSERT_TRUE(other.open());
    QSqlQuery hold(other);
    ASSERT_TRUE(hold.exec(QStringLiteral("BEGIN IMMEDIATE")));

    auto &events = w->Store().tblEvents;
    BoxAnswerer boxes;
    OnNextModal([&](QWidget *modal) {
        auto *window = qobject_cast<TfrmEventSet *>(modal);
        ASSERT_NE(window, nullptr);
        auto *edit = window->findChild<QLineEdit *>();
        edit->setText(QStringLiteral("ברית"));
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->EventText(), QStringLiteral("ברית"));
        EXPECT_EQ(events.State(), tavlenor::store::TableState::Browse);
        EXPECT_EQ(events.rowCount(), 0);
        // The other program is done: OK stores the event.
        hold.exec(QStringLiteral("COMMIT"));
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_FALSE(window->isVisible());
    });
    QMetaObject::invokeMethod(w.get(), "N1Click");
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts[0].split(u'\n').value(0).contains(QStringLiteral("תוכנה אחרת")))
        << boxes.texts[0].toStdString();
    ASSERT_EQ(events.rowCount(), 1);
    EXPECT_EQ(events.Field(QStringLiteral("Event")).toString(), QStringLiteral("ברית"));

    // A refused delete: told once, the event stays, and the grid moves on.
    ASSERT_TRUE(hold.exec(QStringLiteral("BEGIN IMMEDIATE")));
    boxes.texts.clear();
    for (QAction *action : w->findChildren<QAction *>())
        if (action->text() == QStringLiteral("מחק"))
            action->trigger(); // as the menu and the Delete key do
    ASSERT_EQ(boxes.texts.size(), 2); // the question (Yes), then the one error
    EXPECT_TRUE(boxes.texts[1].contains(QStringLiteral("תוכנה אחרת")));
    EXPECT_EQ(events.rowCount(), 1);
    hold.exec(QStringLiteral("COMMIT"));
    hold.finish();
    w->Calendar()->SetCalendarDate(Day(2019, 4, 14));
    EXPECT_EQ(events.rowCount(), 0);
    w->Calendar()->SetCalendarDate(Day(2019, 4, 13));
    EXPECT_EQ(events.rowCount(), 1);
    other.close();
    other = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
}

TEST_F(UserFaultsTest, AListIsPreviewedAndAddedWholeOrNotAtAll)
{
    using tavlenor::ui::TfrmListImport;
    auto w = StartWith(tavlenor::store::OpenMode::ReadWrite, 50);
    // A spreadsheet's list: a byte order mark, semicolons, a Hebrew header, a bad date and a
    // row given twice.
    const QString path = dir_.filePath(QStringLiteral("list.csv"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("\xEF\xBB\xBF");
        file.write(QStringLiteral("שם;תאריך;סוג;אחרי השקיעה\r\n"
                                  "סבא;31/12/2024;יום זיכרון;כן\r\n"
                                  "דנה;31/02/2020;יום הולדת;\r\n"
                                  "סבא;31/12/2024;יום זיכרון;כן\r\n")
                       .toUtf8());
    }
    w->SetFileChooser([&path](QWidget *, const QString &, bool) { return path; });
    QAction *import = nullptr;
    for (QAction *action : w->findChildren<QAction *>())
        if (action->text() == QStringLiteral("ייבוא רשימה…"))
            import = action;
    ASSERT_NE(import, nullptr);

    // Another program in the middle of a write holds the file: one message, nothing added,
    // and the preview stays for another try, which then goes through.
    QSqlDatabase other
        = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
    other.setDatabaseName(Files().database);
    ASSERT_TRUE(other.open());
    QSqlQuery hold(other);
    ASSERT_TRUE(hold.exec(QStringLiteral("BEGIN IMMEDIATE")));
    BoxAnswerer boxes;
    OnNextModal([&](QWidget *modal) {
        auto *preview = qobject_cast<TfrmListImport *>(modal);
        ASSERT_NE(preview, nullptr);
        ASSERT_EQ(preview->Rows()->rowCount(), 3);
        EXPECT_EQ(preview->Rows()->item(0, 3)->text(), QStringLiteral("א' טבת תשפ\"ה"));
        EXPECT_TRUE(preview->Rows()->item(0, 5)->text().isEmpty());
        EXPECT_EQ(preview->Rows()->item(1, 0)->text(), QStringLiteral("3"));
        EXPECT_TRUE(preview->Rows()->item(1, 5)->text().contains(QStringLiteral("31/02/2020")));
        EXPECT_EQ(preview->Summary(),
            QStringLiteral("2 ארועים מוכנים להוספה; שורה אחת אינה קריאה ולא תתווסף (מסומנת "
                           "באדום)."));
        preview->AddButton()->click();
        EXPECT_FALSE(preview->Added());
        EXPECT_TRUE(preview->isVisible());
        hold.exec(QStringLiteral("COMMIT"));
        preview->AddButton()->click();
        EXPECT_TRUE(preview->Added());
        EXPECT_EQ(
            preview->Summary(), QStringLiteral("נוסף ארוע אחד; ארוע אחד כבר היה ולא נוסף שוב."));
        EXPECT_FALSE(preview->AddButton()->isEnabled());
        preview->reject();
    });
    import->trigger();
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts[0].contains(QStringLiteral("לא נוסף מהרשימה דבר")))
        << boxes.texts[0].toStdString();
    hold.finish();
    other.close();
    other = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("other"));

    // The grid shows the yahrzeit on 1 Tevet 5786 at once.
    w->Calendar()->SetCalendarDate(Day(2025, 12, 21));
    ASSERT_EQ(w->Store().tblEvents.rowCount(), 1);
    EXPECT_EQ(
        w->Store().tblEvents.Field(QStringLiteral("Event")).toString(), QStringLiteral("סבא"));

    // A file that is not UTF-8 is told of once, before any preview.
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("name,date,kind\n\xe3\xf0\xe4,2024-01-01,birthday\n");
    }
    boxes.texts.clear();
    import->trigger();
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts[0].contains(QStringLiteral("אינו טקסט UTF-8")));
}

TEST_F(UserFaultsTest, AnEventNeedsTextAndTheHiddenKindHasAHebrewName)
{
    auto w = Start();
    bool okAtFirst = true, okOnBlanks = true, okOnText = false, stayedOpen = false;
    OnNextModal([&](QWidget *modal) {
        auto *edit = modal->findChild<QLineEdit *>();
        QPushButton *ok = OkButton(modal);
        ASSERT_NE(ok, nullptr);
        okAtFirst = ok->isEnabled();
        edit->setText(QStringLiteral("   "));
        okOnBlanks = ok->isEnabled();
        QTest::keyClick(edit, Qt::Key_Return); // Enter does not store blanks
        stayedOpen = modal->isVisible();
        edit->setText(QStringLiteral("x"));
        okOnText = ok->isEnabled();
        BoxAnswerer answer; // the unsaved-data question: Yes
        static_cast<QDialog *>(modal)->reject();
    });
    QMetaObject::invokeMethod(w.get(), "N1Click");
    EXPECT_FALSE(okAtFirst);
    EXPECT_FALSE(okOnBlanks);
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(okOnText);
    EXPECT_EQ(w->Store().tblEvents.rowCount(), 0);

    const auto &events = w->Store().tblEvents;
    const int kind = events.ColumnIndex(QStringLiteral("Kind"));
    ASSERT_GE(kind, 0);
    EXPECT_EQ(events.headerData(kind, Qt::Horizontal).toString(), QStringLiteral("סוג"));
}

TEST_F(UserFaultsTest, ARunWithoutTheDatabaseKeepsTheEventsColumnWidth)
{
    struct Case {
        int stored, used;
    };
    for (const Case c : {Case{0, 180}, Case{39, 180}, Case{40, 40}, Case{260, 260}})
        EXPECT_EQ(tavlenor::ui::UsableEventWidth(c.stored), c.used) << c.stored;

    {
        tavlenor::store::Settings settings(Files().settings);
        settings.SetEventWidth(260);
        settings.Sync();
    }
    QFile damaged(Files().database);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("no database at all, only text that SQLite refuses to read as one.....");
    damaged.close();
    {
        auto w = Start();
        ASSERT_FALSE(w->DatabaseOpen());
        w->close();
    }
    tavlenor::store::Settings settings(Files().settings);
    EXPECT_EQ(settings.EventWidth(), 260);
}

TEST_F(UserFaultsTest, SettingsShowTheStoredFontsAndColoursAfterACancel)
{
    auto w = Start();
    auto *settings = w->SettingsWindow();
    ASSERT_NE(settings, nullptr);
    const QColor stored = settings->AreaColor(tavlenor::ui::kChagArea);
    OnNextModal([settings](QWidget *) {
        settings->SetAreaColor(tavlenor::ui::kChagArea, Qt::blue);
        settings->reject();
    });
    QMetaObject::invokeMethod(w.get(), "btnSettingsClick");
    QColor shown;
    OnNextModal([settings, &shown](QWidget *) {
        shown = settings->AreaColor(tavlenor::ui::kChagArea);
        settings->reject();
    });
    QMetaObject::invokeMethod(w.get(), "btnSettingsClick");
    EXPECT_EQ(shown, stored);
}

TEST_F(UserFaultsTest, TheSkinListShowsHebrewNamesInFullAndKeepsTheStoredOnes)
{
    auto w = Start();
    QComboBox *list = w->SettingsWindow()->SkinSelector();
    w->SettingsWindow()->show();
    const QFontMetrics metrics(list->font());
    int widest = 0;
    for (int i = 0; i < list->count(); ++i) {
        EXPECT_FALSE(list->itemText(i).contains(QStringLiteral("internal")));
        EXPECT_EQ(list->itemData(i).toString(), tavlenor::ui::SkinNames().at(i));
        widest = std::max(widest, metrics.horizontalAdvance(list->itemText(i)));
    }
    EXPECT_GE(list->width(), widest + 20); // the text and the arrow
    w->SettingsWindow()->hide();
}

double Luminance(const QColor &c)
{
    const auto channel
        = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double Contrast(const QColor &a, const QColor &b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(Skins, EveryTextOfEverySkinIsReadable)
{
    for (const QString &name : tavlenor::ui::SkinNames()) {
        const auto texts = tavlenor::ui::SkinTexts(name);
        EXPECT_GE(texts.size(), 9u);
        for (const auto &t : texts)
            EXPECT_GE(Contrast(t.text, t.background), 4.5)
                << name.toStdString() << ": " << t.what.toStdString() << " "
                << t.text.name().toStdString() << " on " << t.background.name().toStdString();
        // The style draws radio and check marks in the palette's text on its base.
        const QPalette palette = tavlenor::ui::SkinPalette(name);
        EXPECT_GE(Contrast(palette.color(QPalette::Text), palette.color(QPalette::Base)), 4.5);
    }
}

TEST(AboutPicture, TheSkylineEndsWithinItsFrame)
{
    const QImage picture
        = QIcon(QStringLiteral(":/tavlenor/about.svg")).pixmap(QSize(791, 500)).toImage();
    ASSERT_EQ(picture.size(), QSize(791, 500));
    // Right of the base line's end (x 751) and inside the frame (x 767) only sky.
    int dark = 0;
    for (int x = 756; x < 764; ++x)
        for (int y = 380; y < 466; ++y)
            if (QColor(picture.pixel(x, y)).lightness() < 180)
                ++dark;
    EXPECT_EQ(dark, 0);
}

TEST_F(UserFaultsTest, AtTheSmallestSizeTheWeekRowsStayReadable)
{
    auto w = Start();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    w->resize(739, 440);
    QCoreApplication::processEvents();
    const tavlenor::ui::THebCal *cal = w->Calendar();
    // Two bands of 15 pixels and the bold day number between them.
    QFont bold = cal->BodyFont().font;
    bold.setBold(true);
    const int readable = 30 + QFontMetrics(bold).height();
    for (int r = 1; r <= 6; ++r)
        EXPECT_GE(cal->rowHeight(r), readable) << "row " << r;
    EXPECT_GE(cal->rowHeight(0), readable / 2);
}

} // namespace
