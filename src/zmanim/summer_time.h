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

// Israel's summer-time days of gYear. From 2013 (the law in force since then) summer
// time starts on the Friday before the last Sunday of March and ends when the clocks go
// back at 02:00 on the last Sunday of October, so its last whole day is the Saturday
// before. Earlier years follow the older fixed rule: the Friday on or before 1 April to
// the Sunday on or after 1 October. IsraelDSTDates(2024) == {{2024, 3, 29}, {2024, 10, 26}};
// IsraelDSTDates(2010) == {{2010, 3, 26}, {2010, 10, 3}}.
SummerTimeDays IsraelDSTDates(int gYear) noexcept;

// True when the day lies between the first and the last summer day, both included.
constexpr bool InSummerTime(CivilDate day, const SummerTimeDays &summer) noexcept
{
    return summer.StartDST <= day && day <= summer.EndDST;
}

} // namespace tavlenor::zmanim
