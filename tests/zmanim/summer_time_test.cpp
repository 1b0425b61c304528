#include "zmanim/summer_time.h"

#include <gtest/gtest.h>

namespace tavlenor::zmanim
{
namespace
{

// Israeli summer time in force: since the 2013 law, from the Friday before the last
// Sunday of March until 02:00 on the last Sunday of October (the clock dates published
// for 2013, 2022, 2023 and 2024 agree); 2010 and 2012 as the clocks changed those years
// (back on Sunday 12 September 2010 and Sunday 23 September 2012). Every day of 1949 to
// 2030 is checked against the system's tz database by summer_time_tzdata.py.
TEST(IsraelDSTDates, FirstAndLastSummerDays)
{
    struct YearCase {
        int year;
        CivilDate first, last;
        const char *why;
    };
    constexpr YearCase kCases[] = {
        {2010, {2010, 3, 26}, {2010, 9, 11}, "the year's own days, ending before Yom Kippur"},
        {2012, {2012, 3, 30}, {2012, 9, 22}, "the year's own days"},
        {2013, {2013, 3, 29}, {2013, 10, 26}, "first year of the current law"},
        {2022, {2022, 3, 25}, {2022, 10, 29}, "1 April 2022 is a Friday, but not the one"},
        {2023, {2023, 3, 24}, {2023, 10, 28}, "1 October 2023 is a Sunday, but not the one"},
        {2024, {2024, 3, 29}, {2024, 10, 26}, "clocks back on Sunday 27 October"},
        {2026, {2026, 3, 27}, {2026, 10, 24}, "clocks back on Sunday 25 October"},
    };
    for (const auto &c : kCases) {
        SCOPED_TRACE(c.why);
        const SummerTimeDays summer = IsraelDSTDates(c.year);
        EXPECT_EQ(summer.StartDST, c.first);
        EXPECT_EQ(summer.EndDST, c.last);
        EXPECT_EQ(civil::WeekdayOf(summer.StartDST), 6); // Friday
        EXPECT_EQ(civil::WeekdayOf(summer.EndDST), 7); // Saturday
    }
}

TEST(IsraelDSTDates, BothEndsAreSummerDays)
{
    struct DayCase {
        CivilDate day;
        bool summer;
    };
    constexpr DayCase kCases[] = {
        {{2024, 3, 28}, false},
        {{2024, 3, 29}, true},
        {{2024, 10, 26}, true},
        {{2024, 10, 27}, false},
        {{2024, 10, 6}, true},
        {{2012, 9, 22}, true},
        {{2012, 9, 23}, false},
        {{1970, 7, 1}, false}, // no summer time 1958-1973
        {{1900, 7, 1}, true}, // before 1949: the fixed rule
        {{1900, 10, 7}, true},
        {{1900, 10, 8}, false},
    };
    for (const auto &c : kCases) {
        SCOPED_TRACE(testing::Message() << c.day.year << '-' << c.day.month << '-' << c.day.day);
        EXPECT_EQ(InSummerTime(c.day, IsraelDSTDates(c.day.year)), c.summer);
    }
}

} // namespace
} // namespace tavlenor::zmanim
