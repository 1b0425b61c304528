#include "civil/civil_date.h"
#include "support/hebrew_reference.h"

#include <gtest/gtest.h>

namespace tavlenor::civil
{
namespace
{

namespace ref = tavlenor::reference;

// Fixed day 1 of the reference is 1 January of year 1, day value -693593.
constexpr long kFixedOfDayZero = 693594;

static_assert(DayNumber({1899, 12, 30}) == 0);
static_assert(WeekdayOf({2024, 3, 29}) == 6);
static_assert(NextDay({2024, 2, 29}) == CivilDate{2024, 3, 1});
static_assert(NextDay({2024, 12, 31}) == CivilDate{2025, 1, 1});

// Day values that other programs of the platform give for these dates.
TEST(CivilDate, KnownDayValues)
{
    struct Case {
        CivilDate date;
        std::int32_t dayNumber;
    };
    constexpr Case cases[] = {
        {{1, 1, 1}, -693593},
        {{1899, 12, 30}, 0},
        {{1900, 1, 1}, 2},
        {{1970, 1, 1}, 25569},
        {{2024, 3, 29}, 45380},
        {{9999, 12, 31}, 2958465},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(DayNumber(c.date), c.dayNumber) << c.date.year;
        EXPECT_EQ(FromDayNumber(c.dayNumber), c.date) << c.date.year;
    }
}

// Every day of the years 1 to 9999 against the reference's day count: the day value
// round-trips, grows by one a day, the weekday moves on by one, and the month lengths
// are the lengths the walk finds.
TEST(CivilDate, EveryDayAgainstTheReference)
{
    CivilDate previous{0, 12, 31};
    int previousWeekday = Weekday(0, 12, 31);
    for (long fixed = 1; fixed <= ref::FixedFromGregorian(9999, 12, 31); ++fixed) {
        const ref::Civil g = ref::GregorianFromFixed(fixed);
        const CivilDate date{static_cast<int>(g.year), g.month, g.day};
        const auto number = static_cast<std::int32_t>(fixed - kFixedOfDayZero);
        ASSERT_TRUE(IsValid(date)) << fixed;
        ASSERT_EQ(DayNumber(date), number) << fixed;
        ASSERT_EQ(FromDayNumber(number), date) << fixed;
        ASSERT_EQ(WeekdayOf(date), ref::WeekdayOfFixed(fixed)) << fixed;
        ASSERT_EQ(WeekdayOf(date), previousWeekday % 7 + 1) << fixed;
        if (date.day == 1) {
            ASSERT_EQ(DaysInMonth(previous.year, previous.month), previous.day) << fixed;
        }
        previous = date;
        previousWeekday = WeekdayOf(date);
    }
}

TEST(CivilDate, LeapYearsMonthLengthsAndInvalidDates)
{
    struct LeapCase {
        int year;
        bool leap;
    };
    constexpr LeapCase leaps[] = {{2024, true}, {2023, false}, {1900, false}, {2000, true},
        {0, true}, {-4, true}, {-100, false}, {60000, true}, {65100, false}};
    for (const auto &c : leaps) {
        EXPECT_EQ(IsLeapYear(c.year), c.leap) << c.year;
        EXPECT_EQ(DaysInMonth(c.year, 2), c.leap ? 29 : 28) << c.year;
    }
    EXPECT_EQ(DaysInMonth(2024, 0), 0);
    EXPECT_EQ(DaysInMonth(2024, 13), 0);
    for (const CivilDate bad : {CivilDate{2023, 2, 29}, CivilDate{2024, 4, 31},
             CivilDate{2024, 0, 1}, CivilDate{2024, 1, 0}, CivilDate{40000, 1, 1}})
        EXPECT_FALSE(IsValid(bad)) << bad.year << '-' << bad.month << '-' << bad.day;
}

// The weekday takes days past the month's end and years beyond std::chrono's.
TEST(CivilDate, WeekdayOfAnyYear)
{
    EXPECT_EQ(Weekday(2024, 9, 33), 5); // 3 October 2024, a Thursday
    EXPECT_EQ(Weekday(2024, 3, 0), 5); // 29 February 2024
    for (const int year : {2, 1999, 7895, 32767})
        for (const int shift : {400, 40000})
            EXPECT_EQ(Weekday(year + shift, 3, 1),
                ref::WeekdayOfFixed(ref::FixedFromGregorian(year, 3, 1)))
                << year << '+' << shift;
}

} // namespace
} // namespace tavlenor::civil
