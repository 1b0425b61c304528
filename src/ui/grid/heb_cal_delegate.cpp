#include "ui/grid/heb_cal_delegate.h"

#include "ui/grid/heb_cal_model.h"

#include <QPainter>
#include <cmath>

namespace tavlenor::ui
{
namespace
{

// Relative luminance of a colour (0 black .. 1 white), as contrast ratios measure it.
double Luminance(const QColor &color)
{
    auto channel
        = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF())
        + 0.0722 * channel(color.blueF());
}

// A mark colour that stands out on a background: the dark one on light backgrounds, the
// light one on dark backgrounds.
QColor MarkOn(const QColor &background, const QColor &dark, const QColor &light)
{
    return Luminance(background) > 0.3 ? dark : light;
}

// A mix of two colours with percent of the second.
QColor Blend(const QColor &a, const QColor &b, int percent)
{
    auto mix = [percent](int x, int y) { return (x * (100 - percent) + y * percent) / 100; };
    return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()));
}

// Writes text centred in rect in the given reading order, clipped to it and elided when
// it is wider; returns the text's box.
QRect DrawCentred(QPainter *painter, const QRect &rect, const QString &text, const GridFont &font,
    Qt::LayoutDirection direction)
{
    painter->save();
    painter->setClipRect(rect, Qt::IntersectClip);
    painter->setLayoutDirection(direction);
    painter->setFont(font.font);
    painter->setPen(font.color.isValid() ? font.color : QColor(Qt::black));
    const QString shown
        = QFontMetrics(font.font).elidedText(text, Qt::ElideRight, rect.width() - 2);
    QRect box;
    painter->drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, shown, &box);
    painter->restore();
    return box;
}

} // namespace

HebCalDelegate::HebCalDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

void HebCalDelegate::paint(
    QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QString text = index.data(Qt::DisplayRole).toString();
    const QRect rect = option.rect;
    const Qt::LayoutDirection direction = option.direction;
    painter->save();
    painter->setClipRect(rect);
    if (index.row() == 0) {
        painter->fillRect(rect, look_.fixedColor);
        DrawCentred(painter, rect, text, look_.fixedFont, direction);
        painter->restore();
        return;
    }

    const bool isDay = index.data(HebCalModel::IsDayRole).toBool();
    // The view keeps the selection on its current cell, one day at a time.
    const bool selected = isDay && option.state.testFlag(QStyle::State_Selected);
    const bool today = isDay && index.data(HebCalModel::TodayRole).toBool();
    QColor fill = look_.color;
    if (selected) {
        // A tint of the selection colour that keeps the day text readable.
        fill = Blend(look_.color, option.palette.color(QPalette::Highlight), 30);
    }
    painter->fillRect(rect, fill);

    GridFont body = look_.body;
    if (selected || today)
        body.font.setBold(true);
    const QRect textRect = DrawCentred(painter, rect, text, body, direction);

    if (today && !text.isEmpty()) {
        // Today: a ring around its day number.
        const QColor ring = MarkOn(fill, QColor(0xB0, 0x00, 0x20), QColor(0xFF, 0x9E, 0x80));
        painter->setPen(QPen(ring, 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(textRect.adjusted(-5, -2, 5, 2), 6, 6);
    }

    const QString holiday = index.data(HebCalModel::HolidayRole).toString();
    if (isDay && !holiday.isEmpty()) {
        const QRect band(rect.left(), rect.top(), rect.width(), qMin(kBandHeight, rect.height()));
        painter->fillRect(band, look_.chagColor);
        DrawCentred(painter, band, holiday, look_.chagFont, direction);
    }
    const int events = index.data(HebCalModel::EventCountRole).toInt();
    if (events > 0) {
        const QRect band(rect.left(), rect.bottom() + 1 - kBandHeight, rect.width(), kBandHeight);
        painter->fillRect(band, look_.eventColor);
        const QString count = QString::number(events)
            + (events == 1 ? QStringLiteral(" ארוע") : QStringLiteral(" ארועים"));
        DrawCentred(painter, band, count, look_.eventFont, direction);
    }

    if (selected) {
        // The selected day: a frame inside the cell, heavier while the grid has the focus,
        // in a colour that stands out on the cell.
        const bool focused = option.state.testFlag(QStyle::State_HasFocus);
        const QColor frame = MarkOn(fill, QColor(0x0B, 0x2E, 0x6B), QColor(0xFF, 0xFF, 0xFF));
        const int width = focused ? 3 : 2;
        QPen pen(frame, width);
        pen.setJoinStyle(Qt::MiterJoin);
        if (!focused)
            pen.setStyle(Qt::DashLine);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(
            QRectF(rect).adjusted(width / 2.0, width / 2.0, -width / 2.0 - 1, -width / 2.0 - 1));
    }
    painter->restore();
}

} // namespace tavlenor::ui
