// A list of 500 events brought in at once: the CSV read and checked, its preview made
// (the date each row keeps and its next day), then added to a database of 100,000 events
// in one transaction, each row looked up first. Goal: the whole, reading, previewing and
// adding, in under a second.
// Baseline (the project's 2-core build machine, 2026-12-14, RelWithDebInfo, load about 5
// from other builds; wall time, CPU time in brackets): BM_ReadList500 0.44 ms (0.43 ms);
// BM_Preview500 0.38 ms (0.38 ms); BM_ReadAndAdd500, preview included, 46 ms (39 ms).
#include "engine/event_list.h"
#include "engine/list_preview.h"
#include "events_fixture.h"
#include "store/data_store.h"
#include "store/event_import.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{

using tavlenor::ReadEventList;
using tavlenor::store::AddListedEvents;
using tavlenor::store::DataStore;

// 500 rows of all four kinds, half with Gregorian dates (some after sunset), half with
// Hebrew ones; names carry tag so that each list is new to the database.
std::string List(int tag)
{
    std::string csv = "\xEF\xBB\xBFname;date;kind;after_sunset\r\n";
    const char *kinds[] = {"birthday", "yahrzeit", "yearly", "one-time"};
    for (int i = 0; i < 500; ++i) {
        csv += "Person " + std::to_string(tag) + "-" + std::to_string(i) + ";";
        if (i % 2 == 0)
            csv += std::to_string(1950 + i % 70) + "-" + (i % 12 < 9 ? "0" : "")
                + std::to_string(i % 12 + 1) + "-" + std::to_string(10 + i % 18);
        else
            csv += std::to_string(5710 + i % 70) + "0" + std::to_string(i % 9 + 1)
                + std::to_string(10 + i % 19);
        csv += std::string(";") + kinds[i % 4] + ";" + (i % 10 == 0 ? "yes" : "") + "\r\n";
    }
    return csv;
}

void BM_ReadList500(benchmark::State &state)
{
    const std::string csv = List(0);
    for (auto _ : state) {
        const auto list = ReadEventList(csv);
        if (list.rows.size() != 500)
            state.SkipWithError("the list was not read whole");
        benchmark::DoNotOptimize(list);
    }
}
BENCHMARK(BM_ReadList500)->Unit(benchmark::kMillisecond);

void BM_Preview500(benchmark::State &state)
{
    const auto list = ReadEventList(List(0));
    for (auto _ : state) {
        const auto preview = tavlenor::ListPreview(list, {2026, 12, 14});
        benchmark::DoNotOptimize(preview);
    }
}
BENCHMARK(BM_Preview500)->Unit(benchmark::kMillisecond);

void BM_ReadAndAdd500(benchmark::State &state)
{
    QTemporaryDir dir;
    DataStore store{[](const QString &text) { std::fprintf(stderr, "%s\n", qPrintable(text)); }};
    if (!store.Open(dir.filePath(QStringLiteral("bench.db"))))
        std::abort();
    tavlenor::bench::InsertRandomEvents(store.Con(), 100000);
    int tag = 1;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string csv = List(tag++);
        state.ResumeTiming();
        const auto list = ReadEventList(csv);
        const auto preview = tavlenor::ListPreview(list, {2026, 12, 14});
        if (preview.size() != 500)
            state.SkipWithError("the preview lacks rows");
        benchmark::DoNotOptimize(preview);
        const auto counts = AddListedEvents(store.Con(), list.rows, false);
        if (counts.added != 500)
            state.SkipWithError("the list was not added whole");
    }
}
BENCHMARK(BM_ReadAndAdd500)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return tavlenor::bench::RunBenchmarks(argc, argv);
}
