/*
 * Draws the tray picture and keeps the tray icon, its tooltip and its menu current. TrayPicture
 * paints a calendar page with the day's letters into one image of a given size. Update draws one
 * such image for each tray size into a single QIcon, and only when the letters change, so repeated
 * updates on the same day skip the drawing. The constructor builds the menu once; each Update
 * refills its times submenu and shows the icon the first time. ShowMessage relies on that first
 * Update having shown the icon.
 */
#include "ui/reminders/tray_icon.h"

#include <QFontMetricsF>
#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <algorithm>
#include <cmath>

namespace tavlenor::ui
{
namespace
{

// The colours of the program's icon (resources/logo.svg): its blue band and its ink.
const QColor kBand(0x2f, 0x7f, 0xb5);
const QColor kInk(0x1d, 0x4f, 0x73);

// The sizes trays ask for: 16 and 22 on most panels, 24 and 32 on others, twice those
// on a screen at 200%.
constexpr int kTraySizes[] = {16, 22, 24, 32, 44, 48, 64};

} // namespace

QImage TrayPicture(const QString &dayLetters, int size)
{
    // Sizes below 8 are drawn at 8, so the stroke, the band and the letters keep some room.
    size = std::max(size, 8);
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setLayoutDirection(Qt::RightToLeft);

    const qreal s = size;
    const qreal stroke = std::max(1.0, std::round(s / 16.0)); // 1 pixel at 16, 2 at 32
    // The sheet is inset by half the stroke, so the whole outline line falls inside the image: at
    // 32 the stroke is 2 and the sheet runs from 1 to 31.
    const QRectF sheet(stroke / 2, stroke / 2, s - stroke, s - stroke);
    const qreal corner = s / 8;
    // A quarter of the page is the band; the letters get the rest.
    const qreal band = std::round(s / 4);

    QPainterPath outline;
    outline.addRoundedRect(sheet, corner, corner);
    painter.fillPath(outline, Qt::white);
    // The band is clipped to the rounded outline so its top corners follow the sheet's; save and
    // restore drop the clip before the outline is stroked.
    painter.save();
    painter.setClipPath(outline);
    painter.fillRect(QRectF(0, 0, s, band), kBand);
    painter.restore();
    painter.setPen(QPen(kBand, stroke));
    painter.drawPath(outline);

    if (dayLetters.isEmpty())
        return image;
    // The letters as large as the sheet under the band holds them, bold, in the ink colour.
    const QRectF body(stroke, band, s - 2 * stroke, s - band - stroke);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setBold(true);
    font.setHintingPreference(QFont::PreferFullHinting);
    QRectF ink;
    // Tries pixel sizes from 1.3 times the body's height downward and keeps the first whose tight
    // ink box fits the body with a pixel to spare; if none fits, the font is left at 5.
    for (int pixels = static_cast<int>(body.height() * 1.3); pixels >= 5; --pixels) {
        font.setPixelSize(pixels);
        ink = QFontMetricsF(font).tightBoundingRect(dayLetters);
        if (ink.width() <= body.width() - 1 && ink.height() <= body.height() - 1)
            break;
    }
    painter.setFont(font);
    painter.setPen(kInk);
    // Centres the letters' ink, not their line box, by moving the drawing origin by the difference
    // of the two centres, rounded to whole pixels.
    const QPointF origin(std::round(body.center().x() - ink.center().x()),
        std::round(body.center().y() - ink.center().y()));
    painter.drawText(origin, dayLetters);
    return image;
}

TrayIcon::TrayIcon(QObject *parent)
    : QObject(parent)
    , icon_(new QSystemTrayIcon(this))
    , menu_(std::make_unique<QMenu>())
{
    menu_->setLayoutDirection(Qt::RightToLeft);
    connect(menu_->addAction(QStringLiteral("הצג את הלוח")), &QAction::triggered, this,
        &TrayIcon::ShowWindow);
    times_ = menu_->addMenu(QStringLiteral("זמני היום"));
    menu_->addSeparator();
    connect(menu_->addAction(QStringLiteral("יציאה")), &QAction::triggered, this, &TrayIcon::Quit);
    icon_->setContextMenu(menu_.get());
    // A click on the icon brings the window.
    connect(
        icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason why) {
            // Only a single or a double click opens the window; a context click is left to the
            // menu.
            if (why == QSystemTrayIcon::Trigger || why == QSystemTrayIcon::DoubleClick)
                emit ShowWindow();
        });
}

TrayIcon::~TrayIcon() = default;

bool TrayIcon::Available()
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

bool TrayIcon::Visible() const
{
    return icon_->isVisible();
}

void TrayIcon::Update(const QString &dayLetters, const QString &toolTip, const QStringList &times)
{
    // The isNull check makes the first call draw even for empty letters, which would otherwise
    // equal the empty letters_ and be skipped.
    if (dayLetters != letters_ || icon_->icon().isNull()) {
        letters_ = dayLetters;
        QIcon icon;
        for (const int size : kTraySizes)
            icon.addPixmap(QPixmap::fromImage(TrayPicture(dayLetters, size)));
        icon_->setIcon(icon);
    }
    icon_->setToolTip(toolTip);
    // The rows are disabled, so they read as text and do nothing when chosen; with no rows the
    // submenu itself is greyed.
    times_->clear();
    for (const QString &row : times)
        times_->addAction(row)->setEnabled(false);
    times_->setEnabled(!times.isEmpty());
    // The icon stays hidden until the first Update.
    if (!icon_->isVisible())
        icon_->show();
}

bool TrayIcon::ShowMessage(const QString &title, const QString &body)
{
    if (!icon_->isVisible() || !QSystemTrayIcon::supportsMessages())
        return false;
    icon_->showMessage(title, body, icon_->icon());
    return true;
}

} // namespace tavlenor::ui
