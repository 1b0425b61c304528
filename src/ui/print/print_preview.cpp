#include "ui/print/print_preview.h"

#include "engine/calendar.h"
#include "engine/date_reading.h"
#include "engine/formatter.h"
#include "print/page_painter.h"
#include "print/printer_job.h"
#include "ui/date_edit.h"
#include "ui/guard.h"
#include "ui/messages.h"
#include "ui/save_target.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>
#include <exception>

namespace tavlenor::ui
{
namespace
{

// The zoom list: the two fits, then fixed steps in percent of the paper's real size.
constexpr int kZoomSteps[] = {50, 75, 100, 125, 150, 200};
constexpr int kFirstStepIndex = 2;

// Ranges of more pages than this show a progress dialog that can be cancelled.
constexpr int kLongRangePages = 3;

// The pause in typing after which the pages follow the date boxes: a year is typed in a
// few keys, and every key is no new range.
constexpr int kTypingPauseMs = 700;

QDate GregorianOf(const std::optional<THebDate> &date)
{
    if (!date)
        return QDate::currentDate();
    const auto g = HebToGreg(date->HYear, date->HMonth, date->HDay);
    if (g.status < 0)
        return QDate::currentDate();
    return QDate(g.date.year, g.date.month, g.date.day);
}

THebDate HebrewOf(const QDate &date)
{
    return GregToHeb(date.year(), date.month(), date.day()).date;
}

QPushButton *Button(const QString &text, const QString &tip, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setToolTip(tip);
    button->setAutoDefault(false);
    return button;
}

} // namespace

void ShowPrintPreview(QWidget *parent, const print::PrintRequest &request,
    const print::PrintPlaces &places, const QString &databasePath)
{
    TfrmPrintPreview preview(request, places, parent);
    preview.SetDatabasePath(databasePath);
    if (preview.SetRange(TfrmPrintPreview::Range::ThisMonth))
        preview.exec();
}

TfrmPrintPreview::TfrmPrintPreview(
    const print::PrintRequest &request, const print::PrintPlaces &places, QWidget *parent)
    : QDialog(parent)
    , request_(request)
    , places_(places)
{
    setWindowTitle(QStringLiteral("תצוגה לפני הדפסה"));
    setLayoutDirection(Qt::RightToLeft);
    resize(860, 980);

    cbbRange = new QComboBox(this);
    cbbRange->addItems({QStringLiteral("החודש הזה"), QStringLiteral("מתאריך עד תאריך"),
        QStringLiteral("כל השנה")});
    cbbRange->setAccessibleName(QStringLiteral("טווח ההדפסה"));
    edtFrom = new QDateEdit(GregorianOf(request.from), this);
    edtTo = new QDateEdit(GregorianOf(request.to ? request.to : request.from), this);
    for (QDateEdit *edit : {edtFrom, edtTo}) {
        SetUpGregorianDateEdit(*edit);
        edit->setEnabled(false);
    }
    edtFrom->setAccessibleName(QStringLiteral("מתאריך"));
    edtTo->setAccessibleName(QStringLiteral("עד תאריך"));

    btnFirst = Button(QStringLiteral("ראשון"), QStringLiteral("העמוד הראשון (Home)"), this);
    btnPrev = Button(QStringLiteral("הקודם"), QStringLiteral("העמוד הקודם (PgUp)"), this);
    btnNext = Button(QStringLiteral("הבא"), QStringLiteral("העמוד הבא (PgDown)"), this);
    btnLast = Button(QStringLiteral("אחרון"), QStringLiteral("העמוד האחרון (End)"), this);
    lblPage = new QLabel(this);
    cbbZoom = new QComboBox(this);
    cbbZoom->addItems({QStringLiteral("התאם לעמוד"), QStringLiteral("התאם לרוחב")});
    for (const int step : kZoomSteps)
        cbbZoom->addItem(QStringLiteral("%1%").arg(step));
    cbbZoom->setAccessibleName(QStringLiteral("גודל התצוגה"));
    auto *btnPrint = Button(QStringLiteral("הדפס…"), QStringLiteral("הדפסה (Ctrl+P)"), this);
    auto *btnSavePdf
        = Button(QStringLiteral("שמור כ-PDF…"), QStringLiteral("שמירה כקובץ PDF (Ctrl+S)"), this);
    auto *btnClose = Button(QStringLiteral("סגור"), QString(), this);

    auto *rangeRow = new QHBoxLayout;
    rangeRow->addWidget(new QLabel(QStringLiteral("טווח:"), this));
    rangeRow->addWidget(cbbRange);
    rangeRow->addWidget(new QLabel(QStringLiteral("מ-"), this));
    rangeRow->addWidget(edtFrom);
    rangeRow->addWidget(new QLabel(QStringLiteral("עד"), this));
    rangeRow->addWidget(edtTo);
    rangeRow->addStretch();
    rangeRow->addWidget(btnPrint);
    rangeRow->addWidget(btnSavePdf);
    rangeRow->addWidget(btnClose);

    auto *pageRow = new QHBoxLayout;
    for (QPushButton *b : {btnFirst, btnPrev})
        pageRow->addWidget(b);
    pageRow->addWidget(lblPage);
    for (QPushButton *b : {btnNext, btnLast})
        pageRow->addWidget(b);
    pageRow->addStretch();
    pageRow->addWidget(new QLabel(QStringLiteral("תצוגה:"), this));
    pageRow->addWidget(cbbZoom);

    imgPage = new QLabel(this);
    imgPage->setAlignment(Qt::AlignCenter);
    imgPage->setAccessibleName(QStringLiteral("העמוד"));
    scrPage = new QScrollArea(this);
    scrPage->setWidget(imgPage);
    scrPage->setWidgetResizable(true);
    scrPage->setBackgroundRole(QPalette::Dark);
    // The fitting zooms follow the room the page has.
    scrPage->viewport()->installEventFilter(this);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(rangeRow);
    layout->addLayout(pageRow);
    layout->addWidget(scrPage, 1);

    connect(cbbRange, &QComboBox::currentIndexChanged, this,
        GuardedSlot(this, &TfrmPrintPreview::cbbRangeChange));
    typingPause_ = new QTimer(this);
    typingPause_->setSingleShot(true);
    typingPause_->setInterval(kTypingPauseMs);
    const auto takeDates = GuardedSlot(this, [this] {
        typingPause_->stop();
        if (cbbRange->currentIndex() != static_cast<int>(Range::FromTo))
            return;
        if (shown_.range == Range::FromTo && shown_.from == edtFrom->date()
            && shown_.to == edtTo->date())
            return; // the pages are of these dates already
        SetRange(Range::FromTo);
    });
    connect(typingPause_, &QTimer::timeout, this, takeDates);
    for (QDateEdit *edit : {edtFrom, edtTo}) {
        connect(edit, &QDateEdit::dateChanged, typingPause_, qOverload<>(&QTimer::start));
        // Enter, or leaving the box, takes its date at once.
        connect(edit, &QDateEdit::editingFinished, this, takeDates);
    }
    connect(btnFirst, &QPushButton::clicked, this, GuardedSlot(this, [this] { ShowPage(0); }));
    connect(btnPrev, &QPushButton::clicked, this,
        GuardedSlot(this, [this] { ShowPage(current_ - 1); }));
    connect(btnNext, &QPushButton::clicked, this,
        GuardedSlot(this, [this] { ShowPage(current_ + 1); }));
    connect(btnLast, &QPushButton::clicked, this,
        GuardedSlot(this, [this] { ShowPage(PageCount() - 1); }));
    connect(cbbZoom, &QComboBox::currentIndexChanged, this, GuardedSlot(this, [this] {
        const int index = cbbZoom->currentIndex();
        if (index < kFirstStepIndex)
            SetZoom(index == 0 ? Zoom::FitPage : Zoom::FitWidth);
        else
            SetZoom(Zoom::Percent, kZoomSteps[index - kFirstStepIndex]);
    }));
    connect(
        btnPrint, &QPushButton::clicked, this, GuardedSlot(this, &TfrmPrintPreview::btnPrintClick));
    connect(btnSavePdf, &QPushButton::clicked, this,
        GuardedSlot(this, &TfrmPrintPreview::btnSavePdfClick));
    connect(btnClose, &QPushButton::clicked, this, GuardedSlot(this, [this] { reject(); }));

    const auto shortcut = [this](const QKeySequence &keys, auto action) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, GuardedSlot(this, action));
    };
    shortcut(QKeySequence(Qt::Key_PageUp), [this] { ShowPage(current_ - 1); });
    shortcut(QKeySequence(Qt::Key_PageDown), [this] { ShowPage(current_ + 1); });
    shortcut(QKeySequence(Qt::Key_Home), [this] { ShowPage(0); });
    shortcut(QKeySequence(Qt::Key_End), [this] { ShowPage(PageCount() - 1); });
    shortcut(QKeySequence::Print, [this] { btnPrintClick(); });
    shortcut(QKeySequence::Save, [this] { btnSavePdfClick(); });
    shortcut(QKeySequence::ZoomIn, [this] {
        cbbZoom->setCurrentIndex(std::min(cbbZoom->currentIndex() + 1, cbbZoom->count() - 1));
    });
    shortcut(QKeySequence::ZoomOut,
        [this] { cbbZoom->setCurrentIndex(std::max(cbbZoom->currentIndex() - 1, 0)); });
}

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

bool TfrmPrintPreview::SetRange(Range range)
{
    typingPause_->stop();
    // The progress window takes the focus from a date box, which then reports its date
    // as finished: that is no new range while the pages are being laid out.
    if (layingOut_)
        return false;
    layingOut_ = true;
    const auto done = qScopeGuard([this] { layingOut_ = false; });
    {
        const QSignalBlocker quiet(cbbRange);
        cbbRange->setCurrentIndex(static_cast<int>(range));
    }
    edtFrom->setEnabled(range == Range::FromTo);
    edtTo->setEnabled(range == Range::FromTo);
    print::PrintRequest request = request_;
    switch (range) {
    case Range::ThisMonth:
        request.to = request.from;
        break;
    case Range::FromTo:
        request.from = HebrewOf(edtFrom->date());
        request.to = HebrewOf(std::max(edtFrom->date(), edtTo->date()));
        break;
    case Range::WholeYear:
        request = print::WholeYearRequest(request_);
        break;
    }
    std::vector<print::PrintPage> pages;
    try {
        const auto months = print::MonthRequests(request);
        QProgressDialog dialog(QStringLiteral("מכין את העמודים…"), QStringLiteral("ביטול"), 0,
            static_cast<int>(months.size()), this);
        const auto progress = Progress(dialog);
        for (std::size_t i = 0; i < months.size(); ++i) {
            for (auto &page : print::MonthCalendarPages(months[i], places_))
                pages.push_back(std::move(page));
            if (months.size() > kLongRangePages && !progress(static_cast<int>(i + 1))) {
                ShowRangeOfPages();
                return false;
            }
        }
    } catch (const std::exception &e) {
        ShowRangeOfPages();
        QMessageBox::warning(this, windowTitle(),
            QStringLiteral("לא ניתן להכין את הלוח:\n%1").arg(QString::fromUtf8(e.what())));
        return false;
    }
    pages_ = std::move(pages);
    shown_ = {range, edtFrom->date(), edtTo->date()};
    current_ = 0;
    Refresh();
    return true;
}

void TfrmPrintPreview::ShowRangeOfPages()
{
    typingPause_->stop();
    const QSignalBlocker quietRange(cbbRange);
    const QSignalBlocker quietFrom(edtFrom);
    const QSignalBlocker quietTo(edtTo);
    cbbRange->setCurrentIndex(static_cast<int>(shown_.range));
    if (shown_.from.isValid())
        edtFrom->setDate(shown_.from);
    if (shown_.to.isValid())
        edtTo->setDate(shown_.to);
    edtFrom->setEnabled(shown_.range == Range::FromTo);
    edtTo->setEnabled(shown_.range == Range::FromTo);
}

void TfrmPrintPreview::cbbRangeChange(int index)
{
    SetRange(static_cast<Range>(index));
}

void TfrmPrintPreview::ShowPage(int page)
{
    if (pages_.empty())
        return;
    current_ = std::clamp(page, 0, PageCount() - 1);
    Refresh();
}

void TfrmPrintPreview::SetZoom(Zoom zoom, int percent)
{
    zoom_ = zoom;
    percent_ = percent;
    const QSignalBlocker quiet(cbbZoom);
    if (zoom != Zoom::Percent) {
        cbbZoom->setCurrentIndex(zoom == Zoom::FitPage ? 0 : 1);
    } else {
        const int step = cbbZoom->findText(QStringLiteral("%1%").arg(percent));
        if (step >= 0)
            cbbZoom->setCurrentIndex(step);
    }
    Refresh();
}

QSize TfrmPrintPreview::ShownPageSize() const
{
    const QPixmap pixmap = imgPage->pixmap();
    return pixmap.isNull() ? QSize() : pixmap.deviceIndependentSize().toSize();
}

double TfrmPrintPreview::DotsPerInch() const
{
    constexpr double kPaperWidthInches = print::kPaperWidthMm / 25.4;
    constexpr double kPaperHeightInches = print::kPaperHeightMm / 25.4;
    const QSize room = scrPage->viewport()->size() - QSize(8, 8);
    switch (zoom_) {
    case Zoom::FitPage:
        return std::max(
            10.0, std::min(room.width() / kPaperWidthInches, room.height() / kPaperHeightInches));
    case Zoom::FitWidth: {
        // Leave room for the scroll bar that a page wider than the view's height brings.
        const QScrollBar *bar = scrPage->verticalScrollBar();
        const int barWidth = bar->isVisible() ? 0 : bar->sizeHint().width();
        return std::max(10.0, (room.width() - barWidth) / kPaperWidthInches);
    }
    case Zoom::Percent:
        break;
    }
    return logicalDpiX() * percent_ / 100.0;
}

void TfrmPrintPreview::Refresh()
{
    const bool any = !pages_.empty();
    btnFirst->setEnabled(any && current_ > 0);
    btnPrev->setEnabled(any && current_ > 0);
    btnNext->setEnabled(any && current_ + 1 < PageCount());
    btnLast->setEnabled(any && current_ + 1 < PageCount());
    if (!any) {
        lblPage->setText(QStringLiteral("אין עמודים"));
        imgPage->clear();
        return;
    }
    lblPage->setText(QStringLiteral("עמוד %1 מתוך %2").arg(current_ + 1).arg(PageCount()));
    const double ratio = devicePixelRatioF();
    QImage image
        = print::RenderPageImage(pages_[static_cast<std::size_t>(current_)], DotsPerInch() * ratio);
    image.setDevicePixelRatio(ratio);
    imgPage->setPixmap(QPixmap::fromImage(image));
}

bool TfrmPrintPreview::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == scrPage->viewport() && event->type() == QEvent::Resize && zoom_ != Zoom::Percent)
        Refresh();
    return QDialog::eventFilter(watched, event);
}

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
    const QString name = QString::fromStdU16String(print::PrintTitle(pages_)).remove(u'"')
        + QStringLiteral(".pdf");
    // The dialog does not ask about replacing: the question comes once the name has its
    // ending, for the file that would be replaced.
    const QString path = SaveTarget(this,
        QFileDialog::getSaveFileName(this, QStringLiteral("שמירה כ-PDF"), folder + u'/' + name,
            QStringLiteral("PDF (*.pdf)"), nullptr, QFileDialog::DontConfirmOverwrite),
        QStringLiteral(".pdf"), databasePath_);
    if (path.isEmpty())
        return;
    if (SavePdf(path) == Outcome::Failed)
        QMessageBox::warning(this, windowTitle(),
            QStringLiteral("הקובץ לא נשמר.\nבחרו תיקייה שיש בה הרשאת כתיבה ונסו שוב."));
}

void TfrmPrintPreview::btnPrintClick()
{
    if (pages_.empty())
        return;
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
