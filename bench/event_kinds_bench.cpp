// Baseline (the project's 2-core build machine, 2026-12-13, RelWithDebInfo, load about 5.5
// from other builds; wall time, CPU time in brackets): BM_CountEventsOf42Days 131 us (93 us)
// for the 42 counts around Kislev 5784 and 160 us (104 us) around Adar II 5784 (goal: under
// 1 ms); BM_ReReadForTheGrid 231 ms (165 ms: the grid's cursor re-reading 100,000 events,
// indexing and reading each as an event after a post); BM_ReadEventsOfOneDay 5.9 ms (3.8
// ms: the list of 1 Kislev 5784, about 200 rows, since every birthday and yahrzeit before
// that year that lands there belongs to it).
//
// The grid's 42 counts when events come in all four kinds: one-time and yearly events
// match their texts, birthdays and yahrzeits fall where their rules put them (30 Cheshvan
// on 1 Kislev in a year with a short Cheshvan, Adar on Adar II in a leap year, ...). The
// table holds 100,000 events, a quarter of each kind, on random days of 14 months over a
// hundred years. Goal: the 42 counts in under 1 ms.
#include "engine/anniversary.h"
#include "engine/calendar.h"
#include "engine/numerals.h"
#include "events_fixture.h"
#include "store/data_store.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <random>

namespace
{

using tavlenor::EventKind;
using tavlenor::HebMonthLength;
using tavlenor::THebDate;
using tavlenor::store::DataStore;
using tavlenor::store::EventsOnDate;

QString Text(std::u16string_view s)
{
    return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size()));
}

// The six weeks a grid shows around a month: its last days before, the month, the first
// days after.
std::vector<THebDate> GridDays(
    std::uint16_t year, std::uint16_t before, std::uint16_t month, std::uint16_t after)
{
    std::vector<THebDate> days;
    const auto lengthBefore = HebMonthLength(year, before, true);
    for (int d = lengthBefore - 5; d <= lengthBefore; ++d)
        days.push_back({year, before, static_cast<std::uint16_t>(d)});
    for (std::uint16_t d = 1; d <= HebMonthLength(year, month, true); ++d)
        days.push_back({year, month, d});
    for (std::uint16_t d = 1; days.size() < 42; ++d)
        days.push_back({year, after, d});
    return days;
}

class KindsFixture
{
public:
    static KindsFixture &Get()
    {
        static KindsFixture fixture;
        return fixture;
    }

    DataStore store{[](const QString &text) { std::fprintf(stderr, "%s\n", qPrintable(text)); }};
    // Kislev 5784, whose Cheshvan has 29 days, and Adar II 5784, a leap year.
    std::vector<THebDate> kislev = GridDays(5784, 8, 9, 10);
    std::vector<THebDate> adarII = GridDays(5784, 13, 14, 1);

private:
    KindsFixture()
    {
        if (!store.Open(dir_.filePath(QStringLiteral("bench.db"))))
            std::abort();
        QSqlDatabase con = store.Con();
        con.transaction();
        QSqlQuery insert(con);
        insert.prepare(QStringLiteral(
            "INSERT INTO Events (Day, Month, Year, Event, Kind) VALUES (?, ?, ?, ?, ?)"));
        std::mt19937 random(5785);
        std::uniform_int_distribution<int> day(1, 30), month(1, 14), year(5740, 5839), kind(0, 3);
        for (int i = 0; i < 100000; ++i) {
            const int k = kind(random);
            insert.bindValue(0, Text(tavlenor::DayText(static_cast<std::uint16_t>(day(random)))));
            insert.bindValue(
                1, Text(tavlenor::MonthText(static_cast<std::uint16_t>(month(random)))));
            insert.bindValue(2,
                k == static_cast<int>(EventKind::Yearly)
                    ? QStringLiteral("")
                    : Text(tavlenor::NumToHeb(year(random) % 1000, 0, 0)));
            insert.bindValue(3, QStringLiteral("ארוע מספר %1").arg(i));
            insert.bindValue(4, k);
            insert.exec();
        }
        insert.finish();
        con.commit();
        store.tblEventsCal.Refresh();
        // The grid's cursor reads and indexes the table at its first count.
        store.tblEventsCal.SetFilter(EventsOnDate(kislev[0]));
        store.tblEventsCal.RecordCount();
    }

    QTemporaryDir dir_;
};

void BM_CountEventsOf42Days(benchmark::State &state)
{
    KindsFixture &f = KindsFixture::Get();
    const std::vector<THebDate> &days = state.range(0) == 0 ? f.kislev : f.adarII;
    int total = 0;
    for (auto _ : state) {
        total = 0;
        for (const THebDate &day : days) {
            f.store.tblEventsCal.SetFilter(EventsOnDate(day));
            total += f.store.tblEventsCal.RecordCount();
        }
        benchmark::DoNotOptimize(total);
    }
    state.counters["events"] = total;
}
BENCHMARK(BM_CountEventsOf42Days)->Arg(0)->Arg(1)->ArgName("adarII")->Unit(benchmark::kMicrosecond);

// What follows every post: the grid's cursor re-reads the table, indexes it and reads each
// row as an event again.
void BM_ReReadForTheGrid(benchmark::State &state)
{
    KindsFixture &f = KindsFixture::Get();
    for (auto _ : state) {
        f.store.tblEventsCal.Refresh();
        f.store.tblEventsCal.SetFilter(EventsOnDate(f.kislev[6]));
        benchmark::DoNotOptimize(f.store.tblEventsCal.RecordCount());
    }
}
BENCHMARK(BM_ReReadForTheGrid)->Unit(benchmark::kMillisecond);

// The events list of 1 Kislev 5784.
void BM_ReadEventsOfOneDay(benchmark::State &state)
{
    KindsFixture &f = KindsFixture::Get();
    for (auto _ : state) {
        f.store.tblEvents.SetFilter(EventsOnDate(f.kislev[6]));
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
