#include "engine/date_arithmetic.h"
#include "engine/date_reading.h"
#include "engine/errors.h"
#include "support/hebrew_reference.h"

#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>

namespace tavlenor
{
namespace
{

namespace ref = tavlenor::reference;

THebDate HebOfFixed(long fixed)
{
    const ref::Civil h = ref::HebrewFromFixed(fixed);
    return {static_cast<std::uint16_t>(h.year), static_cast<std::uint16_t>(h.month),
        static_cast<std::uint16_t>(h.day)};
}

long FixedOf(const THebDate &d)
{
    return ref::FixedFromHebrew(d.HYear, d.HMonth, d.HDay);
}

std::u16string Ascii(const std::string &s)
{
    return {s.begin(), s.end()};
}

// A period item, its letters and then the amount: Item("M", -12) == u"M-12". (Appended
// rather than joined with +, which raises a false -Wrestrict warning in g++ 12 at -O3.)
std::u16string Item(std::string letters, int amount)
{
    letters += std::to_string(amount);
    return Ascii(letters);
}

// yyyymmdd, the digit form of a Hebrew date.
std::int32_t Digits(const THebDate &d)
{
    return d.HYear * 10000 + d.HMonth * 100 + d.HDay;
}

// Random valid dates over the range of the conversions (Gregorian 874 to 7895).
class RandomDates
{
public:
    // margin: days kept clear of either end, for moves that must stay inside.
    explicit RandomDates(unsigned seed, long margin = 0)
        : rng_(seed)
        , pick_(ref::FixedFromGregorian(874, 9, 1) + margin,
              ref::FixedFromGregorian(7895, 8, 31) - margin)
    {
    }
    long NextFixed() { return pick_(rng_); }
    int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

private:
    std::mt19937 rng_;
    std::uniform_int_distribution<long> pick_;
};

TEST(ParsePeriod, Items)
{
    struct Case {
        std::u16string_view text;
        Period period;
        const char *why;
    };
    const Case cases[] = {
        {u"M1", {0, 1, 0}, "one month"},
        {u"M-1", {0, -1, 0}, "negative amount"},
        {u"D5M2Y1", {1, 2, 5}, "any order"},
        {u"d5m2y1", {1, 2, 5}, "any case"},
        {u"y-2", {-2, 0, 0}, "lower case, negative"},
        {u"D+7", {0, 0, 7}, "explicit plus"},
        {u"D10000", {0, 0, 1000}, "an item keeps five characters"},
        {u"Y12345M1", {1234, 1, 0}, "cut item before another"},
        {u"D-9999", {0, 0, -999}, "the sign counts among the five"},
        {u"", {0, 0, 0}, "empty"},
        {u"5", {0, 0, 0}, "no letter"},
        {u"Y1;", {1, 0, 0}, "stray separator at the end"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(ParsePeriod(c.text), c.period);
    }
}

TEST(ParsePeriod, AmountThatIsNoIntegerThrows)
{
    for (const std::u16string_view text : {u"Y", u"D1X", u"YM1", u"Y1Y2", u"M 1", u"D1.5", u"Dx"}) {
        SCOPED_TRACE(Utf16ToUtf8(text));
        EXPECT_THROW(ParsePeriod(text), IntegerConversionError);
    }
}

TEST(MonthSteps, AroundAdarAndTheYearsEnd)
{
    // 5784 is a leap year, 5785 a common one.
    struct Case {
        THebDate from, next;
    };
    const Case forward[] = {
        {{5785, 11, 10}, {5785, 12, 10}},
        {{5784, 11, 10}, {5784, 13, 10}},
        {{5785, 12, 10}, {5785, 1, 10}},
        {{5784, 12, 10}, {5784, 14, 10}},
        {{5784, 13, 10}, {5784, 14, 10}},
        {{5785, 13, 10}, {5785, 1, 10}},
        {{5784, 14, 10}, {5784, 1, 10}},
        {{5784, 6, 29}, {5785, 7, 29}},
        {{5785, 7, 30}, {5785, 8, 30}},
    };
    for (const auto &c : forward) {
        THebDate d = c.from;
        IncHMonth(d);
        EXPECT_EQ(d, c.next) << c.from.HYear << '/' << c.from.HMonth;
    }
    const Case back[] = {
        {{5785, 1, 10}, {5785, 12, 10}},
        {{5784, 1, 10}, {5784, 14, 10}},
        {{5785, 7, 10}, {5784, 6, 10}},
        {{5784, 13, 10}, {5784, 11, 10}},
        {{5784, 14, 10}, {5784, 13, 10}},
        {{5785, 12, 10}, {5785, 11, 10}},
    };
    for (const auto &c : back) {
        THebDate d = c.from;
        DecHMonth(d);
        EXPECT_EQ(d, c.next) << c.from.HYear << '/' << c.from.HMonth;
    }
}

// Every day of three centuries against the molad calendar, and back again.
TEST(DaySteps, WalkTheCalendar)
{
    const long first = FixedOf({5650, 7, 1});
    const long last = FixedOf({5950, 7, 1});
    for (long fixed = first; fixed < last; ++fixed) {
        THebDate d = HebOfFixed(fixed);
        const THebDate start = d;
        IncHDay(d);
        ASSERT_EQ(d, HebOfFixed(fixed + 1)) << fixed;
        DecHDay(d);
        ASSERT_EQ(d, start) << fixed;
    }
}

TEST(AddPeriod, KnownMoves)
{
    struct Case {
        THebDate from;
        std::u16string_view period;
        THebDate to;
        const char *why;
    };
    const Case cases[] = {
        {{5785, 11, 10}, u"M1", {5785, 12, 10}, "Shevat to Adar"},
        {{5784, 11, 10}, u"M1", {5784, 13, 10}, "Shevat to Adar I"},
        {{5784, 13, 10}, u"Y1", {5785, 12, 10}, "Adar I into a common year"},
        {{5785, 12, 10}, u"Y-1", {5784, 14, 10}, "Adar into a leap year is Adar II"},
        {{5785, 12, 10}, u"Y2", {5787, 14, 10}, "two years on, a leap year"},
        {{5784, 6, 29}, u"D1", {5785, 7, 1}, "into the new year"},
        {{5785, 7, 1}, u"D-1", {5784, 6, 29}, "back into the old year"},
        {{5784, 1, 1}, u"D-1", {5784, 14, 29}, "back from Nisan to Adar II"},
        {{5784, 7, 30}, u"M1", {5784, 8, 29}, "30 Tishri to a 29-day Cheshvan"},
        {{5785, 8, 30}, u"Y1", {5786, 8, 29}, "30 Cheshvan to a 29-day Cheshvan"},
        {{5785, 1, 15}, u"d5m2y1", {5786, 3, 20}, "years, then months, then days"},
        {{5785, 1, 15}, u"Y1M2D5", {5786, 3, 20}, "the order of the text is irrelevant"},
        {{5785, 1, 15}, u"M-13", {5784, 14, 15}, "thirteen months back into a leap year"},
        {{5784, 12, 10}, u"", {5784, 14, 10}, "empty period: Adar fitted"},
        {{5785, 8, 31}, u"", {5785, 8, 30}, "empty period: one day past the end"},
        {{5784, 8, 31}, u"", {5784, 8, 31}, "two days past the end stay"},
        // Adar is fitted after the days: the day steps see Adar I of a common year, a month
        // of no days, and so never leave it.
        {{5784, 13, 29}, u"Y1D1", {5785, 12, 29}, "Adar I 30, fitted, clamped"},
        {{5784, 14, 10}, u"Y1D3", {5785, 12, 13}, "Adar II of a common year"},
        {{5785, 12, 29}, u"Y-1D1", {5784, 14, 29}, "plain Adar of a leap year"},
        // A valid 30th carried by the months or years into a 29-day month is its last
        // day before the days are counted.
        {{5785, 1, 30}, u"M1D1", {5785, 3, 1}, "30 Nisan, a month and a day: 1 Sivan"},
        {{5785, 1, 30}, u"M1D-1", {5785, 2, 28}, "30 Nisan, a month, a day back"},
        {{5785, 8, 30}, u"Y1D1", {5786, 9, 1}, "30 Cheshvan, a year and a day: 1 Kislev"},
        // Invalid dates are moved all the same.
        {{5785, 1, 0}, u"D1", {5785, 1, 1}, "day 0"},
        {{5784, 8, 30}, u"D2", {5784, 8, 32}, "past the month's end, never equal"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(AddPeriod(c.from.HYear, c.from.HMonth, c.from.HDay, c.period), c.to);
    }
    EXPECT_EQ(AddPeriod(5785, 7, 1, u"D10000"), AddPeriod(5785, 7, 1, u"D1000"));
    EXPECT_THROW(AddPeriod(5785, 7, 1, u"D"), IntegerConversionError);
}

// Moving by days lands where the calendar's day count says, both ways, and where the
// day steps one at a time would land.
TEST(AddPeriod, DaysAgreeWithTheDayCount)
{
    RandomDates dates(4635, 10000);
    for (int i = 0; i < 2000; ++i) {
        const long fixed = dates.NextFixed();
        const THebDate d = HebOfFixed(fixed);
        const int n = dates.Uniform(1, 999);
        const std::u16string forward = Item("D", n);
        const std::u16string backward = Item("D-", n);

        const THebDate later = AddPeriod(d.HYear, d.HMonth, d.HDay, forward);
        ASSERT_EQ(later, HebOfFixed(fixed + n)) << fixed << " + " << n;
        ASSERT_EQ(AddPeriod(later.HYear, later.HMonth, later.HDay, backward), d);
        ASSERT_EQ(AddPeriod(d.HYear, d.HMonth, d.HDay, backward), HebOfFixed(fixed - n));
    }
    for (int i = 0; i < 50; ++i) {
        const THebDate d = HebOfFixed(dates.NextFixed());
        const int n = dates.Uniform(1000, 9999);
        THebDate stepped = d;
        for (int k = 0; k < n; ++k)
            IncHDay(stepped);
        ASSERT_EQ(AddPeriod(d.HYear, d.HMonth, d.HDay, Item("D", n)), stepped);
    }
}

// Near the ends of the convertible range the day count cannot be used; the steps go on.
TEST(AddPeriod, DaysPastTheConvertibleRange)
{
    const THebDate last = HebOfFixed(ref::FixedFromGregorian(7895, 8, 31));
    THebDate stepped = last;
    for (int k = 0; k < 400; ++k)
        IncHDay(stepped);
    EXPECT_EQ(AddPeriod(last.HYear, last.HMonth, last.HDay, u"D400"), stepped);
    EXPECT_EQ(AddPeriod(stepped.HYear, stepped.HMonth, stepped.HDay, u"D-400"), last);
}

// Months and years moved by AddPeriod are what HDateDiff counts back, on days every month
// has and months every year has.
TEST(AddPeriod, MonthsAndYearsAgreeWithTheDifference)
{
    RandomDates dates(5784);
    for (int i = 0; i < 1000; ++i) {
        THebDate d = HebOfFixed(dates.NextFixed());
        if (d.HYear < 4800 || d.HYear > 9000)
            continue; // keeps the result within the digit form
        d.HDay = static_cast<std::uint16_t>(std::min<int>(d.HDay, 29));
        const int months = dates.Uniform(-999, 9999);
        const THebDate m = AddPeriod(d.HYear, d.HMonth, d.HDay, Item("M", months));
        ASSERT_EQ(HDateDiff(Digits(d), Digits(m), kDiffMonths), months);

        // A year step from Adar is fitted to the new year and does not step back.
        if (d.HMonth >= 12)
            continue;
        const int years = dates.Uniform(-600, 600);
        const THebDate y = AddPeriod(d.HYear, d.HMonth, d.HDay, Item("Y", years));
        ASSERT_EQ(y, (THebDate{static_cast<std::uint16_t>(d.HYear + years), d.HMonth, d.HDay}));
        ASSERT_EQ(HDateDiff(Digits(d), Digits(y), kDiffYears), years);
    }
}

TEST(AddHebrewMonths, KnownMoves)
{
    // 5784 is a leap year of 383 days (29-day Cheshvan and Kislev), 5785 a common year of
    // 355 (30-day Cheshvan and Kislev).
    struct Case {
        THebDate from;
        int months;
        THebDate to;
        const char *why;
    };
    const Case cases[] = {
        {{5785, 11, 10}, 1, {5785, 12, 10}, "Shevat to Adar in a common year"},
        {{5784, 11, 10}, 1, {5784, 13, 10}, "Shevat to Adar I in a leap year"},
        {{5784, 13, 10}, 1, {5784, 14, 10}, "Adar I to Adar II"},
        {{5784, 14, 10}, -1, {5784, 13, 10}, "Adar II back to Adar I"},
        {{5784, 1, 10}, -1, {5784, 14, 10}, "Nisan back to Adar II"},
        {{5785, 1, 10}, -1, {5785, 12, 10}, "Nisan back to a common year's Adar"},
        {{5784, 6, 29}, 1, {5785, 7, 29}, "Elul into Tishri of the next year"},
        {{5785, 7, 1}, -1, {5784, 6, 1}, "Tishri back into Elul of the year before"},
        {{5784, 7, 30}, 1, {5784, 8, 29}, "30 Tishri to a 29-day Cheshvan: its last day"},
        {{5784, 13, 30}, 1, {5784, 14, 29}, "30 Adar I to Adar II's last day"},
        {{5785, 9, 30}, -1, {5785, 8, 30}, "a 30th kept where the month has it"},
        {{5785, 1, 15}, -13, {5784, 14, 15}, "thirteen months back into a leap year"},
        {{5784, 7, 1}, 13, {5785, 7, 1}, "a leap year has thirteen months"},
        {{5785, 7, 1}, 12, {5786, 7, 1}, "a common year twelve"},
        {{5785, 7, 1}, 235, {5804, 7, 1}, "nineteen years are 235 months"},
        {{5785, 7, 1}, -235, {5766, 7, 1}, "and back"},
        {{5784, 12, 10}, 0, {5784, 14, 10}, "a plain Adar of a leap year is Adar II"},
        {{5785, 13, 10}, 1, {5785, 1, 10}, "Adar I of a common year is its Adar"},
        {{5785, 8, 31}, 0, {5785, 8, 30}, "a day past the month's end is its last"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(AddHebrewMonths(c.from, c.months), c.to);
    }
}

TEST(AddHebrewYears, KnownMoves)
{
    struct Case {
        THebDate from;
        int years;
        THebDate to;
        const char *why;
    };
    const Case cases[] = {
        {{5784, 13, 10}, 1, {5785, 12, 10}, "Adar I into a common year is Adar"},
        {{5784, 13, 30}, 1, {5785, 12, 29}, "30 Adar I to Adar's last day"},
        {{5784, 14, 10}, 1, {5785, 12, 10}, "Adar II into a common year is Adar"},
        {{5785, 12, 10}, -1, {5784, 14, 10}, "Adar into a leap year is Adar II"},
        {{5785, 12, 10}, 2, {5787, 14, 10}, "two years on, a leap year"},
        {{5785, 8, 30}, 1, {5786, 8, 29}, "30 Cheshvan to a 29-day Cheshvan"},
        {{5784, 1, 15}, -1, {5783, 1, 15}, "15 Nisan a year back"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(AddHebrewYears(c.from, c.years), c.to);
    }
}

// On every day of twelve years, leap and common, a move by months or years lands where the
// period text "M..." or "Y..." moves the date.
TEST(AddHebrewMonths, AgreeWithThePeriodText)
{
    const int monthSteps[] = {-40, -27, -14, -13, -12, -2, -1, 0, 1, 2, 12, 13, 14, 27, 40};
    const int yearSteps[] = {-19, -3, -1, 1, 3, 19};
    for (long fixed = FixedOf({5779, 7, 1}); fixed < FixedOf({5791, 7, 1}); ++fixed) {
        const THebDate d = HebOfFixed(fixed);
        for (const int n : monthSteps)
            ASSERT_EQ(AddHebrewMonths(d, n), AddPeriod(d.HYear, d.HMonth, d.HDay, Item("M", n)))
                << Digits(d) << " M" << n;
        for (const int n : yearSteps)
            ASSERT_EQ(AddHebrewYears(d, n), AddPeriod(d.HYear, d.HMonth, d.HDay, Item("Y", n)))
                << Digits(d) << " Y" << n;
    }
}

TEST(AddHebrewMonths, YearsATHebDateCannotHoldThrow)
{
    EXPECT_THROW(AddHebrewMonths({65535, 6, 1}, 1), DateEncodingError);
    EXPECT_THROW(AddHebrewMonths({1, 7, 1}, -1), DateEncodingError);
    EXPECT_THROW(AddHebrewMonths({5785, 7, 1}, std::numeric_limits<int>::min()), DateEncodingError);
    EXPECT_THROW(AddHebrewMonths({5785, 7, 1}, std::numeric_limits<int>::max()), DateEncodingError);
    EXPECT_THROW(AddHebrewYears({5785, 7, 1}, 59751), DateEncodingError);
    EXPECT_THROW(AddHebrewYears({5785, 7, 1}, -5785), DateEncodingError);
    EXPECT_EQ(AddHebrewYears({5785, 7, 1}, 59750), (THebDate{65535, 7, 1}));
    EXPECT_EQ(AddHebrewMonths({65535, 7, 1}, 4), (THebDate{65535, 11, 1}));
    // No month to count from: the date as it is.
    EXPECT_EQ(AddHebrewMonths({5785, 0, 1}, 1), (THebDate{5785, 0, 1}));
}

TEST(HDateDiff, KnownDifferences)
{
    struct Case {
        DateValue from, to;
        std::int32_t years, months, days;
        const char *why;
    };
    const Case cases[] = {
        {u"א' תשרי תשפ\"ה", u"א' תשרי תשפ\"ו", 1, 12, 355, "one common year"},
        {u"א' תשרי תשפ\"ו", u"א' תשרי תשפ\"ה", -1, -12, -355, "the other way round"},
        {u"ט\"ו אדר א' תשפ\"ד", u"י\"ד ניסן תשפ\"ד", 0, 2, 58, "ordinals 6 and 8"},
        {u"א' תשרי תשפ\"ד", u"א' תשרי תשפ\"ה", 1, 13, 383, "one leap year"},
        {u"כ\"ט אלול תשפ\"ד", u"א' תשרי תשפ\"ה", 0, 1, 1, "a month boundary is a month"},
        {u"ב' תשרי תשפ\"ה", u"א' תשרי תשפ\"ו", 0, 12, 354, "one day short of a year"},
        {45405.0, u"ט\"ו ניסן תשפ\"ד", 0, 0, 0, "the same day in two forms"},
        {45405.0, 45770.0, 1, 12, 365, "day values"},
        // Full years compare Nisan with Nisan whatever the kind of either year.
        {u"ט\"ו ניסן תשפ\"ד", u"ט\"ו ניסן תשפ\"ה", 1, 12, 355, "leap year to common year"},
        {u"ט\"ו ניסן תשפ\"ג", u"י\"ד ניסן תשפ\"ד", 0, 13, 382, "a day short, into a leap year"},
        {u"ט\"ו אדר א' תשפ\"ד", u"ט\"ו אדר תשפ\"ה", 1, 13, 385, "Adar I to Adar"},
        {u"ט\"ו אדר תשפ\"ה", u"ט\"ו אדר א' תשפ\"ז", 1, 24, 709, "Adar is Adar II's place"},
        {u"א' אדר א' תשפ\"ה", u"א' ניסן תשפ\"ה", 0, 0, 0, "invalid: Adar I of 5785"},
        {u"א' ניסן תשפ\"ה", DateValue(), 0, 0, 0, "invalid: null"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(HDateDiff(c.from, c.to, kDiffYears), c.years);
        EXPECT_EQ(HDateDiff(c.from, c.to, kDiffMonths), c.months);
        EXPECT_EQ(HDateDiff(c.from, c.to, kDiffDays), c.days);
    }
    // Any other unit counts days.
    EXPECT_EQ(HDateDiff(u"א' תשרי תשפ\"ה", u"א' תשרי תשפ\"ו", 0), 355);
    EXPECT_EQ(HDateDiff(u"א' תשרי תשפ\"ה", u"א' תשרי תשפ\"ו", 200), 355);
}

// Over a thousand years: beyond 16 bits in days, the true count comes back.
TEST(HDateDiff, LongSpans)
{
    const THebDate a{4700, 7, 1};
    const THebDate b{5700, 7, 1};
    long months = 0;
    for (long y = a.HYear; y < b.HYear; ++y)
        months += ref::IsHebrewLeapYear(y) ? 13 : 12;
    EXPECT_EQ(HDateDiff(Digits(a), Digits(b), kDiffDays), FixedOf(b) - FixedOf(a));
    EXPECT_EQ(HDateDiff(Digits(b), Digits(a), kDiffDays), FixedOf(a) - FixedOf(b));
    EXPECT_EQ(HDateDiff(Digits(a), Digits(b), kDiffMonths), months);
    EXPECT_EQ(HDateDiff(Digits(a), Digits(b), kDiffYears), 1000);
}

// The difference in days between random dates equals the difference of their day values.
TEST(HDateDiff, DaysAreTheDifferenceOfDayValues)
{
    RandomDates dates(7895, 1000);
    const long dayZero = ref::FixedFromGregorian(1899, 12, 30);
    for (int i = 0; i < 2000; ++i) {
        const long f1 = dates.NextFixed();
        const long f2 = i % 2 ? dates.NextFixed() : f1 + dates.Uniform(-800, 800);
        const THebDate d1 = HebOfFixed(f1);
        const THebDate d2 = HebOfFixed(f2);
        if (d1.HYear > 9999 || d2.HYear > 9999)
            continue; // beyond the digit form
        ASSERT_EQ(HDateDiff(Digits(d1), Digits(d2), kDiffDays), f2 - f1) << f1 << ' ' << f2;
        ASSERT_EQ(HDateDiff(static_cast<double>(f1 - dayZero), static_cast<double>(f2 - dayZero),
                      kDiffDays),
            f2 - f1);
    }
}

TEST(MonthOrdinal, FromTishri)
{
    struct Case {
        std::uint16_t month, year, ordinal;
    };
    const Case cases[] = {
        {7, 5785, 1},
        {11, 5785, 5},
        {12, 5785, 6},
        {1, 5785, 7},
        {6, 5785, 12},
        {13, 5784, 6},
        {14, 5784, 7},
        {1, 5784, 8},
        {6, 5784, 13},
        {12, 5784, 6},
        {0, 5784, 0},
        {15, 5784, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MonthOrdinal(c.month, c.year), c.ordinal) << c.month << '/' << c.year;
    EXPECT_EQ(OrdinalMonthLength(5785, 2), 30);
    EXPECT_EQ(OrdinalMonthLength(5784, 2), 29);
    EXPECT_EQ(OrdinalMonthLength(5784, 14), 0);
    EXPECT_EQ(OrdinalMonthLength(5785, 13), 0);
    EXPECT_EQ(OrdinalMonthLength(5785, 0), 0);
}

// In every year of the range, the ordinals number the year's months once each, in
// calendar order, and give each month its length.
TEST(MonthOrdinal, EveryYearOfTheRange)
{
    for (std::uint16_t y = 4635; y <= 11654; ++y) {
        const bool leap = ref::IsHebrewLeapYear(y);
        const std::uint16_t order[]
            = {7, 8, 9, 10, 11, leap ? std::uint16_t{13} : std::uint16_t{12},
                leap ? std::uint16_t{14} : std::uint16_t{1}, 1, 2, 3, 4, 5, 6};
        const int count = leap ? 13 : 12;
        int total = 0;
        for (int k = 0; k < count; ++k) {
            const std::uint16_t m = order[k + (!leap && k >= 7 ? 1 : 0)];
            ASSERT_EQ(MonthOrdinal(m, y), k + 1) << y << '/' << m;
            ASSERT_EQ(OrdinalMonthLength(y, k + 1), ref::HebrewMonthLength(y, m)) << y << '/' << m;
            total += OrdinalMonthLength(y, k + 1);
        }
        ASSERT_EQ(total, ref::HebrewYearLength(y)) << y;
    }
}

} // namespace
} // namespace tavlenor
