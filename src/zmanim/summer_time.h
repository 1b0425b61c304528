// Israeli summer time: which days of a year show their times one hour later.
#pragma once

#include "civil/civil_date.h"

namespace tavlenor::zmanim
{

using civil::CivilDate;

// The first and the last day of summer time in a year, both summer days.
struct SummerTimeDays {
    CivilDate StartDST;
    CivilDate EndDST;
};

// A year without summer time: an empty span, its first day after its last, so that no day
// is a summer day (their day values are 1 and 0, the places list's mark of "none").
inline constexpr SummerTimeDays kNoSummerTime{{1899, 12, 31}, {1899, 12, 30}};

// Israel's summer-time days of gYear. From 2013 (the law in force since then) summer
// time starts on the Friday before the last Sunday of March and ends when the clocks go
// back at 02:00 on the last Sunday of October, so its last whole day is the Saturday
// before. From 1949 to 2012 the days were set year by year, and are taken from the
// record; 1958-1973, 1976-1979 and 1981-1983 had none (kNoSummerTime). Before 1949 one
// fixed rule stands for every year: the Friday on or before 1 April to the Sunday on or
// after 1 October. A summer day is one whose noon falls in
// summer time, so a change at 02:00 or midnight makes that day the first summer day, or
// the one after the last. IsraelDSTDates(2024) == {{2024, 3, 29}, {2024, 10, 26}};
// IsraelDSTDates(2012) == {{2012, 3, 30}, {2012, 9, 22}}.
SummerTimeDays IsraelDSTDates(int gYear) noexcept;

// True when the day lies between the first and the last summer day, both included.
constexpr bool InSummerTime(CivilDate day, const SummerTimeDays &summer) noexcept
{
    return summer.StartDST <= day && day <= summer.EndDST;
}

} // namespace tavlenor::zmanim
