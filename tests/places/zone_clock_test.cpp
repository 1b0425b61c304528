// Zones' clocks date by date, and the clock of a place with or without a zone.
#include "civil/civil_date.h"
#include "places/zone_clock.h"
#include "store/data_store.h"
#include "store/place_record.h"
#include "zmanim/time_text.h"

#include <QDateTime>
#include <QTimeZone>
#include <gtest/gtest.h>
#include <string>

namespace tavlenor::places
{
namespace
{

using civil::CivilDate;

TEST(IsKnownZone, NamesAsTheTzDatabaseWritesThem)
{
    struct Case {
        std::string name;
        bool known;
    };
    const Case cases[] = {
        {"Asia/Jerusalem", true},
        {"America/Argentina/Buenos_Aires", true},
        {"Asia/Kathmandu", true},
        // The database's fixed clocks.
        {"UTC", true},
        {"Etc/UTC", true},
        {"GMT", true},
        {"Etc/GMT-3", true},
        {"Etc/GMT+5", true},
        {"", false},
        {"Mars/Olympus", false},
        {"asia/jerusalem", false},
        {"Asia/Jerusalem ", false},
        {"Etc/GMT+15", false},
        // Names Qt makes up for fixed offsets, files of the database that are no zones,
        // and paths into it.
        {"UTC+05:00", false},
        {"posixrules", false},
        {"Factory", false},
        {"../../etc/passwd", false},
        {"../zoneinfo/Asia/Kolkata", false},
        {"right/Asia/Jerusalem", false},
        {"posix/Asia/Jerusalem", false},
        {"/usr/share/zoneinfo/Asia/Jerusalem", false},
        {std::string(200, 'A'), false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IsKnownZone(c.name), c.known) << c.name;
}

// The clocks of the days around each change of 2024 and of Israel's 1985, as the
// countries' laws set them (the United States: second Sunday of March to first Sunday of
// November; the European Union: last Sundays of March and October; New South Wales:
// first Sundays of October and April; Israel 1985: 14 April to 31 August), and zones of
// half and three-quarter hours.
TEST(ZoneClock, TheDaysAroundEachChange)
{
    struct Case {
        const char *zone;
        CivilDate date;
        int offsetMinutes;
        bool summer;
    };
    const Case cases[] = {
        {"America/New_York", {2024, 3, 9}, -300, false},
        {"America/New_York", {2024, 3, 10}, -240, true},
        {"America/New_York", {2024, 11, 2}, -240, true},
        {"America/New_York", {2024, 11, 3}, -300, false},
        {"Europe/London", {2024, 3, 30}, 0, false},
        {"Europe/London", {2024, 3, 31}, 60, true},
        {"Europe/London", {2024, 10, 26}, 60, true},
        {"Europe/London", {2024, 10, 27}, 0, false},
        {"Australia/Sydney", {2024, 4, 6}, 660, true},
        {"Australia/Sydney", {2024, 4, 7}, 600, false},
        {"Australia/Sydney", {2024, 10, 5}, 600, false},
        {"Australia/Sydney", {2024, 10, 6}, 660, true},
        {"UTC", {2024, 1, 15}, 0, false},
        {"Etc/GMT-3", {2024, 1, 15}, 180, false},
        {"Asia/Jerusalem", {1985, 4, 13}, 120, false},
        {"Asia/Jerusalem", {1985, 4, 14}, 180, true},
        {"Asia/Jerusalem", {1985, 8, 31}, 180, true},
        {"Asia/Jerusalem", {1985, 9, 1}, 120, false},
        // Ireland's tz entry calls winter time the negative saving of its standard
        // (summer) time; the summer is still the summer.
        {"Europe/Dublin", {2024, 1, 15}, 0, false},
        {"Europe/Dublin", {2024, 7, 15}, 60, true},
        {"Asia/Kathmandu", {2024, 7, 1}, 345, false},
        {"Australia/Lord_Howe", {2024, 1, 15}, 660, true}, // a summer of half an hour
        {"Australia/Lord_Howe", {2024, 7, 15}, 630, false},
        // Past 2037 the tz files give a rule instead of a list of changes.
        {"America/New_York", {2038, 3, 13}, -300, false},
        {"America/New_York", {2038, 3, 14}, -240, true},
        {"America/Santiago", {2038, 4, 3}, -180, true},
        {"America/Santiago", {2038, 4, 4}, -240, false},
        {"Europe/Dublin", {2038, 3, 28}, 60, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.date.year) + "-"
            + std::to_string(c.date.month) + "-" + std::to_string(c.date.day));
        ZoneClock fresh(c.zone);
        ASSERT_TRUE(fresh.IsValid());
        const ZoneDay day = fresh.At(c.date);
        EXPECT_EQ(day.offsetMinutes, c.offsetMinutes);
        EXPECT_EQ(day.summer, c.summer);
    }
    EXPECT_FALSE(ZoneClock("Mars/Olympus").IsValid());
    EXPECT_EQ(ZoneClock("Mars/Olympus").At({2024, 1, 1}).offsetMinutes, 0);
}

// The cached spans against the zone asked afresh at each day's local noon, every day of
// 1970 to 2037 (the years the tz files list change by change; later ones follow each
// zone's rule, checked above and against Israel's rule), in zones with two changes a year, none,
// half-hour summers, changes at midnight, summer time suspended for Ramadan, and a day that never
// was (Samoa skipped 30 December 2011 going to the other side of the date line).
TEST(ZoneClock, EveryDayAsTheZoneAnswersAtNoon)
{
    for (const char *name :
        {"America/New_York", "Asia/Jerusalem", "Europe/Dublin", "Australia/Lord_Howe",
            "America/Santiago", "Africa/Casablanca", "Pacific/Apia", "Asia/Kolkata"}) {
        SCOPED_TRACE(name);
        const QTimeZone zone(name);
        ZoneClock clock(name);
        int mismatches = 0;
        for (std::int32_t n = civil::DayNumber({1970, 1, 1}); n <= civil::DayNumber({2037, 12, 31});
             ++n) {
            const CivilDate date = civil::FromDayNumber(n);
            const QDateTime noon(QDate(date.year, date.month, date.day), QTime(12, 0), zone);
            if (!noon.isValid() || noon.date() != QDate(date.year, date.month, date.day))
                continue; // no such day on that clock
            const ZoneDay day = clock.At(date);
            if (day.offsetMinutes * 60 != noon.offsetFromUtc() && ++mismatches <= 3)
                ADD_FAILURE() << date.year << "-" << date.month << "-" << date.day << ": "
                              << day.offsetMinutes << " minutes, the zone says "
                              << noon.offsetFromUtc() / 60;
        }
        EXPECT_EQ(mismatches, 0);
    }
}

// A place without a zone keeps its whole-hour difference and the summer hour on Israel's
// days or its own.
TEST(PlaceClock, WithoutAZoneTheRuleOfToday)
{
    zmanim::TPlaceInfo place;
    place.TimeDiff = 2;
    PlaceClock israel(place, std::nullopt);
    EXPECT_FALSE(israel.OnZone());
    const DayClock friday = israel.For({2024, 3, 29});
    EXPECT_EQ(friday.offsetMinutes, 120);
    EXPECT_TRUE(friday.addHour);
    EXPECT_TRUE(friday.summer);
    EXPECT_FALSE(israel.For({2024, 3, 28}).addHour);
    EXPECT_TRUE(israel.For({2024, 10, 26}).addHour);
    EXPECT_FALSE(israel.For({2024, 10, 27}).addHour);

    place.TimeDiff = -3;
    place.TimeZone = "Mars/Olympus"; // refused when read; here it counts as none
    PlaceClock own(place, zmanim::SummerTimeDays{{2024, 10, 6}, {2025, 4, 5}});
    EXPECT_EQ(own.For({2024, 12, 1}).offsetMinutes, -180);
    EXPECT_TRUE(own.For({2024, 12, 1}).addHour);
    EXPECT_FALSE(own.For({2024, 4, 6}).addHour);
}

// Every text of the starter places' day times, every day from 1949 (Israel's first summer
// time) to 2100, is the same on Asia/Jerusalem's clock as with two hours ahead of
// Greenwich and Israel's summer-time days.
TEST(PlaceClock, TheStarterPlacesTimesAreUnchanged)
{
    for (const store::StarterPlace &starter : store::StarterPlaces()) {
        const zmanim::TPlaceInfo onZone = store::StarterPlaceInfo(starter);
        ASSERT_EQ(onZone.TimeZone, "Asia/Jerusalem");
        zmanim::TPlaceInfo onRule = onZone;
        onRule.TimeZone.clear();
        PlaceClock zone(onZone, std::nullopt);
        PlaceClock rule(onRule, std::nullopt);
        ASSERT_TRUE(zone.OnZone());
        int differences = 0;
        for (std::int32_t n = civil::DayNumber({1949, 1, 1}); n <= civil::DayNumber({2100, 12, 31});
             ++n) {
            const CivilDate date = civil::FromDayNumber(n);
            const DayClock zoneDay = zone.For(date);
            const DayClock ruleDay = rule.For(date);
            const zmanim::TZmanim a = zone.Times(date);
            const zmanim::TZmanim b = rule.Times(date);
            const double zoneTimes[] = {a.Alot, a.Netz, a.Hatzot, a.ShemaGra, a.PlagGra, a.Shkia,
                a.Tzeit, a.TzeitRT, zmanim::CandleLighting(a, onZone.CandleMinutes)};
            const double ruleTimes[] = {b.Alot, b.Netz, b.Hatzot, b.ShemaGra, b.PlagGra, b.Shkia,
                b.Tzeit, b.TzeitRT, zmanim::CandleLighting(b, onRule.CandleMinutes)};
            bool same = zoneDay.summer == ruleDay.summer;
            for (std::size_t i = 0; i < std::size(zoneTimes); ++i)
                same = same
                    && zmanim::ZmanText(1, zoneTimes[i], zoneDay.addHour)
                        == zmanim::ZmanText(1, ruleTimes[i], ruleDay.addHour);
            if (!same && ++differences <= 3)
                ADD_FAILURE() << "differs on " << date.year << "-" << date.month << "-" << date.day;
        }
        EXPECT_EQ(differences, 0);
    }
}

} // namespace
} // namespace tavlenor::places
