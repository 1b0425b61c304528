#include "ui/date_edit.h"

#include "engine/date_value.h"
#include "ui/main/window_placement.h"
#include "ui/messages.h"

#include <QAction>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QIcon>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace tavlenor::ui
{
namespace
{

const QString kBoxFormat = QStringLiteral("dd/MM/yyyy");

// Left-to-right text inside a Hebrew line: its slashes and digits keep their order.
QString Isolated(const QString &text)
{
    return QChar(0x2066) + text + QChar(0x2069);
}

} // namespace

void SetUpGregorianDateEdit(QDateEdit &edit)
{
    // A right-to-left date edit reverses the sections of the format it is given, so the
    // box turns left to right before it takes its format.
    edit.setLayoutDirection(Qt::LeftToRight);
    edit.setDisplayFormat(kBoxFormat);
    edit.setCalendarPopup(true);
}

GregDateBox::GregDateBox(QWidget *parent)
    : QLineEdit(parent)
{
    // Numbers and Gregorian dates read left to right, also inside a Hebrew window.
    setLayoutDirection(Qt::LeftToRight);
    setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);
    // Digits and the separator only, at most the ten characters of "dd/MM/yyyy".
    setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9/]{0,10}")), this));
    QAction *open
        = addAction(QIcon(QStringLiteral(":/tavlenor/calendar.svg")), QLineEdit::TrailingPosition);
    open->setToolTip(QStringLiteral("בחר תאריך (F4)"));
    connect(open, &QAction::triggered, this, &GregDateBox::ShowCalendar);

    // A whole date with its four-digit year is taken while the user types: the windows
    // follow it at once, and a shorter text ("09/03/20", on the way to 2024) moves nothing.
    connect(this, &QLineEdit::textEdited, this, [this](const QString &text) {
        static const QRegularExpression whole(QStringLiteral("^\\d{1,2}/\\d{1,2}/\\d{4}$"));
        const QDate date = Read(text);
        if (date.isValid() && whole.match(text).hasMatch() && date != date_) {
            date_ = date;
            emit DateEdited(date_);
        }
    });
}

QDate GregDateBox::Read(const QString &text) const
{
    const auto read = ReadShortDate(text.toStdU16String());
    if (!read)
        return {};
    const QDate date(read->year, read->month, read->day);
    return date >= first_ && date <= last_ ? date : QDate();
}

void GregDateBox::SetDate(const QDate &date)
{
    if (!date.isValid())
        return;
    date_ = date;
    Restore();
}

void GregDateBox::SetRange(const QDate &first, const QDate &last)
{
    first_ = first;
    last_ = last;
    if (calendar_ != nullptr)
        calendar_->setDateRange(first, last);
}

QCalendarWidget *GregDateBox::Calendar()
{
    if (calendar_ != nullptr)
        return calendar_;
    // Built the first time it opens: a window that starts spends nothing on it.
    calendar_ = new QCalendarWidget(this);
    calendar_->setWindowFlags(Qt::Popup);
    calendar_->setWindowTitle(QStringLiteral("בחר תאריך"));
    calendar_->setLayoutDirection(Qt::RightToLeft);
    calendar_->setFirstDayOfWeek(Qt::Sunday);
    calendar_->setGridVisible(true);
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar_->setDateRange(first_, last_);
    calendar_->hide();
    connect(calendar_, &QCalendarWidget::clicked, this, [this](const QDate &date) {
        calendar_->hide();
        setFocus(Qt::PopupFocusReason);
        Choose(date);
    });
    connect(calendar_, &QCalendarWidget::activated, this, [this](const QDate &date) {
        calendar_->hide();
        setFocus(Qt::PopupFocusReason);
        Choose(date);
    });
    return calendar_;
}

void GregDateBox::Restore()
{
    setText(date_.toString(kBoxFormat));
}

void GregDateBox::Choose(const QDate &date)
{
    const bool changed = date != date_;
    date_ = date;
    Restore();
    if (changed)
        emit DateEdited(date_);
}

void GregDateBox::ShowCalendar()
{
    Calendar();
    if (date_.isValid())
        calendar_->setSelectedDate(date_);
    calendar_->adjustSize();
    // Under the box, its leading edge with the box's, and inside the screen.
    const QRect box(mapToGlobal(QPoint(0, 0)), size());
    QRect popup(QPoint(box.left(), box.bottom() + 1), calendar_->sizeHint());
    calendar_->setGeometry(FitOnScreen(popup, box.center()));
    calendar_->show();
    calendar_->setFocus(Qt::PopupFocusReason);
}

void GregDateBox::Step(int delta)
{
    // The part under the cursor: the day before the first separator, the month before
    // the second, the year after it.
    const int part = static_cast<int>(text().left(cursorPosition()).count(u'/'));
    const int cursor = cursorPosition();
    QDate date = date_;
    if (const QDate typed = Read(text()); typed.isValid())
        date = typed;
    date = part == 0 ? date.addDays(delta)
        : part == 1  ? date.addMonths(delta)
                     : date.addYears(delta);
    if (date < first_ || date > last_)
        return;
    Choose(date);
    setCursorPosition(cursor);
}

void GregDateBox::keyPressEvent(QKeyEvent *event)
{
    const bool alt = event->modifiers() & Qt::AltModifier;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        const QDate date = Read(text());
        if (!date.isValid()) {
            // The message takes the focus for a moment; the typed text stays to be mended.
            reporting_ = true;
            ShowWarning(QStringLiteral("\"%1\" אינו תאריך בטווח הלוח.\nכתבו יום/חודש/שנה, למשל %2.")
                            .arg(Isolated(text()), Isolated(QStringLiteral("09/03/2024"))),
                this);
            reporting_ = false;
            setFocus(Qt::OtherFocusReason);
            selectAll();
        } else {
            Choose(date);
            selectAll();
        }
        event->accept();
        return;
    }
    case Qt::Key_Escape:
        if (text() != date_.toString(kBoxFormat)) {
            Restore();
            event->accept();
            return;
        }
        break;
    case Qt::Key_F4:
        ShowCalendar();
        event->accept();
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (alt && event->key() == Qt::Key_Down) {
            ShowCalendar();
        } else {
            Step(event->key() == Qt::Key_Up ? 1 : -1);
        }
        event->accept();
        return;
    default:
        break;
    }
    QLineEdit::keyPressEvent(event);
}

void GregDateBox::focusOutEvent(QFocusEvent *event)
{
    // The calendar taking the focus is no leaving of the box.
    if (event->reason() != Qt::PopupFocusReason && !reporting_) {
        const QDate date = Read(text());
        if (date.isValid())
            Choose(date);
        else
            Restore();
    }
    QLineEdit::focusOutEvent(event);
}

QSize GregDateBox::sizeHint() const
{
    // Room for "00/00/0000", the calendar icon and the frame.
    const QSize hint = QLineEdit::sizeHint();
    const int text = fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000"));
    return {text + hint.height() + 16, hint.height()};
}

} // namespace tavlenor::ui
