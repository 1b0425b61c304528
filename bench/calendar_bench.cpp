// Conversions over 1,000,000 consecutive days (about 2738 years from 1 January 1900).
// Goal: 40 million conversions a second in each direction.
// Baseline: the 2-core build machine (quiet, load 0.5), 2026-12-13, RelWithDebInfo (-O2),
// g++ 12, CPU time:
//   BM_GregToHeb   9.7 ms per million days   103 M conversions/s
//   BM_HebToGreg  13.9 ms per million days    72 M conversions/s
#include "engine/calendar.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <vector>

namespace
{

using namespace tavlenor;
constexpr int kDays = 1'000'000;

std::vector<GregDate> ConsecutiveGregorianDays()
{
    std::vector<GregDate> days;
    days.reserve(kDays);
    for (std::int32_t i = 0; i < kDays; ++i)
        days.push_back(civil::FromDayNumber(civil::DayNumber({1900, 1, 1}) + i));
    return days;
}

void BM_GregToHeb(benchmark::State &state)
{
    const auto days = ConsecutiveGregorianDays();
    for (auto _ : state) {
        for (const auto &d : days)
            benchmark::DoNotOptimize(GregToHeb(d.year, d.month, d.day));
    }
    state.SetItemsProcessed(state.iterations() * kDays);
}
BENCHMARK(BM_GregToHeb)->Unit(benchmark::kMillisecond);

void BM_HebToGreg(benchmark::State &state)
{
    std::vector<THebDate> days;
    days.reserve(kDays);
    for (const auto &d : ConsecutiveGregorianDays())
        days.push_back(GregToHeb(d.year, d.month, d.day).date);
    for (auto _ : state) {
        for (const auto &d : days)
            benchmark::DoNotOptimize(HebToGreg(d.HYear, d.HMonth, d.HDay));
    }
    state.SetItemsProcessed(state.iterations() * kDays);
}
BENCHMARK(BM_HebToGreg)->Unit(benchmark::kMillisecond);

} // namespace
