#include "ui/events/event_set.h"

#include "engine/calendar.h"
#include "engine/date_value.h"
#include "store/data_table.h"
#include "ui/date_edit.h"
#include "ui/guard.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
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

    // A birth or a death known by its Gregorian day: the day, and whether it was after
    // sunset, which makes it the next Hebrew day.
    pnlBirth = new QWidget(this);
    edtBirthDate = new GregDateBox(pnlBirth);
    // One day short of the calendar's last, so that the evening's next day is in it too.
    edtBirthDate->SetRange(QDate(875, 1, 1), QDate(7895, 8, 30));
    const GregDate g = GregFromDayValue(day_.dayValue);
    edtBirthDate->SetDate(QDate(g.year, g.month, g.day));
    edtBirthDate->setAccessibleName(QStringLiteral("תאריך לועזי"));
    chkAfterSunset = new QCheckBox(QStringLiteral("אחרי השקיעה"), pnlBirth);
    chkAfterSunset->setToolTip(QStringLiteral("לידה או פטירה אחרי השקיעה שייכת ליום העברי הבא"));
    lblStored = new QLabel(pnlBirth);
    auto *birth = new QGridLayout(pnlBirth);
    birth->setContentsMargins(0, 0, 0, 0);
    birth->addWidget(new QLabel(QStringLiteral("תאריך לועזי:"), pnlBirth), 0, 0);
    birth->addWidget(edtBirthDate, 0, 1);
    birth->addWidget(chkAfterSunset, 0, 2);
    birth->setColumnStretch(3, 1);
    birth->addWidget(lblStored, 1, 0, 1, 4);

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
    layout->addWidget(pnlBirth);
    layout->addWidget(lblNext);
    layout->addStretch(1);
    layout->addWidget(buttons);

    SetTitle(QStringLiteral("עריכת ארוע"));
    rgEventTypeClick();

    // An event is its text: OK waits for something other than blanks. The text goes to
    // the row when the window is confirmed.
    EnableOK();
    connect(edtEvent, &QLineEdit::textChanged, this, [this] { EnableOK(); });
    connect(edtBirthDate, &GregDateBox::DateEdited, this,
        GuardedSlot(this, &TfrmEventSet::edtBirthDateChange));
    connect(chkAfterSunset, &QCheckBox::toggled, this,
        GuardedSlot(this, &TfrmEventSet::edtBirthDateChange));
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

bool TfrmEventSet::IsAnniversary() const
{
    const EventKind kind = Kind();
    return kind == EventKind::Birthday || kind == EventKind::Yahrzeit;
}

EventDay TfrmEventSet::Day() const
{
    if (IsAnniversary() && typedByUser_ && typed_)
        return *typed_;
    return day_;
}

QString TfrmEventSet::StoredDateLine() const
{
    return lblStored->text();
}

void TfrmEventSet::EnableOK()
{
    // A birthday or yahrzeit whose typed day lies outside the calendar has no date to keep.
    const bool dated = !IsAnniversary() || !typedByUser_ || typed_.has_value();
    btnOK->setEnabled(dated && !EventText().trimmed().isEmpty());
}

bool TfrmEventSet::HasUnsavedChanges() const
{
    return TDataDialog::HasUnsavedChanges() || edtEvent->isModified() || typedByUser_;
}

void TfrmEventSet::btnOKClick()
{
    if (!btnOK->isEnabled())
        return; // nothing to store
    accept();
}

void TfrmEventSet::edtBirthDateChange()
{
    typedByUser_ = true;
    typed_ = BirthEventDay(edtBirthDate->Date(), chkAfterSunset->isChecked());
    rgEventTypeClick();
}

void TfrmEventSet::rgEventTypeClick()
{
    const EventKind kind = Kind();
    const EventDay day = Day();
    pnlBirth->setVisible(IsAnniversary());
    lblStored->setText(StoredDateText(typedByUser_ ? typed_ : std::optional<EventDay>(day_)));
    lblDate->setText(EventDateLabel(kind, {day.hYear, day.hMonth, day.hDay}, day.dayValue)
        + (IsAnniversary() && typedByUser_ && chkAfterSunset->isChecked()
                ? QStringLiteral(" אחרי השקיעה")
                : QString()));
    EnableOK();
    lblNext->setVisible(kind != EventKind::OneTime);
    if (kind != EventKind::OneTime) {
        // From today on, over the next three years.
        const QDate today = QDate::currentDate();
        const std::uint16_t thisYear
            = GregToHeb(today.year(), today.month(), today.day()).date.HYear;
        const std::vector<QDate> dates = kind == EventKind::Yearly
            ? YearlyOccurrences(day.hDay, day.hMonth, thisYear, 4)
            : AnniversaryOccurrences(kind, {day.hYear, day.hMonth, day.hDay}, thisYear, 4);
        std::vector<QDate> next;
        for (const QDate &date : dates)
            if (date >= today && date < today.addYears(3))
                next.push_back(date);
        lblNext->setText(QStringLiteral("בשנים הקרובות: ") + OccurrencesText(next));
    }
    // The window grows to show what has appeared (the Gregorian day of a birth or death,
    // the next dates on two lines); it never shrinks under the user.
    layout()->invalidate();
    layout()->activate();
    const int height = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width())
                                                     : layout()->totalSizeHint().height();
    if (height > this->height())
        resize(width(), height);
}

} // namespace tavlenor::ui
