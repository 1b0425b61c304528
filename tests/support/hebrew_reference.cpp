#include "support/hebrew_reference.h"

namespace tavlenor::reference
{
namespace
{

constexpr long kPartsPerHour = 1080;
constexpr long kPartsPerDay = 24 * kPartsPerHour;
// A mean lunar month: 29 days 12 hours 793 parts.
constexpr long kPartsPerMonth = 29 * kPartsPerDay + 12 * kPartsPerHour + 793;
// The molad of creation (BaHaRaD): Monday, 5 hours 204 parts, counted in parts from the
// start of the Sunday before (days begin at nightfall, 18:00).
constexpr long kMoladOfCreation = 1 * kPartsPerDay + 5 * kPartsPerHour + 204;
// Fixed day number of that Sunday: 1 Tishri of year 1 was the Monday after it,
// 7 October 3761 BCE in the Julian calendar, fixed day -1373427.
constexpr long kCreationSunday = -1373428;

long FloorDiv(long a, long b)
{
    long q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

long MonthsBeforeYear(long hYear)
{
    return FloorDiv(235 * hYear - 234, 19);
}

// Day index (from the creation Sunday) of 1 Tishri of the year.
long RoshHashanahIndex(long hYear)
{
    const long parts = kMoladOfCreation + MonthsBeforeYear(hYear) * kPartsPerMonth;
    long day = parts / kPartsPerDay;
    const long within = parts % kPartsPerDay; // parts since the evening the day began
    const auto weekday = [](long d) { return d % 7; }; // 0 Sunday .. 6 Sabbath

    // Molad zaken: a molad at or after noon moves the new year to the next day.
    if (within >= 18 * kPartsPerHour) {
        ++day;
    } else if (weekday(day) == 2 && within >= 9 * kPartsPerHour + 204 && !IsHebrewLeapYear(hYear)) {
        // GaTaRaD: Tuesday 9 h 204 p in a common year would make it 356 days long.
        day += 2;
        return day;
    } else if (weekday(day) == 1 && within >= 15 * kPartsPerHour + 589
        && IsHebrewLeapYear(hYear - 1)) {
        // BeTU'TaKPaT: Monday 15 h 589 p after a leap year would make that year 382 days.
        ++day;
        return day;
    }
    // Lo ADU Rosh: never on Sunday, Wednesday or Friday.
    if (weekday(day) == 0 || weekday(day) == 3 || weekday(day) == 5)
        ++day;
    return day;
}

} // namespace

long FixedFromGregorian(long year, int month, int day)
{
    const long y = year - 1;
    long fixed = 365 * y + FloorDiv(y, 4) - FloorDiv(y, 100) + FloorDiv(y, 400);
    fixed += FloorDiv(367 * month - 362, 12);
    if (month > 2) {
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        fixed -= leap ? 1 : 2;
    }
    return fixed + day;
}

Civil GregorianFromFixed(long fixed)
{
    long year = FloorDiv(fixed * 400, 146097) - 1;
    while (FixedFromGregorian(year + 1, 1, 1) <= fixed)
        ++year;
    int month = 12;
    while (FixedFromGregorian(year, month, 1) > fixed)
        --month;
    return {year, month, static_cast<int>(fixed - FixedFromGregorian(year, month, 1) + 1)};
}

int WeekdayOfFixed(long fixed)
{
    // Fixed day 0 was a Sunday.
    return static_cast<int>(fixed - 7 * FloorDiv(fixed, 7)) + 1;
}

bool IsHebrewLeapYear(long hYear)
{
    const long r = (7 * hYear + 1) % 19;
    return (r < 0 ? r + 19 : r) < 7;
}

long RoshHashanahFixed(long hYear)
{
    return kCreationSunday + RoshHashanahIndex(hYear);
}

long HebrewYearLength(long hYear)
{
    return RoshHashanahFixed(hYear + 1) - RoshHashanahFixed(hYear);
}

int HebrewMonthLength(long hYear, int hMonth)
{
    const long length = HebrewYearLength(hYear);
    const bool leap = IsHebrewLeapYear(hYear);
    switch (hMonth) {
    case 1:
    case 3:
    case 5:
    case 7:
    case 11:
    case 13:
        return (hMonth == 13 && !leap) ? 0 : 30;
    case 8: // Cheshvan is full only in a complete year
        return length % 10 == 5 ? 30 : 29;
    case 9: // Kislev is short only in a deficient year
        return length % 10 == 3 ? 29 : 30;
    case 12:
        return leap ? 0 : 29;
    case 14:
        return leap ? 29 : 0;
    default: // Iyar, Tammuz, Elul, Tevet
        return 29;
    }
}

namespace
{
// Months of a year in calendar order from Tishri.
constexpr int kOrder[14] = {7, 8, 9, 10, 11, 12, 13, 14, 1, 2, 3, 4, 5, 6};
} // namespace

long FixedFromHebrew(long hYear, int hMonth, int hDay)
{
    long fixed = RoshHashanahFixed(hYear);
    for (int m : kOrder) {
        if (m == hMonth)
            break;
        fixed += HebrewMonthLength(hYear, m);
    }
    return fixed + hDay - 1;
}

Civil HebrewFromFixed(long fixed)
{
    long year = FloorDiv((fixed - kCreationSunday) * 98496, 35975351) + 1; // mean year
    while (RoshHashanahFixed(year + 1) <= fixed)
        ++year;
    while (RoshHashanahFixed(year) > fixed)
        --year;
    long day = fixed - RoshHashanahFixed(year);
    for (int m : kOrder) {
        const int len = HebrewMonthLength(year, m);
        if (day < len)
            return {year, m, static_cast<int>(day + 1)};
        day -= len;
    }
    return {year, 0, 0};
}

Civil NextHebrewDay(Civil h)
{
    if (h.day < HebrewMonthLength(h.year, h.month))
        return {h.year, h.month, h.day + 1};
    if (h.month == 6)
        return {h.year + 1, 7, 1};
    int i = 0;
    while (kOrder[i] != h.month)
        ++i;
    do
        ++i;
    while (HebrewMonthLength(h.year, kOrder[i]) == 0);
    return {h.year, kOrder[i], 1};
}

} // namespace tavlenor::reference
