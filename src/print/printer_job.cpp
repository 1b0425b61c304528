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

QPair<QString, QString> QueueAndInstance(const QString &printer)
{
    const qsizetype slash = printer.indexOf(u'/');
    if (slash < 0)
        return {printer, {}};
    return {printer.left(slash), printer.mid(slash + 1)};
}

CupsCall CupsCallOf(const PrinterJob &job, const CupsOptions &instanceOptions)
{
    const auto [queue, instance] = QueueAndInstance(job.printer);
    CupsCall call{queue.toUtf8(), instance.toUtf8(), job.title.toUtf8(), {}};
    // The instance's saved choices first: the dialog's, given later, win over them.
    call.options = instanceOptions;
    call.options.append(job.options);
    return call;
}

namespace
{

// The choices saved for a queue or an instance of it (lpoptions); none when CUPS does
// not know it.
CupsOptions SavedOptions(const QByteArray &queue, const QByteArray &instance)
{
    CupsOptions saved;
    cups_dest_t *dest = cupsGetNamedDest(
        CUPS_HTTP_DEFAULT, queue.constData(), instance.isEmpty() ? nullptr : instance.constData());
    if (dest == nullptr)
        return saved;
    for (int i = 0; i < dest->num_options; ++i)
        saved.append({QByteArray(dest->options[i].name), QByteArray(dest->options[i].value)});
    cupsFreeDests(1, dest);
    return saved;
}

} // namespace

bool SendToCups(const QString &pdfPath, const PrinterJob &job)
{
    if (job.printer.isEmpty())
        return false;
    const auto [queue, instance] = QueueAndInstance(job.printer);
    const CupsCall call = CupsCallOf(
        job, instance.isEmpty() ? CupsOptions() : SavedOptions(queue.toUtf8(), instance.toUtf8()));
    // The options are copied into CUPS's own list, which owns its strings; a name given
    // again replaces the earlier value.
    cups_option_t *options = nullptr;
    int count = 0;
    for (const auto &[name, value] : call.options)
        count = cupsAddOption(name.constData(), value.constData(), count, &options);
    const int id = cupsPrintFile(call.queue.constData(), pdfPath.toUtf8().constData(),
        call.title.constData(), count, options);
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
