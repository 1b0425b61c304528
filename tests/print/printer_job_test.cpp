/*
 * Tests how PrintPages finishes a print: to a queue it writes a PDF and hands its path and a
 * PrinterJob to a SendJob callback, and to a file it writes the named file. A stop callback, given
 * the count of pages done, can cancel the print; the tests expect a cancelled print to return
 * false and send nothing. CupsCallOf is checked separately, splitting a printer name at "/" into
 * queue and instance and merging the instance's saved options with the dialog's.
 */
#include "print/print_job.h"
#include "print/printer_job.h"
#include "print_test_support.h"

#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tavlenor::print
{
namespace
{

// Two months, two pages.
std::vector<PrintPage> TwoPages()
{
    // Tishri and Heshvan 5785, months 7 and 8, so the print has the two pages the tests assert.
    PrintRequest request;
    request.from = THebDate{5785, 7, 1};
    request.to = THebDate{5785, 8, 1};
    return MonthCalendarPages(request, testing::StarterPrintPlaces());
}

// Reads the "Pages:" line of pdfinfo's output; gives -1 when the tool fails, runs past 30 seconds
// or prints no count.
int PdfPageCount(const QString &path)
{
    QProcess tool;
    tool.start(QStringLiteral("pdfinfo"), {path});
    if (!tool.waitForFinished(30000) || tool.exitCode() != 0)
        return -1;
    static const QRegularExpression pages(QStringLiteral(R"(Pages:\s+(\d+))"));
    const auto m = pages.match(QString::fromUtf8(tool.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// True while no page is done; once one page is done it returns false, and the tests expect that
// print to be cancelled.
const auto kStopAfterOnePage = [](int done) { return done < 1; };

TEST(PrinterJob, OnlyAFinishedPrintReachesTheQueueWithTheDialogsChoices)
{
    const auto pages = TwoPages();
    ASSERT_EQ(pages.size(), 2u);
    QPrinter printer(QPrinter::HighResolution);
    // An empty output name sends the print to the queue rather than to a file.
    printer.setOutputFileName({}); // the queue, not a file
    printer.setDocName(QStringLiteral("תשרי תשפ\"ה - חשון תשפ\"ה"));
    printer.setCopyCount(2);
    printer.setColorMode(QPrinter::GrayScale);

    int sent = 0;
    QString sentPath;
    int sentPages = 0;
    PrinterJob sentJob;
    // Captures everything about the call, and counts the PDF's pages right away, because the file
    // is gone once PrintPages returns.
    const SendJob send = [&](const QString &path, const PrinterJob &job) {
        ++sent;
        sentPath = path;
        sentPages = PdfPageCount(path);
        sentJob = job;
        return true;
    };

    // A print cancelled after its first page sends nothing.
    EXPECT_FALSE(PrintPages(printer, pages, kStopAfterOnePage, send));
    EXPECT_EQ(sent, 0);

    ASSERT_TRUE(PrintPages(printer, pages, {}, send));
    EXPECT_EQ(sent, 1);
    EXPECT_EQ(sentPages, 2);
    // The temporary PDF handed to the callback is removed after the callback returns.
    EXPECT_FALSE(QFile::exists(sentPath)) << "the file handed over is removed afterwards";
    EXPECT_EQ(sentJob.title, printer.docName());
    const auto has = [&](const char *name, const char *value) {
        return sentJob.options.contains(qMakePair(QByteArray(name), QByteArray(value)));
    };
    EXPECT_TRUE(has("media", "A4"));
    EXPECT_TRUE(has("copies", "2"));
    EXPECT_TRUE(has("sides", "one-sided"));
    EXPECT_TRUE(has("print-color-mode", "monochrome"));

    // A queue that refuses the job is a failed print.
    EXPECT_FALSE(
        PrintPages(printer, pages, {}, [](const QString &, const PrinterJob &) { return false; }));
}

TEST(PrinterJob, APrintToFileThatIsCancelledLeavesTheOldFile)
{
    const auto pages = TwoPages();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("calendar.pdf"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the old file");
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFileName(path);
    // A file print must never reach the callback, so any call fails the test.
    const SendJob never = [](const QString &, const PrinterJob &) {
        ADD_FAILURE() << "a print to a file is not sent to the queue";
        return false;
    };

    EXPECT_FALSE(PrintPages(printer, pages, kStopAfterOnePage, never));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The cancelled print did not overwrite or truncate the existing file.
    EXPECT_EQ(file.readAll(), "the old file");
    file.close();

    EXPECT_TRUE(PrintPages(printer, pages, {}, never));
    EXPECT_EQ(PdfPageCount(path), 2);
}

TEST(PrinterJob, AnInstanceIsPrintedOnItsQueueWithItsSavedChoicesUnderTheDialogs)
{
    struct Case {
        const char *printer, *queue, *instance;
        CupsOptions saved, expected;
    };
    const CupsOptions dialog{{"copies", "2"}, {"sides", "one-sided"}};
    // In the duplex case "sides" appears twice: the saved two-sided value first, then the dialog's
    // one-sided value after it.
    const Case cases[] = {
        {"office", "office", "", {}, dialog},
        {"office/duplex", "office", "duplex",
            {{"sides", "two-sided-long-edge"}, {"number-up", "2"}},
            {{"sides", "two-sided-long-edge"}, {"number-up", "2"}, {"copies", "2"},
                {"sides", "one-sided"}}},
        {"מדפסת/טיוטה", "מדפסת", "טיוטה", {}, dialog},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.printer);
        const PrinterJob job{QString::fromUtf8(c.printer), QStringLiteral("ניסן"), dialog};
        const CupsCall call = CupsCallOf(job, c.saved);
        EXPECT_EQ(call.queue, QByteArray(c.queue));
        EXPECT_EQ(call.instance, QByteArray(c.instance));
        EXPECT_EQ(call.title, QStringLiteral("ניסן").toUtf8());
        EXPECT_EQ(call.options, c.expected) << "the dialog's choices come last, so they win";
    }
}

} // namespace
} // namespace tavlenor::print
