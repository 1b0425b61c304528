// The arithmetic of the month grid that needs no window: where day 1 of a month sits,
// which day a cell holds, and the Gregorian month and year steps.
//
// The grid has 7 columns in reading order (with right-to-left layout column 0 is at the
// right edge) and 7 rows: row 0 names the weekdays, rows 1 to 6 hold the days.
#pragma once

#include "civil/civil_date.h"

namespace tavlenor::ui
{

inline constexpr int kGridColumns = 7;
inline constexpr int kGridRows = 7; // the title row and six weeks

// The month offset of a month whose day 1 falls on firstWeekday (1 Sunday .. 7 Sabbath)
// when the first column shows startOfWeek (0 Sunday .. 6 Sabbath): a cell shows day
// column + offset + 7 * (row - 1). Day 1 sits in its weekday's column of row 1; the last
// column gives a = 0, where 2 - a would push day 1 off the row, hence -5.
// MonthOffset(1, 0) == 1 (day 1 on Sunday), MonthOffset(7, 0) == -5 (on the Sabbath).
constexpr int MonthOffset(int firstWeekday, int startOfWeek) noexcept
{
    const int a = (firstWeekday - startOfWeek + 7) % 7; // [0, 7)
    return a == 0 ? -5 : 2 - a;
}

// The day number a cell holds for a month offset: may be below 1 or past the month's end
// (an empty cell). Row 0 is the title row and holds no day.
constexpr int CellDay(int column, int row, int monthOffset) noexcept
{
    return column + monthOffset + kGridColumns * (row - 1);
}

struct GridCell {
    int column = 0;
    int row = 0;
    friend constexpr bool operator==(const GridCell &, const GridCell &) = default;
};

// The cell of a day of the month, from day - offset = column + 7 * (row - 1).
// CellOfDay(1, -5) == {6, 1}; CellOfDay(30, -5) == {0, 6}.
constexpr GridCell CellOfDay(int day, int monthOffset) noexcept
{
    const int k = day - monthOffset; // [0, 36] for the days of any month
    return {k % kGridColumns, k / kGridColumns + 1};
}

// A Gregorian date moved by whole months; a day the target month lacks becomes its last
// day. AddGregorianMonths({2024, 3, 31}, -1) == {2024, 2, 29}.
constexpr civil::CivilDate AddGregorianMonths(civil::CivilDate date, int months) noexcept
{
    const int index = date.year * 12 + (date.month - 1) + months;
    // Floor division, so that months before year 0 would still land right.
    const int year = index >= 0 ? index / 12 : (index - 11) / 12;
    const int month = index - year * 12 + 1; // [1, 12]
    const int last = civil::DaysInMonth(year, month);
    return {year, month, date.day > last ? last : date.day};
}

} // namespace tavlenor::ui
