// TfrmEventSet, the window of one event: its text and its kind (once, every year, a
// birthday or a yahrzeit), for a Hebrew date: the grid's selected date, or the date of the
// birth or death an edited birthday or yahrzeit keeps. It edits the current row of the
// events table.
#pragma once

#include "ui/data_dialog.h"
#include "ui/events/event_day.h"
#include "ui/events/event_texts.h"

class QLabel;
class QPushButton;
class QLineEdit;
class QRadioButton;

namespace tavlenor::ui
{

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

private slots:
    void btnOKClick();
    void rgEventTypeClick();

protected:
    bool HasUnsavedChanges() const override;

private:
    EventDay day_;
    QPushButton *btnOK = nullptr;
    QLabel *Panel1 = nullptr;
    QLabel *lblDate = nullptr;
    QLineEdit *edtEvent = nullptr;
    QRadioButton *rbOneTime = nullptr;
    QRadioButton *rbYearly = nullptr;
    QRadioButton *rbBirthday = nullptr;
    QRadioButton *rbYahrzeit = nullptr;
    QLabel *lblNext = nullptr;
};

} // namespace tavlenor::ui
