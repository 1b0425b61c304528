// The day-times panel on a place's own clock: a place with a time zone shows its times on
// the zone's clock of each date, summer time and the status bar's note included; the
// starter places show exactly what their time difference and Israel's summer-time rule
// give.
#include "engine/date_value.h"
#include "engine/holidays.h"
#include "places/zone_clock.h"
#include "program_fixture.h"
#include "store/data_store.h"
#include "store/place_record.h"
#include "store/settings.h"
#include "support/sunrise_reference.h"
#include "ui/grid/heb_cal.h"
#include "ui/main/day_times.h"
#include "ui/main/main_window.h"
#include "ui/settings/settings_window.h"
#include "zmanim/time_text.h"

#include <QComboBox>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

namespace
{

using tavlenor::civil::CivilDate;
using tavlenor::ui::DawnRule;

const QString kSummerNote = QStringLiteral("הזמנים לפי שעון קיץ");

// Minutes after noon of an afternoon time on the panel's 12-hour dial ("5:57" is 17:57).
int AfternoonMinutes(const QString &time)
{
    const QStringList parts = time.split(u':');
    return parts.size() == 2 ? (parts[0].toInt() % 12) * 60 + parts[1].toInt() : -1;
}

class ZonedPlaceTest : public tavlenor::test::ProgramTest
{
protected:
    void Show(tavlenor::ui::TfrmLuach &window, const CivilDate &date)
    {
        window.Calendar()->SetCalendarDate(
            tavlenor::DayValueFromGreg(date.year, date.month, date.day));
    }
    // Adds New York at sea level (the places table counts longitude west positive), with a
    // whole-hour difference that its zone overrides; its name.
    static QString AddNewYork(tavlenor::ui::TfrmLuach &window)
    {
        tavlenor::store::DataTable &places = window.Store().tblPlacess;
        const QString name = QStringLiteral("ניו יורק");
        places.Append();
        places.SetField(QStringLiteral("PLACE"), name);
        places.SetField(QStringLiteral("LAT"), 40.7143);
        places.SetField(QStringLiteral("LONG"), 74.0060);
        places.SetField(QStringLiteral("HIGHT"), 0);
        places.SetField(QStringLiteral("TDFG"), -5);
        places.SetField(QStringLiteral("HDLN"), 18);
        places.SetField(QStringLiteral("TZID"), QStringLiteral("America/New_York"));
        places.Post();
        return name;
    }
};

TEST_F(ZonedPlaceTest, NewYorkSunsetIsOnTheZonesClockAcrossItsClockChanges)
{
    auto window = Start();
    const QString name = AddNewYork(*window);
    window->SetPlace(name);
    ASSERT_EQ(window->PlaceName(), name);

    tavlenor::zmanim::TPlaceInfo place;
    place.Latitude = 40.7143;
    place.Longitude = 74.0060;
    place.TimeDiff = -5;
    place.CandleMinutes = 18;
    place.TimeZone = "America/New_York";
    tavlenor::places::PlaceClock clock(place, std::nullopt);

    // US summer time in 2024: from Sunday 10 March to Saturday 2 November (the clocks
    // change at 02:00 on the Sundays), 4 hours behind Greenwich, else 5.
    struct Case {
        CivilDate date;
        double zoneHours;
    };
    for (const Case c : {Case{{2024, 3, 9}, -5}, Case{{2024, 3, 10}, -4}, Case{{2024, 11, 2}, -4},
             Case{{2024, 11, 3}, -5}}) {
        SCOPED_TRACE(testing::Message()
            << c.date.year << '-' << int(c.date.month) << '-' << int(c.date.day));
        Show(*window, c.date);
        const QString sunset = window->EveningTime(3);
        EXPECT_EQ(sunset,
            QString::fromStdU16String(
                tavlenor::zmanim::ZmanText(1, clock.Times(c.date).Shkia, false)));
        const auto reference = tavlenor::testsupport::ReferenceSunriseSunset(
            c.date.year, c.date.month, c.date.day, 40.7143, -74.0060, c.zoneHours, 0.8333);
        EXPECT_NEAR(AfternoonMinutes(sunset), reference.sunset - 720, 2) << sunset.toStdString();
        EXPECT_EQ(window->SummerNote(), c.zoneHours == -4 ? kSummerNote : QString());
        // Candle lighting is the place's 18 minutes before sunset, on the same clock.
        EXPECT_EQ(AfternoonMinutes(sunset) - AfternoonMinutes(window->EveningTime(7)), 18);
    }
}

// A place outside Israel keeps the diaspora's festival days in the grid's band and the
// details line, with its weekly portion, and the status bar says so; the setting can
// hold Israel's schedule at any place, and a place in Israel goes back to Israel's.
TEST_F(ZonedPlaceTest, APlaceOutsideIsraelKeepsTheDiasporasFestivalDays)
{
    auto window = Start();
    const QString name = AddNewYork(*window);
    EXPECT_EQ(window->ScheduleNote(), QString());

    window->SetPlace(name);
    // Sunday 20 April 2025 is 22 Nisan 5785, the eighth day of Pesach outside Israel.
    Show(*window, {2025, 4, 20});
    const QString diasporaNote = QStringLiteral("לוח חוץ לארץ");
    EXPECT_EQ(window->ScheduleNote(), diasporaNote);
    EXPECT_TRUE(window->DayDetails().endsWith(QStringLiteral(" - אחרון של פסח")))
        << window->DayDetails().toStdString();
    const auto current = window->Calendar()->CurrentCell();
    EXPECT_EQ(window->Calendar()->Cell(current.column, current.row).holiday,
        QStringLiteral("אחרון של פסח"));
    // Pesach 5789 begins on a Sabbath: its eighth day, Sabbath 7 April 2029, is read
    // outside Israel, while Israel reads Shemini.
    Show(*window, {2029, 4, 7});
    EXPECT_TRUE(window->DayDetails().startsWith(QStringLiteral("שבת פרשת אחרון של פסח ")))
        << window->DayDetails().toStdString();

    // The setting holds Israel's schedule at New York too, and is stored.
    tavlenor::test::OnNextModal([&window](QWidget *modal) {
        window->SettingsWindow()->ScheduleBox()->setCurrentIndex(1);
        QTest::keyClick(modal, Qt::Key_Return);
    });
    QMetaObject::invokeMethod(window.get(), "btnSettingsClick");
    EXPECT_EQ(window->ScheduleNote(), QString());
    EXPECT_TRUE(window->DayDetails().startsWith(QStringLiteral("שבת פרשת שמיני ")))
        << window->DayDetails().toStdString();
    EXPECT_EQ(
        tavlenor::store::Settings(Files().settings).Schedule(), tavlenor::ScheduleChoice::Israel);
}

TEST_F(ZonedPlaceTest, TheStarterPlacesShowWhatTheirTimeDifferenceAndIsraelsRuleGive)
{
    auto window = Start();
    // Around the Israeli clock changes of 1985 (from the table of past years) and 2024
    // (the rule of the law), and days far from them.
    const CivilDate dates[] = {{1985, 4, 13}, {1985, 4, 14}, {1985, 8, 31}, {1985, 9, 1},
        {2019, 4, 13}, {2024, 1, 10}, {2024, 3, 28}, {2024, 3, 29}, {2024, 10, 26}, {2024, 10, 27}};
    for (const tavlenor::store::StarterPlace &starter : tavlenor::store::StarterPlaces()) {
        const QString name = QString::fromUtf16(starter.name);
        SCOPED_TRACE(name.toStdString());
        window->SetPlace(name);
        ASSERT_EQ(window->PlaceName(), name);
        tavlenor::zmanim::TPlaceInfo withoutZone = tavlenor::store::StarterPlaceInfo(starter);
        withoutZone.TimeZone.clear();
        for (const CivilDate &date : dates) {
            SCOPED_TRACE(
                testing::Message() << date.year << '-' << int(date.month) << '-' << int(date.day));
            Show(*window, date);
            const tavlenor::ui::DayTimesRows rows
                = tavlenor::ui::ComputeDayTimes(withoutZone, date, DawnRule::Alot90, std::nullopt);
            for (int r = 0; r < tavlenor::ui::kDayTimesRows; ++r) {
                EXPECT_EQ(window->MorningTime(r), rows.morning[static_cast<std::size_t>(r)]) << r;
                EXPECT_EQ(window->EveningTime(r), rows.evening[static_cast<std::size_t>(r)]) << r;
            }
            EXPECT_EQ(window->SummerNote(), rows.inSummer ? kSummerNote : QString());
        }
    }
}

} // namespace
