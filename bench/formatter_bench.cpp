// The formatter: all 55 parts of one date, and what a month grid asks for while it paints
// (42 different dates, tokens "d", "c" and "DD" for each).
// Goal: a month grid's worth under 100 us.
// Baseline: the 2-core build machine (quiet, load 0.5), 2026-12-13, RelWithDebInfo (-O2),
// g++ 12, CPU time:
//   BM_FillDateArray    1.2 us   (all 55 parts of one date)
//   BM_MonthGridCells  21.2 us   (42 dates x "d", "c", "DD"; the cache works out only
//                                 the parts a format asks for)
#include "engine/calendar.h"
#include "engine/formatter.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace
{

using namespace tavlenor;

void BM_FillDateArray(benchmark::State &state)
{
    TDateArray parts;
    for (auto _ : state) {
        FillDateArray(5785, 1, 15, parts);
        benchmark::DoNotOptimize(parts);
    }
}
BENCHMARK(BM_FillDateArray);

void BM_MonthGridCells(benchmark::State &state)
{
    // Six weeks around Nisan 5785, starting on the Sunday before 1 Nisan.
    std::vector<THebDate> cells;
    const auto first = HebToGreg(5785, 1, 1);
    THebDate day
        = GregToHeb(first.date.year, first.date.month, first.date.day - (first.weekday - 1)).date;
    for (int i = 0; i < 42; ++i) {
        cells.push_back(day);
        const auto g = HebToGreg(day.HYear, day.HMonth, day.HDay).date;
        auto next = GregToHeb(g.year, g.month, g.day + 1);
        if (next.weekday == 0)
            next = GregToHeb(g.month == 12 ? g.year + 1 : g.year, g.month % 12 + 1, 1);
        day = next.date;
    }
    for (auto _ : state) {
        for (const auto &c : cells) {
            benchmark::DoNotOptimize(FormatHDate(c.HYear, c.HMonth, c.HDay, u"d"));
            benchmark::DoNotOptimize(FormatHDate(c.HYear, c.HMonth, c.HDay, u"c"));
            benchmark::DoNotOptimize(FormatHDate(c.HYear, c.HMonth, c.HDay, u"DD"));
        }
    }
}
BENCHMARK(BM_MonthGridCells)->Unit(benchmark::kMicrosecond);

} // namespace
