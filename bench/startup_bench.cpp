// Baseline: see the end of this comment once recorded.
//
// From process start to the first painted main window, the About window confirmed at
// once: what a user waits for each time the program starts. Each iteration runs this
// program again as a child ("--child"), which starts the program's window on the offscreen
// platform and ends at the first paint of the month grid. Goal: under 300 ms.
#include "events_fixture.h"
#include "store/file_paths.h"
#include "ui/grid/heb_cal.h"
#include "ui/main/program.h"

#include <QApplication>
#include <QEvent>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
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

std::string self;

void BM_StartToFirstPaint(benchmark::State &state)
{
    QTemporaryDir dir; // the first run creates the database; the others open it
    const std::string command = self + " --child " + dir.path().toStdString() + " 2>/dev/null";
    if (std::system(command.c_str()) != 0)
        state.SkipWithError("the program did not start");
    for (auto _ : state) {
        const int status = std::system(command.c_str());
        if (status == -1 || WEXITSTATUS(status) != 0)
            state.SkipWithError("the program did not start");
    }
}
BENCHMARK(BM_StartToFirstPaint)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--child") == 0)
        return RunChild(argc, argv, argv[2]);
    self = argv[0];
    return tavlenor::bench::RunBenchmarks(argc, argv);
}
