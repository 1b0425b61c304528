#include "ui/events/event_set.h"

#include "engine/calendar.h"
#include "store/data_table.h"
#include "ui/guard.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tavlenor::ui
{

TfrmEventSet::TfrmEventSet(store::DataTable &events, const EventDay &day, QWidget *parent)
    : TDataDialog(events, parent)
    , day_(day)
{
    setMinimumSize(369, 228);

    Panel1 = new QLabel(this);
    QFont title(QStringLiteral("Arial"));
    title.setPixelSize(21);
    title.setBold(true);
    Panel1->setFont(title);
    Panel1->setObjectName(QStringLiteral("pnlTitle")); // the skin's title colour

    lblDate = new QLabel(this);
    lblDate->setAlignment(Qt::AlignCenter);
    QFont dateFont(QStringLiteral("Arial"));
    dateFont.setPixelSize(13);
    dateFont.setBold(true);
    lblDate->setFont(dateFont);

    edtEvent = new QLineEdit(this);
    edtEvent->setText(events.Field(QStringLiteral("Event")).toString());
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("ארוע:"), edtEvent);

    auto *rgEventType = new QGroupBox(QStringLiteral(" סוג ארוע "), this);
    rbOneTime = new QRadioButton(kOneTimeCaption, rgEventType);
    rbYearly = new QRadioButton(kYearlyCaption, rgEventType);
    rbBirthday = new QRadioButton(kBirthdayCaption, rgEventType);
    rbYahrzeit = new QRadioButton(kYahrzeitCaption, rgEventType);
    rbOneTime->setChecked(true);
    auto *kinds = new QHBoxLayout(rgEventType);
    for (QRadioButton *button : {rbOneTime, rbYearly, rbBirthday, rbYahrzeit})
        kinds->addWidget(button);
    kinds->addStretch(1);

    // The next dates of an event that comes back, by its kind's rule, so that the user can
    // check them at a glance (rgEventTypeClick).
    lblNext = new QLabel(this);
    lblNext->setWordWrap(true);

    auto *buttons = new QDialogButtonBox(this);
    btnOK = buttons->addButton(QStringLiteral("אישור"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("ביטול"), QDialogButtonBox::RejectRole);
    btnOK->setDefault(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Panel1);
    layout->addWidget(lblDate);
    layout->addLayout(form);
    layout->addWidget(rgEventType);
    layout->addWidget(lblNext);
    layout->addStretch(1);
    layout->addWidget(buttons);

    SetTitle(QStringLiteral("עריכת ארוע"));
    rgEventTypeClick();

    // An event is its text: OK waits for something other than blanks. The text goes to
    // the row when the window is confirmed.
    const auto enableOK = [this] { btnOK->setEnabled(!EventText().trimmed().isEmpty()); };
    enableOK();
    connect(edtEvent, &QLineEdit::textChanged, this, enableOK);
    // Enter in the text confirms the window through the default button (OK), once.
    connect(
        buttons, &QDialogButtonBox::accepted, this, GuardedSlot(this, &TfrmEventSet::btnOKClick));
    connect(buttons, &QDialogButtonBox::rejected, this, GuardedSlot(this, &TfrmEventSet::reject));
    for (QRadioButton *button : {rbOneTime, rbYearly, rbBirthday, rbYahrzeit})
        connect(button, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                Guarded(this, [this] { rgEventTypeClick(); });
        });
    edtEvent->setFocus();
}

void TfrmEventSet::SetTitle(const QString &title)
{
    setWindowTitle(title);
    Panel1->setText(QLatin1Char(' ') + title);
}

EventKind TfrmEventSet::Kind() const
{
    if (rbYearly->isChecked())
        return EventKind::Yearly;
    if (rbBirthday->isChecked())
        return EventKind::Birthday;
    if (rbYahrzeit->isChecked())
        return EventKind::Yahrzeit;
    return EventKind::OneTime;
}

void TfrmEventSet::SetKind(EventKind kind)
{
    QRadioButton *const buttons[kEventKindCount] = {rbOneTime, rbYearly, rbBirthday, rbYahrzeit};
    buttons[static_cast<int>(kind)]->setChecked(true);
    rgEventTypeClick();
}

void TfrmEventSet::SetAnniversaryKinds(bool offered)
{
    for (QRadioButton *button : {rbBirthday, rbYahrzeit}) {
        button->setEnabled(offered);
        button->setToolTip(
            offered ? QString() : QStringLiteral("מאגר הנתונים אינו שומר את סוג הארוע"));
    }
}

QString TfrmEventSet::NextDatesText() const
{
    return lblNext->isHidden() ? QString() : lblNext->text();
}

QString TfrmEventSet::DateLabel() const
{
    return lblDate->text();
}

QString TfrmEventSet::EventText() const
{
    return edtEvent->text();
}

bool TfrmEventSet::HasUnsavedChanges() const
{
    return TDataDialog::HasUnsavedChanges() || edtEvent->isModified();
}

void TfrmEventSet::btnOKClick()
{
    if (EventText().trimmed().isEmpty())
        return; // nothing to store
    accept();
}

void TfrmEventSet::rgEventTypeClick()
{
    const EventKind kind = Kind();
    lblDate->setText(EventDateLabel(kind, {day_.hYear, day_.hMonth, day_.hDay}, day_.dayValue));
    lblNext->setVisible(kind != EventKind::OneTime);
    if (kind == EventKind::OneTime)
        return;
    // From today on, over the next three years.
    const QDate today = QDate::currentDate();
    const std::uint16_t thisYear = GregToHeb(today.year(), today.month(), today.day()).date.HYear;
    const std::vector<QDate> dates = kind == EventKind::Yearly
        ? YearlyOccurrences(day_.hDay, day_.hMonth, thisYear, 4)
        : AnniversaryOccurrences(kind, {day_.hYear, day_.hMonth, day_.hDay}, thisYear, 4);
    std::vector<QDate> next;
    for (const QDate &date : dates)
        if (date >= today && date < today.addYears(3))
            next.push_back(date);
    lblNext->setText(QStringLiteral("בשנים הקרובות: ") + OccurrencesText(next));
}

} // namespace tavlenor::ui
