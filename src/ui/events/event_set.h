// TfrmEventSet, the window of one event: its text and its kind (once, every year, a
// birthday or a yahrzeit), for a Hebrew date: the grid's selected date, or the date of the
// birth or death an edited birthday or yahrzeit keeps. A birthday or a yahrzeit can be
// given instead by the Gregorian day of the birth or death, after sunset or before; the
// window shows the Hebrew date that will be stored. It edits the current row of the
// events table.
#pragma once

#include "ui/data_dialog.h"
#include "ui/events/event_day.h"
#include "ui/events/event_texts.h"

#include <optional>

class QCheckBox;
class QLabel;
class QPushButton;
class QLineEdit;
class QRadioButton;

namespace tavlenor::ui
{

class GregDateBox;

class TfrmEventSet : public TDataDialog
{
    Q_OBJECT

public:
    TfrmEventSet(store::DataTable &events, const EventDay &day, QWidget *parent = nullptr);

    // The window's caption and the title panel's text ("הוספת ארוע" when adding).
    void SetTitle(const QString &title);
    EventKind Kind() const;
    void SetKind(EventKind kind);
    // Offers or withholds the birthday and yahrzeit kinds (a database whose events table
    // has no column Kind keeps only the other two).
    void SetAnniversaryKinds(bool offered);
    QString DateLabel() const;
    // The text as typed.
    QString EventText() const;
    QString NextDatesText() const;
    // The date the event is stored for: for a birthday or a yahrzeit whose Gregorian day
    // the user typed, the Hebrew date of that day (the next one after sunset); else the
    // date the window was opened for.
    EventDay Day() const;
    // The Gregorian day of a birth or death, its after-sunset box and the line that says
    // which Hebrew date will be stored; shown for a birthday or a yahrzeit only.
    GregDateBox *BirthDateBox() const { return edtBirthDate; }
    QCheckBox *AfterSunsetBox() const { return chkAfterSunset; }
    QString StoredDateLine() const;

private slots:
    void btnOKClick();
    void rgEventTypeClick();
    void edtBirthDateChange();

protected:
    bool HasUnsavedChanges() const override;

private:
    bool IsAnniversary() const;
    void EnableOK();

    EventDay day_;
    // The date typed in the Gregorian box, once the user has typed one; nothing while the
    // box holds a day outside the calendar.
    std::optional<EventDay> typed_;
    bool typedByUser_ = false;
    QPushButton *btnOK = nullptr;
    QLabel *Panel1 = nullptr;
    QLabel *lblDate = nullptr;
    QLineEdit *edtEvent = nullptr;
    QRadioButton *rbOneTime = nullptr;
    QRadioButton *rbYearly = nullptr;
    QRadioButton *rbBirthday = nullptr;
    QRadioButton *rbYahrzeit = nullptr;
    QLabel *lblNext = nullptr;
    QWidget *pnlBirth = nullptr;
    GregDateBox *edtBirthDate = nullptr;
    QCheckBox *chkAfterSunset = nullptr;
    QLabel *lblStored = nullptr;
};

} // namespace tavlenor::ui
