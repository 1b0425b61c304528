#include "ui/settings/about_box.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace tavlenor::ui
{

const QString kHomePage = QStringLiteral("https://tavlenor.example.org");
const QString kProgramTitle = QStringLiteral("לוח שנה מבית Q.D.S מערכות תוכנה");

namespace
{

// The window's picture, drawn as large as the room it is given allows, its proportions
// kept: on a small screen the picture gives way and the texts and buttons stay in sight.
class AboutPicture : public QWidget
{
public:
    explicit AboutPicture(QWidget *parent)
        : QWidget(parent)
        , picture_(QStringLiteral(":/tavlenor/about.svg"))
    {
        setObjectName(QStringLiteral("aboutPicture"));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

    QSize sizeHint() const override { return {760, 420}; }
    QSize minimumSizeHint() const override { return {190, 105}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        picture_.paint(&painter, rect(), Qt::AlignCenter);
    }

private:
    QIcon picture_;
};

} // namespace

TAboutBox::TAboutBox(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("אודות"));
    setLayoutDirection(Qt::RightToLeft);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto *picture = new AboutPicture(this);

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
    link->setText(
        QStringLiteral("אתר הבית: <a href=\"%1\" style=\"color:navy\">%1</a>").arg(kHomePage));
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    link->setFont([] {
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(13);
        return f;
    }());
    connect(link, &QLabel::linkActivated, this,
        [](const QString &url) { QDesktopServices::openUrl(QUrl(url)); });

    // The licence of the program and the credit of the data it carries. Latin names sit in
    // isolates so that their brackets stay with them inside the Hebrew lines.
    auto *licence = new QLabel(this);
    licence->setObjectName(QStringLiteral("lblLicence"));
    licence->setTextFormat(Qt::RichText);
    licence->setWordWrap(true);
    licence->setAlignment(Qt::AlignCenter);
    licence->setText(QStringLiteral(
        "תבלנור היא תוכנה חופשית: מותר להפיץ ולשנות אותה לפי תנאי "
        "<a href=\"https://www.gnu.org/licenses/gpl-3.0.html\">הרישיון הציבורי הכללי של "
        "GNU</a>,<br>גרסה 3 או (לבחירתך) כל גרסה מאוחרת יותר "
        "(\u2066GPL-3.0-or-later\u2069). התוכנה מסופקת ללא כל אחריות.<br>"
        "נתוני הערים: <a href=\"https://www.geonames.org/\">GeoNames</a>, ברישיון "
        "<a href=\"https://creativecommons.org/licenses/by/4.0/\">\u2066CC BY 4.0\u2069</a>, "
        "דרך הספרייה \u2066libgeonames\u2069."));
    licence->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(licence, &QLabel::linkActivated, this,
        [](const QString &url) { QDesktopServices::openUrl(QUrl(url)); });

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *confirm
        = buttons->addButton(QStringLiteral("אישור"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("סגור"), QDialogButtonBox::RejectRole);
    confirm->setDefault(true);
    confirm->setObjectName(QStringLiteral("btnOK"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(picture, 1);
    layout->addWidget(title);
    layout->addWidget(licence);
    layout->addWidget(link);
    layout->addWidget(buttons);
    // 791 x 598 where the screen has room; a smaller screen shrinks the picture
    // (the window is fitted into the screen as it is shown).
    resize(791, 598);
}

} // namespace tavlenor::ui
