#include "zmanim/summer_time.h"

#include <chrono>

namespace tavlenor::zmanim
{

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
    // Before 2013. Weekday differences are taken modulo 7, in [0, 6] days.
    const sys_days firstOfApril{y / April / 1d};
    const sys_days firstOfOctober{y / October / 1d};
    return {civil::FromSysDays(firstOfApril - (weekday{firstOfApril} - Friday)),
        civil::FromSysDays(firstOfOctober + (Sunday - weekday{firstOfOctober}))};
}

} // namespace tavlenor::zmanim
