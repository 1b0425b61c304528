// Finding a city as the user types, over every city of GeoNames, and the day times of a
// place on its zone's clock. Goals: under 20 ms a keystroke; at least 1 M place-days a
// second on a zone.
//
// Baseline, 2026-12-13, this 2-core AMD EPYC machine (2.1 GHz, shared with other builds:
// load average 12.6), RelWithDebInfo, g++ 12, one run, CPU time (wall time about twice):
//   BuildIndex                      110 ms once (24,361 cities, Hebrew names)
//   TypeAName/jerusalem             0.43 ms a keystroke
//   TypeAName/hebrew_new_york       0.43 ms a keystroke
//   TypeAName/no_such_city          0.65 ms a keystroke (every city read)
//
// Folding other alphabets' Latin letters (ICU Latin-ASCII) and dropping punctuation, and
// CLDR's Hebrew countries and zone cities, 2026-12-14, same machine, load average 20,
// CPU time, before / after:
//   BuildIndex                      177 ms / 212 ms once
//   TypeAName/jerusalem             0.64 ms / 0.60 ms a keystroke
//   TypeAName/hebrew_new_york       0.64 ms / 0.56 ms a keystroke
//   TypeAName/no_such_city          0.68 ms / 0.54 ms a keystroke
//   TypeAName/polish_lodz           (new)    / 0.47 ms a keystroke (each one transliterated)
//   PlaceDays/new_york_zone         396 ns   2.53 M place-days/s
//   PlaceDays/new_york_without_zone 299 ns   3.34 M place-days/s
#include "civil/civil_date.h"
#include "places/city_search.h"
#include "places/zone_clock.h"

#include <QString>
#include <benchmark/benchmark.h>

namespace
{

using namespace tavlenor;

// Building the index once: the cities from the library and their Hebrew names.
void BuildIndex(benchmark::State &state)
{
    for (auto _ : state) {
        places::CityIndex index(places::GeonamesCities());
        benchmark::DoNotOptimize(index.Size());
    }
}
BENCHMARK(BuildIndex)->Unit(benchmark::kMillisecond)->Iterations(3);

// Each keystroke of a name typed letter by letter is one search of at most 20 cities.
// A text nothing matches reads every city: the slowest keystroke.
void TypeAName(benchmark::State &state, const QString &name)
{
    const places::CityIndex &index = places::CityIndex::All();
    std::size_t keystrokes = 0;
    for (auto _ : state) {
        for (qsizetype length = 1; length <= name.size(); ++length) {
            benchmark::DoNotOptimize(index.Find(name.left(length), 20));
            ++keystrokes;
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(keystrokes));
    state.counters["per_keystroke_ms"] = benchmark::Counter(static_cast<double>(keystrokes),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK_CAPTURE(TypeAName, jerusalem, QStringLiteral("jerusalem"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TypeAName, hebrew_new_york, QStringLiteral("ניו יורק"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TypeAName, polish_lodz, QStringLiteral("łódź kaliska"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TypeAName, no_such_city, QStringLiteral("qxzqxzqxz"))
    ->Unit(benchmark::kMillisecond);

// Consecutive days from 1 January 2000, all twenty times a day, on the place's clock.
void PlaceDays(benchmark::State &state, const char *zone)
{
    zmanim::TPlaceInfo place;
    place.Latitude = 40.71;
    place.Longitude = 74.01;
    place.TimeDiff = -5;
    place.TimeZone = zone;
    places::PlaceClock clock(place, std::nullopt);
    std::int32_t day = civil::DayNumber({2000, 1, 1});
    const std::int32_t last = civil::DayNumber({2099, 12, 31});
    for (auto _ : state) {
        const civil::CivilDate date = civil::FromDayNumber(day);
        benchmark::DoNotOptimize(clock.For(date));
        benchmark::DoNotOptimize(clock.Times(date));
        day = day == last ? civil::DayNumber({2000, 1, 1}) : day + 1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(PlaceDays, new_york_zone, "America/New_York");
BENCHMARK_CAPTURE(PlaceDays, new_york_without_zone, "");

} // namespace

BENCHMARK_MAIN();
