// Daf yomi: the page of the Babylonian Talmud studied on each civil day, from the first
// cycle, begun on 11 September 1923. The first seven cycles took 2702 days each, with
// Shekalim on its 13 pages; from the eighth, begun on 24 June 1975, Shekalim is studied on
// the 22 pages of its other printing and a cycle takes 2711 days.
#pragma once

#include "engine/calendar.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tavlenor
{

// One tractate of the cycle: its name, the days (pages) it takes and its first page.
struct Tractate {
    std::u16string_view name;
    std::uint8_t days = 0;
    std::uint8_t firstPage = 2;
};

// The 40 tractates in study order; their days add up to the cycle's 2711. Most start on
// page 2; "קנים", "תמיד" and "מדות" continue the pages of the tractates they are printed
// with (23, 26 and 34).
inline constexpr Tractate TractateNames[40] = {
    {u"ברכות", 63},
    {u"שבת", 156},
    {u"עירובין", 104},
    {u"פסחים", 120},
    {u"שקלים", 21},
    {u"יומא", 87},
    {u"סוכה", 55},
    {u"ביצה", 39},
    {u"ראש השנה", 34},
    {u"תענית", 30},
    {u"מגילה", 31},
    {u"מועד קטן", 28},
    {u"חגיגה", 26},
    {u"יבמות", 121},
    {u"כתובות", 111},
    {u"נדרים", 90},
    {u"נזיר", 65},
    {u"סוטה", 48},
    {u"גיטין", 89},
    {u"קידושין", 81},
    {u"בבא קמא", 118},
    {u"בבא מציעא", 118},
    {u"בבא בתרא", 175},
    {u"סנהדרין", 112},
    {u"מכות", 23},
    {u"שבועות", 48},
    {u"עבודה זרה", 75},
    {u"הוריות", 13},
    {u"זבחים", 119},
    {u"מנחות", 109},
    {u"חולין", 141},
    {u"בכורות", 60},
    {u"ערכין", 33},
    {u"תמורה", 33},
    {u"כריתות", 27},
    {u"מעילה", 21},
    {u"קנים", 3, 23},
    {u"תמיד", 8, 26},
    {u"מדות", 4, 34},
    {u"נדה", 72},
};

// Day value (days since 30 December 1899) of the first day of a cycle, 24 June 1975.
inline constexpr std::int32_t kDafYomiEpoch = 27569;
inline constexpr std::int32_t kDafYomiCycleDays = 2711;

// The first seven cycles: from 11 September 1923 (day value 8655), 2702 days each, with
// the 12 days (pages 2 to 13) of the shorter Shekalim; the seventh ends on the day before
// kDafYomiEpoch.
inline constexpr std::int32_t kDafYomiFirstCycle = 8655;
inline constexpr std::int32_t kDafYomiEarlyCycleDays = 2702;
inline constexpr std::int32_t kDafYomiEarlyCycles = 7;
inline constexpr std::uint8_t kShekalimEarlyDays = 12;
static_assert(kDafYomiFirstCycle + kDafYomiEarlyCycles * kDafYomiEarlyCycleDays == kDafYomiEpoch);

// The page of a day: tractate index into TractateNames (0..39) and page number.
// page is 0 for a day before the first cycle.
struct DafYomiPage {
    std::uint8_t tractate = 0;
    std::uint16_t page = 0;
};
DafYomiPage DafYomiPageOf(std::int32_t dayValue) noexcept;

// The tractate, the page as an unmarked Hebrew numeral, and the full text
// "מסכת " + tractate + " דף " + page; all three empty before 11 September 1923.
struct DafYomiTexts {
    std::u16string tractate;
    std::u16string page;
    std::u16string full;
};

// The daf yomi of a platform day value; the time of day (the fraction) is dropped.
// DafYomiText(43835.0).full == u"מסכת ברכות דף ב" (5 January 2020).
DafYomiTexts DafYomiText(double dayValue);

// The same for a Gregorian date: DafYomiText({2020, 1, 5}).full == u"מסכת ברכות דף ב".
DafYomiTexts DafYomiText(const GregDate &date);

} // namespace tavlenor
