// Sunrise and sunset on a zone's clock, every day of a year and across each of its clock
// changes, against a textbook astronomical model read on the clock the countries' laws
// set (written here, not taken from the code under test).
#include "civil/civil_date.h"
#include "places/zone_clock.h"
#include "support/sunrise_reference.h"

#include <cmath>
#include <gtest/gtest.h>

namespace tavlenor::places
{
namespace
{

using civil::CivilDate;

// The clock from the first day of a span, in hours ahead of Greenwich.
struct ClockSpan {
    CivilDate from;
    double hours;
};

struct City {
    const char *zone;
    double latitude;
    double longitudeEast;
    int year;
    std::vector<ClockSpan> clock; // from 1 January of the year, in order
};

// New York: summer time from the second Sunday of March to the first Sunday of November;
// London: the last Sundays of March and October; Sydney: summer until the first Sunday of
// April and from the first Sunday of October; Jerusalem 1985: 14 April to 31 August.
const City kCities[] = {
    {"America/New_York", 40.7143, -74.0060, 2024,
        {{{2024, 1, 1}, -5}, {{2024, 3, 10}, -4}, {{2024, 11, 3}, -5}}},
    {"Europe/London", 51.5085, -0.1257, 2024,
        {{{2024, 1, 1}, 0}, {{2024, 3, 31}, 1}, {{2024, 10, 27}, 0}}},
    {"Australia/Sydney", -33.8679, 151.2073, 2024,
        {{{2024, 1, 1}, 11}, {{2024, 4, 7}, 10}, {{2024, 10, 6}, 11}}},
    {"Asia/Jerusalem", 31.7690, 35.2163, 1985,
        {{{1985, 1, 1}, 2}, {{1985, 4, 14}, 3}, {{1985, 9, 1}, 2}}},
};

TEST(ZoneAccuracy, SunriseAndSunsetOnTheZonesClockEveryDay)
{
    for (const City &city : kCities) {
        SCOPED_TRACE(city.zone);
        zmanim::TPlaceInfo place;
        place.Latitude = city.latitude;
        place.Longitude = -city.longitudeEast; // the model counts west positive
        place.TimeZone = city.zone;
        PlaceClock clock(place, std::nullopt);
        ASSERT_TRUE(clock.OnZone());
        double worst = 0;
        int changes = 0;
        double previousHours = city.clock.front().hours;
        for (std::int32_t n = civil::DayNumber({city.year, 1, 1});
             n <= civil::DayNumber({city.year, 12, 31}); ++n) {
            const CivilDate date = civil::FromDayNumber(n);
            double hours = 0;
            for (const ClockSpan &span : city.clock)
                if (!(date < span.from))
                    hours = span.hours;
            changes += hours != previousHours ? 1 : 0;
            previousHours = hours;

            const DayClock day = clock.For(date);
            ASSERT_EQ(day.offsetMinutes, hours * 60) << date.month << "-" << date.day;
            ASSERT_FALSE(day.addHour);
            const zmanim::TZmanim z = clock.Times(date);
            const auto ref = testsupport::ReferenceSunriseSunset(date.year, date.month, date.day,
                city.latitude, city.longitudeEast, hours, 0.7836666666666667);
            ASSERT_TRUE(ref.rises);
            const double off
                = std::fmax(std::fabs(z.Netz - ref.sunrise), std::fabs(z.Shkia - ref.sunset));
            EXPECT_LT(off, 2.0) << date.month << "-" << date.day;
            worst = std::fmax(worst, off);
        }
        EXPECT_EQ(changes, 2);
        RecordProperty(std::string(city.zone) + " worst minutes", std::to_string(worst));
        std::printf("%s %d: worst %.2f minutes\n", city.zone, city.year, worst);
    }
}

} // namespace
} // namespace tavlenor::places
