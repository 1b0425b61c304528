/*
 * Builds the main window's header row, turns each button's click into a signal of its own, and
 * lets the window read and write the two date boxes. The window listens to those signals and,
 * after each date change, writes the selected date back through ShowDate. The mode switch is
 * relabelled before ModeChanged is emitted, so a handler that reads HebrewMode sees the new state.
 */
#include "ui/main/header_bar.h"

#include "ui/date_edit.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tavlenor::ui
{
namespace
{

// Loads the icon named by icon from the program's resources as an SVG, e.g. "today" gives
// ":/tavlenor/today.svg"; the hint serves as both tooltip and accessible name, so a button that
// shows only an icon still has a name for screen readers.
QPushButton *IconButton(QWidget *parent, const char *icon, const QString &hint)
{
    auto *button = new QPushButton(parent);
    button->setIcon(QIcon(QStringLiteral(":/tavlenor/%1.svg").arg(QLatin1String(icon))));
    button->setIconSize(QSize(20, 20));
    button->setToolTip(hint);
    button->setAccessibleName(hint);
    return button;
}

} // namespace

HeaderBar::HeaderBar(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("pnlUp"));
    // Without this attribute a plain QWidget subclass ignores a style sheet's background, so a
    // skin's rule for the object name pnlUp could not paint the bar.
    setAttribute(Qt::WA_StyledBackground);
    setMinimumHeight(44);
    auto *bar = new QHBoxLayout(this);
    bar->setContentsMargins(6, 4, 6, 4);
    bar->setSpacing(4);

    // The mode switch: "עברי" while the grid shows Hebrew months, "לועזי" otherwise.
    sSlider1 = new QPushButton(QStringLiteral("עברי"), this);
    // The switch starts checked to match its initial "עברי" label; HebrewMode and the text agree
    // from the start.
    sSlider1->setCheckable(true);
    sSlider1->setChecked(true);
    sSlider1->setToolTip(QStringLiteral("חודש עברי או לועזי"));
    sSlider1->setMinimumWidth(56);
    btn2 = IconButton(this, "prev-year", QStringLiteral("שנה קודמת"));
    btn1 = IconButton(this, "prev-month", QStringLiteral("חודש קודם"));
    edtHebDate = new QLineEdit(this);
    edtHebDate->setAccessibleName(QStringLiteral("תאריך עברי"));
    edtHebDate->setMinimumWidth(110);
    edtGregDate = new GregDateBox(this);
    edtGregDate->setAccessibleName(QStringLiteral("תאריך לועזי"));
    // The calendar's range: 1 January 875 to 31 August 7895.
    edtGregDate->SetRange(QDate(875, 1, 1), QDate(7895, 8, 31));
    btn3 = IconButton(this, "next-month", QStringLiteral("חודש הבא"));
    btn4 = IconButton(this, "next-year", QStringLiteral("שנה הבאה"));
    btnToday = IconButton(this, "today", QStringLiteral("היום"));
    btnSettings = IconButton(this, "settings", QStringLiteral("הגדרות"));
    btnSettings->setText(QStringLiteral("הגדרות"));
    btnPrint = IconButton(this, "print", QStringLiteral("הדפס"));
    btnPrint->setText(QStringLiteral("הדפס"));
    auto *logo = new QLabel(this);
    logo->setPixmap(QIcon(QStringLiteral(":/tavlenor/logo.svg")).pixmap(QSize(34, 34)));

    // Each pointer is cast to QWidget* so that the initializer list has one element type. The
    // widgets are added in order, so under the window's right-to-left direction the first one sits
    // rightmost.
    for (QWidget *w : {static_cast<QWidget *>(sSlider1), static_cast<QWidget *>(btn2),
             static_cast<QWidget *>(btn1), static_cast<QWidget *>(edtHebDate),
             static_cast<QWidget *>(edtGregDate), static_cast<QWidget *>(btn3),
             static_cast<QWidget *>(btn4), static_cast<QWidget *>(btnToday),
             static_cast<QWidget *>(btnSettings), static_cast<QWidget *>(btnPrint)})
        bar->addWidget(w);
    // The stretch takes all spare width and pushes the logo to the far end of the row.
    bar->addStretch(1);
    bar->addWidget(logo);

    connect(btn1, &QPushButton::clicked, this, &HeaderBar::PrevMonthClicked);
    connect(btn2, &QPushButton::clicked, this, &HeaderBar::PrevYearClicked);
    connect(btn3, &QPushButton::clicked, this, &HeaderBar::NextMonthClicked);
    connect(btn4, &QPushButton::clicked, this, &HeaderBar::NextYearClicked);
    connect(btnToday, &QPushButton::clicked, this, &HeaderBar::TodayClicked);
    connect(btnSettings, &QPushButton::clicked, this, &HeaderBar::SettingsClicked);
    connect(btnPrint, &QPushButton::clicked, this, &HeaderBar::PrintClicked);
    connect(sSlider1, &QPushButton::toggled, this, [this](bool hebrew) {
        sSlider1->setText(hebrew ? QStringLiteral("עברי") : QStringLiteral("לועזי"));
        emit ModeChanged();
    });
    connect(edtGregDate, &GregDateBox::DateEdited, this, &HeaderBar::GregDateEdited);
    connect(edtHebDate, &QLineEdit::editingFinished, this, &HeaderBar::HebDateEntered);
}

bool HeaderBar::HebrewMode() const
{
    return sSlider1->isChecked();
}

QString HeaderBar::HebDateText() const
{
    return edtHebDate->text();
}

QDate HeaderBar::GregDate() const
{
    return edtGregDate->Date();
}

void HeaderBar::ShowDate(const QString &hebText, const QDate &gregDate)
{
    edtHebDate->setText(hebText);
    edtHebDate->setModified(false);
    // While the user types in the Gregorian box it is left alone: the date the grid took
    // from it is already the box's, and a half-typed text stays as the user left it.
    if (!edtGregDate->hasFocus())
        edtGregDate->SetDate(gregDate);
}

void HeaderBar::DisableSettings(const QString &why)
{
    // The reason replaces the button's hint as its tooltip, so a user hovering over the disabled
    // command reads why it is off.
    btnSettings->setEnabled(false);
    btnSettings->setToolTip(why);
}

void HeaderBar::DisablePrint(const QString &why)
{
    btnPrint->setEnabled(false);
    btnPrint->setToolTip(why);
}

} // namespace tavlenor::ui
