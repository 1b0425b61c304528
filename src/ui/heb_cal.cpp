/*
 * Shows one month as a 7×7 QTableView, either the Gregorian month or the Hebrew month that holds
 * the current day value FDate, as FHebrew chooses. Every change of date, mode or week start goes
 * through UpdateCalendar. It derives the Hebrew date fields and the month offset from FDate,
 * selects the day's cell, and calls Repaint. The model and the delegate then ask Cell for each
 * cell's text, holiday and event count, computed afresh on every call. Keys, the mouse and the
 * wheel run through Guarded. They move the cell or the date, and Click turns the chosen cell back
 * into a date that SetCalendarDate stores and announces with OnChange.
 */
#include "ui/heb_cal.h"

#include "engine/calendar.h"
#include "engine/date_arithmetic.h"
#include "engine/date_reading.h"
#include "engine/date_value.h"
#include "engine/errors.h"
#include "engine/formatter.h"
#include "engine/locale.h"
#include "engine/numerals.h"
#include "store/data_table.h"
#include "ui/guard.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QDate>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QWheelEvent>
#include <cmath>
#include <exception>

namespace tavlenor::ui
{
namespace
{

// The length is passed explicitly, so the view need not end in a null character.
QString Q(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

std::u16string U(const QString &text)
{
    return text.toStdU16String();
}

// The height of the holiday band at the top of a day cell and of the events band at its
// bottom, in logical pixels.
constexpr int kBandHeight = 15;

// Shared by every calendar in the process and set only by SetToday. Zero is the "unset" mark, so
// day value 0 itself can never be forced as today.
double programToday = 0; // 0: not set, the system's date

double TodayValue()
{
    if (programToday != 0)
        return programToday;
    const QDate today = QDate::currentDate();
    return DayValueFromGreg(today.year(), today.month(), today.day());
}

// Relative luminance of a colour (0 black .. 1 white), as contrast ratios measure it.
double Luminance(const QColor &color)
{
    // Turns an sRGB channel in [0, 1] into linear light. Mid grey 0.5 gives ((0.5 + 0.055) /
    // 1.055)^2.4 ≈ 0.214, and 1.0 gives 1.0.
    auto channel
        = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF())
        + 0.0722 * channel(color.blueF());
}

// A mark colour that stands out on a background: the dark one on light backgrounds, the
// light one on dark backgrounds.
QColor MarkOn(const QColor &background, const QColor &dark, const QColor &light)
{
    // With 0.3 as the split, white (1.0) takes the dark mark and mid grey 128 (about 0.216) takes
    // the light one.
    return Luminance(background) > 0.3 ? dark : light;
}

// A mix of two colours with percent of the second.
QColor Blend(const QColor &a, const QColor &b, int percent)
{
    // Integer channels, truncated. Blend(white, pure blue, 30) gives red (255 * 70 + 0 * 30) / 100
    // = 178 and blue 255. The result is built from RGB only, so it is opaque whatever the inputs'
    // alpha.
    auto mix = [percent](int x, int y) { return (x * (100 - percent) + y * percent) / 100; };
    return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()));
}

// Holds no data of its own: every role is answered from the calendar at the moment it is asked, so
// a change needs only Changed() to be seen.
class HebCalModel : public QAbstractTableModel
{
public:
    explicit HebCalModel(THebCal *cal)
        : QAbstractTableModel(cal)
        , cal_(cal)
    {
    }

    // A flat table: no index has children, so the view never asks for nested rows.
    int rowCount(const QModelIndex &parent) const override
    {
        return parent.isValid() ? 0 : kGridRows;
    }
    int columnCount(const QModelIndex &parent) const override
    {
        return parent.isValid() ? 0 : kGridColumns;
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid())
            return {};
        switch (role) {
        case Qt::DisplayRole:
            // The cell's text is recomputed on each call. The view may call data many times per
            // paint, and Cell never throws back into Qt.
            return cal_->Cell(index.column(), index.row()).text;
        case Qt::AccessibleTextRole:
            return cal_->AccessibleCellName(index.column(), index.row());
        case Qt::ToolTipRole: {
            const HebCalCell cell = cal_->Cell(index.column(), index.row());
            // An empty holiday yields a null QVariant, so the view shows no tooltip for ordinary
            // days.
            return cell.holiday.isEmpty() ? QVariant() : QVariant(cell.holiday);
        }
        default:
            return {};
        }
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        if (!index.isValid())
            return {};
        // The weekday row is enabled but not selectable. Together with SelectCell this keeps the
        // current index off row 0.
        if (index.row() == 0)
            return Qt::ItemIsEnabled;
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    }

    // Every cell may have changed: a new month, mode, colours or events.
    void Changed() { emit dataChanged(index(0, 0), index(kGridRows - 1, kGridColumns - 1)); }

private:
    THebCal *cal_;
};

// Paints a cell: its background, its text centred, the holiday band over its top, the
// events band over its bottom, and the marks of the selected day and of today.
class HebCalDelegate : public QStyledItemDelegate
{
public:
    explicit HebCalDelegate(THebCal *cal)
        : QStyledItemDelegate(cal)
        , cal_(cal)
    {
    }

    // Draws the whole cell itself and never calls the base paint, so the style's own selection and
    // focus drawing never appear. The painter state is saved and restored around it all.
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
        const QModelIndex &index) const override
    {
        const HebCalCell cell = cal_->Cell(index.column(), index.row());
        const QRect rect = option.rect;
        painter->save();
        painter->setClipRect(rect);
        // The title row gets only the fixed colour and font; no day marks apply to it.
        if (index.row() == 0) {
            painter->fillRect(rect, cal_->FixedColor());
            DrawCentred(painter, rect, cell.text, cal_->FixedFont());
            painter->restore();
            return;
        }

        // isDay keeps padding cells of the month from being marked even when the view's current
        // index rests on them.
        const bool selected = cell.isDay && index == cal_->currentIndex();
        // An exact comparison of day values, so only the cell whose value equals TodayValue's gets
        // the ring.
        const bool today = cell.isDay && cell.dayValue == TodayValue();
        const QColor background = cal_->Color();
        QColor fill = background;
        if (selected) {
            // A tint of the selection colour that keeps the day text readable.
            const QColor highlight = cal_->palette().color(QPalette::Highlight);
            // Thirty percent of the highlight over the cell colour, rather than the full
            // highlight.
            fill = Blend(background, highlight, 30);
        }
        painter->fillRect(rect, fill);

        // A copy, so bolding the selected or today's number leaves the calendar's stored body font
        // unchanged.
        GridFont body = cal_->BodyFont();
        if (selected || today)
            body.font.setBold(true);
        // The returned box is where the number was actually drawn, so today's ring can follow its
        // size.
        const QRect textRect = DrawCentred(painter, rect, cell.text, body);

        if (today && !cell.text.isEmpty()) {
            // Today: a ring around its day number.
            const QColor ring = MarkOn(fill, QColor(0xB0, 0x00, 0x20), QColor(0xFF, 0x9E, 0x80));
            painter->setPen(QPen(ring, 2));
            painter->setBrush(Qt::NoBrush);
            // Grows the text box by 5 px left and right and 2 px above and below. MinimumRowHeight
            // reserves this room.
            painter->drawRoundedRect(textRect.adjusted(-5, -2, 5, 2), 6, 6);
        }

        if (cell.isDay && !cell.holiday.isEmpty()) {
            // The holiday band is capped at the cell height, so in a very short cell it covers the
            // cell rather than spilling out.
            const QRect band(
                rect.left(), rect.top(), rect.width(), qMin(kBandHeight, rect.height()));
            painter->fillRect(band, cal_->ChagColor());
            DrawCentred(painter, band, cell.holiday, cal_->ChagFont());
        }
        // QRect::bottom() is top + height - 1. For a cell at top 0 with height 60, bottom is 59,
        // and the band runs from 45 through 59.
        if (cell.events > 0) {
            const QRect band(
                rect.left(), rect.bottom() + 1 - kBandHeight, rect.width(), kBandHeight);
            painter->fillRect(band, cal_->EventColor());
            // Exactly one event takes the singular word; every other count takes the plural.
            const QString text = QString::number(cell.events)
                + (cell.events == 1 ? QStringLiteral(" ארוע") : QStringLiteral(" ארועים"));
            DrawCentred(painter, band, text, cal_->EventFont());
        }

        if (selected) {
            // The selected day: a frame inside the cell, heavier while the grid has the
            // focus, in a colour that stands out on the cell.
            const bool focused = cal_->hasFocus();
            const QColor frame = MarkOn(fill, QColor(0x0B, 0x2E, 0x6B), QColor(0xFF, 0xFF, 0xFF));
            const int width = focused ? 3 : 2;
            QPen pen(frame, width);
            pen.setJoinStyle(Qt::MiterJoin);
            if (!focused)
                pen.setStyle(Qt::DashLine);
            painter->setPen(pen);
            painter->setBrush(Qt::NoBrush);
            // Pulls the stroke in by half its width so the whole line stays within the cell's
            // clip. The extra -1 on the right and bottom is there because QRectF(rect) reaches one
            // pixel past right() and bottom().
            painter->drawRect(QRectF(rect).adjusted(
                width / 2.0, width / 2.0, -width / 2.0 - 1, -width / 2.0 - 1));
        }
        painter->restore();
    }

private:
    // Writes text centred in rect in the grid's reading order, clipped to it and elided
    // when it is wider; returns the text's box.
    QRect DrawCentred(
        QPainter *painter, const QRect &rect, const QString &text, const GridFont &font) const
    {
        // A nested save, so this clip, direction, font and pen do not leak into the rest of paint.
        painter->save();
        painter->setClipRect(rect, Qt::IntersectClip);
        // Follows the widget's layout direction, so right-to-left text is shaped and elided in
        // that order.
        painter->setLayoutDirection(cal_->layoutDirection());
        painter->setFont(font.font);
        painter->setPen(font.color.isValid() ? font.color : QColor(Qt::black));
        // Eliding to two pixels less than the rect leaves about a pixel of margin on each side.
        const QString shown
            = QFontMetrics(font.font).elidedText(text, Qt::ElideRight, rect.width() - 2);
        QRect box;
        painter->drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, shown, &box);
        painter->restore();
        return box;
    }

    THebCal *cal_;
};

} // namespace

// The model and the delegate are parented to the widget, which deletes them. setModel must come
// before UpdateCalendar, which uses model() and selectionModel(). A minimum section size of 1 lets
// resizeEvent shrink rows and columns freely, and the stretched last sections absorb its rounding.
THebCal::THebCal(QWidget *parent)
    : QTableView(parent)
{
    auto *model = new HebCalModel(this);
    setModel(model);
    setItemDelegate(new HebCalDelegate(this));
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

    // All four fonts start as the widget font in the palette's text colour; the setters replace
    // them one by one.
    FFixedColor = QApplication::palette().color(QPalette::ToolTipBase);
    FBodyFont = {font(), palette().color(QPalette::Text)};
    FFixedFont = FBodyFont;
    FChagFont = FBodyFont;
    FEventFont = FBodyFont;

    FDate = TodayValue();
    UpdateCalendar();
}

THebCal::~THebCal() = default;

// If MoveTo throws, NotifyChange is skipped, so OnChange fires only for a date the grid now shows.
void THebCal::SetCalendarDate(double value)
{
    MoveTo(value);
    NotifyChange();
}

// UpdateCalendar is run again after restoring, so the Hebrew fields, offset and selection are
// re-derived from the old date before the exception goes on to the caller.
void THebCal::MoveTo(double value)
{
    // A date the calendar cannot show (outside its range) leaves the grid as it was.
    const double previous = FDate;
    FDate = value;
    try {
        UpdateCalendar();
    } catch (...) {
        FDate = previous;
        UpdateCalendar();
        throw;
    }
}

// Both modes lay out right to left. The same FDate is kept, so the selected day stays while the
// month shown becomes the Hebrew or the Gregorian month that holds it.
void THebCal::SetHebrew(bool value)
{
    FHebrew = value;
    SetRightToLeft(true);
    UpdateCalendar();
    NotifyChange();
    Repaint();
}

// Expected in 0..6, the range MonthOffset and the title row's weekday index take. It moves the
// cells but keeps the date, so OnChange is not sent.
void THebCal::SetStartOfWeek(int value)
{
    if (value == FStartOfWeek)
        return;
    FStartOfWeek = value;
    UpdateCalendar();
}

// Turning this on jumps to today without OnChange. Turning it off keeps the date shown.
void THebCal::SetUseCurrentDate(bool value)
{
    if (value == FUseCurrentDate)
        return;
    FUseCurrentDate = value;
    if (value) {
        FDate = TodayValue();
        UpdateCalendar();
    }
}

void THebCal::SetRightToLeft(bool value)
{
    setLayoutDirection(value ? Qt::RightToLeft : Qt::LeftToRight);
}

void THebCal::SetColor(const QColor &value)
{
    FColor = value;
    Repaint();
}

// setFont makes the view's own metrics follow. updateGeometry matters because minimumSizeHint
// depends on this font.
void THebCal::SetBodyFont(const GridFont &value)
{
    FBodyFont = value;
    setFont(value.font);
    updateGeometry(); // the least row height follows the font
    Repaint();
}

// Room for both bands, the bold number, and 2 px of ring above and below it. A bold line height of
// 20 gives 2 * 15 + 20 + 4 = 54.
int THebCal::MinimumRowHeight() const
{
    // The selected day's number is drawn bold, with today's ring two pixels around it.
    QFont bold = FBodyFont.font;
    bold.setBold(true);
    return 2 * kBandHeight + QFontMetrics(bold).height() + 4;
}

// With rows of 54 this gives 351 px for the six week rows and the half-height title row, plus the
// grid lines. Each column asks for at least 40 px.
QSize THebCal::minimumSizeHint() const
{
    // Rows share the height as resizeEvent does: the title row is half a week row.
    const int rows = static_cast<int>(MinimumRowHeight() * 6.5 + 0.5) + 6 * GridLineWidth();
    const int frame = 2 * frameWidth();
    return {7 * 40 + 6 * GridLineWidth() + frame, rows + frame};
}

void THebCal::SetFixedColor(const QColor &value)
{
    FFixedColor = value;
    Repaint();
}

void THebCal::SetFixedFont(const GridFont &value)
{
    FFixedFont = value;
    Repaint();
}

void THebCal::SetChagColor(const QColor &value)
{
    FChgColor = value;
    Repaint();
}

void THebCal::SetChagFont(const GridFont &value)
{
    FChagFont = value;
    Repaint();
}

void THebCal::SetEventColor(const QColor &value)
{
    FEventColor = value;
    Repaint();
}

void THebCal::SetEventFont(const GridFont &value)
{
    FEventFont = value;
    Repaint();
}

// dataChanged alone may not repaint the viewport at once, hence the explicit update.
void THebCal::Repaint()
{
    static_cast<HebCalModel *>(model())->Changed();
    viewport()->update();
}

// The holiday part is added only when format "c" yields text. The "v" part is added only on the
// Sabbath, and only when it is not empty.
QString THebCal::DateFull() const
{
    const DateValue date(FDate);
    std::u16string text = HDFormat(date, u"wwwy פרשת pdpp dd mm yy / DD/MM/YYYY");
    if (!HDFormat(date, u"c").empty())
        text += HDFormat(date, u" - c");
    if (HDFormat(date, u"w") == u"שבת" && !HDFormat(date, u"v").empty())
        text += HDFormat(date, u" - vvvv");
    return Q(text);
}

// Reads the Hebrew fields stored by the last UpdateCalendar, not FDate itself.
QString THebCal::GetDate(const QString &format) const
{
    return Q(FormatHDate(FHYear, FHMonth, FHDay, U(format)));
}

// Index 1 is the Gregorian year, 2 the month and 3 the day; any other index gives -1.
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

// An equal value returns before FUseCurrentDate is cleared. The new day value is computed before
// MoveTo, so a day the month lacks (31 April) throws with the date, flag and OnChange untouched.
void THebCal::SetDatePart(int index, int value)
{
    if (value < 1)
        return;
    if (index == 2 && value > 12)
        return;
    if (index == 3 && value > ShownMonthLength())
        return;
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
    FUseCurrentDate = false;
    NotifyChange();
}

// The date moved by a Hebrew period such as "M+1" or "Y-1".
static double AddHebrewPeriod(double date, char16_t unit, int delta)
{
    const GregDate g = GregFromDayValue(date);
    const THebDate h = GregToHeb(g.year, g.month, g.day).date;
    const std::u16string period
        = unit + QStringLiteral("%1%2").arg(delta < 0 ? "" : "+").arg(delta).toStdU16String();
    const THebDate moved = AddPeriod(h.HYear, h.HMonth, h.HDay, period);
    return HebToDateTime(moved.HYear, moved.HMonth, moved.HDay);
}

// Gregorian steps clamp the day: 31 January plus one month becomes 28 or 29 February.
void THebCal::StepMonths(int delta)
{
    if (FHebrew) {
        SetCalendarDate(AddHebrewPeriod(FDate, u'M', delta));
        return;
    }
    const GregDate g = GregFromDayValue(FDate);
    const civil::CivilDate moved = AddGregorianMonths(g, delta);
    SetCalendarDate(DayValueFromGreg(moved.year, moved.month, moved.day));
}

// A Gregorian year is twelve month steps, so 29 February 2024 plus one year lands on 28 February
// 2025.
void THebCal::StepYears(int delta)
{
    if (FHebrew)
        SetCalendarDate(AddHebrewPeriod(FDate, u'Y', delta));
    else
        StepMonths(12 * delta);
}

void THebCal::GoToToday()
{
    SetCalendarDate(TodayValue());
}

// Affects every calendar, since programToday is shared, and repaints none of them; 0 restores the
// system date.
void THebCal::SetToday(double dayValue)
{
    programToday = dayValue;
}

// FUpdating lets SelectCell move the selection even when the calendar is ReadOnly. The guard
// clears the flag on every exit, including a throw. A Hebrew year of 0 marks a date outside the
// Hebrew range, and the throw comes before any stored field changes.
void THebCal::UpdateCalendar()
{
    FUpdating = true;
    struct ClearUpdating {
        bool &flag;
        ~ClearUpdating() { flag = false; }
    } clear{FUpdating};

    const GregDate g = GregFromDayValue(FDate);
    const GregToHebResult h = GregToHeb(g.year, g.month, g.day);
    if (h.date.HYear == 0)
        throw DateEncodingError(u"התאריך מחוץ לטווח הלוח העברי");
    FHYear = h.date.HYear;
    FHMonth = h.date.HMonth;
    FHDay = h.date.HDay;

    // For a Gregorian month whose day 1 has weekday 4, with the week starting at 0, a = 3 and the
    // offset is -1. Day 1 then sits in column 2 of row 1, since CellDay(2, 1, -1) == 1.
    int firstWeekday = GregWeekday(g.year, static_cast<std::uint8_t>(g.month), 1);
    int day = g.day;
    if (FHebrew) {
        firstWeekday = HebToGreg(FHYear, FHMonth, 1).weekday;
        day = FHDay;
    }
    FMonthOffset = MonthOffset(firstWeekday, FStartOfWeek);
    MakeCurrent(CellOfDay(day, FMonthOffset));
    Repaint();
}

// A refused cell leaves the current index where it was.
void THebCal::MakeCurrent(const GridCell &cell)
{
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

// Both outputs are -1 when the point hits no cell.
void THebCal::MouseToCell(int X, int Y, int &ACol, int &ARow) const
{
    const QModelIndex index = indexAt(QPoint(X, Y));
    ACol = index.isValid() ? index.column() : -1;
    ARow = index.isValid() ? index.row() : -1;
}

// SetFilter is left on the last date asked, since every painted cell calls this. A failing count
// shows as no events.
int THebCal::CountEvents(const THebDate &date) const
{
    if (FEventsDS == nullptr || !FEventsDS->Active())
        return 0;
    try {
        FEventsDS->SetFilter(store::EventsOnDate(date));
        return FEventsDS->RecordCount();
    } catch (...) {
        return 0; // a count that fails shows no band
    }
}

// Cells off the grid, and days outside the shown month, come back default: empty text and isDay
// false. If a conversion fails, the cell keeps its number text but has no holiday or events, and
// in Hebrew mode its dayValue stays 0.
HebCalCell THebCal::ComputeCell(int ACol, int ARow, bool bothCalendars) const
{
    HebCalCell cell;
    if (ACol < 0 || ACol >= kGridColumns || ARow < 0 || ARow >= kGridRows)
        return cell;
    if (ARow == 0) {
        const auto &names = CurrentLocale().shortWeekdayNames;
        // The title row rotates the weekday names by the start of week. Column 0 with FStartOfWeek
        // 6 shows name 6.
        cell.text = Q(names[static_cast<std::size_t>((ACol + FStartOfWeek) % 7)]);
        return cell;
    }
    const int n = CellDay(ACol, ARow, FMonthOffset);
    // With offset -5 and a 30-day month, cell (0, 6) is 0 - 5 + 35 = 30, a day; cell (1, 6) is 31,
    // which stays empty.
    if (n < 1 || n > ShownMonthLength())
        return cell;
    cell.isDay = true;

    THebDate h;
    if (FHebrew) {
        h = {FHYear, FHMonth, static_cast<std::uint16_t>(n)};
        const QString dayKey = Q(NumToHeb(n, 0, 1));
        cell.text = dayKey;
        try {
            cell.dayValue = HebToDateTime(h.HYear, h.HMonth, h.HDay);
            // The Gregorian day is zero-padded to two digits, so day 5 reads "05" after the slash.
            if (bothCalendars)
                cell.text = dayKey + QStringLiteral(" / ")
                    + QStringLiteral("%1").arg(
                        GregFromDayValue(cell.dayValue).day, 2, 10, QChar('0'));
        } catch (const std::exception &) {
            return cell;
        }
    } else {
        const GregDate g = GregFromDayValue(FDate);
        cell.text = QString::number(n);
        try {
            cell.dayValue = DayValueFromGreg(g.year, g.month, n);
            h = GregToHeb(g.year, g.month, n).date;
            if (h.HYear == 0)
                return cell;
            if (bothCalendars)
                cell.text
                    += QStringLiteral(" / ") + Q(FormatHDate(h.HYear, h.HMonth, h.HDay, u"d"));
        } catch (const std::exception &) {
            return cell;
        }
    }

    // A failure in either lookup clears both, so a cell never shows a holiday band without its
    // event count or the reverse.
    try {
        cell.holiday = Q(FormatHDate(h.HYear, h.HMonth, h.HDay, u"c"));
        cell.events = CountEvents(h);
    } catch (...) {
        cell.holiday.clear();
        cell.events = 0;
    }
    return cell;
}

// Never throws: the model and the delegate call it from inside Qt's painting and data requests.
HebCalCell THebCal::Cell(int ACol, int ARow) const
{
    try {
        return ComputeCell(ACol, ARow, FTHebrew);
    } catch (...) {
        return {};
    }
}

// Unlike Cell, this lets ComputeCell's exceptions through. It stores the cell's day value in
// Fdumayday and its count in FEvents, with FEvents reset first so a non-day cell leaves 0.
QString THebCal::GetCellText(int ACol, int ARow)
{
    FEvents = 0;
    const HebCalCell cell = ComputeCell(ACol, ARow, FTHebrew);
    if (cell.isDay) {
        Fdumayday = cell.dayValue;
        FEvents = cell.events;
    }
    return cell.text;
}

QString THebCal::AccessibleCellName(int ACol, int ARow) const
{
    const HebCalCell cell = Cell(ACol, ARow);
    // Title cells, empty cells and cells whose conversion failed (dayValue 0) are named by their
    // plain text.
    if (ARow == 0 || !cell.isDay || cell.dayValue == 0)
        return cell.text;
    try {
        const DateValue date(cell.dayValue);
        QString name = Q(HDFormat(date, u"wwwy dd mm yy")) + QStringLiteral(", ")
            + Q(HDFormat(date, u"DD/MM/YYYY"));
        if (!cell.holiday.isEmpty())
            name += QStringLiteral(", ") + cell.holiday;
        if (cell.events == 1)
            name += QStringLiteral(", ארוע אחד");
        else if (cell.events > 1)
            name += QStringLiteral(", %1 ארועים").arg(cell.events);
        if (cell.dayValue == TodayValue())
            name += QStringLiteral(", היום");
        return name;
    } catch (...) {
        return cell.text;
    }
}

// February comes from IsLeap; every other month comes from civil::DaysInMonth.
int THebCal::MonthLength(int Year, int Month) const
{
    if (Month == 2)
        return IsLeap(Year) ? 29 : 28;
    return civil::DaysInMonth(Year, Month);
}

// In Hebrew mode the length is that of the Hebrew month, since cells then count Hebrew days.
int THebCal::ShownMonthLength() const
{
    if (FHebrew)
        return HebMonthLength(FHYear, FHMonth, true);
    const GregDate g = GregFromDayValue(FDate);
    return MonthLength(g.year, g.month);
}

bool THebCal::IsLeap(int Year) const
{
    return civil::IsLeapYear(Year);
}

// ReadOnly refuses only the user's moves; UpdateCalendar still places the selection. A cell is
// selectable exactly when ComputeCell gives it text, which rules out padding cells and cells off
// the grid.
bool THebCal::SelectCell(int ACol, int ARow)
{
    if (FReadOnly && !FUpdating)
        return false;
    if (ARow <= 0)
        return false; // the title row is fixed
    return !ComputeCell(ACol, ARow, FTHebrew).text.isEmpty();
}

// FTHebrew is forced off while the text is read, so the text is the bare day number without the
// other calendar's day. Restore puts the flag back on every exit, including a throw.
void THebCal::Click()
{
    const bool both = FTHebrew;
    FTHebrew = false;
    struct Restore {
        bool &flag;
        bool value;
        ~Restore() { flag = value; }
    } restore{FTHebrew, both};

    const GridCell current = CurrentCell();
    const QString text = GetCellText(current.column, current.row);
    if (text.isEmpty())
        return;
    if (FHebrew) {
        // The Hebrew numeral is parsed back to a number. A negative status from HebToGreg means no
        // such day, and the click is ignored.
        const int n = HebToNum(U(text));
        const HebToGregResult g = HebToGreg(FHYear, FHMonth, static_cast<std::uint16_t>(n));
        if (g.status < 0)
            return;
        SetCalendarDate(DayValueFromGreg(g.date.year, g.date.month, g.date.day));
    } else {
        SetDay(text.toInt());
    }
}

void THebCal::NotifyChange()
{
    emit OnChange(this);
}

// A move that would land on the title row, on a padding cell or off the grid keeps the current
// cell, so the arrows stop at the month's edges.
QModelIndex THebCal::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex target = QTableView::moveCursor(cursorAction, modifiers);
    if (!target.isValid() || !SelectCell(target.column(), target.row()))
        return currentIndex();
    return target;
}

void THebCal::keyPressEvent(QKeyEvent *event)
{
    // A step past the calendar's range throws; the user hears of it and the grid stays.
    Guarded(this, [&] { HandleKey(event); });
}

// Home, PageUp and PageDown are accepted even when ReadOnly refuses them, so they never reach the
// parent. With Ctrl, PageUp and PageDown step a year. After an arrow move, Click turns the new
// cell into the date and emits OnChange.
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
        // Arrows from the numeric keypad carry KeypadModifier and are still handled. Any other
        // modifier passes the key on to the parent.
        if (event->modifiers() & ~Qt::KeypadModifier) {
            event->ignore();
            return;
        }
        QTableView::keyPressEvent(event);
        Click();
        return;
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

// Focus is taken for any button. Click runs even when the pressed cell was refused, and then it
// acts on the unchanged current cell.
void THebCal::HandleMousePress(QMouseEvent *event)
{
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

// Swallowing moves and releases keeps the base view from extending the selection by dragging.
void THebCal::mouseMoveEvent(QMouseEvent *event)
{
    event->accept(); // no drag selection: one day is selected at a time
}

void THebCal::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}

// Any valid cell counts, the title row and empty cells included.
void THebCal::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid())
        emit OnDblClick();
}

void THebCal::wheelEvent(QWheelEvent *event)
{
    Guarded(this, [&] { HandleWheel(event); });
}

// High-resolution wheels send small deltas that add up here. Two events of 60 make one PrevMonth,
// and a remainder below 120 waits for the next event.
void THebCal::HandleWheel(QWheelEvent *event)
{
    event->accept();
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

// A 700×455 viewport with 1 px grid lines gives columns of (700 - 6) / 7 = 99 and week rows of 449
// / 6.5 = 69, with a title row of 34. The stretched last sections absorb what the division leaves
// over.
void THebCal::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    const QSize client = viewport()->size();
    const int colWidth = (client.width() - 6 * GridLineWidth()) / 7;
    const int rowHeight = static_cast<int>((client.height() - 6 * GridLineWidth()) / 6.5);
    for (int c = 0; c < kGridColumns; ++c)
        setColumnWidth(c, qMax(1, colWidth));
    setRowHeight(0, qMax(1, rowHeight / 2));
    for (int r = 1; r < kGridRows; ++r)
        setRowHeight(r, qMax(1, rowHeight));
}

} // namespace tavlenor::ui
