// Baseline (the project's 2-core build machine, 2026-12-13, RelWithDebInfo, load about 6
// from other builds): BM_CountEventsOf42Days 40 us for all 42 counts (goal: under 2 ms);
// BM_ReReadForTheGrid 150 ms (the grid's cursor re-reading and indexing 100,000 events
// after a post); BM_ReadEventsOfOneDay 60 us (the events list of one day, about 25 rows).
//
// The grid asks for the number of events of each of its 42 day cells whenever it
// paints: a filter by the event matching rule on the read-only events cursor and a count.
// The table holds 100,000 events over every day of 14 months and 100 years, one in ten
// of them yearly. Goal: the 42 counts in under 2 ms.
#include "events_fixture.h"
#include "store/data_store.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace
{

using tavlenor::store::DataStore;
using tavlenor::store::EventFilter;

using tavlenor::bench::DayText;
using tavlenor::bench::MonthText;
using tavlenor::bench::YearText;

struct Cell {
    QString day, month, year;
};

// A database of 100,000 events, built once for all benchmarks.
class EventsFixture
{
public:
    static EventsFixture &Get()
    {
        static EventsFixture fixture;
        return fixture;
    }

    DataStore store{[](const QString &text) { std::fprintf(stderr, "%s\n", qPrintable(text)); }};
    std::vector<Cell> cells;

private:
    EventsFixture()
    {
        if (!store.Open(dir_.filePath(QStringLiteral("bench.db"))))
            std::abort();
        tavlenor::bench::InsertRandomEvents(store.Con(), 100000);
        store.tblEventsCal.Refresh();
        store.tblEvents.Refresh();

        // The six weeks the grid shows for Nisan 5785: the end of Adar, Nisan, the start
        // of Iyar.
        for (int d = 24; d <= 29; ++d)
            cells.push_back({DayText(d), MonthText(12), YearText(5785)});
        for (int d = 1; d <= 30; ++d)
            cells.push_back({DayText(d), MonthText(1), YearText(5785)});
        for (int d = 1; d <= 6; ++d)
            cells.push_back({DayText(d), MonthText(2), YearText(5785)});
        // The grid's cursor reads the table once, at its first count.
        store.tblEventsCal.SetFilter(EventFilter(cells[0].day, cells[0].month, cells[0].year));
        store.tblEventsCal.RecordCount();
    }

    QTemporaryDir dir_;
};

void BM_CountEventsOf42Days(benchmark::State &state)
{
    EventsFixture &f = EventsFixture::Get();
    int total = 0;
    for (auto _ : state) {
        total = 0;
        for (const Cell &cell : f.cells) {
            f.store.tblEventsCal.SetFilter(EventFilter(cell.day, cell.month, cell.year));
            total += f.store.tblEventsCal.RecordCount();
        }
        benchmark::DoNotOptimize(total);
    }
    state.counters["events"] = total;
}
BENCHMARK(BM_CountEventsOf42Days)->Unit(benchmark::kMicrosecond);

// What follows every post: the grid's cursor re-reads the whole table and indexes it.
void BM_ReReadForTheGrid(benchmark::State &state)
{
    EventsFixture &f = EventsFixture::Get();
    const Cell &cell = f.cells[13];
    for (auto _ : state) {
        f.store.tblEventsCal.Refresh();
        f.store.tblEventsCal.SetFilter(EventFilter(cell.day, cell.month, cell.year));
        benchmark::DoNotOptimize(f.store.tblEventsCal.RecordCount());
    }
}
BENCHMARK(BM_ReReadForTheGrid)->Unit(benchmark::kMillisecond);

// The events list of one day: filter and read its rows.
void BM_ReadEventsOfOneDay(benchmark::State &state)
{
    EventsFixture &f = EventsFixture::Get();
    const Cell &cell = f.cells[13];
    for (auto _ : state) {
        f.store.tblEvents.SetFilter(EventFilter(cell.day, cell.month, cell.year));
        benchmark::DoNotOptimize(f.store.tblEvents.rowCount());
    }
}
BENCHMARK(BM_ReadEventsOfOneDay)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return tavlenor::bench::RunBenchmarks(argc, argv);
}
