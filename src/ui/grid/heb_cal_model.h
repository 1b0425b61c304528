// HebCalModel, the cells of the month grid: for the month the grid shows, each cell's day,
// its texts in both calendars, its holiday, the number of the user's events on it, whether
// it is today, and what a screen reader says of it. The grid's view and delegate read the
// cells through the roles below; nothing here needs a window.
//
// The cells are worked out once for a month, when it is shown: the conversions, the
// holiday texts and the events' counts. The events are read from the events table once,
// with one filter that takes every row, into an index that finds a date's events by their
// kinds' rules; a month's counts are look-ups in it, not queries. When the table changes
// (its re-read after an event is posted, deleted or restored) the index is read again at
// once and the counts follow; reading a cell only reads what the model holds.
#pragma once

#include "ui/grid/month_layout.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QString>
#include <array>
#include <memory>

namespace tavlenor
{
class StoredEventIndex;
}

namespace tavlenor::store
{
class DataTable;
}

namespace tavlenor::ui
{

// What one cell of the grid shows. A day cell outside the shown month, and the cells of
// the title row, have no day (isDay false, dayValue 0, day 0).
struct HebCalCell {
    QString text; // the day number(s), or the weekday name in row 0
    double dayValue = 0; // the cell's Gregorian date, days since 30 December 1899
    QString holiday; // the holiday band's text; empty when the day has none
    int events = 0; // the user's events on the day
    bool isDay = false; // a day of the shown month
    int day = 0; // the day of the shown month, 1 .. its length
    QString hebrewText; // the Hebrew day in letters without marks ("טו"); empty if unknown
    QString gregorianText; // the Gregorian day in digits ("6"); empty if unknown
    bool today = false;
};

// The month the grid shows and where its days sit.
struct ShownMonth {
    bool hebrew = false; // a Hebrew month; otherwise a Gregorian one
    int year = 0; // Hebrew or Gregorian, as the month
    int month = 0; // Hebrew months from Nisan (1 .. 14), Gregorian 1 .. 12
    int length = 0; // days in the month
    int offset = 0; // MonthOffset: a cell shows day column + offset + 7 * (row - 1)
    int startOfWeek = 0; // weekday of the first column, 0 Sunday .. 6 Sabbath
    friend bool operator==(const ShownMonth &, const ShownMonth &) = default;
};

class HebCalModel : public QAbstractTableModel
{
public:
    // Besides these, Qt::DisplayRole gives the cell's text, Qt::AccessibleTextRole what a
    // screen reader says, and Qt::ToolTipRole the holiday text.
    enum Role {
        DayValueRole = Qt::UserRole + 1, // double: HebCalCell::dayValue
        DayRole, // int: HebCalCell::day
        HebrewTextRole, // QString: HebCalCell::hebrewText
        GregorianTextRole, // QString: HebCalCell::gregorianText
        HolidayRole, // QString: HebCalCell::holiday
        EventCountRole, // int: HebCalCell::events
        TodayRole, // bool: HebCalCell::today
        IsDayRole, // bool: HebCalCell::isDay
    };

    explicit HebCalModel(QObject *parent = nullptr);
    ~HebCalModel() override;

    // Shows a month: works out its cells unless it is the month already shown.
    void SetMonth(const ShownMonth &month);
    const ShownMonth &Month() const { return month_; }
    // Both calendars in every day cell's text: the Hebrew day and the Gregorian day as two
    // digits in a Hebrew month ("א / 06"), the other way round in a Gregorian one.
    void SetBothCalendars(bool value);
    bool BothCalendars() const { return both_; }
    // The day value of today, which the grid marks.
    void SetToday(double dayValue);
    // Works the shown month's cells out again, after a change of what the holiday texts
    // include (the festival schedule, the national days).
    void RebuildTexts();
    // The events table the day cells count in; not owned. Reading it sets its filter: the
    // table is read when the cells are first worked out, and again after each change.
    void SetEvents(store::DataTable *table);

    // The cell at a column and row, its text as the options have it; an empty cell
    // outside the grid. Never throws.
    HebCalCell Cell(int column, int row) const;
    // What a screen reader says for a cell: the Hebrew and Gregorian date, the holiday
    // text, the number of events and whether it is today; for the title row, its text.
    QString AccessibleName(int column, int row) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    void Build();
    HebCalCell DayCell(int day) const;
    void CountEvents();
    void EventsReread();
    void EventsEdited();
    void AllChanged();
    const HebCalCell *Stored(int column, int row) const;

    ShownMonth month_;
    bool built_ = false;
    bool both_ = false;
    double today_ = 0;
    QPointer<store::DataTable> events_;
    // The cells by row and column, their events counted.
    std::array<HebCalCell, kGridRows * kGridColumns> cells_{};
    // Every event of the table, as read last; null until read, or when the read failed.
    std::unique_ptr<StoredEventIndex> index_;
    bool indexStale_ = true;
    bool reading_ = false; // our own filter's reset of the table is not a change
};

} // namespace tavlenor::ui
