// THebCal, the month grid: one Hebrew or Gregorian month as seven columns of days under a
// row of weekday names. It owns the program's current date and announces every change of
// it, or of its mode, through OnChange.
//
// Each day cell shows its day number (optionally in both calendars), a holiday band at
// its top with the day's holiday, fast or special-day text, and an events band at its
// bottom with the number of the user's events that fall on it, counted in the events
// table by the event matching rule.
//
// The grid is a QTableView over a 7 x 7 model (HebCalModel, row 0 names the weekdays),
// painted by HebCalDelegate; the view owns the current cell, so keyboard navigation,
// right-to-left mirroring and accessibility come from Qt. A click on a cell goes through
// SelectCell and is followed by Click, which turns the cell into the new date; the arrow
// keys move the date itself, a day or a week, into the neighbouring week or month.
#pragma once

#include "ui/grid/heb_cal_delegate.h"

// moc cannot parse the C++20 library headers that the civil calendar brings in.
#ifndef Q_MOC_RUN
#include "ui/grid/heb_cal_model.h"
#include "ui/grid/month_layout.h"
#endif

#include <QColor>
#include <QString>
#include <QTableView>
#include <cstdint>

namespace tavlenor::store
{
class DataTable;
}

namespace tavlenor::ui
{

class THebCal : public QTableView
{
    Q_OBJECT

public:
    explicit THebCal(QWidget *parent = nullptr);
    ~THebCal() override;

    // The selected Gregorian date as a day value. Setting it always relayouts and raises
    // OnChange, also when the date is the same.
    double CalendarDate() const { return FDate; }
    void SetCalendarDate(double value);

    // Hebrew-month mode (true) or Gregorian-month mode. Setting it relayouts, raises
    // OnChange and repaints.
    bool Hebrew() const { return FHebrew; }
    void SetHebrew(bool value);
    // Both calendars in every day cell. Setting it changes nothing else; the owner repaints.
    bool THebrew() const { return FTHebrew; }
    void SetTHebrew(bool value);

    // The selected date's Hebrew day, month, year, weekly portion and holiday, as the
    // formatter writes them with the tokens "d", "m", "y", "pp" and "c".
    QString Hebday() const { return GetDate(QStringLiteral("d")); }
    QString Hebmonth() const { return GetDate(QStringLiteral("m")); }
    QString Hebyear() const { return GetDate(QStringLiteral("y")); }
    QString Parasha() const { return GetDate(QStringLiteral("pp")); }
    QString Chag() const { return GetDate(QStringLiteral("c")); }
    // The day-details line: weekday, portion, Hebrew and Gregorian date, then the holiday
    // and the blessing of the month when there are. For 13 April 2019:
    // "שבת פרשת מצורע ח' ניסן תשע"ט / 13/04/2019".
    QString DateFull() const;

    // Gregorian year, month and day of the selected date. Setting one of them builds a new
    // date (SetDatePart); an impossible date (31 April) throws DateEncodingError and changes
    // nothing.
    int Year() const { return GetDatePart(1); }
    int Month() const { return GetDatePart(2); }
    int Day() const { return GetDatePart(3); }
    void SetYear(int value) { SetDatePart(1, value); }
    void SetMonth(int value) { SetDatePart(2, value); }
    void SetDay(int value) { SetDatePart(3, value); }

    // When set, the user can move the selection neither by mouse nor by keys; CalendarDate
    // and the step methods still move it.
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value) { FReadOnly = value; }
    // Weekday of the first column, 0 Sunday .. 6 Sabbath. Relayouts without OnChange.
    int StartOfWeek() const { return FStartOfWeek; }
    void SetStartOfWeek(int value);
    // True while the date is today's and was not chosen. Setting it true takes today.
    bool UseCurrentDate() const { return FUseCurrentDate; }
    void SetUseCurrentDate(bool value);

    // The events table the day cells count in; not owned. Counting sets its filter, so it
    // must be a cursor of its own (the store's tblEventsCal).
    store::DataTable *EventsDS() const { return FEventsDS; }
    void SetEventsDS(store::DataTable *value);

    // Reading order: right to left when true.
    bool RightToLeft() const { return layoutDirection() == Qt::RightToLeft; }
    void SetRightToLeft(bool value);

    // Colours and fonts of the day cells, the title row, the holiday band and the events
    // band. Setting one repaints.
    QColor Color() const { return FDelegate->Look().color; }
    void SetColor(const QColor &value);
    const GridFont &BodyFont() const { return FDelegate->Look().body; }
    void SetBodyFont(const GridFont &value);
    QColor FixedColor() const { return FDelegate->Look().fixedColor; }
    void SetFixedColor(const QColor &value);
    const GridFont &FixedFont() const { return FDelegate->Look().fixedFont; }
    void SetFixedFont(const GridFont &value);
    QColor ChagColor() const { return FDelegate->Look().chagColor; }
    void SetChagColor(const QColor &value);
    const GridFont &ChagFont() const { return FDelegate->Look().chagFont; }
    void SetChagFont(const GridFont &value);
    QColor EventColor() const { return FDelegate->Look().eventColor; }
    void SetEventColor(const QColor &value);
    const GridFont &EventFont() const { return FDelegate->Look().eventFont; }
    void SetEventFont(const GridFont &value);

    int GridLineWidth() const { return 1; }
    // The least height of a week row in which the day's text stands clear of the holiday
    // band above it and the events band below it, in the current body font.
    int MinimumRowHeight() const;
    // Room for the title row and six week rows of MinimumRowHeight: the window gives the
    // grid at least this.
    QSize minimumSizeHint() const override;

    // One month or one year forward or back: in Hebrew-month mode in Hebrew months and
    // years (a missing day or Adar as date arithmetic decides), in Gregorian-month mode in
    // Gregorian ones (a day the target month lacks becomes its last day).
    void NextMonth() { StepMonths(1); }
    void PrevMonth() { StepMonths(-1); }
    void NextYear() { StepYears(1); }
    void PrevYear() { StepYears(-1); }
    // Today, as a chosen date.
    void GoToToday();
    // Today as the program's clock has it (a day value), for every grid: the ring, the
    // way home and the screen reader's "היום" follow it from the next paint; 0 (and until
    // set) the system's date.
    static void SetToday(double dayValue);
    // Tells the model which day is today: the one place the grid reads the clock. Layout
    // and paint call it too, so a grid left open marks a new day at its next paint.
    void UpdateToday();
    // The holiday texts of the shown month worked out again (another festival schedule).
    void RefreshHolidayTexts();

    // Recomputes the Hebrew date, the placement of day 1 and the current cell from the
    // selected date and the mode, and repaints.
    virtual void UpdateCalendar();
    // The selected date's Hebrew date written with a format of the date formatter.
    QString GetDate(const QString &format) const;
    // The cell under a point of the grid's client area; -1 and -1 when there is none.
    void MouseToCell(int X, int Y, int &ACol, int &ARow) const;
    // The text of a cell, as the grid shows it.
    QString GetCellText(int ACol, int ARow);
    QString CellText(int ACol, int ARow) { return GetCellText(ACol, ARow); }
    // What a cell shows, all at once, as the model has it. Never throws: a failure for one
    // cell leaves that cell without bands.
    HebCalCell Cell(int ACol, int ARow) const;
    // What a screen reader says for a cell: the Hebrew and Gregorian date, the holiday text
    // and the number of events.
    QString AccessibleCellName(int ACol, int ARow) const;
    // The cell of the selected day.
    GridCell CurrentCell() const;

    virtual int MonthLength(int Year, int Month) const;
    virtual int ShownMonthLength() const;
    virtual bool IsLeap(int Year) const;

signals:
    // After every change of the selected date or the mode.
    void OnChange(tavlenor::ui::THebCal *sender);
    void OnDblClick();

protected:
    virtual bool SelectCell(int ACol, int ARow);
    virtual void Click();
    virtual void NotifyChange();

    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(
        const QModelIndex &index, const QEvent *event = nullptr) const override;

private:
    void MoveTo(double value);
    void HandleKey(QKeyEvent *event);
    void HandleMousePress(QMouseEvent *event);
    void HandleWheel(QWheelEvent *event);
    int GetDatePart(int index) const;
    void SetDatePart(int index, int value);
    void StepMonths(int delta);
    void StepYears(int delta);
    void MakeCurrent(const GridCell &cell);
    void Repaint();

    HebCalModel *FModel;
    HebCalDelegate *FDelegate;
    double FDate = 0;
    int FMonthOffset = 0;
    bool FReadOnly = false;
    int FStartOfWeek = 0;
    bool FUpdating = false;
    bool FUseCurrentDate = true;
    bool FTHebrew = false;
    bool FHebrew = false;
    std::uint16_t FHDay = 0;
    std::uint16_t FHMonth = 0;
    std::uint16_t FHYear = 0;
    store::DataTable *FEventsDS = nullptr;
    int wheelRemainder_ = 0; // angle units toward the next month step
};

} // namespace tavlenor::ui
