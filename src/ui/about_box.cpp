/*
 * Builds the fixed-size, right-to-left about dialog: a picture drawn from an SVG resource, a bold
 * title, a home-page link that opens in the desktop's default handler, and two buttons. Every
 * widget is a child of the dialog, so it is deleted with it; the vertical layout gives the picture
 * all spare height.
 */
#include "ui/about_box.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace tavlenor::ui
{

const QString kHomePage = QStringLiteral("https://tavlenor.example.org");

TAboutBox::TAboutBox(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("אודות"));
    // Right to left, so the Hebrew texts and the row of buttons start from the right edge.
    setLayoutDirection(Qt::RightToLeft);
    setFixedSize(791, 598);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("aboutPicture"));
    picture->setAlignment(Qt::AlignCenter);
    // Rendered once at 760 by 470 pixels; the fixed-size window never asks for another size.
    picture->setPixmap(QIcon(QStringLiteral(":/tavlenor/about.svg")).pixmap(QSize(760, 470)));

    auto *title = new QLabel(QStringLiteral("תבלנור: לוח שנה עברי, זמני היום והארועים שלך"), this);
    title->setAlignment(Qt::AlignCenter);
    title->setFont([] {
        QFont f(QStringLiteral("David"));
        f.setPixelSize(26);
        f.setBold(true);
        return f;
    }());

    auto *link = new QLabel(this);
    link->setTextFormat(Qt::RichText);
    link->setToolTip(kHomePage);
    // The text holds %1 twice, so arg fills both the link's target and its visible text with the
    // same address.
    link->setText(
        QStringLiteral("אתר הבית: <a href=\"%1\" style=\"color:navy\">%1</a>").arg(kHomePage));
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    link->setFont([] {
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(13);
        return f;
    }());
    // Fires only because of the link interaction flags above; the handler passes the address on to
    // the desktop to open.
    connect(link, &QLabel::linkActivated, this,
        [](const QString &url) { QDesktopServices::openUrl(QUrl(url)); });

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *confirm
        = buttons->addButton(QStringLiteral("אישור"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("סגור"), QDialogButtonBox::RejectRole);
    // Default, so Enter accepts; both buttons only close the dialog, through accept and reject.
    confirm->setDefault(true);
    confirm->setObjectName(QStringLiteral("btnOK"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(picture, 1);
    layout->addWidget(title);
    layout->addWidget(link);
    layout->addWidget(buttons);
}

} // namespace tavlenor::ui
