// Plain helpers for the tests of the day annotations, built on the reference calendar
// (support/hebrew_reference.h) and sharing nothing with the engine.
#pragma once

#include <vector>

namespace tavlenor::reference
{

// One day of the Hebrew calendar. month is Nisan-based (12 Adar of a common year, 13 and
// 14 Adar I and II); weekday 1 Sunday .. 7 Sabbath.
struct HebrewDay {
    long fixed;
    long year;
    int month;
    int day;
    int weekday;
};

// Every day from 1 Tishri of firstYear to the last day of Elul of lastYear, in order.
std::vector<HebrewDay> HebrewDays(long firstYear, long lastYear);

// The months of a year in calendar order from Tishri, leaving out those it lacks.
std::vector<int> MonthsInOrder(long hYear);

// The molad (mean conjunction) of a month, in parts (1080 to the hour) counted from
// 18:00 on the evening that began the Sunday of the week of creation: months elapsed
// since the molad of creation times 29 d 12 h 793 p.
long MoladParts(long hYear, int hMonth);

} // namespace tavlenor::reference
