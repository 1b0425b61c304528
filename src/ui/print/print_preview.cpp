/*
 * Builds the modal print preview and keeps one list of laid-out pages, pages_, from which a single
 * page at a time is painted into imgPage. The constructor creates the controls, places them in
 * four rows and connects each change to SetRange or SetKind; neither is called there, so the
 * caller must lay out the first pages. SetRange builds the month calendar for a range, month by
 * month, with a cancellable progress dialog, and every other kind goes through SetKind and its
 * entry's pages function, fed by Selection(). Both write pages_, current_ and kind_ only on
 * success, then call ShowKindControls and Refresh. shown_ keeps the range and dates behind the
 * pages so a failed or cancelled layout can put the controls back, and layingOut_ stops a layout
 * from starting inside another.
 */
#include "ui/print/print_preview.h"

#include "engine/calendar.h"
#include "engine/date_reading.h"
#include "engine/formatter.h"
#include "print/day_table.h"
#include "print/page_painter.h"
#include "ui/date_edit.h"
#include "ui/guard.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>

namespace tavlenor::ui
{
namespace
{

// The zoom list: the two fits, then fixed steps in percent of the paper's real size.
constexpr int kZoomSteps[] = {50, 75, 100, 125, 150, 200};
// The index in cbbZoom where kZoomSteps begins, after the two fit entries: index 2 is 50%, and
// index 4 is kZoomSteps[2], 100%.
constexpr int kFirstStepIndex = 2;

// The pause in typing after which the pages follow the date boxes: a year is typed in a
// few keys, and every key is no new range.
constexpr int kTypingPauseMs = 700;

// Falls back to today's date both when no date is given and when HebToGreg reports a negative
// status.
QDate GregorianOf(const std::optional<THebDate> &date)
{
    if (!date)
        return QDate::currentDate();
    const auto g = HebToGreg(date->HYear, date->HMonth, date->HDay);
    if (g.status < 0)
        return QDate::currentDate();
    return QDate(g.date.year, g.date.month, g.date.day);
}

// Takes the converted date without looking at the conversion's status.
THebDate HebrewOf(const QDate &date)
{
    return GregToHeb(date.year(), date.month(), date.day()).date;
}

// Auto-default is turned off so that Enter, which the date and year boxes use to take their value,
// does not also press the dialog's focused button.
QPushButton *Button(const QString &text, const QString &tip, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setToolTip(tip);
    button->setAutoDefault(false);
    return button;
}

} // namespace

// The dialog lives on the stack and gets its path and anniversaries before its first layout. It is
// shown only if the first month laid out; when that month is cancelled or fails, nothing opens.
void ShowPrintPreview(QWidget *parent, const print::PrintRequest &request,
    const print::PrintPlaces &places, const QString &databasePath,
    std::vector<print::ListedAnniversary> anniversaries)
{
    TfrmPrintPreview preview(request, places, parent);
    preview.SetDatabasePath(databasePath);
    preview.SetAnniversaries(std::move(anniversaries));
    if (preview.SetRange(TfrmPrintPreview::Range::ThisMonth))
        preview.exec();
}

// Only builds and wires the controls; pages_ stays empty and lblPage blank until SetRange or
// SetKind is called.
TfrmPrintPreview::TfrmPrintPreview(
    const print::PrintRequest &request, const print::PrintPlaces &places, QWidget *parent)
    : QDialog(parent)
    , request_(request)
    , places_(places)
{
    setWindowTitle(QStringLiteral("תצוגה לפני הדפסה"));
    setLayoutDirection(Qt::RightToLeft);
    resize(860, 980);

    // The order of these items must match the Range enum: cbbRangeChange and SetRange turn the
    // index and the enum into each other by a plain cast.
    cbbRange = new QComboBox(this);
    cbbRange->addItems({QStringLiteral("החודש הזה"), QStringLiteral("מתאריך עד תאריך"),
        QStringLiteral("כל השנה")});
    cbbRange->setAccessibleName(QStringLiteral("טווח ההדפסה"));
    edtFrom = new QDateEdit(GregorianOf(request.from), this);
    // With no end date in the request, both boxes start on its first date.
    edtTo = new QDateEdit(GregorianOf(request.to ? request.to : request.from), this);
    // The boxes stay disabled until the FromTo range is chosen, when SetRange or ShowRangeOfPages
    // enables them.
    for (QDateEdit *edit : {edtFrom, edtTo}) {
        SetUpGregorianDateEdit(*edit);
        edit->setEnabled(false);
    }
    edtFrom->setAccessibleName(QStringLiteral("מתאריך"));
    edtTo->setAccessibleName(QStringLiteral("עד תאריך"));

    // What to print: the entries of the table of pages, and the place of the request.
    cbbKind = new QComboBox(this);
    // The item index is the index into PrintPageKinds(), which SetKind, ShowKindControls and
    // SetColumns use directly.
    for (const print::PrintPageKind &kind : print::PrintPageKinds())
        cbbKind->addItem(
            QString::fromUtf16(kind.name.data(), static_cast<qsizetype>(kind.name.size())));
    cbbKind->setAccessibleName(QStringLiteral("מה להדפיס"));
    cbbPlace = new QComboBox(this);
    // Places with a fault are left out. If the request's place is not among those listed, findText
    // gives -1 and the box starts with nothing selected. The signals are not connected yet, so
    // setting the index here lays nothing out.
    for (const print::PrintPlace &place : places_.places)
        if (place.fault.empty())
            cbbPlace->addItem(QString::fromStdU16String(place.name));
    cbbPlace->setCurrentIndex(cbbPlace->findText(PlaceName()));
    cbbPlace->setAccessibleName(QStringLiteral("מקום"));
    // The year of the Sabbaths and festivals, and the month of the day times: taken when
    // typed whole (Enter, or leaving the box), or at each step of the arrows.
    const QDate start = GregorianOf(request.from);
    spnYear = new QSpinBox(this);
    spnYear->setRange(4636, 11654);
    spnYear->setValue(HebrewOf(start).HYear);
    spnYear->setKeyboardTracking(false);
    spnYear->setAccessibleName(QStringLiteral("שנה עברית"));
    // Set to the first day of the request's Gregorian month; the display format shows only month
    // and year.
    edtMonth = new QDateEdit(QDate(start.year(), start.month(), 1), this);
    edtMonth->setDisplayFormat(QStringLiteral("MM/yyyy"));
    edtMonth->setLayoutDirection(Qt::LeftToRight);
    edtMonth->setKeyboardTracking(false);
    edtMonth->setAccessibleName(QStringLiteral("חודש"));
    // The day times of the table: by default the panel's sixteen.
    columns_ = print::PanelDayTimes();
    btnColumns = new QToolButton(this);
    btnColumns->setText(QStringLiteral("עמודות…"));
    btnColumns->setPopupMode(QToolButton::InstantPopup);
    btnColumns->setToolTip(QStringLiteral("זמני היום שבטבלה"));
    auto *columnsMenu = new QMenu(btnColumns);
    // Each action carries its DayTime as int data, and it starts checked only if that time is in
    // columns_.
    for (const print::DayTimeName &name : print::DayTimeNames()) {
        QAction *action = columnsMenu->addAction(
            QString::fromUtf16(name.title.data(), static_cast<qsizetype>(name.title.size())));
        action->setCheckable(true);
        action->setChecked(
            std::find(columns_.begin(), columns_.end(), name.time) != columns_.end());
        action->setData(static_cast<int>(name.time));
    }
    btnColumns->setMenu(columnsMenu);
    // The coming birthdays and memorial days: how many years, and which of them.
    spnYears = new QSpinBox(this);
    spnYears->setRange(1, print::kMaxAnniversaryYears);
    spnYears->setValue(print::kDefaultAnniversaryYears);
    spnYears->setKeyboardTracking(false);
    spnYears->setAccessibleName(QStringLiteral("מספר השנים"));
    cbbEvents = new QComboBox(this);
    cbbEvents->addItems({QStringLiteral("ימי הולדת וימי זיכרון"), QStringLiteral("ימי הולדת"),
        QStringLiteral("ימי זיכרון")});
    cbbEvents->setAccessibleName(QStringLiteral("אילו ארועים"));

    // Each tooltip names the key that the shortcut connected at the end of the constructor gives
    // the same action.
    btnFirst = Button(QStringLiteral("ראשון"), QStringLiteral("העמוד הראשון (Home)"), this);
    btnPrev = Button(QStringLiteral("הקודם"), QStringLiteral("העמוד הקודם (PgUp)"), this);
    btnNext = Button(QStringLiteral("הבא"), QStringLiteral("העמוד הבא (PgDown)"), this);
    btnLast = Button(QStringLiteral("אחרון"), QStringLiteral("העמוד האחרון (End)"), this);
    lblPage = new QLabel(this);
    cbbZoom = new QComboBox(this);
    // Items 0 and 1 are the fits and the rest follow kZoomSteps in order, so ZoomIn and ZoomOut
    // can step by index.
    cbbZoom->addItems({QStringLiteral("התאם לעמוד"), QStringLiteral("התאם לרוחב")});
    for (const int step : kZoomSteps)
        cbbZoom->addItem(QStringLiteral("%1%").arg(step));
    cbbZoom->setAccessibleName(QStringLiteral("גודל התצוגה"));
    auto *btnPrint = Button(QStringLiteral("הדפס…"), QStringLiteral("הדפסה (Ctrl+P)"), this);
    auto *btnSavePdf
        = Button(QStringLiteral("שמור כ-PDF…"), QStringLiteral("שמירה כקובץ PDF (Ctrl+S)"), this);
    auto *btnClose = Button(QStringLiteral("סגור"), QString(), this);

    auto *kindRow = new QHBoxLayout;
    kindRow->addWidget(new QLabel(QStringLiteral("מה להדפיס:"), this));
    kindRow->addWidget(cbbKind);
    auto *lblPlace = new QLabel(QStringLiteral("מקום:"), this);
    // Each of these vectors is shown or hidden as a whole by ShowKindControls according to the
    // kind's range.
    placeControls_ = {lblPlace, cbbPlace};
    kindRow->addWidget(lblPlace);
    kindRow->addWidget(cbbPlace);
    kindRow->addStretch();

    auto *rangeRow = new QHBoxLayout;
    auto *lblRange = new QLabel(QStringLiteral("טווח:"), this);
    auto *lblFrom = new QLabel(QStringLiteral("מ-"), this);
    auto *lblTo = new QLabel(QStringLiteral("עד"), this);
    auto *lblYear = new QLabel(QStringLiteral("שנה:"), this);
    auto *lblMonth = new QLabel(QStringLiteral("חודש:"), this);
    monthsControls_ = {lblRange, cbbRange, lblFrom, edtFrom, lblTo, edtTo};
    yearControls_ = {lblYear, spnYear};
    monthControls_ = {lblMonth, edtMonth, btnColumns};
    yearsControls_ = {new QLabel(QStringLiteral("שנים:"), this), spnYears,
        new QLabel(QStringLiteral("ארועים:"), this), cbbEvents};
    // Every group goes into the same row; only their visibility decides which of them the user
    // sees.
    for (auto *controls : {&monthsControls_, &yearControls_, &monthControls_, &yearsControls_})
        for (QWidget *w : *controls)
            rangeRow->addWidget(w);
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
    // A resizable widget lets the label fill the viewport, so a page smaller than the view is
    // centred by the label's alignment.
    scrPage = new QScrollArea(this);
    scrPage->setWidget(imgPage);
    scrPage->setWidgetResizable(true);
    scrPage->setBackgroundRole(QPalette::Dark);
    // The fitting zooms follow the room the page has.
    scrPage->viewport()->installEventFilter(this);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(kindRow);
    layout->addLayout(rangeRow);
    layout->addLayout(pageRow);
    layout->addWidget(scrPage, 1);

    connect(cbbRange, &QComboBox::currentIndexChanged, this,
        GuardedSlot(this, &TfrmPrintPreview::cbbRangeChange));
    connect(cbbKind, &QComboBox::currentIndexChanged, this,
        GuardedSlot(this, [this] { SetKind(cbbKind->currentIndex()); }));
    // The place is written into request_ before the rebuild, so both the month calendar (through
    // SetRange) and the other kinds, through Selection(), take the new place.
    connect(cbbPlace, &QComboBox::currentIndexChanged, this, GuardedSlot(this, [this] {
        request_.place = cbbPlace->currentText().toStdU16String();
        SetKind(kind_);
    }));
    connect(spnYear, &QSpinBox::valueChanged, this, GuardedSlot(this, [this] { SetKind(kind_); }));
    connect(edtMonth, &QDateEdit::dateChanged, this, GuardedSlot(this, [this] { SetKind(kind_); }));
    connect(spnYears, &QSpinBox::valueChanged, this, GuardedSlot(this, [this] { SetKind(kind_); }));
    connect(cbbEvents, &QComboBox::currentIndexChanged, this,
        GuardedSlot(this, [this] { SetKind(kind_); }));
    // The ticked list is built in menu order, which is the order of DayTimeNames(), not the order
    // in which the user ticked the times.
    connect(columnsMenu, &QMenu::triggered, this, GuardedSlot(this, [this, columnsMenu] {
        std::vector<places::DayTime> ticked;
        for (const QAction *action : columnsMenu->actions())
            if (action->isChecked())
                ticked.push_back(static_cast<places::DayTime>(action->data().toInt()));
        SetColumns(ticked);
    }));
    // Restarted at every dateChanged, so takeDates runs only after kTypingPauseMs with no change,
    // or at once on editingFinished.
    typingPause_ = new QTimer(this);
    typingPause_->setSingleShot(true);
    typingPause_->setInterval(kTypingPauseMs);
    // Skips the work unless the range list is on FromTo, and skips it when shown_ already has
    // these dates. This way Enter followed by leaving the box, which finish editing twice, lays
    // the pages out only once.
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
    // ShowPage clamps its argument, so Prev on the first page and Next on the last do nothing
    // harmful.
    connect(btnFirst, &QPushButton::clicked, this, GuardedSlot(this, [this] { ShowPage(0); }));
    connect(btnPrev, &QPushButton::clicked, this,
        GuardedSlot(this, [this] { ShowPage(current_ - 1); }));
    connect(btnNext, &QPushButton::clicked, this,
        GuardedSlot(this, [this] { ShowPage(current_ + 1); }));
    connect(btnLast, &QPushButton::clicked, this,
        GuardedSlot(this, [this] { ShowPage(PageCount() - 1); }));
    // Example: index 5 is past the two fits, so it sets Percent with kZoomSteps[3], 125.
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

    // Each QShortcut is parented to the dialog, so it lives and dies with it.
    const auto shortcut = [this](const QKeySequence &keys, auto action) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, GuardedSlot(this, action));
    };
    shortcut(QKeySequence(Qt::Key_PageUp), [this] { ShowPage(current_ - 1); });
    shortcut(QKeySequence(Qt::Key_PageDown), [this] { ShowPage(current_ + 1); });
    shortcut(QKeySequence(Qt::Key_Home), [this] { ShowPage(0); });
    shortcut(QKeySequence(Qt::Key_End), [this] { ShowPage(PageCount() - 1); });
    shortcut(QKeySequence::Print, [this] { btnPrintClick(); });
    shortcut(QKeySequence::Save, [this] { btnSavePdfClick(); });
    // Clamped at the last item. When the index does not change, no signal fires and SetZoom is not
    // called.
    shortcut(QKeySequence::ZoomIn, [this] {
        cbbZoom->setCurrentIndex(std::min(cbbZoom->currentIndex() + 1, cbbZoom->count() - 1));
    });
    shortcut(QKeySequence::ZoomOut,
        [this] { cbbZoom->setCurrentIndex(std::max(cbbZoom->currentIndex() - 1, 0)); });
}

// Works on a copy of request_, lays the months out into a local vector, and writes pages_ and
// shown_ only after all of them succeed. On cancel or error the old pages stay, and
// ShowRangeOfPages puts the range list and boxes back to match them.
bool TfrmPrintPreview::SetRange(Range range)
{
    // Stopping the timer keeps a pending typing pause from starting a second layout of the same
    // dates afterwards.
    typingPause_->stop();
    // The progress window takes the focus from a date box, which then reports its date
    // as finished: that is no new range while the pages are being laid out.
    if (layingOut_)
        return false;
    layingOut_ = true;
    // Clears layingOut_ on every return, including the cancel and exception paths.
    const auto done = qScopeGuard([this] { layingOut_ = false; });
    {
        // Blocked, or setting the index would call cbbRangeChange and so SetRange again.
        const QSignalBlocker quiet(cbbRange);
        cbbRange->setCurrentIndex(static_cast<int>(range));
    }
    edtFrom->setEnabled(range == Range::FromTo);
    edtTo->setEnabled(range == Range::FromTo);
    print::PrintRequest request = request_;
    switch (range) {
    case Range::ThisMonth:
        // A range of only the request's own month.
        request.to = request.from;
        break;
    case Range::FromTo:
        request.from = HebrewOf(edtFrom->date());
        // The end is the later of the two boxes. Example: from 10 May to 1 May gives to = 10 May,
        // only the month of the first date.
        request.to = HebrewOf(std::max(edtFrom->date(), edtTo->date()));
        break;
    case Range::WholeYear:
        request = print::WholeYearRequest(request_);
        break;
    }
    std::vector<print::PrintPage> pages;
    try {
        // One request per month of the range; each can give more than one page, and the progress
        // counts months.
        const auto months = print::MonthRequests(request);
        QProgressDialog dialog(QStringLiteral("מכין את העמודים…"), QStringLiteral("ביטול"), 0,
            static_cast<int>(months.size()), this);
        const auto progress = Progress(dialog);
        for (std::size_t i = 0; i < months.size(); ++i) {
            for (auto &page : print::MonthCalendarPages(months[i], places_))
                pages.push_back(std::move(page));
            // The progress callback is consulted only when there are more than kLongRangePages
            // months, so a range of three months cannot be cancelled.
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
    // The box dates are recorded even for ThisMonth and WholeYear, so a later restore can put them
    // back as they were.
    shown_ = {range, edtFrom->date(), edtTo->date()};
    current_ = 0;
    kind_ = 0; // the month calendar
    ShowKindControls();
    Refresh();
    return true;
}

// Gathers the values of every kind's controls, visible or not; each kind's pages function takes
// what it needs.
print::PrintSelection TfrmPrintPreview::Selection() const
{
    print::PrintSelection selection;
    selection.request = request_;
    selection.hebrewYear = static_cast<std::uint16_t>(spnYear->value());
    selection.gregorianYear = edtMonth->date().year();
    selection.gregorianMonth = edtMonth->date().month();
    selection.columns = columns_;
    selection.anniversaries = anniversaries_;
    // Index 1 is birthdays and index 2 memorial days. Index 0, both kinds, leaves anniversaryKind
    // at its default.
    if (cbbEvents->currentIndex() > 0)
        selection.anniversaryKind
            = cbbEvents->currentIndex() == 1 ? EventKind::Birthday : EventKind::Yahrzeit;
    // From the day the grid is on.
    const QDate from = GregorianOf(request_.from);
    selection.from = {from.year(), from.month(), from.day()};
    selection.years = spnYears->value();
    return selection;
}

// Only stored: the pages shown are not rebuilt until the next layout.
void TfrmPrintPreview::SetAnniversaries(std::vector<print::ListedAnniversary> anniversaries)
{
    anniversaries_ = std::move(anniversaries);
}

// The kind box is blocked so that setting it does not call SetKind. btnColumns is also in
// monthControls_, but its last line decides its visibility from chosenColumns.
void TfrmPrintPreview::ShowKindControls()
{
    const QSignalBlocker quiet(cbbKind);
    cbbKind->setCurrentIndex(kind_);
    const print::PrintPageKind &kind = print::PrintPageKinds()[static_cast<std::size_t>(kind_)];
    for (QWidget *w : monthsControls_)
        w->setVisible(kind.range == print::PrintRangeKind::HebrewMonths);
    for (QWidget *w : yearControls_)
        w->setVisible(kind.range == print::PrintRangeKind::HebrewYear);
    for (QWidget *w : monthControls_)
        w->setVisible(kind.range == print::PrintRangeKind::GregorianMonth);
    for (QWidget *w : yearsControls_)
        w->setVisible(kind.range == print::PrintRangeKind::ComingYears);
    for (QWidget *w : placeControls_)
        w->setVisible(kind.range != print::PrintRangeKind::ComingYears);
    btnColumns->setVisible(kind.chosenColumns);
}

// An index outside PrintPageKinds() is refused with nothing changed. A kind ranged over Hebrew
// months is laid out by SetRange for the range shown, which sets kind_ to 0.
bool TfrmPrintPreview::SetKind(int kind)
{
    const auto &kinds = print::PrintPageKinds();
    if (kind < 0 || kind >= static_cast<int>(kinds.size()))
        return false;
    const print::PrintPageKind &chosen = kinds[static_cast<std::size_t>(kind)];
    if (chosen.range == print::PrintRangeKind::HebrewMonths) {
        const bool done = SetRange(shown_.range);
        // The user has already moved cbbKind to the new kind, so it is set back to kind_, the kind
        // of the pages that remain.
        if (!done)
            ShowKindControls(); // still the pages shown before
        return done;
    }
    std::vector<print::PrintPage> pages;
    try {
        pages = chosen.pages(Selection(), places_);
    } catch (const std::exception &e) {
        ShowKindControls();
        QMessageBox::warning(this, windowTitle(),
            QStringLiteral("לא ניתן להכין את הדף:\n%1").arg(QString::fromUtf8(e.what())));
        return false;
    }
    // Only a successful layout replaces the pages and resets to the first page.
    pages_ = std::move(pages);
    current_ = 0;
    kind_ = kind;
    ShowKindControls();
    Refresh();
    return true;
}

// The menu checks are brought into line with the new list. The pages are rebuilt only if the shown
// kind uses chosen columns; otherwise the list waits for such a kind.
void TfrmPrintPreview::SetColumns(const std::vector<places::DayTime> &columns)
{
    columns_ = columns;
    for (QAction *action : btnColumns->menu()->actions())
        action->setChecked(std::find(columns_.begin(), columns_.end(),
                               static_cast<places::DayTime>(action->data().toInt()))
            != columns_.end());
    if (print::PrintPageKinds()[static_cast<std::size_t>(kind_)].chosenColumns)
        SetKind(kind_);
}

// All three controls are blocked so that restoring them neither starts SetRange nor restarts the
// typing pause. Before any layout the shown_ dates are invalid, and the boxes keep what they hold.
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

// The index is cast straight to Range; this depends on the item order set in the constructor.
void TfrmPrintPreview::cbbRangeChange(int index)
{
    SetRange(static_cast<Range>(index));
}

// Example: with 5 pages, page 7 clamps to 4 and page -1 to 0. With no pages it does nothing.
void TfrmPrintPreview::ShowPage(int page)
{
    if (pages_.empty())
        return;
    current_ = std::clamp(page, 0, PageCount() - 1);
    Refresh();
}

// The blocker stops the combo from calling back into SetZoom. A percent not in the list, say 110,
// leaves the combo where it was but still renders at 110%.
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

// Device-independent, so on a screen with a pixel ratio of 2 it gives logical pixels, half the
// image's real pixels.
QSize TfrmPrintPreview::ShownPageSize() const
{
    const QPixmap pixmap = imgPage->pixmap();
    return pixmap.isNull() ? QSize() : pixmap.deviceIndependentSize().toSize();
}

// Gives the resolution at which the current page is rendered. The fits make the paper fill the
// viewport less an 8-pixel margin. Example: in a room of 800 by 1000 pixels, a paper of 8 by 10
// inches fits its page at min(100, 100) = 100 dpi. A floor of 10 dpi keeps a tiny window from
// rendering a page at nearly nothing.
double TfrmPrintPreview::DotsPerInch() const
{
    // The page shown, upright or on its side.
    const bool landscape = !pages_.empty() && pages_[static_cast<std::size_t>(current_)].landscape;
    const double paperWidthInches
        = (landscape ? print::kPaperHeightMm : print::kPaperWidthMm) / 25.4;
    const double paperHeightInches
        = (landscape ? print::kPaperWidthMm : print::kPaperHeightMm) / 25.4;
    const QSize room = scrPage->viewport()->size() - QSize(8, 8);
    switch (zoom_) {
    case Zoom::FitPage:
        return std::max(
            10.0, std::min(room.width() / paperWidthInches, room.height() / paperHeightInches));
    case Zoom::FitWidth: {
        // Leave room for the scroll bar that a page wider than the view's height brings.
        const QScrollBar *bar = scrPage->verticalScrollBar();
        // When the bar is already visible, the viewport's width already excludes it, so nothing
        // more is taken off.
        const int barWidth = bar->isVisible() ? 0 : bar->sizeHint().width();
        return std::max(10.0, (room.width() - barWidth) / paperWidthInches);
    }
    case Zoom::Percent:
        break;
    }
    // Percent is relative to the screen's logical resolution: at 100% one paper inch takes
    // logicalDpiX() pixels.
    return logicalDpiX() * percent_ / 100.0;
}

// The page is rendered at DotsPerInch() times the device pixel ratio and tagged with that ratio,
// so on a high-density screen it is sharp at the same logical size.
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

// Only the fitting zooms depend on the viewport's size, so a fixed percent does not re-render on
// resize. The event is passed on either way.
bool TfrmPrintPreview::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == scrPage->viewport() && event->type() == QEvent::Resize && zoom_ != Zoom::Percent)
        Refresh();
    return QDialog::eventFilter(watched, event);
}

} // namespace tavlenor::ui
