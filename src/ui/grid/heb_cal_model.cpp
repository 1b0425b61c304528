/*
 * Works out the month grid's 49 cells and serves them to the view through roles. Build fills row 0
 * with the locale's weekday names, rotated by the first weekday, and converts each day of the
 * shown month into both calendars, with its holiday text. CountEvents then sets each day's event
 * count by looking its Hebrew date up in an index read from the events table. Reading that table
 * changes its filter, which makes the table emit change signals back into this model, so reading_
 * and indexStale_ keep a read from triggering another read. The queued calls also keep a read from
 * starting inside one of the table's own changes.
 */
#include "ui/grid/heb_cal_model.h"

#include "engine/anniversary.h"
#include "engine/calendar.h"
#include "engine/date_reading.h"
#include "engine/date_value.h"
#include "engine/formatter.h"
#include "engine/locale.h"
#include "engine/numerals.h"
#include "store/data_table.h"
#include "store/row_filter.h"

#include <QMetaObject>
#include <exception>
#include <vector>

namespace tavlenor::ui
{
namespace
{

// Copies the UTF-16 code units of the view into a new QString, keeping their length.
QString Q(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// Row-major index into cells_. With seven columns, column 3 of row 2 is 2 * 7 + 3 = 17.
std::size_t At(int column, int row)
{
    return static_cast<std::size_t>(row * kGridColumns + column);
}

// Every event of the table, read with one filter that takes all its rows, as an index that
// finds the events of a date by their kinds' rules. An event falls on a date by its rule
// only where its day and month are among the date's sources (EventSourcesOf), so a date's
// look-up finds what a filter for that date alone (EventsOnDate) finds. Throws StoreError
// when the table cannot be read.
std::unique_ptr<StoredEventIndex> ReadEvents(store::DataTable &events)
{
    events.SetFilter(store::RowFilter{});
    const store::TableDef &def = events.Def();
    const int rows = events.rowCount();
    const int columns = events.columnCount();
    std::vector<StoredEvent> stored;
    stored.reserve(static_cast<std::size_t>(rows));
    // One buffer is reused for every row. Each row overwrites all its columns before StoredEventOf
    // reads them, so no value carries over from the previous row.
    std::vector<QVariant> values(static_cast<std::size_t>(columns));
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column)
            values[static_cast<std::size_t>(column)] = events.data(events.index(row, column));
        stored.push_back(store::StoredEventOf(def, values));
    }
    return std::make_unique<StoredEventIndex>(stored);
}

} // namespace

HebCalModel::HebCalModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

HebCalModel::~HebCalModel() = default;

int HebCalModel::rowCount(const QModelIndex &parent) const
{
    // The grid is flat: only the invisible root has rows and columns.
    return parent.isValid() ? 0 : kGridRows;
}

int HebCalModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kGridColumns;
}

Qt::ItemFlags HebCalModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return {};
    // Enabled but not selectable, so the view's selection and current cell never land on a weekday
    // name.
    if (index.row() == 0)
        return Qt::ItemIsEnabled; // the weekday names
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void HebCalModel::SetMonth(const ShownMonth &month)
{
    // The built_ test matters on the first call: a default month would compare equal to the
    // default month_ and never be built.
    if (built_ && month == month_)
        return;
    month_ = month;
    Build();
    AllChanged();
}

void HebCalModel::SetBothCalendars(bool value)
{
    // Only Cell's joining of the texts depends on this, so the stored cells stay as they are and
    // only a repaint is announced.
    if (value == both_)
        return;
    both_ = value;
    AllChanged();
}

void HebCalModel::SetToday(double dayValue)
{
    if (dayValue == today_)
        return;
    today_ = dayValue;
    // The stored marks are updated without a rebuild. A cell whose dayValue is 0 is never today,
    // even when today_ is 0.
    for (HebCalCell &cell : cells_)
        cell.today = cell.isDay && cell.dayValue != 0 && cell.dayValue == today_;
    AllChanged();
}

void HebCalModel::RebuildTexts()
{
    if (!built_)
        return;
    Build();
    AllChanged();
}

void HebCalModel::SetEvents(store::DataTable *table)
{
    // The old table's signals stop reaching this model, so a replaced table no longer recounts.
    // events_ is a QPointer, which becomes null if the table is destroyed.
    if (events_)
        disconnect(events_, nullptr, this, nullptr);
    events_ = table;
    if (table != nullptr) {
        // The grid's cursor is re-read (Refresh) after every change of the events: the
        // counts follow at once. A change posted through it would come as a change of
        // rows, read once that change is done.
        connect(table, &QAbstractItemModel::modelReset, this, &HebCalModel::EventsReread);
        connect(table, &QAbstractItemModel::rowsInserted, this, &HebCalModel::EventsEdited);
        connect(table, &QAbstractItemModel::rowsRemoved, this, &HebCalModel::EventsEdited);
        connect(table, &QAbstractItemModel::dataChanged, this, &HebCalModel::EventsEdited);
    }
    // A new table is always read afresh, even if an index from the old table is still held.
    indexStale_ = true;
    CountEvents();
    AllChanged();
}

void HebCalModel::EventsReread()
{
    // Ignores the reset caused by ReadEvents' own SetFilter, which would otherwise read the table
    // again from inside that read.
    if (reading_)
        return;
    indexStale_ = true;
    CountEvents();
    // The views hear of it once the table's own change is done.
    QMetaObject::invokeMethod(this, &HebCalModel::AllChanged, Qt::QueuedConnection);
}

void HebCalModel::EventsEdited()
{
    if (reading_)
        return;
    // The flag is set at once, but the read is queued. If three edits arrive before the queue
    // runs, the first queued call reads the table and clears the flag, and the other two return
    // early.
    indexStale_ = true;
    // Reading sets the table's filter: never from inside the table's change of rows.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!indexStale_)
                return;
            CountEvents();
            AllChanged();
        },
        Qt::QueuedConnection);
}

void HebCalModel::AllChanged()
{
    // One signal spans every cell, from the top-left to the bottom-right.
    emit dataChanged(index(0, 0), index(kGridRows - 1, kGridColumns - 1));
}

void HebCalModel::Build()
{
    // Set first, because CountEvents at the end does nothing while built_ is false.
    built_ = true;
    const auto &names = CurrentLocale().shortWeekdayNames;
    for (int column = 0; column < kGridColumns; ++column) {
        HebCalCell title;
        // The names are rotated by the first weekday. With startOfWeek 6, column 0 shows names[6]
        // and column 1 shows names[0].
        title.text = Q(names[static_cast<std::size_t>((column + month_.startOfWeek) % 7)]);
        cells_[At(column, 0)] = title;
    }
    for (int row = 1; row < kGridRows; ++row)
        for (int column = 0; column < kGridColumns; ++column) {
            const int day = CellDay(column, row, month_.offset);
            HebCalCell cell;
            // A position outside 1 .. length stays a default cell with no day, no text and no
            // bands.
            if (day >= 1 && day <= month_.length) {
                try {
                    cell = DayCell(day);
                } catch (...) {
                    // A day that will not convert keeps its number and has no bands.
                    cell = HebCalCell{};
                    cell.isDay = true;
                    cell.day = day;
                    cell.text = month_.hebrew ? Q(NumToHeb(day, 0, 1)) : QString::number(day);
                }
                // Worked out after either path, so a cell whose conversion failed (dayValue 0) is
                // never marked as today.
                cell.today = cell.isDay && cell.dayValue != 0 && cell.dayValue == today_;
            }
            cells_[At(column, row)] = cell;
        }
    CountEvents();
}

HebCalCell HebCalModel::DayCell(int day) const
{
    HebCalCell cell;
    cell.isDay = true;
    cell.day = day;
    THebDate h;
    if (month_.hebrew) {
        h = {static_cast<std::uint16_t>(month_.year), static_cast<std::uint16_t>(month_.month),
            static_cast<std::uint16_t>(day)};
        // The day key: the letters without marks, as the events table keeps them.
        cell.hebrewText = Q(NumToHeb(day, 0, 1));
        cell.text = cell.hebrewText;
        try {
            // If this throws, the cell keeps its letters but has dayValue 0 and no Gregorian text
            // or holiday. CountEvents then skips it.
            cell.dayValue = HebToDateTime(h.HYear, h.HMonth, h.HDay);
            cell.gregorianText = QString::number(GregFromDayValue(cell.dayValue).day);
        } catch (const std::exception &) {
            return cell; // outside the conversions: the day's letters only
        }
    } else {
        cell.gregorianText = QString::number(day);
        cell.text = cell.gregorianText;
        try {
            cell.dayValue = DayValueFromGreg(month_.year, month_.month, day);
            h = GregToHeb(month_.year, month_.month, day).date;
            // A year of 0 means the date is outside the Hebrew range. The cell keeps its digits
            // and dayValue but gets no hebrewText, so it gets no event count.
            if (h.HYear == 0)
                return cell; // outside the Hebrew calendar's range
            cell.hebrewText = Q(FormatHDate(h.HYear, h.HMonth, h.HDay, u"d"));
        } catch (const std::exception &) {
            return cell;
        }
    }
    // A failure in the holiday text clears only the holiday and keeps the day's texts.
    try {
        cell.holiday = Q(FormatHDate(h.HYear, h.HMonth, h.HDay, u"c"));
    } catch (...) {
        cell.holiday.clear();
    }
    return cell;
}

void HebCalModel::CountEvents()
{
    if (!built_)
        return; // counted when the cells are first worked out
    std::vector<THebDate> dates;
    std::vector<HebCalCell *> cells;
    for (HebCalCell &cell : cells_) {
        // Every count is reset before any early return, so without an active table or a readable
        // index every band disappears.
        cell.events = 0;
        if (!cell.isDay || cell.hebrewText.isEmpty() || cell.dayValue == 0)
            continue;
        const GregDate g = GregFromDayValue(cell.dayValue);
        // In both modes the Hebrew date is derived from the cell's dayValue, so both modes look
        // events up in the same way.
        const THebDate h = GregToHeb(g.year, g.month, g.day).date;
        if (h.HYear == 0)
            continue;
        dates.push_back(h);
        cells.push_back(&cell);
    }
    if (!events_ || !events_->Active()) {
        index_.reset();
        // Marking the index stale makes a table that becomes active again be read afresh.
        indexStale_ = true;
        return;
    }
    if (indexStale_) {
        indexStale_ = false;
        index_.reset();
        // ReadEvents resets the table's filter, and the table's signals come straight back here.
        // While reading_ is true, those signals are ignored.
        reading_ = true;
        try {
            index_ = ReadEvents(*events_);
        } catch (...) {
            // A table that cannot be read shows no bands.
        }
        reading_ = false;
    }
    // A failed read leaves every count at 0. indexStale_ is already false, so the read is retried
    // only after the next change of the table or SetEvents.
    if (!index_)
        return;
    for (std::size_t i = 0; i < dates.size(); ++i)
        cells[i]->events = static_cast<int>(index_->On(dates[i]).size());
}

const HebCalCell *HebCalModel::Stored(int column, int row) const
{
    // Out-of-grid positions give null here, and Cell and data turn null into an empty cell or
    // value.
    if (column < 0 || column >= kGridColumns || row < 0 || row >= kGridRows)
        return nullptr;
    return &cells_[At(column, row)];
}

HebCalCell HebCalModel::Cell(int column, int row) const
{
    const HebCalCell *stored = Stored(column, row);
    if (stored == nullptr)
        return {};
    HebCalCell cell = *stored;
    // For example, in a Hebrew month, day א falling on Gregorian day 6 reads "א / 06". Only the
    // Gregorian day is padded to two digits.
    if (both_ && cell.isDay) {
        if (month_.hebrew && !cell.gregorianText.isEmpty())
            cell.text = cell.hebrewText + QStringLiteral(" / ")
                + cell.gregorianText.rightJustified(2, QLatin1Char('0'));
        else if (!month_.hebrew && !cell.hebrewText.isEmpty())
            cell.text = cell.gregorianText + QStringLiteral(" / ") + cell.hebrewText;
    }
    return cell;
}

QString HebCalModel::AccessibleName(int column, int row) const
{
    const HebCalCell cell = Cell(column, row);
    // The title row, non-days and days that did not convert are read by their text alone.
    if (row == 0 || !cell.isDay || cell.dayValue == 0)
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
        if (cell.today)
            name += QStringLiteral(", היום");
        return name;
    } catch (...) {
        return cell.text;
    }
}

QVariant HebCalModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || Stored(index.column(), index.row()) == nullptr)
        return {};
    // The cell's text is composed once per call. The accessible role composes it again inside
    // AccessibleName.
    const HebCalCell cell = Cell(index.column(), index.row());
    switch (role) {
    case Qt::DisplayRole:
        return cell.text;
    case Qt::AccessibleTextRole:
        return AccessibleName(index.column(), index.row());
    case Qt::ToolTipRole:
        // An empty holiday gives an invalid value, so that cell shows no tooltip.
        return cell.holiday.isEmpty() ? QVariant() : QVariant(cell.holiday);
    case DayValueRole:
        return cell.dayValue;
    case DayRole:
        return cell.day;
    case HebrewTextRole:
        return cell.hebrewText;
    case GregorianTextRole:
        return cell.gregorianText;
    case HolidayRole:
        return cell.holiday;
    case EventCountRole:
        return cell.events;
    case TodayRole:
        return cell.today;
    case IsDayRole:
        return cell.isDay;
    default:
        return {};
    }
}

} // namespace tavlenor::ui
