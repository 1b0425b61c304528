// CalcZmanim over consecutive days, all twenty times a day. Goal: 3 million days a second.
//
// Baseline, 2026-12-13, this 2-core AMD EPYC machine (2.1 GHz, shared with other builds:
// load average 3.4), RelWithDebInfo, g++ 12, median of 5 repetitions, CPU time:
//   jerusalem_800m       242 ns   4.13 M days/s
//   tel_aviv_sea_level   233 ns   4.28 M days/s
//   reykjavik_64n        241 ns   4.15 M days/s
#include "civil/civil_date.h"
#include "zmanim/solar.h"

#include <benchmark/benchmark.h>

namespace
{

using tavlenor::zmanim::CalcZmanim;
using tavlenor::zmanim::CurZmanim;
using tavlenor::zmanim::TPlaceInfo;

// Walks consecutive days from 1 January 2000 (wrapping after 2166), all twenty times a day.
void CalcZmanimConsecutiveDays(benchmark::State &state, TPlaceInfo place)
{
    int year = 2000, month = 1, day = 1;
    for (auto _ : state) {
        CalcZmanim(place, year, month, day);
        benchmark::DoNotOptimize(CurZmanim);
        if (++day > tavlenor::civil::DaysInMonth(year, month)) {
            day = 1;
            if (++month > 12) {
                month = 1;
                year = year == 2166 ? 1988 : year + 1;
            }
        }
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK_CAPTURE(
    CalcZmanimConsecutiveDays, jerusalem_800m, TPlaceInfo{u"ירושלים", 31.77, -35.21, 800, 2, 40});
BENCHMARK_CAPTURE(
    CalcZmanimConsecutiveDays, tel_aviv_sea_level, TPlaceInfo{u"תל אביב", 32.08, -34.78, 0, 2, 22});
BENCHMARK_CAPTURE(
    CalcZmanimConsecutiveDays, reykjavik_64n, TPlaceInfo{u"", 64.15, 21.94, 0, 0, 18});

} // namespace
