// The Gregorian date boxes of the windows.
#pragma once

#include <QDate>
#include <QLineEdit>

class QCalendarWidget;
class QDateEdit;

namespace tavlenor::ui
{

// Makes edit a Gregorian date box that reads day/month/year with a four-digit year, left
// to right ("13/04/2019") inside a right-to-left window, with a drop-down calendar.
void SetUpGregorianDateEdit(QDateEdit &edit);

// A Gregorian date box in which a date is typed as a whole: day/month/year, left to right
// ("09/03/2024") inside a right-to-left window, with a drop-down calendar (F4, Alt+Down or
// its icon). The text is free while the user types; it becomes the box's date as soon as
// it is a whole date with a four-digit year, and is read once more when the user presses
// Enter or leaves the box. A text that is no date is refused: Enter says so in a message
// and keeps the text for correcting; leaving the box or Escape brings back the last date.
// Up and Down step the day, the month or the year under the cursor.
class GregDateBox : public QLineEdit
{
    Q_OBJECT

public:
    explicit GregDateBox(QWidget *parent = nullptr);

    // The box's date: the last one the user chose or the program set.
    QDate Date() const { return date_; }
    // Shows a date; raises no DateEdited.
    void SetDate(const QDate &date);
    // The dates the box takes; the calendar shows no other.
    void SetRange(const QDate &first, const QDate &last);
    // Opens the drop-down calendar on the box's date.
    void ShowCalendar();
    // The drop-down calendar, built the first time it is asked for.
    QCalendarWidget *Calendar();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    // The user typed, stepped to or chose another date.
    void DateEdited(const QDate &date);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    // The typed text as a date of the box's range; invalid when it is none.
    QDate Read(const QString &text) const;
    // Takes date as the user's, shows it in the box's own form and tells of a change.
    void Choose(const QDate &date);
    // Puts the text of the box's date back.
    void Restore();
    void Step(int delta);

    QDate date_;
    QDate first_{1, 1, 1};
    QDate last_{9999, 12, 31};
    QCalendarWidget *calendar_ = nullptr; // built at its first use
    bool reporting_ = false; // a refusal's message has the focus
};

} // namespace tavlenor::ui
