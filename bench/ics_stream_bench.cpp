// Baseline (the project's 2-core build machine, 2026-12-14, RelWithDebInfo, load about 8
// to 14 from other builds). Before the export was written piece by piece, tavlenor-cli ics
// of 2000-2099 with 1,044 yearly events, the holidays and candle lighting at a place on
// New York's zone took 51.6 s and a peak of 377 MB (/usr/bin/time's maximum resident
// size) for 105,396 events in a 30.9 MB file; the whole range 874-7895 with holidays took
// 22.8 s and 1,639 MB for 505,776 events in 113 MB. Written piece by piece: the same
// century 1.97 s and 23 MB, the whole range 8.2 s and 21 MB, the files byte for byte the
// same but for DTSTAMP. This benchmark's first run (CPU time; peak of the process):
// 1 year 5.9 ms, 10 years 60 ms, 100 years 618 ms, about 180,000 events a second, peak
// 12.2 MB; the 100 years as one text 901 ms, peak 53.9 MB.
//
// The iCalendar export of 1, 10 and 100 years written piece by piece into a sink that
// only counts the bytes, as the tool writes it into its file: events per second, and the
// process's peak resident memory after the run (getrusage's high-water mark, so each
// figure also covers the runs before it; the runs go from the shortest to the longest).
// The last benchmark gathers the 100 years into one text, the way the window's export
// does, for the memory that takes. Goal: under 100 MB for any range when written piece by
// piece.
#include "engine/numerals.h"
#include "export/ics_export.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace
{

using namespace tavlenor;

// A thousand yearly events spread over the days of the twelve months, so each year adds
// about a thousand events.
std::vector<ics::UserEvent> YearlyEvents()
{
    std::vector<ics::UserEvent> events;
    for (int i = 0; i < 1000; ++i) {
        ics::UserEvent e;
        e.key = i + 1;
        e.day = NumToHeb(i % 29 + 1, 0, 0);
        e.month = StripChars(MonthNames[i / 29 % 12 + 1], u"'\"");
        e.text = u"ארוע שנתי מספר " + NumToHeb(i + 1, 0, 0);
        events.push_back(std::move(e));
    }
    return events;
}

ics::ExportRequest Years(int years)
{
    ics::ExportRequest request;
    request.from = {2000, 1, 1};
    request.to = {2000 + years - 1, 12, 31};
    request.stampSeconds = 1'765'000'000;
    request.candles
        = ics::CandlePlace{{u"ניו יורק", 40.7128, 74.0060, 10, -5, 18, "America/New_York"}, {}};
    return request;
}

double PeakMegabytes()
{
    struct rusage usage {
    };
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

void BM_WrittenPieceByPiece(benchmark::State &state)
{
    const auto events = YearlyEvents();
    const ics::ExportRequest request = Years(static_cast<int>(state.range(0)));
    std::size_t bytes = 0;
    std::size_t pieces = 0;
    for (auto _ : state) {
        bytes = 0;
        pieces = 0;
        ics::WriteCalendar(request, events, [&](std::string_view piece) {
            bytes += piece.size();
            ++pieces;
        });
    }
    // Every piece but the opening and the closing line is one event.
    const auto made = static_cast<double>(pieces - 2);
    state.counters["events"] = made;
    state.counters["events_per_s"]
        = benchmark::Counter(made, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["MB_file"] = static_cast<double>(bytes) / 1e6;
    state.counters["MB_peak"] = PeakMegabytes();
}
BENCHMARK(BM_WrittenPieceByPiece)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_WholeText(benchmark::State &state)
{
    const auto events = YearlyEvents();
    const ics::ExportRequest request = Years(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(ics::ExportCalendar(request, events).size());
    state.counters["MB_peak"] = PeakMegabytes();
}
BENCHMARK(BM_WholeText)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
