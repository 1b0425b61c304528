// Baseline (the project's 2-core build machine, 2026-12-13, RelWithDebInfo, load about 9
// from other builds; wall time, CPU time in brackets): BM_ThreeYearsEventsAndHolidays
// 12.5 ms (5.0 ms) for a 176 kB file (goal: under 100 ms), BM_ThreeYearsWithCandles
// 15.2 ms (6.0 ms).
//
// The iCalendar export of three years: 1,000 user events (random days of all fourteen
// months, one in ten of them yearly), the holidays, and with candle lighting at
// Jerusalem. Goal: events and holidays of three years in under 100 ms.
#include "engine/numerals.h"
#include "export/ics_export.h"

#include <benchmark/benchmark.h>
#include <random>

namespace
{

using namespace tavlenor;

std::vector<ics::UserEvent> RandomEvents(int count)
{
    std::mt19937 random(5785);
    std::uniform_int_distribution<int> day(1, 30), month(1, 14), year(5784, 5790), kind(0, 9);
    std::vector<ics::UserEvent> events;
    for (int i = 0; i < count; ++i) {
        ics::UserEvent e;
        e.key = i + 1;
        e.day = NumToHeb(day(random), 0, 0);
        e.month = StripChars(MonthNames[month(random)], u"'\"");
        e.year = kind(random) == 0 ? std::u16string() : NumToHeb(year(random) % 1000, 0, 0);
        e.text = u"ארוע מספר " + NumToHeb(i + 1, 0, 0);
        events.push_back(std::move(e));
    }
    return events;
}

ics::ExportRequest ThreeYears()
{
    ics::ExportRequest request;
    request.from = {2025, 1, 1};
    request.to = {2027, 12, 31};
    request.stampSeconds = 1'765'000'000;
    return request;
}

void BM_ThreeYearsEventsAndHolidays(benchmark::State &state)
{
    const auto events = RandomEvents(1000);
    const ics::ExportRequest request = ThreeYears();
    std::size_t bytes = 0;
    for (auto _ : state)
        bytes = ics::ExportCalendar(request, events).size();
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ThreeYearsEventsAndHolidays)->Unit(benchmark::kMillisecond);

void BM_ThreeYearsWithCandles(benchmark::State &state)
{
    const auto events = RandomEvents(1000);
    ics::ExportRequest request = ThreeYears();
    request.candles = ics::CandlePlace{{u"ירושלים", 31.7683, -35.2137, 754, 2, 40}, {}};
    for (auto _ : state)
        benchmark::DoNotOptimize(ics::ExportCalendar(request, events));
}
BENCHMARK(BM_ThreeYearsWithCandles)->Unit(benchmark::kMillisecond);

} // namespace
