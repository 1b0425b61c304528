// Gregorian dates for the day times, and their platform day values (days since
// 30 December 1899, the day value 0). Proleptic Gregorian, years -32767..32767.
#pragma once

#include <chrono>
#include <compare>

namespace tavlenor::zmanim
{

struct CivilDate {
    int year = 0;
    int month = 0; // 1..12
    int day = 0; // 1..31

    friend constexpr bool operator==(const CivilDate &, const CivilDate &) = default;
    // Calendar order for valid dates.
    friend constexpr auto operator<=>(const CivilDate &, const CivilDate &) = default;
};

// The date as a count of days on the system clock (days since 1 January 1970).
constexpr std::chrono::sys_days ToSysDays(CivilDate date) noexcept
{
    return std::chrono::year{date.year} / std::chrono::month{static_cast<unsigned>(date.month)}
    / std::chrono::day{static_cast<unsigned>(date.day)};
}

// The date of a count of days on the system clock.
constexpr CivilDate ToCivilDate(std::chrono::sys_days days) noexcept
{
    const std::chrono::year_month_day ymd{days};
    return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
        static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

// Days since 30 December 1899 at midnight. DayValueOf({2024, 3, 29}) == 45380.
constexpr double DayValueOf(CivilDate date) noexcept
{
    using namespace std::chrono;
    constexpr sys_days zero = 1899y / December / 30d;
    return static_cast<double>((ToSysDays(date) - zero).count());
}

// Weekday 1 (Sunday) .. 7 (Sabbath). WeekdayOf({2024, 3, 29}) == 6.
constexpr int WeekdayOf(CivilDate date) noexcept
{
    return static_cast<int>(std::chrono::weekday{ToSysDays(date)}.c_encoding()) + 1;
}

} // namespace tavlenor::zmanim
