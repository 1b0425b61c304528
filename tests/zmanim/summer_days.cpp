// Prints every day of 1949..2030 that IsraelDSTDates and InSummerTime make a summer day,
// one ISO date a line; summer_time_tzdata.py compares them with the tz database.
#include "zmanim/summer_time.h"

#include <chrono>
#include <cstdio>

int main()
{
    using namespace tavlenor::zmanim;
    const auto last = tavlenor::civil::ToSysDays(CivilDate{2030, 12, 31});
    for (auto d = tavlenor::civil::ToSysDays(CivilDate{1949, 1, 1}); d <= last;
         d += std::chrono::days{1}) {
        const CivilDate day = tavlenor::civil::FromSysDays(d);
        if (InSummerTime(day, IsraelDSTDates(day.year)))
            std::printf("%04d-%02d-%02d\n", day.year, day.month, day.day);
    }
    return 0;
}
