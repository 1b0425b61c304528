// Baseline (the project's 2-core build machine, 2026-12-14, RelWithDebInfo, idle, three
// runs of BM_StartAgainstBareWindow): the program 119-140 ms against the bare window's
// 70-82 ms, a ratio of 1.69-1.71; the goal of 1.25 is not reached.
//
// From process start to the first painted main window, the About window confirmed at
// once: what a user waits for each time the program starts. Each iteration runs this
// program again as a child ("--child"), which starts the program's window on the offscreen
// platform and ends at the first paint of the month grid. Goal: under 300 ms, and no more
// than 1.25 times the start of a bare QMainWindow measured in turns with it ("--bare": Qt
// alone, the same platform, the window's first paint), which takes out the machine's speed
// and its load. Both sides share the process's start (loading the libraries, about 45 ms)
// and its end; after main the bare window needs about 14 ms to its first paint.
#include "events_fixture.h"
#include "store/file_paths.h"
#include "ui/grid/heb_cal.h"
#include "ui/main/font_config.h"
#include "ui/main/program.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/wait.h>

namespace
{

// Ends the event loop at the first paint of the watched widget.
class FirstPaint : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            QCoreApplication::exit(0);
        return QObject::eventFilter(watched, event);
    }
};

int RunChild(int argc, char **argv, const char *folder)
{
    const tavlenor::ui::FontConfigReading fonts; // as the program's main does
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    tavlenor::ui::PrepareApplication(app);
    const QString base = QString::fromLocal8Bit(folder) + QStringLiteral("/tavlenor");
    const auto window = tavlenor::ui::StartMainWindow(
        {base + QStringLiteral(".db"), base + QStringLiteral(".ini"), true},
        [](QWidget *) { return true; });
    if (!window)
        return 1;
    FirstPaint watcher;
    window->Calendar()->viewport()->installEventFilter(&watcher);
    window->show();
    return QApplication::exec();
}

// Qt alone: an empty main window of the program's size, to its first paint.
int RunBare(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QMainWindow window;
    auto *central = new QWidget(&window);
    window.setCentralWidget(central);
    window.resize(746, 711);
    FirstPaint watcher;
    central->installEventFilter(&watcher);
    window.show();
    return QApplication::exec();
}

std::string self;

// Runs the child command once to warm up, then once an iteration.
void RunChildren(benchmark::State &state, const std::string &command)
{
    if (std::system(command.c_str()) != 0)
        state.SkipWithError("the program did not start");
    for (auto _ : state) {
        const int status = std::system(command.c_str());
        if (status == -1 || WEXITSTATUS(status) != 0)
            state.SkipWithError("the program did not start");
    }
}

void BM_StartToFirstPaint(benchmark::State &state)
{
    QTemporaryDir dir; // the first run creates the database; the others open it
    RunChildren(state, self + " --child " + dir.path().toStdString() + " 2>/dev/null");
}

// The program and the bare window in turns, so that both meet the same load of the
// machine: the mean of each, and the program's time as a multiple of the bare window's
// (the goal: 1.25 at most). STARTUP_BENCH_PROGRAM names another build of this benchmark
// whose program side is measured instead (an earlier build, to compare).
void BM_StartAgainstBareWindow(benchmark::State &state)
{
    QTemporaryDir dir;
    const char *other = std::getenv("STARTUP_BENCH_PROGRAM");
    const std::string program = (other != nullptr ? std::string(other) : self) + " --child "
        + dir.path().toStdString() + " 2>/dev/null";
    const std::string bare = self + " --bare 2>/dev/null";
    const auto run = [&state](const std::string &command) {
        const auto start = std::chrono::steady_clock::now();
        const int status = std::system(command.c_str());
        if (status == -1 || WEXITSTATUS(status) != 0)
            state.SkipWithError("the program did not start");
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count();
    };
    run(program); // the first run creates the database
    run(bare);
    double programMs = 0, bareMs = 0;
    for (auto _ : state) {
        bareMs += run(bare);
        programMs += run(program);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["bare_ms"] = bareMs / n;
    state.counters["program_ms"] = programMs / n;
    state.counters["ratio"] = programMs / bareMs;
}
BENCHMARK(BM_StartAgainstBareWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
BENCHMARK(BM_StartToFirstPaint)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--child") == 0)
        return RunChild(argc, argv, argv[2]);
    if (argc == 2 && std::strcmp(argv[1], "--bare") == 0)
        return RunBare(argc, argv);
    self = argv[0];
    return tavlenor::bench::RunBenchmarks(argc, argv);
}
