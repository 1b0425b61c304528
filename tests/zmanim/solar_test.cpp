#include "support/sunrise_reference.h"
#include "zmanim/solar.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <iterator>
#include <limits>
#include <string>

namespace tavlenor::zmanim
{
namespace
{

using namespace std::chrono;

const TPlaceInfo kJerusalemSeaLevel{u"ירושלים", 31.77, -35.21, 0, 2, 40};

TPlaceInfo At(double latitude, double longitude, std::int32_t height, std::int8_t timeDiff)
{
    return TPlaceInfo{u"", latitude, longitude, height, timeDiff, 0};
}

std::array<double, 20> Fields(const TZmanim &z)
{
    return {z.Alot, z.Alot72, z.Misheyakir, z.Netz, z.ShemaMga, z.ShemaMga72, z.ShemaGra,
        z.TfilaMga, z.TfilaMga72, z.TfilaGra, z.Hatzot, z.MinchaGedolaGra, z.MinchaGedolaMga72,
        z.MinchaKetanaGra, z.MinchaKetanaMga72, z.PlagGra, z.Shkia, z.Tzeit, z.TzeitStrict,
        z.TzeitRT};
}

constexpr const char *kFieldNames[20] = {"Alot", "Alot72", "Misheyakir", "Netz", "ShemaMga",
    "ShemaMga72", "ShemaGra", "TfilaMga", "TfilaMga72", "TfilaGra", "Hatzot", "MinchaGedolaGra",
    "MinchaGedolaMga72", "MinchaKetanaGra", "MinchaKetanaMga72", "PlagGra", "Shkia", "Tzeit",
    "TzeitStrict", "TzeitRT"};

TZmanim On(const TPlaceInfo &place, year_month_day date)
{
    return ZmanimFor(place, static_cast<int>(date.year()),
        static_cast<int>(static_cast<unsigned>(date.month())),
        static_cast<int>(static_cast<unsigned>(date.day())));
}

// A time counted from a time that does not occur does not occur either: without sunrise
// no Alot72 and no seasonal hours, without dawn no MGA hours, without sunset no TzeitRT.
// The seasonal hours end at the sea-level sunset, which above sea level can occur where
// the place's own does not; seaLevel says the two are the same.
testing::AssertionResult FromMissingTimes(const TZmanim &z, bool seaLevel)
{
    const double fromSunrise[] = {z.Alot72, z.ShemaMga, z.ShemaMga72, z.ShemaGra, z.TfilaMga,
        z.TfilaMga72, z.TfilaGra, z.MinchaGedolaGra, z.MinchaGedolaMga72, z.MinchaKetanaGra,
        z.MinchaKetanaMga72, z.PlagGra};
    const double fromDawn[] = {z.ShemaMga, z.TfilaMga};
    const double fromSunset[] = {z.TzeitRT, seaLevel ? z.ShemaGra : 0.0,
        seaLevel ? z.TfilaGra : 0.0, seaLevel ? z.PlagGra : 0.0};
    const auto allZero = [](const auto &times) {
        return std::all_of(std::begin(times), std::end(times), [](double t) { return t == 0; });
    };
    if (z.Netz == 0 && !allZero(fromSunrise))
        return testing::AssertionFailure() << "a time counted from a missing sunrise";
    if (z.Alot == 0 && !allZero(fromDawn))
        return testing::AssertionFailure() << "an MGA hour counted from a missing dawn";
    if (z.Shkia == 0 && !allZero(fromSunset))
        return testing::AssertionFailure() << "a time counted from a missing sunset";
    return testing::AssertionSuccess();
}

TEST(CalcZmanim, JerusalemOnTwentiethOfMarch2024)
{
    CurZmanim = TZmanim{};
    CalcZmanim(kJerusalemSeaLevel, 2024, 3, 20);
    // At the March equinox Jerusalem's sea-level sunrise is 5:43, noon 11:46:30 and sunset
    // 17:51, standard time.
    EXPECT_NEAR(CurZmanim.Netz, 342.8, 0.05);
    EXPECT_NEAR(CurZmanim.Hatzot, 706.5, 0.05);
    EXPECT_NEAR(CurZmanim.Shkia, 1070.7, 0.05);
    // At sea level the GRA hour is a twelfth of sunrise to sunset.
    EXPECT_NEAR(
        CurZmanim.ShemaGra, CurZmanim.Hatzot - (CurZmanim.Shkia - CurZmanim.Netz) / 4, 1e-9);
}

TEST(CalcZmanim, NoonOverTheYearFollowsTheEquationOfTime)
{
    double earliest = 1e9, latest = -1e9;
    unsigned earliestMonth = 0, latestMonth = 0;
    for (sys_days d = 2024y / 1 / 1; d <= sys_days{2024y / 12 / 31}; d += days{1}) {
        const year_month_day date{d};
        const double noon = On(kJerusalemSeaLevel, date).Hatzot;
        if (noon < earliest) {
            earliest = noon;
            earliestMonth = static_cast<unsigned>(date.month());
        }
        if (noon > latest) {
            latest = noon;
            latestMonth = static_cast<unsigned>(date.month());
        }
    }
    // The sundial runs 16.4 minutes fast in early November and 14.2 minutes slow in
    // mid February; Jerusalem's mean noon is 11:39:10.
    EXPECT_NEAR(earliest, 11 * 60 + 23, 1.0);
    EXPECT_EQ(earliestMonth, 11u);
    EXPECT_NEAR(latest, 11 * 60 + 53, 1.0);
    EXPECT_EQ(latestMonth, 2u);
}

TEST(CalcZmanim, HeightMovesSunriseAndSunsetOnly)
{
    const TZmanim sea = ZmanimFor(kJerusalemSeaLevel, 2024, 3, 20);
    struct HeightCase {
        std::int32_t height;
        double minutesEarlierRise; // and later set
    };
    // 800 m lowers the horizon by 0.98 degrees: about 4.6 minutes each way in March.
    // 400 m below sea level raises it by 0.70 degrees.
    constexpr HeightCase kCases[] = {{800, 4.6}, {-400, -3.3}};
    for (const auto &c : kCases) {
        SCOPED_TRACE(c.height);
        TPlaceInfo place = kJerusalemSeaLevel;
        place.Height = c.height;
        const TZmanim z = ZmanimFor(place, 2024, 3, 20);
        EXPECT_NEAR(sea.Netz - z.Netz, c.minutesEarlierRise, 0.1);
        EXPECT_NEAR(z.Shkia - sea.Shkia, c.minutesEarlierRise, 0.1);
        EXPECT_EQ(z.Hatzot, sea.Hatzot);
        EXPECT_EQ(z.Alot, sea.Alot);
        EXPECT_EQ(z.Tzeit, sea.Tzeit);
        // The seasonal hours end at the sea-level sunset, not at this Shkia.
        EXPECT_NEAR(z.ShemaGra, z.Hatzot - (sea.Shkia - z.Netz) / 4, 1e-9);
        const bool shemaEarlier = z.ShemaGra < sea.ShemaGra;
        EXPECT_EQ(shemaEarlier, c.height > 0);
    }
}

// At 66 N in mid June the sun never sinks to the sea-level sunset depression, yet 400 m
// below sea level it sets behind the raised horizon: the hours then run to that sunset.
TEST(CalcZmanim, WithoutASeaLevelSunsetTheHoursEndAtTheLocalOne)
{
    ASSERT_EQ(ZmanimFor(At(66, 0, 0, 0), 1988, 6, 12).Shkia, 0.0);
    const TZmanim z = ZmanimFor(At(66, 0, -400, 0), 1988, 6, 12);
    ASSERT_NE(z.Netz, 0.0);
    ASSERT_NE(z.Shkia, 0.0);
    EXPECT_NEAR(z.ShemaGra, z.Hatzot - (z.Shkia - z.Netz) / 4, 1e-9);
    EXPECT_LT(z.TfilaGra, z.Hatzot);
}

// Which times exist at high latitudes near the solstices: a depression is reached only
// when the sun's lowest point, 180 - |latitude + declination| degrees from the zenith,
// lies beyond it.
TEST(CalcZmanim, DepressionsThatAreNotReachedGiveZero)
{
    struct ReachCase {
        double latitude;
        unsigned month; // day 21 of it, 2024
        bool alot, misheyakir, sunriseAndSunset, tzeit, tzeitStrict;
        const char *why;
    };
    constexpr ReachCase kCases[] = {
        {0, 6, true, true, true, true, true, "equator: every depression"},
        {45, 6, true, true, true, true, true, "lowest point 111.6 degrees"},
        {50, 6, false, true, true, true, true, "lowest point 106.6: no 19.7-degree dawn"},
        {59, 6, false, false, true, true, false, "lowest point 97.6: only 6.5 degrees"},
        {-59, 12, false, false, true, true, false, "the same in the southern summer"},
        {63, 6, false, false, true, false, false, "lowest point 93.6: white night"},
        {67, 6, false, false, false, false, false, "midnight sun"},
        {70, 12, true, true, false, true, true, "polar night: twilight without sunrise"},
    };
    for (const auto &c : kCases) {
        SCOPED_TRACE(c.why);
        const TZmanim z = ZmanimFor(At(c.latitude, 0, 0, 0), 2024, static_cast<int>(c.month), 21);
        EXPECT_EQ(z.Alot != 0, c.alot);
        EXPECT_EQ(z.Misheyakir != 0, c.misheyakir);
        EXPECT_EQ(z.Netz != 0, c.sunriseAndSunset);
        EXPECT_EQ(z.Shkia != 0, c.sunriseAndSunset);
        EXPECT_EQ(z.Tzeit != 0, c.tzeit);
        EXPECT_EQ(z.TzeitStrict != 0, c.tzeitStrict);
        EXPECT_TRUE(FromMissingTimes(z, true));
    }
}

TEST(SolarDayNumber, KeepsTheModelsCountAndWidensOutsideIt)
{
    struct DayCase {
        int y, m, d;
        double n;
        const char *why;
    };
    // True counts from 31 December 1987, computed independently: 1 January 1989 is 367,
    // 1 January 2101 is 41274, 1 January 2167 is 65380.
    constexpr DayCase kCases[] = {
        {1988, 1, 1, 2, "1988 runs one day ahead"},
        {1988, 12, 31, 367, "... to its end"},
        {1989, 1, 1, 367, "from 1989 the count is true, so two days share 367"},
        {2024, 3, 20, 13229, "true"},
        {2100, 12, 31, 41273, "2100 itself is still true"},
        {2101, 1, 1, 41275, "2100 counted as a leap year"},
        {2166, 12, 31, 65380, "the model's last day"},
        {2167, 1, 1, 65380, "widened: the true count"},
        {2300, 3, 20, 114035, "widened past 16 bits"},
        {1987, 12, 31, 0, "widened before the model's range"},
        {1900, 1, 1, -32140, "widened to negative counts"},
        {2024, 13, 5, 13229 - 80 + 366 + 5, "month 13 adds the days of all twelve months"},
    };
    for (const auto &c : kCases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(SolarDayNumber(c.y, c.m, c.d), c.n);
    }
}

// Regression values recorded from this implementation after the checks against the
// textbook reference below; they pin the model's constants, its day count and the order
// in which it recomputes the sun (Misheyakir from the evening position).
TEST(CalcZmanim, RecordedRecords)
{
    struct RecordCase {
        TPlaceInfo place;
        int y, m, d;
        std::array<double, 20> fields;
        const char *why;
    };
    const RecordCase kCases[] = {
        {kJerusalemSeaLevel, 2024, 3, 20,
            {253.043439, 270.797812, 291.730392, 342.797812, 479.654538, 488.531725, 524.531725,
                555.273209, 561.191334, 585.191334, 706.510551, 736.840356, 742.840356, 918.819182,
                960.819182, 994.643693, 1070.713118, 1097.638293, 1107.083257, 1142.713118},
            "Jerusalem at the equinox"},
        {kJerusalemSeaLevel, 1988, 3, 20,
            {252.073849, 269.893183, 290.802569, 341.893183, 479.071225, 487.980892, 523.980892,
                554.818778, 560.758556, 584.758556, 706.313884, 736.702717, 742.702717, 919.035709,
                961.035709, 995.007790, 1071.225154, 1098.157757, 1107.607730, 1143.225154},
            "1988 with its day count one ahead"},
        {At(59.0, -18.0, 30, 1), 2024, 6, 21,
            {0.000000, 81.014887, 0.000000, 153.014887, 0.000000, 396.088659, 432.088659, 0.000000,
                500.698008, 524.698008, 709.916707, 756.221381, 762.221381, 1034.049429,
                1076.049429, 1149.811115, 1266.781494, 1365.488331, 0.000000, 1338.781494},
            "59 N at the solstice: no dawn, so no MGA hours from it"},
    };
    for (const auto &c : kCases) {
        SCOPED_TRACE(c.why);
        const auto got = Fields(ZmanimFor(c.place, c.y, c.m, c.d));
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], c.fields[i], 1e-6) << kFieldNames[i];
    }
}

// The model's sunrise and sunset, and its dawns and nightfalls, against the textbook ones,
// a full year each, for a northern and a southern place, inside the model's years and
// outside them (where the day count is widened) - within 2 minutes. The same depression is
// used on both sides.
TEST(CalcZmanim, AgreesWithTheTextbookSunriseEquation)
{
    struct PlaceCase {
        TPlaceInfo place;
        int year;
    };
    const TPlaceInfo sydney = At(-33.87, -151.21, 0, 10);
    const PlaceCase kCases[] = {
        {kJerusalemSeaLevel, 2024},
        {kJerusalemSeaLevel, 1988},
        {kJerusalemSeaLevel, 2166},
        {kJerusalemSeaLevel, 1900},
        {kJerusalemSeaLevel, 2300},
        {sydney, 2024},
    };
    for (const auto &c : kCases) {
        SCOPED_TRACE(c.year);
        SCOPED_TRACE(c.place.Latitude);
        double worst = 0;
        double twilight = 0;
        for (sys_days d = year{c.year} / 1 / 1; d <= sys_days{year{c.year} / 12 / 31};
             d += days{1}) {
            const year_month_day date{d};
            const TZmanim z = On(c.place, date);
            const auto ref = testsupport::ReferenceSunriseSunset(static_cast<int>(date.year()),
                static_cast<int>(static_cast<unsigned>(date.month())),
                static_cast<int>(static_cast<unsigned>(date.day())), c.place.Latitude,
                -c.place.Longitude, c.place.TimeDiff, 0.7836666666666667);
            ASSERT_TRUE(ref.rises);
            worst = std::fmax(worst, std::fabs(z.Netz - ref.sunrise));
            worst = std::fmax(worst, std::fabs(z.Shkia - ref.sunset));
            // The twilight times are the same equation at their depressions: dawn at 19.7
            // and 11.5 degrees, nightfall at 6.5 and 8.5.
            const auto at = [&](double depression) {
                const auto r = testsupport::ReferenceSunriseSunset(static_cast<int>(date.year()),
                    static_cast<int>(static_cast<unsigned>(date.month())),
                    static_cast<int>(static_cast<unsigned>(date.day())), c.place.Latitude,
                    -c.place.Longitude, c.place.TimeDiff, depression);
                EXPECT_TRUE(r.rises) << depression;
                return r;
            };
            twilight = std::fmax(twilight, std::fabs(z.Alot - at(19.7).sunrise));
            twilight = std::fmax(twilight, std::fabs(z.Misheyakir - at(11.5).sunrise));
            twilight = std::fmax(twilight, std::fabs(z.Tzeit - at(6.5).sunset));
            twilight = std::fmax(twilight, std::fabs(z.TzeitStrict - at(8.5).sunset));
        }
        EXPECT_LT(worst, 2.0);
        EXPECT_LT(twilight, 2.0);
    }
}

// Checks that hold for every record: the fixed offsets, the floor of mincha gedola, the
// 12 minutes between the two kinds of hour, and the order of the times that exist.
testing::AssertionResult Sound(const TZmanim &z)
{
    const auto fields = Fields(z);
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (!std::isfinite(fields[i]))
            return testing::AssertionFailure() << kFieldNames[i] << " is " << fields[i];
    if (z.Netz != 0 && z.Alot72 != z.Netz - 72)
        return testing::AssertionFailure() << "Alot72 is not 72 minutes before sunrise";
    if (z.Shkia != 0 && z.TzeitRT != z.Shkia + 72)
        return testing::AssertionFailure() << "TzeitRT is not 72 minutes after sunset";
    if (z.MinchaGedolaGra != 0
        && (z.MinchaGedolaGra < z.Hatzot + 30 || z.MinchaGedolaMga72 < z.Hatzot + 30))
        return testing::AssertionFailure() << "mincha gedola less than 30 minutes after noon";
    if (z.MinchaKetanaGra != 0
        && std::fabs(z.MinchaKetanaMga72 - z.MinchaKetanaGra - 3.5 * 12) > 1e-9)
        return testing::AssertionFailure() << "the MGA 72 hour is not 12 minutes longer";

    // Morning times before noon before evening times, skipping those that do not occur.
    const double occurring[]
        = {z.Alot, z.Misheyakir, z.Netz, z.Hatzot, z.Shkia, z.Tzeit, z.TzeitStrict};
    const double byHours[] = {z.Netz, z.ShemaGra, z.TfilaGra, z.Hatzot, z.MinchaGedolaGra,
        z.MinchaKetanaGra, z.PlagGra, z.Shkia};
    double previous = -std::numeric_limits<double>::infinity();
    for (double t : occurring) {
        if (t == 0)
            continue;
        if (!(previous < t))
            return testing::AssertionFailure() << "twilight or sun times out of order at " << t;
        previous = t;
    }
    if (z.Netz != 0 && z.Shkia != 0) {
        for (std::size_t i = 1; i < std::size(byHours); ++i)
            if (!(byHours[i - 1] < byHours[i]))
                return testing::AssertionFailure()
                    << "seasonal-hour times out of order at " << byHours[i];
    }
    return testing::AssertionSuccess();
}

std::string DateText(year_month_day date)
{
    return std::to_string(static_cast<int>(date.year())) + '-'
        + std::to_string(static_cast<unsigned>(date.month())) + '-'
        + std::to_string(static_cast<unsigned>(date.day()));
}

// Every day of the model's years. Each day is checked at three latitudes that sweep
// -66..66 (a stride of 10 over 133 values, so every latitude meets every season) and
// at the two extremes, each with its own height.
TEST(CalcZmanim, SoundOnEveryDayAtLatitudesUpTo66)
{
    constexpr std::int32_t kHeights[] = {0, 800, -400, 2500};
    int i = 0;
    for (sys_days d = 1988y / 1 / 1; d <= sys_days{2166y / 12 / 31}; d += days{1}, ++i) {
        const year_month_day date{d};
        for (int k = 0; k < 5; ++k) {
            const double latitude = k < 3 ? -66 + (i * 10 + k * 44) % 133 : (k == 3 ? 66 : -66);
            const std::int32_t height = kHeights[(i + k) % 4];
            ASSERT_TRUE(Sound(On(At(latitude, -35.21 + k * 50, height, 2), date)))
                << DateText(date) << " latitude " << latitude << " height " << height;
        }
    }
}

// Near the poles most times do not occur; none may come out as NaN or infinity, and none
// may be counted from one that does not occur.
TEST(CalcZmanim, FiniteOnEveryDayAtLatitudesUpTo89)
{
    int i = 0;
    for (sys_days d = 1988y / 1 / 1; d <= sys_days{2166y / 12 / 31}; d += days{1}, ++i) {
        const year_month_day date{d};
        for (int k = 0; k < 2; ++k) {
            // A stride of 10 over the 179 latitudes -89..89 (179 is prime).
            const double latitude = -89 + (i * 10 + k * 90) % 179;
            const std::int32_t height = 100 * k;
            const TZmanim z = On(At(latitude, 10.0 - 20 * k, height, 0), date);
            for (double f : Fields(z))
                ASSERT_TRUE(std::isfinite(f)) << DateText(date) << " latitude " << latitude;
            ASSERT_TRUE(FromMissingTimes(z, height == 0))
                << DateText(date) << " latitude " << latitude;
        }
    }
}

TEST(CalcZmanim, ExtremePlacesGiveFiniteTimes)
{
    const TPlaceInfo kPlaces[] = {
        At(90, 0, 0, 0),
        At(-90, 360, 0, 0),
        At(31.77, -35.21, std::numeric_limits<std::int32_t>::min(), -128),
        At(31.77, -35.21, std::numeric_limits<std::int32_t>::max(), 127),
    };
    for (const auto &place : kPlaces) {
        SCOPED_TRACE(place.Latitude);
        for (int month = 1; month <= 12; ++month)
            for (double f : Fields(ZmanimFor(place, 2024, month, 15)))
                EXPECT_TRUE(std::isfinite(f));
    }
}

TEST(CalcZmanim, PlacesOffTheGlobeGiveZeros)
{
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    const TPlaceInfo kPlaces[] = {
        At(kNaN, 0, 0, 0),
        At(0, kInf, 0, 0),
        At(90.5, 0, 0, 0),
        At(0, -1.7e308, 0, 0),
    };
    for (const auto &place : kPlaces)
        for (double f : Fields(ZmanimFor(place, 2024, 3, 20)))
            EXPECT_EQ(f, 0.0);
}

} // namespace
} // namespace tavlenor::zmanim
