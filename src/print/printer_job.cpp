#include "print/printer_job.h"

#include <QPageSize>
#include <QPrintEngine>
#include <QPrinter>
#include <QTemporaryDir>
#include <cups/cups.h>

namespace tavlenor::print
{
namespace
{

// Qt's CUPS print engine keeps the options of the print dialog's own tab (pages per
// sheet, odd or even pages, ...) as name, value pairs under this key of its own.
constexpr auto kCupsOptionsKey = QPrintEngine::PrintEnginePropertyKey(0xfe00);

QByteArray SidesOf(QPrinter::DuplexMode duplex)
{
    switch (duplex) {
    case QPrinter::DuplexNone:
        return "one-sided";
    case QPrinter::DuplexAuto: // the pages are portrait: bound on their long edge
    case QPrinter::DuplexLongSide:
        return "two-sided-long-edge";
    case QPrinter::DuplexShortSide:
        return "two-sided-short-edge";
    }
    return "one-sided";
}

} // namespace

PrinterJob JobOf(const QPrinter &printer)
{
    PrinterJob job{printer.printerName(), printer.docName(), {}};
    const auto add = [&job](QByteArray name, QByteArray value) {
        job.options.append({std::move(name), std::move(value)});
    };
    add("media", QPageSize(QPageSize::A4).key().toLatin1());
    if (printer.copyCount() > 1) {
        add("copies", QByteArray::number(printer.copyCount()));
        if (printer.collateCopies())
            add("Collate", "True");
    }
    add("sides", SidesOf(printer.duplex()));
    if (printer.colorMode() == QPrinter::GrayScale)
        add("print-color-mode", "monochrome");
    const QStringList dialogOptions
        = printer.printEngine()->property(kCupsOptionsKey).toStringList();
    for (qsizetype i = 0; i + 1 < dialogOptions.size(); i += 2)
        add(dialogOptions[i].toUtf8(), dialogOptions[i + 1].toUtf8());
    return job;
}

bool SendToCups(const QString &pdfPath, const PrinterJob &job)
{
    if (job.printer.isEmpty())
        return false;
    // The options are copied into CUPS's own list, which owns its strings.
    cups_option_t *options = nullptr;
    int count = 0;
    for (const auto &[name, value] : job.options)
        count = cupsAddOption(name.constData(), value.constData(), count, &options);
    const int id = cupsPrintFile(job.printer.toUtf8().constData(), pdfPath.toUtf8().constData(),
        job.title.toUtf8().constData(), count, options);
    cupsFreeOptions(count, options);
    return id > 0;
}

bool PrintPages(QPrinter &printer, const std::vector<PrintPage> &pages,
    const PageProgress &progress, const SendJob &send)
{
    if (pages.empty())
        return false;
    if (!printer.outputFileName().isEmpty())
        return WritePdf(printer.outputFileName(), pages, printer.docName(), progress);
    const QTemporaryDir folder;
    if (!folder.isValid())
        return false;
    const QString path = folder.filePath(QStringLiteral("print.pdf"));
    return WritePdf(path, pages, printer.docName(), progress) && send(path, JobOf(printer));
}

} // namespace tavlenor::print
