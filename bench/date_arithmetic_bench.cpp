// Baseline: this 2-core machine (2 x 2.1 GHz, shared), 2026-12-13, RelWithDebInfo, g++ 12;
// CPU time per call.
//   AddPeriod 5785-07-01  "M1" 57 ns, "D9999" 101 ns, "D-999" 99 ns, "Y1M2D5" 141 ns,
//                         "M9999" 20 us (month steps)
//   AddPeriod "D9999" from Adar I of a common year (day steps): 15 us
//   9999 x IncHDay: 36 us
//   HDateDiff 4700-07-01 .. 9700-07-01: years 105 ns, months 5.9 us, days 138 ns
//   ReadHDate: letters 197 ns, digits 48 ns, day value 36 ns, short date 41 ns
#include "engine/date_arithmetic.h"
#include "engine/date_reading.h"

#include <benchmark/benchmark.h>

namespace
{

using namespace tavlenor;

void BM_AddPeriod(benchmark::State &state, std::u16string_view period)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(AddPeriod(5785, 7, 1, period));
}
BENCHMARK_CAPTURE(BM_AddPeriod, M1, u"M1");
BENCHMARK_CAPTURE(BM_AddPeriod, D9999, u"D9999");
BENCHMARK_CAPTURE(BM_AddPeriod, D_999, u"D-999");
BENCHMARK_CAPTURE(BM_AddPeriod, M9999, u"M9999");
BENCHMARK_CAPTURE(BM_AddPeriod, Y1M2D5, u"Y1M2D5");

// 9999 days from a date the day count cannot take (Adar I of a common year): day steps.
void BM_AddPeriodSteppedDays(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(AddPeriod(5785, 13, 1, u"D9999"));
}
BENCHMARK(BM_AddPeriodSteppedDays);

// The same 9999 days by the public single step, for comparison.
void BM_IncHDay9999(benchmark::State &state)
{
    for (auto _ : state) {
        THebDate d{5785, 7, 1};
        for (int i = 0; i < 9999; ++i)
            IncHDay(d);
        benchmark::DoNotOptimize(d);
    }
}
BENCHMARK(BM_IncHDay9999);

void BM_HDateDiff(benchmark::State &state)
{
    const auto unit = static_cast<std::uint8_t>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(HDateDiff(47000701, 97000701, unit));
}
BENCHMARK(BM_HDateDiff)->Arg(1)->Arg(2)->Arg(3);

void BM_ReadHDate(benchmark::State &state, DateValue value)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadHDate(value));
}
BENCHMARK_CAPTURE(BM_ReadHDate, letters, DateValue(u"יום ג' ט\"ו ניסן ה' אלפים תשפ\"ה"));
BENCHMARK_CAPTURE(BM_ReadHDate, digits, DateValue(57850115));
BENCHMARK_CAPTURE(BM_ReadHDate, day_value, DateValue(45405.0));
BENCHMARK_CAPTURE(BM_ReadHDate, short_date, DateValue(u"23/04/2024"));

} // namespace
