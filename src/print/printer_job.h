// Printing the month calendar on a printer. The pages are first written whole to a PDF
// file, and only a finished file is handed to the print queue (CUPS) with the choices of
// the print dialog: a print that is cancelled or fails on the way sends nothing at all.
// Painting straight onto a QPrinter cannot promise that, since its engine sends the
// pages painted so far when the painter ends, whether the job was aborted or not.
#pragma once

#include "print/page_painter.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <vector>

class QPrinter;

namespace tavlenor::print
{

// A finished print as the queue receives it: the printer, the document's name and the
// options chosen in the print dialog, in CUPS's names ("copies", "sides", ...).
struct PrinterJob {
    QString printer;
    QString title;
    QList<QPair<QByteArray, QByteArray>> options;
};

// A printer's name split into its queue and its instance ("office/duplex"); the instance
// is empty for the queue itself.
QPair<QString, QString> QueueAndInstance(const QString &printer);

// The job a printer set up by the print dialog asks for.
PrinterJob JobOf(const QPrinter &printer);

// Options by CUPS's names, in the order they are given; a later one of the same name wins.
using CupsOptions = QList<QPair<QByteArray, QByteArray>>;

// What cupsPrintFile receives for a job. Qt names a printer "queue" or "queue/instance"
// (an instance is the queue with a set of choices the user saved, lpoptions): CUPS takes
// the queue alone as the destination, and the instance's choices as options, under the
// choices of the print dialog.
struct CupsCall {
    QByteArray queue;
    QByteArray instance; // empty: the queue itself
    QByteArray title;
    CupsOptions options;
};

// The call for a job; instanceOptions are the saved choices of the job's instance.
CupsCall CupsCallOf(const PrinterJob &job, const CupsOptions &instanceOptions = {});

// Hands a finished PDF file to the print queue; false when the queue refused it.
using SendJob = std::function<bool(const QString &pdfPath, const PrinterJob &job)>;
bool SendToCups(const QString &pdfPath, const PrinterJob &job);

// Prints the pages as the printer is set up: to its file when the dialog chose "print to
// file", else through send. False when nothing was printed: progress stopped the work,
// or the file or the queue failed; then no page reaches the printer or the file.
bool PrintPages(QPrinter &printer, const std::vector<PrintPage> &pages,
    const PageProgress &progress = {}, const SendJob &send = SendToCups);

} // namespace tavlenor::print
