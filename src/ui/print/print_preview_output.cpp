// The print preview's output: its pages saved as a PDF or printed through the system's
// print dialog, a long range with a progress window that can cancel it.
#include "print/page_painter.h"
#include "print/printer_job.h"
#include "ui/messages.h"
#include "ui/print/print_preview.h"
#include "ui/save_target.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QStandardPaths>
#include <algorithm>

namespace tavlenor::ui
{

// The returned callback holds the dialog by reference and must not be called after it is
// destroyed. Each call sets the value, processes events so a click on Cancel is seen, and returns
// false once cancelled. Window-modal blocks only the preview, not other windows.
print::PageProgress TfrmPrintPreview::Progress(QProgressDialog &dialog)
{
    dialog.setWindowTitle(ApplicationTitle());
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setMinimumDuration(300);
    dialog.setAutoClose(true);
    return [&dialog](int done) {
        dialog.setValue(done);
        QCoreApplication::processEvents();
        return !dialog.wasCanceled();
    };
}

// The progress is passed only when there are more than kLongRangePages pages. After a failed
// write, the dialog's cancel state tells a cancel from a failure.
TfrmPrintPreview::Outcome TfrmPrintPreview::SavePdf(const QString &path)
{
    QProgressDialog dialog(
        QStringLiteral("שומר את הקובץ…"), QStringLiteral("ביטול"), 0, PageCount(), this);
    const auto progress = Progress(dialog);
    if (print::WritePdf(path, pages_, QString::fromStdU16String(print::PrintTitle(pages_)),
            PageCount() > kLongRangePages ? progress : print::PageProgress()))
        return Outcome::Done;
    return dialog.wasCanceled() ? Outcome::Cancelled : Outcome::Failed;
}

void TfrmPrintPreview::btnSavePdfClick()
{
    if (pages_.empty())
        return;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Double quotes are removed from the title because Windows does not allow them in file names.
    const QString name = QString::fromStdU16String(print::PrintTitle(pages_)).remove(u'"')
        + QStringLiteral(".pdf");
    // The dialog does not ask about replacing: the question comes once the name has its
    // ending, for the file that would be replaced.
    const QString path = SaveTarget(this,
        QFileDialog::getSaveFileName(this, QStringLiteral("שמירה כ-PDF"), folder + u'/' + name,
            QStringLiteral("PDF (*.pdf)"), nullptr, QFileDialog::DontConfirmOverwrite),
        QStringLiteral(".pdf"), databasePath_);
    // Empty when the file dialog was cancelled or SaveTarget gave no path.
    if (path.isEmpty())
        return;
    // A cancelled save is not reported; only a failure shows a message.
    if (SavePdf(path) == Outcome::Failed)
        QMessageBox::warning(this, windowTitle(),
            QStringLiteral("הקובץ לא נשמר.\nבחרו תיקייה שיש בה הרשאת כתיבה ונסו שוב."));
}

void TfrmPrintPreview::btnPrintClick()
{
    if (pages_.empty())
        return;
    // A4 portrait with no margins, full page, and a page range of 1 to PageCount() offered in the
    // dialog.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
        QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    printer.setFullPage(true);
    printer.setDocName(QString::fromStdU16String(print::PrintTitle(pages_)));
    printer.setFromTo(1, PageCount());
    QPrintDialog dialog(&printer, this);
    dialog.setLayoutDirection(Qt::RightToLeft);
    if (dialog.exec() == QDialog::Accepted)
        PrintOn(printer);
}

TfrmPrintPreview::Outcome TfrmPrintPreview::PrintOn(QPrinter &printer)
{
    if (pages_.empty())
        return Outcome::Failed;
    std::vector<print::PrintPage> chosen = pages_;
    // A from-page of 0 means no range was given. Example: with 5 pages and pages 4 to 9 asked for,
    // from is 4 and to is 5, so indices 3 and 4 are printed.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        const int from = std::clamp(printer.fromPage(), 1, PageCount());
        const int to = std::clamp(printer.toPage(), from, PageCount());
        chosen.assign(pages_.begin() + from - 1, pages_.begin() + to);
    } else if (printer.printRange() == QPrinter::CurrentPage) {
        chosen = {pages_[static_cast<std::size_t>(current_)]};
    }
    QProgressDialog progressDialog(QStringLiteral("מדפיס…"), QStringLiteral("ביטול"), 0,
        static_cast<int>(chosen.size()), this);
    const auto progress = Progress(progressDialog);
    // As with the PDF, the progress window can cancel only when more than kLongRangePages pages
    // are printed.
    if (print::PrintPages(printer, chosen,
            static_cast<int>(chosen.size()) > kLongRangePages ? progress : print::PageProgress()))
        return Outcome::Done;
    // Nothing reached the printer either way; only a failure is news to the user.
    if (progressDialog.wasCanceled())
        return Outcome::Cancelled;
    QMessageBox::warning(this, windowTitle(), QStringLiteral("ההדפסה לא הושלמה."));
    return Outcome::Failed;
}

} // namespace tavlenor::ui
