// Date arithmetic in Hebrew years, months and days: periods, single steps, differences
// and month ordinals counted from Tishri.
//
// A month is a Hebrew month and a year a Hebrew year: one month after 10 Shevat is 10 Adar
// in a common year and 10 Adar I in a leap year.
#pragma once

#include "engine/calendar.h"
#include "engine/date_value.h"

#include <cstdint>
#include <string_view>

namespace tavlenor
{

// An amount of years, months and days; each may be negative.
struct Period {
    std::int32_t years = 0, months = 0, days = 0;
    friend constexpr bool operator==(const Period &, const Period &) = default;
};

// Reads a period text: up to three items, a letter Y, M or D (either case) and a signed
// decimal amount, in any order; each item is cut to 5 characters, so an amount lies in
// [-999, 9999]. Absent items are 0. Throws IntegerConversionError for an item whose amount
// is not an integer. ParsePeriod(u"d5m2y1") == Period{1, 2, 5}.
Period ParsePeriod(std::u16string_view p);

// One month forward or back in place, the day unchanged; Elul steps to Tishri of the next
// year and back. 10 Shevat 5784 (a leap year) steps forward to 10 Adar I.
void IncHMonth(THebDate &d);
void DecHMonth(THebDate &d);

// One day forward or back in place. 29 Elul 5784 steps forward to 1 Tishri 5785.
void IncHDay(THebDate &d);
void DecHDay(THebDate &d);

// The date moved by a period text: years first (16-bit, the month and day kept), then
// months, then days, then Adar fitted to the year (Adar I or II in a common year becomes
// Adar, Adar in a leap year Adar II), then a day one past its month's end moved back onto
// it. Nothing is validated. AddPeriod(5784, 13, 10, u"Y1") == THebDate{5785, 12, 10}.
THebDate AddPeriod(
    std::uint16_t hYear, std::uint16_t hMonth, std::uint16_t hDay, std::u16string_view period);

// The date moved by whole Hebrew months, through the months each year has: one month after
// 10 Shevat is 10 Adar I in a leap year and 10 Adar in a common one, Elul leads to Tishri
// of the next year. A plain Adar of a leap year counts as Adar II, Adar I or II of a common
// year as its Adar. A day the target month lacks becomes its last day (30 Tishri 5784 and
// one month: 29 Cheshvan); on a valid date this is AddPeriod with "M" and the amount. A
// month outside 1..14 leaves the date as it is. Throws DateEncodingError when the year
// would leave 1..65535. AddHebrewMonths({5784, 11, 10}, 1) == THebDate{5784, 13, 10}.
THebDate AddHebrewMonths(THebDate date, int months);

// The date moved by whole Hebrew years: the same month, Adar fitted to the target year
// (Adar I or II into a common year is Adar, Adar into a leap year Adar II), a day the
// month lacks there its last day; on a valid date this is AddPeriod with "Y" and the
// amount. Throws DateEncodingError when the year would leave 1..65535.
// AddHebrewYears({5784, 13, 30}, 1) == THebDate{5785, 12, 29}.
THebDate AddHebrewYears(THebDate date, int years);

// Difference units.
inline constexpr std::uint8_t kDiffYears = 1; // full years
inline constexpr std::uint8_t kDiffMonths = 2; // month boundaries crossed
inline constexpr std::uint8_t kDiffDays = 3; // any other unit counts days too

// From date1 to date2 in a unit, negative when date2 is earlier; 0 when either date is
// not a valid Hebrew date. HDateDiff(u"א' תשרי תשפ\"ה", u"א' תשרי תשפ\"ו", kDiffDays) == 355.
std::int32_t HDateDiff(const DateValue &date1, const DateValue &date2, std::uint8_t unit);

// Position of a month in its year counted from Tishri: 1..12 in a common year, 1..13 in a
// leap year (a plain Adar counts as Adar I); 0 for a month outside 1..14.
// MonthOrdinal(1, 5784) == 8.
std::uint16_t MonthOrdinal(std::uint16_t hMonth, std::uint16_t hYear) noexcept;

// Days in the month at an ordinal position of the year; 0 past the year's last month.
// OrdinalMonthLength(5785, 2) == 30 (Cheshvan of a 355-day year).
std::uint8_t OrdinalMonthLength(std::uint16_t hYear, std::int32_t ordinal) noexcept;

} // namespace tavlenor
