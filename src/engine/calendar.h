// Hebrew calendar arithmetic: month numbering and lengths, the day of Rosh Hashanah,
// and conversion between Gregorian and Hebrew dates.
//
// Each Hebrew year is anchored on the Gregorian calendar: 1 Tishri of Hebrew year
// Y + 3761 is found as a day of September of Gregorian year Y (Gauss's formula plus
// the postponement rules), and conversions walk month-length tables from there.
// The anchoring holds for Gregorian 1 September 874 to 31 August 7895; dates
// outside that range are refused (see GregToHeb and HebToGreg).
#pragma once

#include "civil/civil_date.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace tavlenor
{

// One Hebrew date. Months are counted from Nisan: 1 Nisan .. 6 Elul, 7 Tishri ..
// 11 Shevat, 12 Adar (common years), 13 Adar I and 14 Adar II (leap years).
struct THebDate {
    std::uint16_t HYear = 0; // years from creation; 5785 began in October 2024
    std::uint16_t HMonth = 0;
    std::uint16_t HDay = 0;

    friend constexpr bool operator==(const THebDate &, const THebDate &) = default;
};

// The months by HMonth.
inline constexpr std::uint16_t kNisan = 1;
inline constexpr std::uint16_t kIyar = 2;
inline constexpr std::uint16_t kSivan = 3;
inline constexpr std::uint16_t kTammuz = 4;
inline constexpr std::uint16_t kAv = 5;
inline constexpr std::uint16_t kElul = 6;
inline constexpr std::uint16_t kTishri = 7;
inline constexpr std::uint16_t kCheshvan = 8;
inline constexpr std::uint16_t kKislev = 9;
inline constexpr std::uint16_t kTevet = 10;
inline constexpr std::uint16_t kShevat = 11;
inline constexpr std::uint16_t kAdar = 12; // of a common year
inline constexpr std::uint16_t kAdarI = 13;
inline constexpr std::uint16_t kAdarII = 14;

// A Gregorian calendar date (proleptic Gregorian).
using GregDate = civil::CivilDate;

// The names of the 14 months by HMonth; index 0 is empty.
inline constexpr std::u16string_view MonthNames[15] = {
    u"",
    u"ניסן",
    u"אייר",
    u"סיון",
    u"תמוז",
    u"מנחם אב",
    u"אלול",
    u"תשרי",
    u"חשון",
    u"כסלו",
    u"טבת",
    u"שבט",
    u"אדר",
    u"אדר א'",
    u"אדר ב'",
};

// Month lengths by year kind (0..5) and month slot (1..14, calendar order from
// Tishri: Tishri, Cheshvan, Kislev, Tevet, Shevat, Adar, Adar I, Adar II, Nisan,
// Iyar, Sivan, Tammuz, Av, Elul). Slots a year lacks have length 0. Column 0 is unused.
inline constexpr std::uint8_t HebMonthTable[6][15] = {
    {0, 30, 29, 29, 29, 30, 29, 0, 0, 30, 29, 30, 29, 30, 29}, // 353 days
    {0, 30, 29, 30, 29, 30, 29, 0, 0, 30, 29, 30, 29, 30, 29}, // 354
    {0, 30, 30, 30, 29, 30, 29, 0, 0, 30, 29, 30, 29, 30, 29}, // 355
    {0, 30, 29, 29, 29, 30, 0, 30, 29, 30, 29, 30, 29, 30, 29}, // 383
    {0, 30, 29, 30, 29, 30, 0, 30, 29, 30, 29, 30, 29, 30, 29}, // 384
    {0, 30, 30, 30, 29, 30, 0, 30, 29, 30, 29, 30, 29, 30, 29}, // 385
};

// Gregorian month lengths from September of one year to October of the next; row 1
// when that next year's February has 29 days.
inline constexpr auto GregMonthTable = [] {
    std::array<std::array<std::uint8_t, 14>, 2> table{};
    for (std::size_t leap = 0; leap < 2; ++leap) {
        const int next = leap == 1 ? 2024 : 2023; // a leap and a common year
        for (std::size_t k = 0; k < 14; ++k) {
            const int month = static_cast<int>((k + 8) % 12 + 1); // September .. October
            table[leap][k]
                = static_cast<std::uint8_t>(civil::DaysInMonth(k < 4 ? next - 1 : next, month));
        }
    }
    return table;
}();

// The supported range of every conversion.
inline constexpr GregDate kFirstSupportedDate{874, 9, 1};
inline constexpr GregDate kLastSupportedDate{7895, 8, 31};

// True when the (valid) Gregorian date lies in the supported range.
bool IsSupportedGregDate(int gYear, int gMonth, int gDay) noexcept;

// Weekday 1 (Sunday) .. 7 (Sabbath). The day may run past the month's end:
// GregWeekday(2024, 9, 33) is the weekday of 3 October 2024 (5, Thursday).
std::uint8_t GregWeekday(std::int32_t gYear, std::uint8_t gMonth, std::uint8_t gDay) noexcept;

// True when February of the year has 29 days.
constexpr bool IsGregLeap(std::uint16_t gYear) noexcept
{
    return civil::IsLeapYear(gYear);
}

// 1 Tishri of Hebrew year gYear + 3761 as a "September day" (days from 31 August, so
// 33 is 3 October) and its weekday. NewYearDay(2024) == {33, 5}.
struct NewYear {
    std::uint8_t septemberDay = 0;
    std::uint8_t weekday = 0;
};
NewYear NewYearDay(std::uint16_t gYear) noexcept;

// Year kind 0..5 (353, 354, 355, 383, 384, 385 days) of Hebrew year gYear + 3761. Outside
// the years the September anchoring reaches, the kind comes from the molad itself, so
// month and year lengths stay right for every year even where conversions refuse.
std::uint8_t YearKindOfGreg(std::uint16_t gYear) noexcept;

// Year kind of a Hebrew year. YearKind(5784) == 3, YearKind(1000) == 2.
std::uint8_t YearKind(std::uint16_t hYear) noexcept;

// A leap year is one whose kind is above 2.
constexpr bool IsLeapKind(std::uint8_t kind) noexcept
{
    return kind > 2;
}
inline bool IsHebLeap(std::uint16_t hYear) noexcept
{
    return IsLeapKind(YearKind(hYear));
}

// Gregorian to Hebrew. GregToHeb(2024, 4, 23) == {{5784, 1, 15}, 3}.
// Outside the supported range, or for a date that is not a real Gregorian date, the
// result is all zero (date {0, 0, 0}, weekday 0).
struct GregToHebResult {
    THebDate date;
    std::uint8_t weekday = 0; // 1 Sunday .. 7 Sabbath
};
GregToHebResult GregToHeb(int gYear, int gMonth, int gDay) noexcept;

// Hebrew to Gregorian. status 0 for a common year, 3 for a leap year (where a plain
// Adar is taken as Adar II), -1 for Adar I or II in a common year and -2 for a date
// that falls outside the supported range (and for day 0 of Tishri when Rosh Hashanah is
// 1 September, which would be "0 September"); on a negative status only the status is
// set.
// HebToGreg(5785, 6, 29) == {{2025, 9, 22}, 2, 0}.
inline constexpr std::int16_t kHebToGregNoSuchAdar = -1;
inline constexpr std::int16_t kHebToGregOutOfRange = -2;
struct HebToGregResult {
    GregDate date;
    std::uint8_t weekday = 0;
    std::int16_t status = 0;
};
HebToGregResult HebToGreg(std::uint16_t hYear, std::uint16_t hMonth, std::uint16_t hDay) noexcept;

// Month slot of an HMonth, total on any input: MonthToSlot(7) == 1, MonthToSlot(0) == 8.
constexpr std::uint16_t MonthToSlot(std::uint16_t hMonth) noexcept
{
    return static_cast<std::uint16_t>((hMonth + 7) % 14 + 1);
}

// HMonth of a month slot: SlotToMonth(1) == 7 (Tishri).
constexpr std::uint16_t SlotToMonth(std::uint16_t slot) noexcept
{
    return static_cast<std::uint16_t>((slot + 5) % 14 + 1);
}

// Days in a month of the year, 0 when the year lacks it. The month is an HMonth when
// byNumber is set, a month slot otherwise. HebMonthLength(5785, 8, true) == 30.
std::uint8_t HebMonthLength(std::uint16_t hYear, std::uint16_t month, bool byNumber) noexcept;

// 13 in a leap year, else 12.
std::uint8_t MonthsInYear(std::uint16_t hYear) noexcept;

// Days in the Hebrew year: 353..355 or 383..385.
std::uint16_t HebYearLength(std::uint16_t hYear) noexcept;

// Tishri-based month number for sortable keys: common years Tishri 1 .. Adar 6,
// Nisan 7 .. Elul 12; leap years keep slot numbers (Adar I 7, Adar II 8, Nisan 9).
std::uint16_t MonthSortKey(std::uint16_t hYear, std::uint16_t hMonth) noexcept;

// u"מעוברת" for a leap year kind, else u"פשוטה".
std::u16string_view YearKindWord(std::uint8_t kind) noexcept;

// What the annotations need to know of a Hebrew year: its kind (0..5) and the weekday of
// its 1 Tishri (1 Sunday .. 7 Sabbath). valid is false for a year whose Rosh Hashanah
// lies outside the supported range (Gregorian 874 to 7894).
struct HebYearFacts {
    bool valid = false;
    std::uint8_t kind = 0;
    std::uint8_t newYearWeekday = 0;
};
HebYearFacts YearFacts(std::uint16_t hYear) noexcept;

// The month as a year of this kind has it: Adar (12) of a leap year is Adar II (14); 0
// for a month the year lacks (Adar I or II of a common year) or a number outside 1..14.
std::uint16_t MonthInYear(std::uint8_t kind, std::uint16_t hMonth) noexcept;

// Days of a year of this kind before the 1st of a month that it has (0 for Tishri).
std::uint16_t DaysBeforeMonth(std::uint8_t kind, std::uint16_t hMonth) noexcept;

// Weekday (1 Sunday .. 7 Sabbath) of a day of the year (1 Tishri is day 1).
constexpr std::uint8_t WeekdayOfYearDay(
    std::uint8_t newYearWeekday, std::uint32_t dayOfYear) noexcept
{
    return static_cast<std::uint8_t>((newYearWeekday + dayOfYear + 5) % 7 + 1);
}

// Place of a month (1..14) in the year's order from Tishri: Tishri 1 .. Shevat 5; then in
// a common year Adar 6 and Nisan 7 .. Elul 12, in a leap year Adar I 6, Adar II 7 and
// Nisan 8 .. Elul 13. A plain Adar takes the sixth place and Adar I and II the sixth and
// seventh in either kind of year; callers that read them otherwise map them first.
// MonthFromTishri(kNisan, true) == 8.
constexpr std::uint16_t MonthFromTishri(std::uint16_t hMonth, bool leap) noexcept
{
    constexpr int shevatPlace = 5;
    if (hMonth >= kNisan && hMonth <= kElul) // after Adar, or after Adar I and Adar II
        return static_cast<std::uint16_t>(hMonth - kNisan + shevatPlace + (leap ? 3 : 2));
    if (hMonth <= kAdar) // Tishri .. Adar
        return static_cast<std::uint16_t>(hMonth - kTishri + 1);
    return static_cast<std::uint16_t>(hMonth - kAdarI + shevatPlace + 1); // Adar I, Adar II
}

// Month slot of a place from Tishri: the places skip the slots the year lacks, plain
// Adar's in a leap year and those of Adar I and II in a common one. Total on any input
// (places outside the year give slots outside 1..14 or of the following months).
// SlotOfPlace(7, true) == MonthToSlot(kAdarII), SlotOfPlace(7, false) == MonthToSlot(kNisan).
constexpr std::int32_t SlotOfPlace(std::int32_t place, bool leap) noexcept
{
    constexpr std::int32_t adarSlot = MonthToSlot(kAdar);
    if (leap)
        return place >= adarSlot ? place + 1 : place;
    return place > adarSlot ? place + 2 : place;
}

// Month ordinal (position from Tishri, 1..13) of an HMonth, and back. A plain Adar of a
// leap year counts as Adar I; a month the year lacks, or a number outside 1..14, gives
// its slot. HDConvNtoT(5784, 13) == 6; HDConvTtoN(5784, 7) == 14.
std::uint16_t HDConvNtoT(std::uint16_t hYear, std::uint16_t hMonthN) noexcept;
std::uint16_t HDConvTtoN(std::uint16_t hYear, std::int32_t hMonthT) noexcept;

} // namespace tavlenor
