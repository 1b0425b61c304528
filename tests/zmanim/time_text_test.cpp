/*
 * Checks the clock text made from a time given in minutes after midnight. A table of cases runs
 * through ZmanToStr, and a few direct checks cover ZmanText. The cases pin down the rounding of
 * each mode, the 12-hour dial, the added summer hour and the wrapping of times that fall outside
 * one day. ZmanText is checked to give an empty string for time 0 and clock text for the other
 * times tried.
 */
#include "zmanim/time_text.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string_view>

namespace tavlenor::zmanim
{
namespace
{

// By the cases, mode 0 and unknown modes truncate, mode 1 rounds a half to the even minute, and
// mode 2 rounds up once a whole second has passed.
struct TextCase {
    std::uint8_t mode;
    double minutes;
    bool addHour;
    std::u16string_view text;
    const char *why;
};

// Times wrap into one day before the summer hour is added. For example, 4315 is 23:55 three days
// on, and the hour makes it 24:55, which shows as 12:55. Hour 0 still shows as 0.
constexpr TextCase kCases[] = {
    {0, 330, false, u"5:30", "whole minute, mode 0"},
    {1, 330, false, u"5:30", "whole minute, mode 1"},
    {2, 330, false, u"5:30", "whole minute, mode 2"},
    {0, 1110, false, u"6:30", "evening on the 12-hour dial"},
    {0, 720, false, u"12:00", "noon stays 12"},
    {0, 0, false, u"0:00", "midnight stays 0"},
    {0, 30, false, u"0:30", "no leading zero on the hour"},
    {0, 725, false, u"12:05", "two-digit minute"},
    {0, 359.7, false, u"5:59", "mode 0 truncates"},
    {1, 359.7, false, u"6:00", "rounding carries into the hour"},
    {2, 359.7, false, u"6:00", "rounding up carries into the hour"},
    {2, 330.01, false, u"5:30", "less than a second past the minute"},
    {2, 330.02, false, u"5:31", "a whole second past the minute"},
    {1, 330.5, false, u"5:30", "a half goes to the even minute"},
    {1, 331.5, false, u"5:32", "a half goes to the even minute, upwards"},
    {1, 329.5, false, u"5:30", "29.5 to 30"},
    {1, 1070.7, false, u"5:51", "Jerusalem's sunset, 20 March 2024"},
    {0, 750, true, u"1:30", "summer hour, then the dial"},
    {0, 0, true, u"1:00", "a time that does not occur, in summer"},
    {0, 690, true, u"12:30", "summer hour reaching noon"},
    {1, 1439.7, false, u"12:00", "carry to hour 24 shows 12"},
    {3, 359.7, false, u"5:59", "an unknown mode truncates"},
    {255, 330.02, false, u"5:30", "so does 255"},
    {0, -72, false, u"10:48", "before midnight: the clock of the evening before"},
    {1, -0.2, false, u"12:00", "a hair before midnight rounds to it"},
    {0, 1474, false, u"0:34", "past midnight: the clock of the next morning"},
    {0, 30 * 60 + 37, false, u"6:37", "30:37 is 6:37 the next morning"},
    {0, 1440 * 3 - 5, true, u"12:55", "days later, then the summer hour"},
    {0, -1440 * 2 + 90, false, u"1:30", "two days before"},
    {2, 1e12 + 0.5, false, u"10:41", "far out: the clock of that day"},
    {0, std::numeric_limits<double>::quiet_NaN(), false, u"0:00", "not a number"},
    {0, std::numeric_limits<double>::infinity(), true, u"1:00", "infinity"},
};

TEST(ZmanToStr, Cases)
{
    for (const auto &c : kCases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(ZmanToStr(c.mode, c.minutes, c.addHour), c.text);
    }
}

// A time that does not occur (0) is an empty cell; every other time is its clock text.
TEST(ZmanText, EmptyOnlyForATimeThatDoesNotOccur)
{
    // Time 0 with the summer hour is empty here, though ZmanToStr gives 1:00 for it.
    EXPECT_EQ(ZmanText(0, 0, true), u"");
    EXPECT_EQ(ZmanText(1, 1070.7, true), u"6:51");
    EXPECT_EQ(ZmanText(0, -72, false), u"10:48");
    EXPECT_EQ(ZmanText(1, -0.2, false), u"12:00");
}

} // namespace
} // namespace tavlenor::zmanim
