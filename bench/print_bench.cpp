// Baseline (the project's 2-core build machine, 2026-12-13, RelWithDebInfo, load about 5.7
// from other builds; wall time): BM_MonthToPdf 59 ms (goal: under 150 ms),
// BM_LeapYearToPdf 503 ms for 13 pages (goal: under 1.5 s), BM_MonthRowsAndLayout 9.9 ms,
// BM_PreviewPageImage 14 ms (one A4 page at 96 dpi).
//
// The printed month calendar from its dates to a PDF file: the week rows (day times of
// the place and the four cities on every Friday and Sabbath), the layout with its text
// measurements, and the painting through QPdfWriter with the fonts embedded. Goals: one
// month in under 150 ms, a whole Hebrew year (12 or 13 pages) in under 1.5 s. The
// preview's page image at screen resolution is timed beside them.
#include "engine/formatter.h"
#include "print/page_painter.h"
#include "print/places_source.h"
#include "print/print_job.h"
#include "store/data_store.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace
{

using namespace tavlenor::print;

void ToPdf(benchmark::State &state, const PrintRequest &request)
{
    const PrintPlaces places = StarterPrintPlaces();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("calendar.pdf"));
    for (auto _ : state) {
        const auto pages = MonthCalendarPages(request, places);
        if (!WritePdf(path, pages, QString::fromStdU16String(PrintTitle(pages))))
            state.SkipWithError("the PDF could not be written");
        benchmark::DoNotOptimize(pages.size());
    }
}

void BM_MonthToPdf(benchmark::State &state)
{
    ToPdf(state, {tavlenor::THebDate{5785, 1, 1}, {}, u"ירושלים"});
}
BENCHMARK(BM_MonthToPdf)->Unit(benchmark::kMillisecond);

void BM_LeapYearToPdf(benchmark::State &state)
{
    ToPdf(state, {tavlenor::THebDate{5784, 7, 1}, tavlenor::THebDate{5784, 6, 1}, u"ירושלים"});
}
BENCHMARK(BM_LeapYearToPdf)->Unit(benchmark::kMillisecond);

void BM_MonthRowsAndLayout(benchmark::State &state)
{
    const PrintPlaces places = StarterPrintPlaces();
    const PrintRequest request{tavlenor::THebDate{5785, 1, 1}, {}, u"ירושלים"};
    for (auto _ : state)
        benchmark::DoNotOptimize(MonthCalendarPages(request, places));
}
BENCHMARK(BM_MonthRowsAndLayout)->Unit(benchmark::kMillisecond);

void BM_PreviewPageImage(benchmark::State &state)
{
    const auto pages = MonthCalendarPages(
        {tavlenor::THebDate{5785, 1, 1}, {}, u"ירושלים"}, StarterPrintPlaces());
    for (auto _ : state)
        benchmark::DoNotOptimize(RenderPageImage(pages.front(), 96));
}
BENCHMARK(BM_PreviewPageImage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
