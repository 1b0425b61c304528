// Baseline: see the end of this comment once recorded.
//
// What the month grid costs a user: a new month laid out (UpdateCalendar) and all 49
// cells painted into an image, with 100,000 events in the table the day cells count in.
// Goal: under 2 ms (a 60 Hz frame is 16 ms).
#include "events_fixture.h"
#include "store/data_store.h"
#include "ui/grid/heb_cal.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>

namespace
{

using tavlenor::ui::THebCal;

class GridFixture
{
public:
    static GridFixture &Get()
    {
        static GridFixture fixture;
        return fixture;
    }

    tavlenor::store::DataStore store{
        [](const QString &text) { std::fprintf(stderr, "%s\n", qPrintable(text)); }};
    THebCal cal;
    QImage image{746, 420, QImage::Format_ARGB32_Premultiplied};

private:
    GridFixture()
    {
        if (!store.Open(dir_.filePath(QStringLiteral("bench.db"))))
            std::abort();
        tavlenor::bench::InsertRandomEvents(store.Con(), 100000);
        store.tblEventsCal.Refresh();
        cal.SetEventsDS(&store.tblEventsCal);
        cal.SetRightToLeft(true);
        cal.resize(image.size());
        cal.SetHebrew(true);
        cal.show();
    }

    QTemporaryDir dir_;
};

void Paint(GridFixture &f)
{
    QPainter painter(&f.image);
    f.cal.render(&painter);
}

void BM_LayoutAndPaintOneMonth(benchmark::State &state)
{
    GridFixture &f = GridFixture::Get();
    f.cal.SetHebrew(state.range(0) != 0);
    double date = 45405; // 23 April 2024
    for (auto _ : state) {
        f.cal.SetCalendarDate(date);
        Paint(f);
        date += 31; // a new month each time, so that no cache of the last one helps
        if (date > 47000)
            date = 45405;
    }
}
BENCHMARK(BM_LayoutAndPaintOneMonth)
    ->Arg(1)
    ->Arg(0)
    ->ArgName("hebrew")
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return tavlenor::bench::RunBenchmarks(argc, argv);
}
