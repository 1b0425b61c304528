#include "engine/daf_yomi.h"
#include "engine/formatter.h"
#include "engine/numerals.h"
#include "support/hebrew_reference.h"

#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace tavlenor
{
namespace
{

namespace ref = tavlenor::reference;

// Day value (days since 30 December 1899) from the reference calendar's day numbers.
std::int32_t DayValue(int year, int month, int day)
{
    return static_cast<std::int32_t>(
        ref::FixedFromGregorian(year, month, day) - ref::FixedFromGregorian(1899, 12, 30));
}

// The tractates in the order of study with their first and last pages as the printed
// Babylonian Talmud numbers them (Shekalim on the 22 pages of its later printing; Kinnim,
// Tamid and Middot carry on the pages of the volume they are bound in).
struct PrintedTractate {
    std::u16string_view name;
    int first, last;
};
constexpr PrintedTractate kPrinted[] = {{u"ברכות", 2, 64}, {u"שבת", 2, 157}, {u"עירובין", 2, 105},
    {u"פסחים", 2, 121}, {u"שקלים", 2, 22}, {u"יומא", 2, 88}, {u"סוכה", 2, 56}, {u"ביצה", 2, 40},
    {u"ראש השנה", 2, 35}, {u"תענית", 2, 31}, {u"מגילה", 2, 32}, {u"מועד קטן", 2, 29},
    {u"חגיגה", 2, 27}, {u"יבמות", 2, 122}, {u"כתובות", 2, 112}, {u"נדרים", 2, 91}, {u"נזיר", 2, 66},
    {u"סוטה", 2, 49}, {u"גיטין", 2, 90}, {u"קידושין", 2, 82}, {u"בבא קמא", 2, 119},
    {u"בבא מציעא", 2, 119}, {u"בבא בתרא", 2, 176}, {u"סנהדרין", 2, 113}, {u"מכות", 2, 24},
    {u"שבועות", 2, 49}, {u"עבודה זרה", 2, 76}, {u"הוריות", 2, 14}, {u"זבחים", 2, 120},
    {u"מנחות", 2, 110}, {u"חולין", 2, 142}, {u"בכורות", 2, 61}, {u"ערכין", 2, 34},
    {u"תמורה", 2, 34}, {u"כריתות", 2, 28}, {u"מעילה", 2, 22}, {u"קנים", 23, 25}, {u"תמיד", 26, 33},
    {u"מדות", 34, 37}, {u"נדה", 2, 73}};

struct DafCase {
    GregDate date;
    std::u16string_view full;
    const char *why;
};
constexpr DafCase kDafCases[] = {
    {{1975, 6, 24}, u"מסכת ברכות דף ב", "the epoch"},
    {{2005, 3, 2}, u"מסכת ברכות דף ב", "the eleventh cycle's first day"},
    {{2005, 3, 1}, u"מסכת נדה דף עג", "the tenth cycle's last day"},
    {{2020, 1, 5}, u"מסכת ברכות דף ב", "the thirteenth cycle's first day"},
    {{2020, 1, 4}, u"מסכת נדה דף עג", "the twelfth cycle's last day"},
};

TEST(DafYomiText, KnownDays)
{
    for (const auto &c : kDafCases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(DafYomiText(c.date).full, c.full);
        // A time of day does not change the page.
        EXPECT_EQ(DafYomiText(DayValue(c.date.year, c.date.month, c.date.day) + 0.75).full, c.full);
    }
    const DafYomiTexts d = DafYomiText(GregDate{2020, 1, 5});
    EXPECT_EQ(d.tractate, u"ברכות");
    EXPECT_EQ(d.page, u"ב");
}

TEST(DafYomiText, SmallTractatesContinueTheirPages)
{
    // Days after the start of a cycle: Meilah ends on day 2623, Kinnim takes 2624..2626,
    // Tamid 2627..2634, Middot 2635..2638; Shekalim takes 443..463.
    const std::int32_t epoch = DayValue(1975, 6, 24);
    EXPECT_EQ(DafYomiText(epoch + 2623.0).full, u"מסכת מעילה דף כב");
    EXPECT_EQ(DafYomiText(epoch + 2624.0).full, u"מסכת קנים דף כג");
    EXPECT_EQ(DafYomiText(epoch + 2626.0).full, u"מסכת קנים דף כה");
    EXPECT_EQ(DafYomiText(epoch + 2627.0).full, u"מסכת תמיד דף כו");
    EXPECT_EQ(DafYomiText(epoch + 2635.0).full, u"מסכת מדות דף לד");
    EXPECT_EQ(DafYomiText(epoch + 443.0).full, u"מסכת שקלים דף ב");
    EXPECT_EQ(DafYomiText(epoch + 463.0).full, u"מסכת שקלים דף כב");
    EXPECT_EQ(DafYomiText(epoch + 464.0).full, u"מסכת יומא דף ב");
}

TEST(DafYomiText, NothingBeforeTheFirstCycle)
{
    for (const DafYomiTexts &d :
        {DafYomiText(GregDate{1923, 9, 10}), DafYomiText(GregDate{1900, 1, 1}),
            DafYomiText(8654.99), DafYomiText(-5.0), DafYomiText(GregDate{2020, 2, 30}),
            DafYomiText(std::numeric_limits<double>::quiet_NaN()),
            DafYomiText(std::numeric_limits<double>::infinity())}) {
        EXPECT_EQ(d.tractate, u"");
        EXPECT_EQ(d.page, u"");
        EXPECT_EQ(d.full, u"");
    }
}

// Thirty years day by day from the epoch: each day studies the page after the day
// before; a tractate's last page leads to the next tractate's first; every cycle begins
// with Berachot page 2.
TEST(DafYomiText, ThirtyYearWalk)
{
    const std::int32_t epoch = DayValue(1975, 6, 24);
    const std::int32_t end = DayValue(2005, 6, 24);
    std::size_t tractate = 0;
    int page = 2;
    int cycleStarts = 0;
    for (std::int32_t day = epoch; day < end; ++day) {
        if (tractate == 0 && page == 2) {
            ASSERT_EQ((day - epoch) % kDafYomiCycleDays, 0) << day;
            ++cycleStarts;
        }
        const DafYomiTexts texts = DafYomiText(static_cast<double>(day));
        ASSERT_EQ(texts.tractate, kPrinted[tractate].name) << day;
        ASSERT_EQ(HebToNum(texts.page), page) << day;
        ASSERT_EQ(texts.full, u"מסכת " + texts.tractate + u" דף " + texts.page);
        const ref::Civil g = ref::GregorianFromFixed(day + ref::FixedFromGregorian(1899, 12, 30));
        ASSERT_EQ(DafYomiText(GregDate{static_cast<int>(g.year), g.month, g.day}).full, texts.full);

        if (page == kPrinted[tractate].last) {
            tractate = (tractate + 1) % std::size(kPrinted);
            page = kPrinted[tractate].first;
        } else {
            ++page;
        }
    }
    EXPECT_EQ(cycleStarts, 5); // 1975, 1982, 1990, 1997, 2005
}

} // namespace
} // namespace tavlenor

namespace tavlenor
{
namespace
{

// The first seven cycles, counted independently of the engine: each is the list of its
// pages written out in study order (Shekalim then had 13 pages, 2 to 13), laid day by day
// from its first day. The first days are public dates of the daf yomi's history.
TEST(DafYomiText, TheFirstSevenCyclesDayByDay)
{
    const GregDate starts[] = {{1923, 9, 11}, {1931, 2, 3}, {1938, 6, 28}, {1945, 11, 20},
        {1953, 4, 14}, {1960, 9, 6}, {1968, 1, 30}};
    struct Page {
        std::u16string_view tractate;
        int page;
    };
    std::vector<Page> cycle;
    for (const PrintedTractate &t : kPrinted) {
        const int last = t.name == u"שקלים" ? 13 : t.last;
        for (int page = t.first; page <= last; ++page)
            cycle.push_back({t.name, page});
    }
    ASSERT_EQ(cycle.size(), 2702u);
    for (std::size_t k = 0; k < std::size(starts); ++k) {
        SCOPED_TRACE(k + 1);
        const std::int32_t first = DayValue(starts[k].year, starts[k].month, starts[k].day);
        const std::int32_t next = k + 1 < std::size(starts)
            ? DayValue(starts[k + 1].year, starts[k + 1].month, starts[k + 1].day)
            : DayValue(1975, 6, 24);
        ASSERT_EQ(next - first, 2702);
        for (std::int32_t day = first; day < next; ++day) {
            const Page &want = cycle[static_cast<std::size_t>(day - first)];
            const DafYomiTexts got = DafYomiText(static_cast<double>(day));
            ASSERT_EQ(got.tractate, want.tractate) << "day value " << day;
            ASSERT_EQ(got.page, NumToHeb(want.page, 0, 0)) << "day value " << day;
        }
    }
    // The eighth cycle's Shekalim has its 22 pages again.
    EXPECT_EQ(DafYomiText(GregDate{1975, 6, 23}).full, u"מסכת נדה דף עג");
    const std::int32_t eighth = DayValue(1975, 6, 24);
    EXPECT_EQ(DafYomiText(eighth + 443.0).full, u"מסכת שקלים דף ב");
    EXPECT_EQ(DafYomiText(eighth + 455.0).full, u"מסכת שקלים דף יד");
    // The formatter's daf parts come from the same count: 1 Tishri 5684 was the first day.
    TDateArray parts;
    SetDates(DateValue(DayValue(1923, 9, 11) + 0.0), parts);
    EXPECT_EQ(parts[hdDaf], u"מסכת ברכות דף ב");
}

} // namespace
} // namespace tavlenor
