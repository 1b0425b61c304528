// Israel's national days: every year 5765-5850 against the Knesset's rules written out
// here on day numbers, and the holiday texts with the option off and on.
#include "engine/formatter.h"
#include "engine/holidays.h"
#include "engine/national_days.h"
#include "support/hebrew_reference.h"

#include <gtest/gtest.h>
#include <map>

namespace tavlenor
{
namespace
{

namespace ref = tavlenor::reference;

constexpr int kFriday = 6, kSabbath = 7, kSunday = 1, kMonday = 2;

// The national days of a Hebrew year by day number, from the published rules:
// Holocaust day 27 Nisan, a Friday's moved back a day and a Sunday's forward a day;
// Independence Day 5 Iyar, moved back to the Thursday before when the 5th is a Friday or
// a Sabbath and forward to Tuesday when it is a Monday, with Memorial Day the day before
// it; Jerusalem Day 28 Iyar.
std::map<long, std::u16string> ReferenceDays(long year)
{
    std::map<long, std::u16string> days;
    long shoah = ref::FixedFromHebrew(year, 1, 27);
    if (ref::WeekdayOfFixed(shoah) == kFriday)
        shoah -= 1;
    else if (ref::WeekdayOfFixed(shoah) == kSunday)
        shoah += 1;
    days[shoah] = u"יום השואה";

    long independence = ref::FixedFromHebrew(year, 2, 5);
    switch (ref::WeekdayOfFixed(independence)) {
    case kFriday:
        independence -= 1;
        break;
    case kSabbath:
        independence -= 2;
        break;
    case kMonday:
        independence += 1;
        break;
    default:
        break;
    }
    days[independence] = u"יום העצמאות";
    days[independence - 1] = u"יום הזיכרון";
    days[ref::FixedFromHebrew(year, 2, 28)] = u"יום ירושלים";
    return days;
}

TEST(NationalDays, EveryYearFollowsTheKnessetsRules)
{
    for (long year = 5765; year <= 5850; ++year) {
        SCOPED_TRACE(year);
        const auto expected = ReferenceDays(year);
        // Every day of Nisan and Iyar; both months have fixed lengths (30 and 29).
        for (int month = 1; month <= 2; ++month)
            for (int day = 1; day <= (month == 1 ? 30 : 29); ++day) {
                const long fixed = ref::FixedFromHebrew(year, month, day);
                const auto it = expected.find(fixed);
                const std::u16string_view want
                    = it == expected.end() ? std::u16string_view() : it->second;
                const auto weekday = static_cast<std::uint8_t>(ref::WeekdayOfFixed(fixed));
                ASSERT_EQ(NationalDayText(static_cast<std::uint16_t>(year),
                              static_cast<std::uint16_t>(month), static_cast<std::uint16_t>(day),
                              weekday),
                    want)
                    << month << "/" << day;
                if (!want.empty()) {
                    ASSERT_NE(int{weekday}, kSabbath);
                }
            }
    }
}

TEST(NationalDays, PublishedDates)
{
    // Dates the government announced (Gregorian, from its published calendars).
    struct Case {
        int gYear, gMonth, gDay;
        std::u16string_view text;
    };
    const Case cases[] = {
        {2024, 5, 6, u"יום השואה"}, // 28 Nisan: the 27th was a Sunday
        {2024, 5, 13, u"יום הזיכרון"}, // 5 Iyar, a Monday
        {2024, 5, 14, u"יום העצמאות"},
        {2025, 4, 24, u"יום השואה"}, // 26 Nisan: the 27th was a Friday
        {2025, 4, 30, u"יום הזיכרון"}, // 5 Iyar was a Sabbath
        {2025, 5, 1, u"יום העצמאות"},
        {2026, 4, 22, u"יום העצמאות"}, // 5 Iyar, a Wednesday
        {2025, 5, 26, u"יום ירושלים"},
    };
    for (const Case &c : cases) {
        const long fixed = ref::FixedFromGregorian(c.gYear, c.gMonth, c.gDay);
        const GregToHebResult h = GregToHeb(c.gYear, c.gMonth, c.gDay);
        ASSERT_EQ(int{h.weekday}, ref::WeekdayOfFixed(fixed));
        EXPECT_EQ(NationalDayText(h.date.HYear, h.date.HMonth, h.date.HDay, h.weekday), c.text)
            << c.gYear << "-" << c.gMonth << "-" << c.gDay;
    }
}

// The holiday token: exactly ChagText while the option is off (the default), ChagText
// and the national day joined by ", " while it is on, also for a date already cached.
TEST(NationalDays, TheHolidayTokenFollowsTheOption)
{
    ASSERT_FALSE(NationalDays());
    struct Off {
        ~Off() { SetNationalDays(false); }
    } off;
    for (long year = 5765; year <= 5850; ++year)
        for (int month = 1; month <= 2; ++month)
            for (int day = 1; day <= (month == 1 ? 30 : 29); ++day) {
                const auto y = static_cast<std::uint16_t>(year);
                const auto m = static_cast<std::uint16_t>(month);
                const auto d = static_cast<std::uint16_t>(day);
                const auto weekday = static_cast<std::uint8_t>(
                    ref::WeekdayOfFixed(ref::FixedFromHebrew(year, month, day)));
                const std::u16string chag(ChagText(y, m, d, weekday));
                const std::u16string_view national = NationalDayText(y, m, d, weekday);
                std::u16string joined = chag;
                if (!national.empty())
                    joined += (chag.empty() ? u"" : u", ") + std::u16string(national);
                ASSERT_EQ(FormatHDate(y, m, d, u"c"), chag);
                SetNationalDays(true);
                EXPECT_EQ(FormatHDate(y, m, d, u"c"), joined) << year << " " << month << "/" << day;
                SetNationalDays(false);
                ASSERT_EQ(FormatHDate(y, m, d, u"c"), chag);
            }
}

} // namespace
} // namespace tavlenor
