// Baseline (the project's 2-core build machine, 2026-12-14, RelWithDebInfo, wall time of
// the whole process; other builds running, load 2.6 to 3.4): BM_SabbathYearToPdf 82 to
// 101 ms (goal: under 300 ms), BM_DayTableMonthToPdf 93 to 107 ms (the panel's sixteen
// times, on its side; goal: under 150 ms), BM_SabbathYearToCsv 50 ms,
// BM_DayTableMonthToCsv 52 ms. Before the texts were measured with one metrics object per
// font, the month's table took 121 to 164 ms at load 4.3 to 5.
//
// The year's Sabbaths and festivals and a month's table of day times, each written by
// tavlenor-cli as a whole process, as a user or a script runs it: start, the database
// opened, the rows computed, the page laid out and painted to a PDF file, the file
// written. Goals: the year's page under 300 ms, the month's table under 150 ms. The CSV
// forms are timed beside them.
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

std::string folder; // the database (created by the first run) and the outputs

void RunCli(benchmark::State &state, const std::string &arguments)
{
    const std::string command = std::string(TAVLENOR_CLI) + " " + arguments + " --db " + folder
        + "/tavlenor.db 2>/dev/null >/dev/null";
    if (std::system(command.c_str()) != 0) { // the first run creates the database
        state.SkipWithError("tavlenor-cli failed");
        return;
    }
    for (auto _ : state) {
        const int status = std::system(command.c_str());
        if (status == -1 || WEXITSTATUS(status) != 0)
            state.SkipWithError("tavlenor-cli failed");
    }
}

void BM_SabbathYearToPdf(benchmark::State &state)
{
    RunCli(state, "sabbaths --year 5785 --output " + folder + "/year.pdf");
}
BENCHMARK(BM_SabbathYearToPdf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

void BM_DayTableMonthToPdf(benchmark::State &state)
{
    RunCli(state, "table --month 2026-12 --output " + folder + "/month.pdf");
}
BENCHMARK(BM_DayTableMonthToPdf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

void BM_SabbathYearToCsv(benchmark::State &state)
{
    RunCli(state, "sabbaths --year 5785 --output " + folder + "/year.csv");
}
BENCHMARK(BM_SabbathYearToCsv)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

void BM_DayTableMonthToCsv(benchmark::State &state)
{
    RunCli(state, "table --month 2026-12 --output " + folder + "/month.csv");
}
BENCHMARK(BM_DayTableMonthToCsv)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

} // namespace

int main(int argc, char **argv)
{
    char name[] = "/tmp/tavlenor-sheets-bench-XXXXXX";
    if (!mkdtemp(name))
        return 1;
    folder = name;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::system(("rm -rf " + folder).c_str());
    return 0;
}
