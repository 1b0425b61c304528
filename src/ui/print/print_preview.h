// The print preview: what to print first (the month calendar, the year's Sabbaths and
// festivals, a month of day times: the entries of print::PrintPageKinds), the place, and
// the range; the pages painted into images, with page navigation, zoom (fit page, fit
// width, steps), printing through the system's print dialog and saving as PDF. The month
// calendar's range can be the month of the request, months from one date to another, or
// the whole Hebrew year; long ranges show a progress dialog that can be cancelled. Right
// to left, in Hebrew.
#pragma once

#include "print/month_dataset.h"
#include "print/page_painter.h"
#include "print/print_choice.h"
#include "print/print_job.h"

#include <QDate>
#include <QDialog>
#include <vector>

class QComboBox;
class QDateEdit;
class QLabel;
class QPrinter;
class QProgressDialog;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QTimer;
class QToolButton;

namespace tavlenor::ui
{

// Opens the preview of the request's Hebrew month at its place, modal over parent; the
// list of the coming birthdays and memorial days lists anniversaries. A PDF is never saved
// over databasePath, the program's database.
void ShowPrintPreview(QWidget *parent, const print::PrintRequest &request,
    const print::PrintPlaces &places, const QString &databasePath = {},
    std::vector<print::ListedAnniversary> anniversaries = {});

class TfrmPrintPreview : public QDialog
{
    Q_OBJECT

public:
    enum class Range { ThisMonth, FromTo, WholeYear };
    enum class Zoom { FitPage, FitWidth, Percent };
    // How a print or a save ended: a cancel the user asked for is no failure.
    enum class Outcome { Done, Cancelled, Failed };

    TfrmPrintPreview(const print::PrintRequest &request, const print::PrintPlaces &places,
        QWidget *parent = nullptr);

    // Lays the pages out again for a range; FromTo takes the two date boxes. False when
    // the user cancelled or the range could not be laid out: the pages stay, and the range
    // list and the date boxes show their range again.
    bool SetRange(Range range);
    // Lays out the pages of an entry of print::PrintPageKinds with the place and the range
    // the window shows; false when they could not be laid out (the pages stay, with a
    // message). The month calendar takes its range list.
    bool SetKind(int kind);
    int ShownKind() const { return kind_; }
    // The birthdays and memorial days the list of the coming years is made of.
    void SetAnniversaries(std::vector<print::ListedAnniversary> anniversaries);
    // The day times of the table of day times, in their order.
    void SetColumns(const std::vector<places::DayTime> &columns);
    const std::vector<places::DayTime> &Columns() const { return columns_; }
    QComboBox *KindBox() const { return cbbKind; }
    QComboBox *PlaceBox() const { return cbbPlace; }
    QSpinBox *YearBox() const { return spnYear; }
    QDateEdit *MonthBox() const { return edtMonth; }
    QToolButton *ColumnsButton() const { return btnColumns; }
    // The range the pages show.
    Range ShownRange() const { return shown_.range; }
    int PageCount() const { return static_cast<int>(pages_.size()); }
    int CurrentPage() const { return current_; } // 0-based
    // The Hebrew month and year of the pages ("ניסן תשע\"ט"), as the PDF and the printer
    // name the document.
    QString DocumentTitle() const { return QString::fromStdU16String(print::PrintTitle(pages_)); }
    // The place whose times the pages carry.
    QString PlaceName() const { return QString::fromStdU16String(request_.place); }
    void ShowPage(int page);
    void SetZoom(Zoom zoom, int percent = 100);
    // The size in pixels of the page image shown.
    QSize ShownPageSize() const;
    // Writes the pages to a PDF file; false when it could not be written or was cancelled.
    bool SaveTo(const QString &path) { return SavePdf(path) == Outcome::Done; }
    // Prints the pages on a printer the print dialog has set up (its page range chosen
    // there), with a progress window that can cancel the print. A print that fails says
    // so in a message; a cancelled one says nothing.
    Outcome PrintOn(QPrinter &printer);
    // The file a PDF is never saved over: the program's database.
    void SetDatabasePath(const QString &path) { databasePath_ = path; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void cbbRangeChange(int index);
    void btnPrintClick();
    void btnSavePdfClick();

private:
    // Ranges of more pages than this show a progress dialog that can be cancelled.
    static constexpr int kLongRangePages = 3;

    // What the pages were laid out for: the range and the dates in the two boxes.
    struct PagesRange {
        Range range = Range::ThisMonth;
        QDate from, to;
    };

    void Refresh();
    // Shows the controls of the kind's range.
    void ShowKindControls();
    print::PrintSelection Selection() const;
    // The range list and the boxes as they were for the pages shown.
    void ShowRangeOfPages();
    double DotsPerInch() const;
    // The output (print_preview_output.cpp): a PDF file, and the progress of a long range.
    Outcome SavePdf(const QString &path);
    print::PageProgress Progress(QProgressDialog &dialog);

    print::PrintRequest request_;
    QString databasePath_;
    print::PrintPlaces places_; // a copy: the caller's list may be a temporary
    std::vector<print::PrintPage> pages_;
    PagesRange shown_;
    int current_ = 0;
    Zoom zoom_ = Zoom::FitPage;
    int percent_ = 100;

    int kind_ = 0;
    std::vector<places::DayTime> columns_;
    std::vector<print::ListedAnniversary> anniversaries_;
    QComboBox *cbbKind;
    QComboBox *cbbPlace;
    QSpinBox *spnYears; // the years of the coming birthdays and memorial days
    QComboBox *cbbEvents; // which of them: both kinds, birthdays, memorial days
    QSpinBox *spnYear;
    QDateEdit *edtMonth;
    QToolButton *btnColumns;
    std::vector<QWidget *> monthsControls_; // the month calendar's range and their labels
    std::vector<QWidget *> yearControls_;
    std::vector<QWidget *> monthControls_;
    std::vector<QWidget *> placeControls_; // the place box and its label
    std::vector<QWidget *> yearsControls_;
    QComboBox *cbbRange;
    QDateEdit *edtFrom;
    QDateEdit *edtTo;
    QPushButton *btnFirst;
    QPushButton *btnPrev;
    QPushButton *btnNext;
    QPushButton *btnLast;
    QLabel *lblPage;
    QComboBox *cbbZoom;
    QScrollArea *scrPage;
    QLabel *imgPage;
    QTimer *typingPause_; // the dates are taken once the user stops typing in a box
    bool layingOut_ = false;
};

} // namespace tavlenor::ui
