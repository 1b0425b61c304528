// The day annotations that a grid cell and the day-details line need, all for one date:
// holiday, the portion in its six modes, the four blessing forms, molad, Rosh Chodesh,
// the two omer forms and the daf yomi. Dates cycle through every day of 5784 to 5786.
// Baseline: 2-core build machine (shared, load about 3.5), 2026-12-13, RelWithDebInfo
// (-O2), g++ 12, CPU time per iteration:
//   BM_AllAnnotationsOfOneDate       587 ns   (goal: under 2000 ns)
//   BM_AllAnnotationsWithConversion  616 ns
//   BM_ParshaText                     20 ns
//   BM_MevorchinText                  54 ns
//   BM_DafYomiText                    68 ns
#include "engine/calendar.h"
#include "engine/daf_yomi.h"
#include "engine/holidays.h"
#include "engine/month_texts.h"
#include "engine/portion.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace
{

using namespace tavlenor;

struct Day {
    THebDate date;
    std::uint8_t weekday;
    GregDate greg;
};

std::vector<Day> DaysOf(std::uint16_t firstYear, std::uint16_t lastYear)
{
    constexpr std::uint16_t kMonthsInOrder[] = {7, 8, 9, 10, 11, 12, 13, 14, 1, 2, 3, 4, 5, 6};
    std::vector<Day> days;
    for (std::uint16_t y = firstYear; y <= lastYear; ++y)
        for (const std::uint16_t m : kMonthsInOrder)
            for (std::uint16_t d = 1; d <= HebMonthLength(y, m, true); ++d) {
                const HebToGregResult g = HebToGreg(y, m, d);
                days.push_back({{y, m, d}, g.weekday, g.date});
            }
    return days;
}

std::size_t AllAnnotations(const Day &day)
{
    const auto [y, m, d] = day.date;
    std::size_t size = ChagText(y, m, d, day.weekday).size();
    for (const std::uint16_t mode : {kParshaIsraelShort, kParshaIsrael, kParshaDiasporaShort,
             kParshaDiaspora, kParshaSpecialSabbath, kParshaTitle})
        size += ParshaText(y, m, d, mode).size();
    for (std::uint8_t form = 1; form <= 4; ++form)
        size += MevorchinText(form, y, m, d, day.weekday).size();
    size += MoladText(y, m).size();
    size += RoshChodeshText(y, m).size();
    size += OmerText(m, d, true).size() + OmerText(m, d, false).size();
    size += DafYomiText(day.greg).full.size();
    return size;
}

// Every producer for one date, given its weekday and Gregorian date.
void BM_AllAnnotationsOfOneDate(benchmark::State &state)
{
    const std::vector<Day> days = DaysOf(5784, 5786);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(AllAnnotations(days[i]));
        if (++i == days.size())
            i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AllAnnotationsOfOneDate);

// The same with the one conversion that finds the weekday and Gregorian date.
void BM_AllAnnotationsWithConversion(benchmark::State &state)
{
    const std::vector<Day> days = DaysOf(5784, 5786);
    std::size_t i = 0;
    for (auto _ : state) {
        const THebDate h = days[i].date;
        const HebToGregResult g = HebToGreg(h.HYear, h.HMonth, h.HDay);
        benchmark::DoNotOptimize(AllAnnotations({h, g.weekday, g.date}));
        if (++i == days.size())
            i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AllAnnotationsWithConversion);

// The single producers, to see where the time goes.
void BM_ParshaText(benchmark::State &state)
{
    const std::vector<Day> days = DaysOf(5784, 5786);
    std::size_t i = 0;
    for (auto _ : state) {
        const THebDate h = days[i].date;
        benchmark::DoNotOptimize(ParshaText(h.HYear, h.HMonth, h.HDay, kParshaIsrael));
        if (++i == days.size())
            i = 0;
    }
}
BENCHMARK(BM_ParshaText);

void BM_MevorchinText(benchmark::State &state)
{
    const std::vector<Day> days = DaysOf(5784, 5786);
    std::size_t i = 0;
    for (auto _ : state) {
        const Day &day = days[i];
        benchmark::DoNotOptimize(
            MevorchinText(4, day.date.HYear, day.date.HMonth, day.date.HDay, day.weekday));
        if (++i == days.size())
            i = 0;
    }
}
BENCHMARK(BM_MevorchinText);

void BM_DafYomiText(benchmark::State &state)
{
    const std::vector<Day> days = DaysOf(5784, 5786);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(DafYomiText(days[i].greg));
        if (++i == days.size())
            i = 0;
    }
}
BENCHMARK(BM_DafYomiText);

} // namespace
