#include "engine/calendar.h"
#include "support/hebrew_reference.h"

#include <gtest/gtest.h>

namespace tavlenor
{
namespace
{

namespace ref = tavlenor::reference;

struct NewYearCase {
    std::uint16_t gYear;
    NewYear expected;
    std::uint8_t kind;
    const char *why;
};
// Rosh Hashanah dates are public calendar facts.
constexpr NewYearCase kNewYears[] = {
    {2023, {16, 7}, 3, "Sabbath 16 September 2023, 5784 has 383 days"},
    {2024, {33, 5}, 2, "Thursday 3 October 2024, 5785 has 355 days"},
    {2025, {23, 3}, 1, "Tuesday 23 September 2025, 5786 has 354 days"},
    {2026, {12, 7}, 5, "Sabbath 12 September 2026, 5787 has 385 days"},
};

TEST(NewYearDay, KnownYears)
{
    for (const auto &c : kNewYears) {
        SCOPED_TRACE(c.why);
        const NewYear ny = NewYearDay(c.gYear);
        EXPECT_EQ(ny.septemberDay, c.expected.septemberDay);
        EXPECT_EQ(ny.weekday, c.expected.weekday);
        EXPECT_EQ(YearKindOfGreg(c.gYear), c.kind);
        EXPECT_EQ(YearKind(static_cast<std::uint16_t>(c.gYear + 3761)), c.kind);
    }
}

struct GregToHebCase {
    GregDate greg;
    THebDate heb;
    std::uint8_t weekday;
    const char *why;
};
constexpr GregToHebCase kGregToHeb[] = {
    {{2024, 10, 2}, {5784, 6, 29}, 4, "October before a late Rosh Hashanah"},
    {{2024, 9, 4}, {5784, 6, 1}, 4, "September before Rosh Hashanah, Elul"},
    {{2024, 9, 1}, {5784, 5, 28}, 1, "September before Rosh Hashanah, still Av"},
    {{2024, 4, 23}, {5784, 1, 15}, 3, "Passover 5784"},
    {{2024, 2, 29}, {5784, 13, 20}, 5, "leap day in Adar I"},
    {{2000, 1, 1}, {5760, 10, 23}, 7, "turn of the millennium"},
    {{2025, 3, 1}, {5785, 12, 1}, 7, "Adar of a common year"},
    {{2024, 10, 3}, {5785, 7, 1}, 5, "Rosh Hashanah itself"},
};

TEST(GregToHeb, KnownDates)
{
    for (const auto &c : kGregToHeb) {
        SCOPED_TRACE(c.why);
        const auto r = GregToHeb(c.greg.year, c.greg.month, c.greg.day);
        EXPECT_EQ(r.date, c.heb);
        EXPECT_EQ(r.weekday, c.weekday);
    }
}

TEST(HebToGreg, KnownDates)
{
    struct Case {
        THebDate heb;
        GregDate greg;
        std::uint8_t weekday;
        std::int16_t status;
        const char *why;
    };
    const Case cases[] = {
        {{5784, 12, 1}, {2024, 3, 11}, 2, 3, "plain Adar in a leap year is Adar II"},
        {{5784, 14, 1}, {2024, 3, 11}, 2, 3, "Adar II"},
        {{5785, 6, 29}, {2025, 9, 22}, 2, 0, "last day of a common year"},
        {{5785, 7, 1}, {2024, 10, 3}, 5, 0, "Rosh Hashanah in October"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        const auto r = HebToGreg(c.heb.HYear, c.heb.HMonth, c.heb.HDay);
        EXPECT_EQ(r.date, c.greg);
        EXPECT_EQ(r.weekday, c.weekday);
        EXPECT_EQ(r.status, c.status);
    }
    EXPECT_EQ(HebToGreg(5785, 13, 1).status, kHebToGregNoSuchAdar);
    EXPECT_EQ(HebToGreg(5785, 14, 1).status, kHebToGregNoSuchAdar);
}

TEST(Conversion, RefusesDatesOutsideTheSupportedRange)
{
    EXPECT_EQ(GregToHeb(874, 8, 31).date, THebDate{});
    EXPECT_EQ(GregToHeb(874, 8, 31).weekday, 0);
    EXPECT_EQ(GregToHeb(7895, 9, 1).date, THebDate{});
    EXPECT_EQ(GregToHeb(1, 1, 1).date, THebDate{});
    EXPECT_EQ(GregToHeb(9999, 12, 31).date, THebDate{});
    EXPECT_NE(GregToHeb(874, 9, 1).date, THebDate{});
    EXPECT_NE(GregToHeb(7895, 8, 31).date, THebDate{});

    // Not real Gregorian dates.
    EXPECT_EQ(GregToHeb(2023, 2, 29).date, THebDate{});
    EXPECT_EQ(GregToHeb(2024, 13, 1).date, THebDate{});
    EXPECT_EQ(GregToHeb(2024, 4, 31).date, THebDate{});
    EXPECT_EQ(GregToHeb(2024, 0, 0).date, THebDate{});

    EXPECT_EQ(HebToGreg(1, 7, 1).status, kHebToGregOutOfRange);
    EXPECT_EQ(HebToGreg(4000, 7, 1).status, kHebToGregOutOfRange);
    EXPECT_EQ(HebToGreg(11656, 7, 1).status, kHebToGregOutOfRange);
    EXPECT_EQ(HebToGreg(65535, 1, 1).status, kHebToGregOutOfRange);
    // A day far past its month runs off the tables instead of reading past them.
    EXPECT_EQ(HebToGreg(5785, 6, 65535).status, kHebToGregOutOfRange);
    EXPECT_EQ(HebToGreg(5785, 7, 0).status, 0) << "day 0 of Tishri is 29 Elul, not an error";
}

// Every day of the supported range, against the reference calendar written from the
// molad and the postponements: both directions, and the weekday.
TEST(Conversion, WholeRangeMatchesTheMoladCalendar)
{
    const long first = ref::FixedFromGregorian(874, 9, 1);
    const long last = ref::FixedFromGregorian(7895, 8, 31);
    ref::Civil greg = ref::GregorianFromFixed(first);
    ref::Civil heb = ref::HebrewFromFixed(first);
    int failures = 0;
    for (long fixed = first; fixed <= last && failures < 10; ++fixed) {
        const auto toHeb = GregToHeb(static_cast<int>(greg.year), greg.month, greg.day);
        const THebDate expected{static_cast<std::uint16_t>(heb.year),
            static_cast<std::uint16_t>(heb.month), static_cast<std::uint16_t>(heb.day)};
        const auto toGreg = HebToGreg(expected.HYear, expected.HMonth, expected.HDay);
        const int weekday = ref::WeekdayOfFixed(fixed);
        const GregDate g{static_cast<int>(greg.year), greg.month, greg.day};
        if (toHeb.date != expected || toHeb.weekday != weekday || toGreg.date != g
            || toGreg.weekday != weekday || toGreg.status < 0) {
            ++failures;
            ADD_FAILURE() << g.year << '-' << g.month << '-' << g.day << " expected " << heb.day
                          << '/' << heb.month << '/' << heb.year << " weekday " << weekday
                          << ", got " << toHeb.date.HDay << '/' << toHeb.date.HMonth << '/'
                          << toHeb.date.HYear << " weekday " << int{toHeb.weekday} << ", back "
                          << toGreg.date.year << '-' << toGreg.date.month << '-' << toGreg.date.day
                          << " status " << toGreg.status;
        }
        heb = ref::NextHebrewDay(heb);
        greg = ref::GregorianFromFixed(fixed + 1);
    }
}

// Month and year lengths hold for every year, also where conversions refuse.
TEST(YearKind, EveryYearHasItsMoladLength)
{
    for (std::uint32_t y = 1; y <= 65534; ++y) {
        const auto year = static_cast<std::uint16_t>(y);
        ASSERT_EQ(HebYearLength(year), ref::HebrewYearLength(year)) << y;
        ASSERT_EQ(IsHebLeap(year), ref::IsHebrewLeapYear(year)) << y;
        ASSERT_EQ(MonthsInYear(year), ref::IsHebrewLeapYear(year) ? 13 : 12) << y;
    }
}

TEST(GregWeekday, DaysPastTheMonthEnd)
{
    EXPECT_EQ(GregWeekday(2024, 9, 33), 5); // 3 October 2024, Thursday
    EXPECT_EQ(GregWeekday(2024, 2, 29), 5);
    EXPECT_EQ(GregWeekday(2000, 1, 1), 7);
    EXPECT_EQ(GregWeekday(1900, 3, 1), 5);
}

TEST(Months, SlotsLengthsAndOrdinals)
{
    static_assert(MonthToSlot(7) == 1 && MonthToSlot(1) == 9 && MonthToSlot(6) == 14);
    static_assert(MonthToSlot(0) == 8 && MonthToSlot(15) == 9);
    static_assert(MonthFromTishri(kNisan, true) == 8 && MonthFromTishri(kAdar, false) == 6);
    static_assert(SlotOfPlace(7, true) == MonthToSlot(kAdarII));
    static_assert(SlotOfPlace(7, false) == MonthToSlot(kNisan));
    for (std::uint16_t m = 1; m <= 14; ++m)
        EXPECT_EQ(SlotToMonth(MonthToSlot(m)), m);

    EXPECT_EQ(HebMonthLength(5785, 8, true), 30); // full Cheshvan of a 355-day year
    EXPECT_EQ(HebMonthLength(5784, 8, true), 29);
    EXPECT_EQ(HebMonthLength(5784, 12, true), 0); // no plain Adar in a leap year
    EXPECT_EQ(HebMonthLength(5785, 13, true), 0); // no Adar I in a common year
    EXPECT_EQ(HebMonthLength(5784, 6, false), 0); // slot 6 is plain Adar
    EXPECT_EQ(HebMonthLength(5784, 7, false), 30); // slot 7 is Adar I
    EXPECT_EQ(HebMonthLength(5784, 15, false), 0);

    EXPECT_EQ(MonthSortKey(5784, 1), 9);
    EXPECT_EQ(MonthSortKey(5785, 1), 7);
    EXPECT_EQ(MonthSortKey(5785, 12), 6);
    EXPECT_EQ(MonthSortKey(5784, 14), 8);

    EXPECT_EQ(HDConvNtoT(5784, 13), 6);
    EXPECT_EQ(HDConvNtoT(5784, 12), 6);
    EXPECT_EQ(HDConvNtoT(5784, 1), 8);
    EXPECT_EQ(HDConvNtoT(5785, 1), 7);
    EXPECT_EQ(HDConvTtoN(5784, 7), 14);
    EXPECT_EQ(HDConvTtoN(5785, 6), 12);
    // Every year: the ordinals and the months the year has map onto each other in order.
    for (std::uint32_t y = 4635; y <= 11654; ++y) {
        const auto year = static_cast<std::uint16_t>(y);
        for (std::int32_t t = 1; t <= MonthsInYear(year); ++t) {
            ASSERT_EQ(HDConvNtoT(year, HDConvTtoN(year, t)), t) << year << ' ' << t;
            ASSERT_NE(HebMonthLength(year, HDConvTtoN(year, t), true), 0) << year << ' ' << t;
        }
    }
    // Regression values: a month the year lacks, or no month at all, gives its slot.
    EXPECT_EQ(HDConvNtoT(5785, 13), 7);
    EXPECT_EQ(HDConvNtoT(5785, 14), 8);
    EXPECT_EQ(HDConvNtoT(5784, 0), 8);
    EXPECT_EQ(HDConvNtoT(5784, 15), 9);

    EXPECT_EQ(YearKindWord(3), u"מעוברת");
    EXPECT_EQ(YearKindWord(2), u"פשוטה");
}

} // namespace
} // namespace tavlenor
