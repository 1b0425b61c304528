/*
 * A month grid built on QTableView, with HebCalModel holding each cell's content and
 * HebCalDelegate holding the fonts and colours it paints with. The selected date is kept as a day
 * value in FDate. Every date change goes through MoveTo and UpdateCalendar, which derive the
 * Hebrew date, the month shown (Hebrew or Gregorian), the offset of its first day in the grid, and
 * then select that day's cell. User changes (keys, clicks, wheel, month and year steps) end in
 * SetCalendarDate, which emits OnChange. Key, mouse and wheel handlers run inside Guarded, so a
 * date outside the calendar's range leaves the grid as it was. ReadOnly refuses user moves, while
 * FUpdating lets UpdateCalendar still select the cell.
 */
#include "ui/grid/heb_cal.h"

#include "civil/civil_date.h"
#include "engine/calendar.h"
#include "engine/date_arithmetic.h"
#include "engine/date_reading.h"
#include "engine/date_value.h"
#include "engine/errors.h"
#include "engine/formatter.h"
#include "engine/holidays.h"
#include "ui/guard.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QWheelEvent>

namespace tavlenor::ui
{
namespace
{

QString Q(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

std::u16string U(const QString &text)
{
    return text.toStdU16String();
}

// A single value at file scope shared by every grid: SetToday sets it, and TodayValue prefers it
// over the computer's date whenever it is non-zero.
double programToday = 0; // 0: not set, the computer's date

// Today on the program's clock (the computer's, unless set), as a day value.
double TodayValue()
{
    if (programToday != 0)
        return programToday;
    const civil::CivilDate today = civil::Today();
    return DayValueFromGreg(today.year, today.month, today.day);
}

// The days an arrow key moves the selection: a day sideways, a week up or down.
int ArrowDays(int key, bool rightToLeft)
{
    switch (key) {
    case Qt::Key_Left:
        // In a right-to-left grid the left arrow goes one day forward, so Left gives +1 there and
        // -1 in a left-to-right grid.
        return rightToLeft ? 1 : -1;
    case Qt::Key_Right:
        return rightToLeft ? -1 : 1;
    case Qt::Key_Up:
        return -7;
    case Qt::Key_Down:
        return 7;
    default:
        return 0;
    }
}

} // namespace

THebCal::THebCal(QWidget *parent)
    : QTableView(parent)
    , FModel(new HebCalModel(this))
    , FDelegate(new HebCalDelegate(this))
{
    setModel(FModel);
    setItemDelegate(FDelegate);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->setStretchLastSection(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setShowGrid(true);
    setGridStyle(Qt::SolidLine);
    setFocusPolicy(Qt::StrongFocus);
    setWordWrap(false);
    setAccessibleName(QStringLiteral("לוח החודש"));

    // All four area fonts start as the widget's own font and text colour, and the fixed area's
    // colour comes from the application palette's tooltip base, until the setters replace them.
    HebCalLook &look = FDelegate->Look();
    look.fixedColor = QApplication::palette().color(QPalette::ToolTipBase);
    look.body = {font(), palette().color(QPalette::Text)};
    look.fixedFont = look.body;
    look.chagFont = look.body;
    look.eventFont = look.body;

    // A new grid opens on today, on the program's clock if one was set.
    FDate = TodayValue();
    UpdateCalendar();
}

THebCal::~THebCal() = default;

void THebCal::SetCalendarDate(double value)
{
    // OnChange is emitted only when MoveTo returns, so a date that is refused sends no change.
    MoveTo(value);
    NotifyChange();
}

void THebCal::MoveTo(double value)
{
    // A date the calendar cannot show (outside its range) leaves the grid as it was.
    const double previous = FDate;
    FDate = value;
    try {
        UpdateCalendar();
    } catch (...) {
        // The previous date is put back and the grid rebuilt before the exception goes on, so the
        // caller sees the failure with FDate and the shown month still consistent.
        FDate = previous;
        UpdateCalendar();
        throw;
    }
}

void THebCal::SetHebrew(bool value)
{
    FHebrew = value;
    SetRightToLeft(true);
    UpdateCalendar();
    NotifyChange();
    Repaint();
}

void THebCal::SetStartOfWeek(int value)
{
    // An unchanged start of week skips the rebuild; a new one moves every day's cell.
    if (value == FStartOfWeek)
        return;
    FStartOfWeek = value;
    UpdateCalendar();
}

void THebCal::SetUseCurrentDate(bool value)
{
    if (value == FUseCurrentDate)
        return;
    FUseCurrentDate = value;
    // Turning the option on jumps to today without emitting OnChange; turning it off keeps the
    // date shown.
    if (value) {
        FDate = TodayValue();
        UpdateCalendar();
    }
}

void THebCal::SetTHebrew(bool value)
{
    FTHebrew = value;
    FModel->SetBothCalendars(value);
}

void THebCal::SetEventsDS(store::DataTable *value)
{
    FEventsDS = value;
    FModel->SetEvents(value);
}

void THebCal::SetRightToLeft(bool value)
{
    setLayoutDirection(value ? Qt::RightToLeft : Qt::LeftToRight);
}

void THebCal::SetColor(const QColor &value)
{
    FDelegate->Look().color = value;
    Repaint();
}

void THebCal::SetBodyFont(const GridFont &value)
{
    FDelegate->Look().body = value;
    setFont(value.font);
    updateGeometry(); // the least row height follows the font
    Repaint();
}

int THebCal::MinimumRowHeight() const
{
    // The selected day's number is drawn bold, with today's ring two pixels around it.
    QFont bold = BodyFont().font;
    bold.setBold(true);
    // Room for two bands of kBandHeight, one line of the bold day number, and 4 pixels for the
    // ring drawn two pixels around it.
    return 2 * kBandHeight + QFontMetrics(bold).height() + 4;
}

QSize THebCal::minimumSizeHint() const
{
    // Rows share the height as resizeEvent does: the title row is half a week row.
    const int rows = static_cast<int>(MinimumRowHeight() * 6.5 + 0.5) + 6 * GridLineWidth();
    const int frame = 2 * frameWidth();
    return {7 * 40 + 6 * GridLineWidth() + frame, rows + frame};
}

void THebCal::SetFixedColor(const QColor &value)
{
    FDelegate->Look().fixedColor = value;
    Repaint();
}

void THebCal::SetFixedFont(const GridFont &value)
{
    FDelegate->Look().fixedFont = value;
    Repaint();
}

void THebCal::SetChagColor(const QColor &value)
{
    FDelegate->Look().chagColor = value;
    Repaint();
}

void THebCal::SetChagFont(const GridFont &value)
{
    FDelegate->Look().chagFont = value;
    Repaint();
}

void THebCal::SetEventColor(const QColor &value)
{
    FDelegate->Look().eventColor = value;
    Repaint();
}

void THebCal::SetEventFont(const GridFont &value)
{
    FDelegate->Look().eventFont = value;
    Repaint();
}

void THebCal::Repaint()
{
    viewport()->update();
}

void THebCal::UpdateToday()
{
    FModel->SetToday(TodayValue());
}

void THebCal::RefreshHolidayTexts()
{
    FModel->RebuildTexts();
}

QString THebCal::DateFull() const
{
    return Q(DayLineText(DateValue(FDate)));
}

QString THebCal::GetDate(const QString &format) const
{
    return Q(FormatHDate(FHYear, FHMonth, FHDay, U(format)));
}

// Index 1 is the Gregorian year, 2 the month and 3 the day of FDate, even while a Hebrew month is
// shown; any other index gives -1.
int THebCal::GetDatePart(int index) const
{
    const GregDate g = GregFromDayValue(FDate);
    switch (index) {
    case 1:
        return g.year;
    case 2:
        return g.month;
    case 3:
        return g.day;
    default:
        return -1;
    }
}

void THebCal::SetDatePart(int index, int value)
{
    // Values below 1, months above 12 and days beyond the length of the month shown are refused
    // without a change.
    if (value < 1)
        return;
    if (index == 2 && value > 12)
        return;
    if (index == 3 && value > ShownMonthLength())
        return;
    // Setting a part to its current value changes nothing and emits nothing.
    if (value == GetDatePart(index))
        return;
    GregDate g = GregFromDayValue(FDate);
    if (index == 1)
        g.year = value;
    else if (index == 2)
        g.month = value;
    else if (index == 3)
        g.day = value;
    else
        return;
    MoveTo(DayValueFromGreg(g.year, g.month, g.day)); // DayValueFromGreg throws for 31 April
    // A date set this way stops the grid from following the current date.
    FUseCurrentDate = false;
    NotifyChange();
}

void THebCal::StepMonths(int delta)
{
    // In the Hebrew view months are Hebrew months, stepped from the Hebrew date, so a step from a
    // 30th can land on a shorter month as AddHebrewMonths decides.
    if (FHebrew) {
        const THebDate moved = AddHebrewMonths({FHYear, FHMonth, FHDay}, delta);
        SetCalendarDate(HebToDateTime(moved.HYear, moved.HMonth, moved.HDay));
        return;
    }
    const GregDate g = GregFromDayValue(FDate);
    const civil::CivilDate moved = AddGregorianMonths(g, delta);
    SetCalendarDate(DayValueFromGreg(moved.year, moved.month, moved.day));
}

void THebCal::StepYears(int delta)
{
    if (FHebrew) {
        const THebDate moved = AddHebrewYears({FHYear, FHMonth, FHDay}, delta);
        SetCalendarDate(HebToDateTime(moved.HYear, moved.HMonth, moved.HDay));
    } else {
        // In the Gregorian view a year is twelve Gregorian months.
        StepMonths(12 * delta);
    }
}

void THebCal::GoToToday()
{
    SetCalendarDate(TodayValue());
}

void THebCal::SetToday(double dayValue)
{
    programToday = dayValue;
}

void THebCal::UpdateCalendar()
{
    // FUpdating stays true for the whole rebuild and the guard's destructor clears it even when an
    // exception leaves early, so SelectCell lets ReadOnly grids select the day's cell only here.
    FUpdating = true;
    struct ClearUpdating {
        bool &flag;
        ~ClearUpdating() { flag = false; }
    } clear{FUpdating};

    const GregDate g = GregFromDayValue(FDate);
    const GregToHebResult h = GregToHeb(g.year, g.month, g.day);
    // The throw comes before FHYear, FHMonth and FHDay are touched, so a refused date leaves them
    // as they were.
    if (h.date.HYear == 0)
        throw DateEncodingError(u"התאריך מחוץ לטווח הלוח העברי");
    FHYear = h.date.HYear;
    FHMonth = h.date.HMonth;
    FHDay = h.date.HDay;

    // The Gregorian view starts from the weekday of the Gregorian 1st; the Hebrew view replaces it
    // with the weekday on which the Hebrew month's 1st falls, and the day number with the Hebrew
    // day.
    int firstWeekday = GregWeekday(g.year, static_cast<std::uint8_t>(g.month), 1);
    int day = g.day;
    if (FHebrew) {
        firstWeekday = HebToGreg(FHYear, FHMonth, 1).weekday;
        day = FHDay;
    }
    FMonthOffset = MonthOffset(firstWeekday, FStartOfWeek);
    ShownMonth month;
    month.hebrew = FHebrew;
    month.year = FHebrew ? FHYear : g.year;
    month.month = FHebrew ? FHMonth : g.month;
    month.length = ShownMonthLength();
    month.offset = FMonthOffset;
    month.startOfWeek = FStartOfWeek;
    // Today's mark is refreshed before the model takes the new month.
    UpdateToday();
    FModel->SetMonth(month);
    // The day's cell is found from the offset just computed, so the selection moves with the month
    // layout.
    MakeCurrent(CellOfDay(day, FMonthOffset));
    Repaint();
}

void THebCal::MakeCurrent(const GridCell &cell)
{
    // Cells SelectCell refuses (the title row, cells without a day, or any cell in ReadOnly
    // outside a rebuild) leave the selection as it was.
    if (!SelectCell(cell.column, cell.row))
        return;
    selectionModel()->setCurrentIndex(
        model()->index(cell.row, cell.column), QItemSelectionModel::ClearAndSelect);
}

GridCell THebCal::CurrentCell() const
{
    const QModelIndex current = currentIndex();
    return {current.column(), current.row()};
}

void THebCal::MouseToCell(int X, int Y, int &ACol, int &ARow) const
{
    const QModelIndex index = indexAt(QPoint(X, Y));
    ACol = index.isValid() ? index.column() : -1;
    ARow = index.isValid() ? index.row() : -1;
}

HebCalCell THebCal::Cell(int ACol, int ARow) const
{
    return FModel->Cell(ACol, ARow);
}

QString THebCal::GetCellText(int ACol, int ARow)
{
    return FModel->Cell(ACol, ARow).text;
}

QString THebCal::AccessibleCellName(int ACol, int ARow) const
{
    return FModel->AccessibleName(ACol, ARow);
}

int THebCal::MonthLength(int Year, int Month) const
{
    // February follows the Gregorian leap rule; the other months come from the civil calendar.
    if (Month == 2)
        return IsLeap(Year) ? 29 : 28;
    return civil::DaysInMonth(Year, Month);
}

int THebCal::ShownMonthLength() const
{
    // The Hebrew month's length comes from HebMonthLength, so the shown month's last day matches
    // the cells drawn.
    if (FHebrew)
        return HebMonthLength(FHYear, FHMonth, true);
    const GregDate g = GregFromDayValue(FDate);
    return MonthLength(g.year, g.month);
}

bool THebCal::IsLeap(int Year) const
{
    return civil::IsLeapYear(Year);
}

bool THebCal::SelectCell(int ACol, int ARow)
{
    // Outside UpdateCalendar a ReadOnly grid refuses every cell.
    if (FReadOnly && !FUpdating)
        return false;
    if (ARow <= 0)
        return false; // the title row is fixed
    return FModel->Cell(ACol, ARow).isDay;
}

void THebCal::Click()
{
    const GridCell current = CurrentCell();
    // A day of 0 marks a cell with no day of the shown month.
    const int n = FModel->Cell(current.column, current.row).day;
    if (n == 0)
        return; // no day in the cell
    if (FHebrew) {
        // The cell's number is a day of the shown Hebrew month, converted back to a Gregorian day
        // value; a failed conversion leaves the date unchanged.
        const HebToGregResult g = HebToGreg(FHYear, FHMonth, static_cast<std::uint16_t>(n));
        if (g.status < 0)
            return;
        // Always a change, also of the same day.
        SetCalendarDate(DayValueFromGreg(g.date.year, g.date.month, g.date.day));
    } else {
        SetDay(n); // the same day is no change
    }
}

void THebCal::NotifyChange()
{
    emit OnChange(this);
}

QModelIndex THebCal::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex target = QTableView::moveCursor(cursorAction, modifiers);
    // A move onto a cell that cannot be selected keeps the cursor where it is, so arrows never
    // land on the title row or an empty cell.
    if (!target.isValid() || !SelectCell(target.column(), target.row()))
        return currentIndex();
    return target;
}

void THebCal::keyPressEvent(QKeyEvent *event)
{
    // A step past the calendar's range throws; the user hears of it and the grid stays.
    Guarded(this, [&] { HandleKey(event); });
}

void THebCal::HandleKey(QKeyEvent *event)
{
    // Month and year steps and the way back to today are moves of the date, not of the
    // cell; like cell moves, they are the user's and ReadOnly refuses them.
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
        if (!FReadOnly) {
            if (event->key() == Qt::Key_Home)
                GoToToday();
            else if (event->key() == Qt::Key_PageUp)
                ctrl ? PrevYear() : PrevMonth();
            else
                ctrl ? NextYear() : NextMonth();
        }
        event->accept();
        return;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Arrows with any modifier besides the keypad flag are ignored, so they go on to the
        // parent and its shortcuts.
        if (event->modifiers() & ~Qt::KeypadModifier) {
            event->ignore();
            return;
        }
        // The arrows move by date, as a calendar's do: across the edge of the week into
        // the next or the previous one, and across the month's first or last day into the
        // neighbouring month. In a right-to-left grid the next day is to the left.
        if (!FReadOnly)
            SetCalendarDate(FDate + ArrowDays(event->key(), RightToLeft()));
        event->accept();
        return;
    // End is consumed so that QTableView does not move the cursor to the last cell.
    case Qt::Key_End:
        event->accept();
        return;
    default:
        QTableView::keyPressEvent(event);
    }
}

void THebCal::mousePressEvent(QMouseEvent *event)
{
    Guarded(this, [&] { HandleMousePress(event); });
}

void THebCal::HandleMousePress(QMouseEvent *event)
{
    // Any button gives the grid focus, but only the left button selects a day.
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton)
        return;
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid())
        return;
    if (SelectCell(index.column(), index.row()))
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    Click();
}

void THebCal::mouseMoveEvent(QMouseEvent *event)
{
    event->accept(); // no drag selection: one day is selected at a time
}

void THebCal::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}

void THebCal::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Only a left double click on a cell emits OnDblClick, not one on the area outside the cells.
    if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid())
        emit OnDblClick();
}

void THebCal::wheelEvent(QWheelEvent *event)
{
    Guarded(this, [&] { HandleWheel(event); });
}

void THebCal::HandleWheel(QWheelEvent *event)
{
    event->accept();
    // In ReadOnly the wheel is still accepted, so it neither moves the month nor reaches the
    // parent.
    if (FReadOnly)
        return;
    // One month per notch (120 units); scrolling up goes back in time.
    wheelRemainder_ += event->angleDelta().y();
    while (wheelRemainder_ >= 120) {
        wheelRemainder_ -= 120;
        PrevMonth();
    }
    while (wheelRemainder_ <= -120) {
        wheelRemainder_ += 120;
        NextMonth();
    }
}

QItemSelectionModel::SelectionFlags THebCal::selectionCommand(
    const QModelIndex &index, const QEvent *) const
{
    // The selection is the current day and only it: no key or click clears it, so the
    // delegate marks the selected cell.
    return index.isValid() ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::NoUpdate;
}

void THebCal::paintEvent(QPaintEvent *event)
{
    UpdateToday(); // a grid left open over midnight marks the new day at its next paint
    QTableView::paintEvent(event);
}

void THebCal::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    const QSize client = viewport()->size();
    // The width left after six grid lines is shared by seven columns, and the height by six week
    // rows plus a half-height title row. For example, a 706 × 456 viewport with 1-pixel lines
    // gives columns of 100, week rows of 69 and a title row of 34.
    const int colWidth = (client.width() - 6 * GridLineWidth()) / 7;
    const int rowHeight = static_cast<int>((client.height() - 6 * GridLineWidth()) / 6.5);
    // Every size is kept at least 1 pixel, so a very small viewport still has rows and columns to
    // draw.
    for (int c = 0; c < kGridColumns; ++c)
        setColumnWidth(c, qMax(1, colWidth));
    setRowHeight(0, qMax(1, rowHeight / 2));
    for (int r = 1; r < kGridRows; ++r)
        setRowHeight(r, qMax(1, rowHeight));
}

} // namespace tavlenor::ui
