// Gregorian civil dates (proleptic Gregorian) over std::chrono, and the platform's day
// values: whole days since 30 December 1899, the day value 0, so that 1 January 1970 (the
// first day of std::chrono::sys_days) is 25569. Conversions through std::chrono cover the
// years -32767..32767; the leap-year rule and the weekday take any year.
#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <ctime>

namespace tavlenor::civil
{

struct CivilDate {
    int year = 0;
    int month = 0; // 1..12
    int day = 0; // 1..31

    friend constexpr bool operator==(const CivilDate &, const CivilDate &) = default;
    // Calendar order for valid dates.
    friend constexpr auto operator<=>(const CivilDate &, const CivilDate &) = default;
};

// A year of 2000..2399 with the same leap years and weekdays: the Gregorian calendar
// repeats every 400 years, which are 146097 days, exactly 20871 weeks.
constexpr std::chrono::year SameYearOfCycle(int year) noexcept
{
    return std::chrono::year{2000 + (year % 400 + 400) % 400};
}

// True when February of the year has 29 days: every fourth year, but of the century
// years only every fourth. IsLeapYear(2000) && !IsLeapYear(1900).
constexpr bool IsLeapYear(int year) noexcept
{
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// Days in the month, 28..31; 0 for a month outside 1..12. DaysInMonth(2024, 2) == 29.
// A table rather than std::chrono's year_month_day_last, which it matches (below): the
// conversions ask for a month length on every date they check.
constexpr int DaysInMonth(int year, int month) noexcept
{
    constexpr int lengths[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && IsLeapYear(year) ? 29 : lengths[month];
}
static_assert([] {
    using namespace std::chrono;
    for (const int y : {1900, 2000, 2023, 2024})
        for (unsigned m = 1; m <= 12; ++m)
            if (unsigned{year_month_day_last{year{y} / month{m} / last}.day()}
                != static_cast<unsigned>(DaysInMonth(y, static_cast<int>(m))))
                return false;
    return true;
}());

// True for a real date of the years -32767..32767.
constexpr bool IsValid(const CivilDate &date) noexcept
{
    return date.year >= -32767 && date.year <= 32767 && date.day >= 1
        && date.day <= DaysInMonth(date.year, date.month);
}

// The date as a count of days on the system clock. The year and month must be valid; the
// day may run past the month's end or below 1 (the 32nd of January is 1 February).
constexpr std::chrono::sys_days ToSysDays(const CivilDate &date) noexcept
{
    using namespace std::chrono;
    return sys_days{year{date.year} / month{static_cast<unsigned>(date.month)} / 1}
    + days{date.day - 1};
}

// The date of a count of days on the system clock.
constexpr CivilDate FromSysDays(std::chrono::sys_days days) noexcept
{
    const std::chrono::year_month_day ymd{days};
    return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
        static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

// The day value 0.
inline constexpr std::chrono::sys_days kDayZero
    = std::chrono::year{1899} / std::chrono::December / 30;

// Whole days since 30 December 1899. DayNumber({2024, 3, 29}) == 45380.
constexpr std::int32_t DayNumber(const CivilDate &date) noexcept
{
    return static_cast<std::int32_t>((ToSysDays(date) - kDayZero).count());
}

// 1 January 1970, the first day of std::chrono::sys_days, as a day value.
inline constexpr std::int32_t kUnixEpochDayNumber = DayNumber({1970, 1, 1});
static_assert(kUnixEpochDayNumber == 25569);

// The date of a whole day value. FromDayNumber(45380) == CivilDate{2024, 3, 29}.
constexpr CivilDate FromDayNumber(std::int32_t dayNumber) noexcept
{
    return FromSysDays(kDayZero + std::chrono::days{dayNumber});
}

// The day value of the date at midnight. DayValueOf({2024, 3, 29}) == 45380.0.
constexpr double DayValueOf(const CivilDate &date) noexcept
{
    return static_cast<double>(DayNumber(date));
}

// Weekday 1 (Sunday) .. 7 (Sabbath) of any year, for a month 1..12; the day may run past
// the month's end: Weekday(2024, 9, 33) is that of 3 October 2024 (5, Thursday).
constexpr int Weekday(int year, int month, int day) noexcept
{
    const CivilDate same{static_cast<int>(SameYearOfCycle(year)), month, day};
    return static_cast<int>(std::chrono::weekday{ToSysDays(same)}.c_encoding()) + 1;
}

// Weekday 1 (Sunday) .. 7 (Sabbath). WeekdayOf({2024, 3, 29}) == 6.
constexpr int WeekdayOf(const CivilDate &date) noexcept
{
    return Weekday(date.year, date.month, date.day);
}

// The day after a valid date. NextDay({2024, 2, 29}) == CivilDate{2024, 3, 1}.
constexpr CivilDate NextDay(const CivilDate &date) noexcept
{
    return FromSysDays(ToSysDays(date) + std::chrono::days{1});
}

// Today's date on the computer's clock, in its local time zone.
inline CivilDate Today() noexcept
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

} // namespace tavlenor::civil
