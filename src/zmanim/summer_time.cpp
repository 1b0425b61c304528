#include "zmanim/summer_time.h"

#include <chrono>

namespace tavlenor::zmanim
{
namespace
{

struct RecordedSummer {
    int year;
    int firstMonth, firstDay;
    int lastMonth, lastDay;
};

// Israel's summer time from 1949 to 2012, its first and last summer days, as the
// Asia/Jerusalem history of the tz database records the government's yearly decisions
// (the clocks went forward and back at various hours, from midnight to 03:00). Years not
// listed had no summer time.
constexpr RecordedSummer kRecordedSummers[] = {
    {1949, 5, 1, 10, 31},
    {1950, 4, 16, 9, 14},
    {1951, 4, 1, 11, 10},
    {1952, 4, 20, 10, 18},
    {1953, 4, 12, 9, 12},
    {1954, 6, 13, 9, 11},
    {1955, 6, 12, 9, 10},
    {1956, 6, 3, 9, 29},
    {1957, 4, 28, 9, 21},
    {1974, 7, 7, 10, 12},
    {1975, 4, 20, 8, 30},
    {1980, 8, 3, 9, 13},
    {1984, 5, 6, 8, 25},
    {1985, 4, 14, 8, 31},
    {1986, 5, 18, 9, 6},
    {1987, 4, 15, 9, 12},
    {1988, 4, 10, 9, 3},
    {1989, 4, 30, 9, 2},
    {1990, 3, 25, 8, 25},
    {1991, 3, 24, 8, 31},
    {1992, 3, 29, 9, 5},
    {1993, 4, 2, 9, 4},
    {1994, 4, 1, 8, 27},
    {1995, 3, 31, 9, 2},
    {1996, 3, 15, 9, 15},
    {1997, 3, 21, 9, 13},
    {1998, 3, 20, 9, 5},
    {1999, 4, 2, 9, 2},
    {2000, 4, 14, 10, 5},
    {2001, 4, 9, 9, 23},
    {2002, 3, 29, 10, 6},
    {2003, 3, 28, 10, 2},
    {2004, 4, 7, 9, 21},
    {2005, 4, 1, 10, 8},
    {2006, 3, 31, 9, 30},
    {2007, 3, 30, 9, 15},
    {2008, 3, 28, 10, 4},
    {2009, 3, 27, 9, 26},
    {2010, 3, 26, 9, 11},
    {2011, 4, 1, 10, 1},
    {2012, 3, 30, 9, 22},
};

} // namespace

SummerTimeDays IsraelDSTDates(int gYear) noexcept
{
    using namespace std::chrono;
    const year y{gYear};
    if (gYear >= 2013) {
        const sys_days lastSundayOfMarch{y / March / Sunday[last]};
        const sys_days lastSundayOfOctober{y / October / Sunday[last]};
        return {civil::FromSysDays(lastSundayOfMarch - days{2}),
            civil::FromSysDays(lastSundayOfOctober - days{1})};
    }
    if (gYear >= 1949) {
        for (const RecordedSummer &r : kRecordedSummers)
            if (r.year == gYear)
                return {{gYear, r.firstMonth, r.firstDay}, {gYear, r.lastMonth, r.lastDay}};
        return kNoSummerTime;
    }
    // Before 1949. Weekday differences are taken modulo 7, in [0, 6] days.
    const sys_days firstOfApril{y / April / 1d};
    const sys_days firstOfOctober{y / October / 1d};
    return {civil::FromSysDays(firstOfApril - (weekday{firstOfApril} - Friday)),
        civil::FromSysDays(firstOfOctober + (Sunday - weekday{firstOfOctober}))};
}

} // namespace tavlenor::zmanim
