// The place window's search of a city by name, its time zone and its east-positive
// longitude, and the checks behind them.
#include "program_fixture.h"
#include "store/place_record.h"
#include "ui/places/city_search_box.h"
#include "ui/places/place_check.h"
#include "ui/places/place_windows.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <gtest/gtest.h>

namespace
{

using tavlenor::test::OnNextModal;
using tavlenor::ui::TfrmPlaceLists;
using tavlenor::ui::TfrmPlaceSet;

// These are the indexes that TfrmPlaceSet::Edit takes for the window's line edits, in the order
// the window lists them.
constexpr int kName = 0, kLat = 1, kLong = 2, kHeight = 3, kTimeDiff = 4, kCandle = 5,
              kDstBegin = 6;

// Types the text key by key (QTest::keyClicks knows only ASCII keys).
void Type(QWidget *widget, const QString &text)
{
    // Each character goes out as its own key event with Key_unknown and the character as its text,
    // so Hebrew letters reach the line edit.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

TEST(PlaceLongitude, EastPositiveOnScreenWestPositiveInTheFile)
{
    using tavlenor::ui::EastWestLongitude;
    const struct {
        double east, west;
    } cases[] = {{35.2345, -35.2345}, {-74.006, 74.006}, {180, -180}, {-0.1278, 0.1278}};
    for (const auto &c : cases) {
        // The conversion only flips the sign: 35.2345 east is stored as -35.2345. Converting twice
        // gives back the value it started from.
        EXPECT_EQ(EastWestLongitude(c.east), c.west);
        EXPECT_EQ(EastWestLongitude(EastWestLongitude(c.east)), c.east);
    }
    // Zero must come back as positive zero, because -0.0 would be written out as "-0".
    EXPECT_FALSE(std::signbit(EastWestLongitude(0.0))); // shown as "0", not "-0"
}

TEST(PlaceCheck, ZonesAreNamedAsTheTzDatabaseNamesThem)
{
    using tavlenor::ui::CheckPlace;
    using tavlenor::ui::PlaceInput;
    // Every field of the place is fixed except the zone, the time difference and the summer start,
    // which each check sets for itself.
    auto input = [](const char *zone, const char *timeDiff, const char *begin) {
        return PlaceInput{QStringLiteral("ניו יורק"), QStringLiteral("40.71"),
            QStringLiteral("-74.006"), QStringLiteral("10"), QString::fromUtf8(timeDiff),
            QStringLiteral("18"), QString::fromUtf8(begin), QString(), QString::fromUtf8(zone)};
    };
    // A zone that is not spelled exactly as in the tz database is refused, whether the letters are
    // the wrong case or it is a city's name. The error starts with the zone label and quotes the
    // text that was given.
    for (const char *unknown : {"Mars/Olympus", "america/new_york", "New York"}) {
        const auto check = CheckPlace(input(unknown, "-5", ""), {});
        EXPECT_FALSE(check.values.has_value()) << unknown;
        EXPECT_TRUE(check.error.startsWith(QStringLiteral("אזור זמן")));
        EXPECT_TRUE(check.error.contains(QString::fromUtf8(unknown))) << check.error.toStdString();
    }
    // On a zone the hidden time difference and summer days are not asked for: an empty
    // difference takes the zone's hours, a summer day that does not read is dropped.
    auto check = CheckPlace(input(" America/New_York ", "", "31/02/2024"), {});
    // The spaces around the zone are trimmed, the empty difference becomes New York's -5, and the
    // unreadable date 31/02/2024 leaves dstBegin null. The longitude -74.006, typed east positive,
    // is stored as 74.006.
    ASSERT_TRUE(check.values.has_value()) << check.error.toStdString();
    EXPECT_EQ(check.values->timeZone, QStringLiteral("America/New_York"));
    EXPECT_EQ(check.values->timeDiff, -5);
    EXPECT_TRUE(check.values->dstBegin.isNull());
    EXPECT_DOUBLE_EQ(check.values->longitude, 74.006); // stored west positive
    // The same place without a zone must have them right.
    check = CheckPlace(input("", "", ""), {});
    // With no zone and no difference, the refusal names the time difference field first.
    EXPECT_TRUE(check.error.startsWith(QStringLiteral("הפרש שעות")));
    check = CheckPlace(input("", "-5", "31/02/2024"), {});
    // With a difference but no zone, the impossible date is no longer dropped and the summer start
    // is refused.
    EXPECT_TRUE(check.error.startsWith(QStringLiteral("התחלת שעון קיץ")));
}

TEST(PlaceCheck, ZoneWholeHoursOfStandardTime)
{
    using tavlenor::ui::ZoneWholeHours;
    const struct {
        const char *zone;
        int hours;
    } cases[] = {{"Asia/Jerusalem", 2}, {"America/New_York", -5}, {"Australia/Sydney", 10},
        {"Asia/Kathmandu", 6}, {"Pacific/Kiritimati", 14}, {"Mars/Olympus", 0}, {"", 0}};
    for (const auto &c : cases)
        EXPECT_EQ(ZoneWholeHours(QString::fromUtf8(c.zone)), c.hours) << c.zone;
}

TEST(CitySearch, RowsNameTheCityAndItsCountry)
{
    tavlenor::places::City newYork;
    newYork.name = QStringLiteral("ניו יורק");
    newYork.englishName = QStringLiteral("New York City");
    newYork.country = QStringLiteral("ארה\"ב");
    // The English name sits in isolates inside parentheses after the Hebrew one, and the country
    // follows a comma.
    EXPECT_EQ(tavlenor::ui::CityRowText(newYork),
        QStringLiteral("ניו יורק (\u2066New York City\u2069), ארה\"ב"));
    tavlenor::places::City zug; // no Hebrew name in the catalogue
    zug.name = zug.englishName = QStringLiteral("Zug");
    zug.country = QStringLiteral("שווייץ");
    // When the catalogue has only the English name, the row shows it once, without parentheses.
    EXPECT_EQ(tavlenor::ui::CityRowText(zug), QStringLiteral("Zug, שווייץ"));
}

class PlaceWindowTest : public tavlenor::test::ProgramTest
{
protected:
    // The stored row of a place, read from the file through a connection of its own.
    QVariantList StoredRow(const QString &name)
    {
        QVariantList values;
        {
            // This opens a second connection under its own name, "peek", so the test sees what
            // reached the file and not what the program's store holds.
            QSqlDatabase db
                = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("peek"));
            db.setDatabaseName(Files().database);
            EXPECT_TRUE(db.open());
            QSqlQuery query(db);
            query.prepare(QStringLiteral(
                "SELECT LONG, TZID, TDFG, HIGHT, HDLN, DST_BEGIN FROM Placess WHERE PLACE = ?"));
            query.addBindValue(name);
            EXPECT_TRUE(query.exec());
            // When no row matches, the list stays empty, so each caller's size check of 6 catches
            // a place that was never stored.
            if (query.next())
                for (int i = 0; i < 6; ++i)
                    values << query.value(i);
        }
        // The inner block ends first, so db and query are gone before the connection is removed;
        // Qt warns if a connection is removed while still in use.
        QSqlDatabase::removeDatabase(QStringLiteral("peek"));
        return values;
    }
};

TEST_F(PlaceWindowTest, ACityFoundByNameFillsThePlaceAndIsStoredWithItsZone)
{
    auto w = Start();
    auto &places = w->Store().tblPlacess;
    TfrmPlaceLists list(places);
    // The handler runs once the place window opens as a modal. It must close the window, or
    // btnAddClick never returns.
    OnNextModal([&](QWidget *modal) {
        auto *window = qobject_cast<TfrmPlaceSet *>(modal);
        ASSERT_NE(window, nullptr);
        EXPECT_FALSE(window->Edit(kTimeDiff)->isHidden()); // a new place: no zone yet
        window->Edit(kHeight)->setText(QStringLiteral("10"));
        QLineEdit *search = window->CitySearch()->SearchBox();
        search->setFocus();
        Type(search, QStringLiteral("ניו"));
        // The index may still be building on its thread the first time.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window->CitySearch()->Found().empty(); }));
        EXPECT_TRUE(window->CitySearch()->Results()->item(0)->text().startsWith(
            QStringLiteral("ניו יורק")));
        QTest::keyClick(search, Qt::Key_Return); // chooses the first city, not OK
        ASSERT_TRUE(window->isVisible());
        EXPECT_EQ(window->Edit(kName)->text(), QStringLiteral("ניו יורק"));
        EXPECT_NEAR(window->Edit(kLat)->text().toDouble(), 40.71, 0.02);
        EXPECT_NEAR(window->Edit(kLong)->text().toDouble(), -74.0, 0.05);
        // The zone comes from the chosen city, and it hides the difference and summer fields
        // checked below.
        EXPECT_EQ(window->ZoneBox()->currentText(), QStringLiteral("America/New_York"));
        EXPECT_EQ(window->Edit(kHeight)->text(), QStringLiteral("10")); // the user's
        EXPECT_EQ(window->Edit(kCandle)->text(), QStringLiteral("18")); // outside Israel
        EXPECT_TRUE(window->Edit(kTimeDiff)->isHidden());
        EXPECT_TRUE(window->Edit(kDstBegin)->isHidden());
        QTest::keyClick(window->Edit(kName), Qt::Key_Return); // OK
    });
    // This opens the window and returns only after the handler has pressed OK, so the row is
    // already in the file by the next line.
    list.btnAddClick();

    const QVariantList row = StoredRow(QStringLiteral("ניו יורק"));
    ASSERT_EQ(row.size(), 6);
    // The row's columns follow the SELECT: LONG, TZID, TDFG, HIGHT, HDLN, DST_BEGIN.
    EXPECT_NEAR(row[0].toDouble(), 74.0, 0.05); // west positive in the file
    EXPECT_EQ(row[1].toString(), QStringLiteral("America/New_York"));
    // The hidden difference is still stored, as the zone's whole standard hours.
    EXPECT_EQ(row[2].toInt(), -5);
    EXPECT_EQ(row[3].toInt(), 10);
    EXPECT_EQ(row[4].toInt(), 18);
    // The row is also read back through the store, to check that the record becomes place info
    // that carries the zone.
    ASSERT_TRUE(places.Locate(QStringLiteral("PLACE"), QStringLiteral("ניו יורק")));
    const auto place
        = tavlenor::store::PlaceFromRecord(tavlenor::store::CurrentPlaceRecord(places));
    ASSERT_TRUE(place.has_value());
    EXPECT_EQ(place->TimeZone, "America/New_York");
}

// A city chosen from the search saves as it is, without a height typed: at sea level.
TEST_F(PlaceWindowTest, ACityFoundByNameSavesWithoutAHeight)
{
    auto w = Start();
    auto &places = w->Store().tblPlacess;
    TfrmPlaceLists list(places);
    // This is set to true if OK leaves the window on screen, which means the save was refused.
    bool stayedOpen = false;
    OnNextModal([&](QWidget *modal) {
        auto *window = qobject_cast<TfrmPlaceSet *>(modal);
        ASSERT_NE(window, nullptr);
        QLineEdit *search = window->CitySearch()->SearchBox();
        search->setFocus();
        Type(search, QStringLiteral("ניו"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window->CitySearch()->Found().empty(); }));
        QTest::keyClick(search, Qt::Key_Return); // chooses New York
        // Choosing a city fills in height 0 on its own.
        EXPECT_EQ(window->Edit(kHeight)->text(), QStringLiteral("0"));
        window->Edit(kHeight)->clear(); // and had the user emptied it
        QTimer refusal; // a refusal would come as a warning box: it is answered
        QObject::connect(&refusal, &QTimer::timeout, [] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
                box->accept();
        });
        // The timer ticks during the key click, because a warning box would block the click until
        // someone answered it.
        refusal.start(10);
        QTest::keyClick(window->Edit(kName), Qt::Key_Return); // OK
        refusal.stop();
        stayedOpen = window->isVisible();
        // A refused window is closed here so that btnAddClick returns and the test fails on its
        // expectation instead of hanging.
        if (stayedOpen)
            window->reject();
    });
    list.btnAddClick();
    EXPECT_FALSE(stayedOpen) << "the save was refused";
    const QVariantList row = StoredRow(QStringLiteral("ניו יורק"));
    ASSERT_EQ(row.size(), 6);
    EXPECT_EQ(row[3].toInt(), 0);
    // An emptied height is stored as 0, not as NULL.
    EXPECT_FALSE(row[3].isNull());
}

// Numbers in the place window's refusals read left to right inside the Hebrew sentence.
TEST(PlaceCheck, NegativeNumbersOfARefusalReadLeftToRight)
{
    using tavlenor::ui::CheckPlace;
    using tavlenor::ui::PlaceInput;
    const PlaceInput good{QStringLiteral("אילת"), QStringLiteral("29.55"), QStringLiteral("34.95"),
        QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("20"), QString(), QString()};
    // Each case names one field of the place and the negative bound of its range that the refusal
    // must quote.
    const struct {
        QString PlaceInput::*field;
        const char *number;
    } cases[] = {{&PlaceInput::latitude, "-90"}, {&PlaceInput::longitude, "-180"},
        {&PlaceInput::height, "-500"}, {&PlaceInput::timeDiff, "-12"}};
    // The good input must pass, so each refusal below comes only from the one field that was
    // changed.
    ASSERT_TRUE(CheckPlace(good, {}).values.has_value());
    for (const auto &c : cases) {
        PlaceInput input = good;
        input.*c.field = QStringLiteral("abc");
        const QString error = CheckPlace(input, {}).error;
        // The negative bound has to sit inside isolates; without them, the minus sign of -90 would
        // drift in the Hebrew text.
        EXPECT_TRUE(error.contains(u'\u2066' + QString::fromLatin1(c.number) + u'\u2069'))
            << error.toStdString();
    }
}

TEST_F(PlaceWindowTest, APlaceWithoutAZoneEditsAsBefore)
{
    auto w = Start();
    auto &places = w->Store().tblPlacess;
    // A place with no TZID is added straight to the table. Its LONG of -34.952 is west positive,
    // so the window shows 34.952.
    places.Append();
    places.SetField(QStringLiteral("PLACE"), QStringLiteral("אילת"));
    places.SetField(QStringLiteral("LAT"), 29.557);
    places.SetField(QStringLiteral("LONG"), -34.952);
    places.SetField(QStringLiteral("HIGHT"), 0);
    places.SetField(QStringLiteral("TDFG"), 2);
    places.SetField(QStringLiteral("HDLN"), 20);
    places.SetField(QStringLiteral("DST_BEGIN"), QDate(2024, 3, 29));
    places.SetField(QStringLiteral("DST_END"), QDate(2024, 10, 27));
    places.Post();
    ASSERT_TRUE(places.Locate(QStringLiteral("PLACE"), QStringLiteral("אילת")));

    TfrmPlaceLists list(places);
    OnNextModal([&](QWidget *modal) {
        auto *window = qobject_cast<TfrmPlaceSet *>(modal);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->Edit(kLong)->text(), QStringLiteral("34.952"));
        EXPECT_EQ(window->ZoneBox()->currentText(), QString());
        EXPECT_FALSE(window->Edit(kTimeDiff)->isHidden());
        EXPECT_EQ(window->Edit(kDstBegin)->text(), QStringLiteral("29/03/2024"));
        // A zone typed hides the fields of the place's own clock; emptied, they return.
        window->ZoneBox()->setEditText(QStringLiteral("Asia/Jerusalem"));
        EXPECT_TRUE(window->Edit(kTimeDiff)->isHidden());
        window->ZoneBox()->setEditText(QString());
        EXPECT_FALSE(window->Edit(kDstBegin)->isHidden());
        window->Edit(kHeight)->setText(QStringLiteral("12"));
        QTest::keyClick(window->Edit(kHeight), Qt::Key_Return);
    });
    // btnEditClick edits the current row, which is why the place was located first.
    list.btnEditClick();

    const QVariantList row = StoredRow(QStringLiteral("אילת"));
    ASSERT_EQ(row.size(), 6);
    EXPECT_DOUBLE_EQ(row[0].toDouble(), -34.952); // unchanged through the window
    EXPECT_TRUE(row[1].toString().isEmpty()); // no zone
    EXPECT_EQ(row[2].toInt(), 2);
    EXPECT_EQ(row[3].toInt(), 12);
    // The summer start survives, even though a zone was typed and then emptied while the window
    // was open.
    EXPECT_EQ(row[5].toDate(), QDate(2024, 3, 29));
}

} // namespace
