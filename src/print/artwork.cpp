// The two pictures of the page: the title artwork over the month (a framed title above a
// silhouette of Jerusalem's Old City) and the closing picture under the last week (a
// verse on time between two olive branches). Both are drawn from paths in a design space
// 1000 units wide, stretched to their frames, so they stay crisp at any resolution.
#include "print/page_painter.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace tavlenor::print
{
namespace
{

constexpr double kDesignWidth = 1000.0;
const QColor kInk(0x1f, 0x3a, 0x5f); // deep blue
const QColor kGold(0xb0, 0x8d, 0x3c);
const QColor kParchment(0xfb, 0xf7, 0xee);

QFont DesignFont(const QPainter &painter, double emUnits, bool bold)
{
    QFont font(QStringLiteral("FrankRuehl"));
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setPointSizeF(emUnits * 72.0 / painter.device()->logicalDpiY());
    return font;
}

// Maps the design space (1000 units wide, as tall as the frame's shape asks) onto the
// frame and returns its height.
double EnterDesignSpace(QPainter &painter, const QRectF &frame)
{
    const double height = kDesignWidth * frame.height() / frame.width();
    painter.translate(frame.topLeft());
    painter.scale(frame.width() / kDesignWidth, frame.height() / height);
    return height;
}

// A rounded panel with a double border: a strong outer line, a thin gold line inside.
void PaintPanel(QPainter &painter, double height)
{
    painter.setPen(QPen(kInk, 5));
    painter.setBrush(kParchment);
    painter.drawRoundedRect(QRectF(4, 4, kDesignWidth - 8, height - 8), 22, 22);
    painter.setPen(QPen(kGold, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(16, 16, kDesignWidth - 32, height - 32), 14, 14);
}

// A small four-petalled rosette.
void PaintRosette(QPainter &painter, QPointF centre, double radius)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(kGold);
    for (int i = 0; i < 4; ++i) {
        painter.save();
        painter.translate(centre);
        painter.rotate(45.0 + 90.0 * i);
        painter.drawEllipse(QRectF(0, -radius * 0.28, radius, radius * 0.56));
        painter.restore();
    }
    painter.setBrush(kInk);
    painter.drawEllipse(centre, radius * 0.22, radius * 0.22);
}

// Crenellations along the top of a wall from x0 to x1 at height top.
void AddBattlements(QPainterPath &path, double x0, double x1, double top, double step)
{
    path.lineTo(x0, top);
    for (double x = x0; x + step <= x1 + 0.01; x += step) {
        path.lineTo(x, top - step * 0.6);
        path.lineTo(x + step * 0.5, top - step * 0.6);
        path.lineTo(x + step * 0.5, top);
        path.lineTo(x + step, top);
    }
    path.lineTo(x1, top);
}

QPainterPath Cypress(double x, double base, double height)
{
    QPainterPath tree;
    tree.moveTo(x, base - height);
    tree.cubicTo(
        x + height * 0.16, base - height * 0.6, x + height * 0.14, base - height * 0.15, x, base);
    tree.cubicTo(x - height * 0.14, base - height * 0.15, x - height * 0.16, base - height * 0.6, x,
        base - height);
    return tree;
}

// The Old City from the east: the wall with its gates and towers, the Tower of David at
// the left, the Dome of the Rock in the middle, cypresses at both ends.
void PaintSkyline(QPainter &painter, double base)
{
    const double wallTop = base - 46;
    QPainterPath city;
    city.moveTo(70, base);
    AddBattlements(city, 70, 150, wallTop, 10);
    // Tower of David: a tall tower with a small cap and a slim crown.
    city.lineTo(150, base - 118);
    city.lineTo(158, base - 118);
    city.lineTo(158, base - 138);
    city.quadTo(171, base - 162, 184, base - 138);
    city.lineTo(184, base - 118);
    city.lineTo(192, base - 118);
    city.lineTo(192, wallTop);
    AddBattlements(city, 192, 330, wallTop, 10);
    // A gate tower.
    city.lineTo(330, base - 74);
    AddBattlements(city, 330, 380, base - 74, 10);
    city.lineTo(380, wallTop);
    AddBattlements(city, 380, 420, wallTop, 10);
    // The Dome of the Rock: an octagonal drum and a tall dome.
    city.lineTo(420, base - 88);
    city.lineTo(460, base - 88);
    city.lineTo(460, base - 104);
    city.cubicTo(462, base - 160, 538, base - 160, 540, base - 104);
    city.lineTo(540, base - 88);
    city.lineTo(580, base - 88);
    city.lineTo(580, wallTop);
    AddBattlements(city, 580, 700, wallTop, 10);
    // A bell tower with a pointed roof.
    city.lineTo(700, base - 104);
    city.lineTo(714, base - 124);
    city.lineTo(728, base - 104);
    city.lineTo(728, wallTop);
    AddBattlements(city, 728, 800, wallTop, 10);
    // A small dome.
    city.lineTo(800, base - 62);
    city.quadTo(825, base - 96, 850, base - 62);
    city.lineTo(850, wallTop);
    AddBattlements(city, 850, 930, wallTop, 10);
    city.lineTo(930, base);
    city.closeSubpath();

    painter.setPen(Qt::NoPen);
    painter.setBrush(kInk);
    painter.drawPath(city);
    // The gold of the great dome.
    QPainterPath dome;
    dome.moveTo(466, base - 106);
    dome.cubicTo(468, base - 154, 532, base - 154, 534, base - 106);
    dome.closeSubpath();
    painter.setBrush(kGold);
    painter.drawPath(dome);
    // Gates: arched openings in the wall.
    painter.setBrush(kParchment);
    for (const double x : {250.0, 640.0, 880.0}) {
        QPainterPath gate;
        gate.moveTo(x - 9, base);
        gate.lineTo(x - 9, base - 20);
        gate.quadTo(x, base - 34, x + 9, base - 20);
        gate.lineTo(x + 9, base);
        gate.closeSubpath();
        painter.drawPath(gate);
    }
    painter.setBrush(kInk);
    for (const double x : {46.0, 58.0, 944.0, 956.0})
        painter.drawPath(Cypress(x, base, x < 500 ? (x < 50 ? 78 : 96) : (x < 950 ? 96 : 78)));
    // The ground.
    painter.setPen(QPen(kInk, 3));
    painter.drawLine(QPointF(30, base), QPointF(kDesignWidth - 30, base));
}

// An olive branch from start, bending by bend, with pairs of leaves and a few olives.
void PaintOliveBranch(QPainter &painter, QPointF start, QPointF end, double bend)
{
    const QPointF mid = (start + end) / 2 + QPointF(0, bend);
    QPainterPath stem;
    stem.moveTo(start);
    stem.quadTo(mid, end);
    painter.setPen(QPen(kInk, 3, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(stem);
    painter.setPen(Qt::NoPen);
    constexpr int kLeaves = 7;
    for (int i = 1; i <= kLeaves; ++i) {
        const double t = i / (kLeaves + 1.0);
        const QPointF at = stem.pointAtPercent(t);
        const double angle = stem.angleAtPercent(t);
        for (const int side : {-1, 1}) {
            painter.save();
            painter.translate(at);
            painter.rotate(-angle + side * 40.0);
            painter.setBrush(i % 2 ? kInk : QColor(0x3d, 0x5f, 0x46));
            painter.drawEllipse(QRectF(2, -5, 36, 10));
            painter.restore();
        }
        if (i % 3 == 0) {
            painter.setBrush(kGold);
            painter.drawEllipse(at + QPointF(0, 12), 6, 7.5);
        }
    }
}

} // namespace

void PaintTitleArtwork(QPainter &painter, const QRectF &frame)
{
    painter.save();
    painter.setLayoutDirection(Qt::RightToLeft);
    const double height = EnterDesignSpace(painter, frame);
    PaintPanel(painter, height);
    for (const QPointF c : {QPointF(40, 40), QPointF(kDesignWidth - 40, 40)})
        PaintRosette(painter, c, 16);

    painter.setPen(kInk);
    painter.setFont(DesignFont(painter, 92, true));
    painter.drawText(QRectF(100, 26, 800, 110), Qt::AlignHCenter | Qt::AlignVCenter,
        QStringLiteral("לוח שנה עברי"));
    painter.setPen(kGold);
    painter.setFont(DesignFont(painter, 30, false));
    painter.drawText(QRectF(100, 132, 800, 40), Qt::AlignHCenter | Qt::AlignVCenter,
        QStringLiteral("זמני היום · חגים ומועדים · פרשת השבוע"));
    // Two fine rules that frame the subtitle.
    painter.setPen(QPen(kGold, 2));
    painter.drawLine(QPointF(150, 152), QPointF(255, 152));
    painter.drawLine(QPointF(745, 152), QPointF(850, 152));
    // The city stands low, under the subtitle.
    const double base = height - 30;
    painter.translate(0, base);
    painter.scale(1, 0.72);
    painter.translate(0, -base);
    PaintSkyline(painter, base);
    painter.restore();
}

void PaintClosingPicture(QPainter &painter, const QRectF &frame)
{
    painter.save();
    painter.setLayoutDirection(Qt::RightToLeft);
    const double height = EnterDesignSpace(painter, frame);
    PaintPanel(painter, height);
    for (const QPointF c : {QPointF(40, 40), QPointF(kDesignWidth - 40, 40),
             QPointF(40, height - 40), QPointF(kDesignWidth - 40, height - 40)})
        PaintRosette(painter, c, 16);

    const double middle = height / 2;
    PaintOliveBranch(painter, QPointF(80, middle + 40), QPointF(220, middle - 40), 25);
    PaintOliveBranch(painter, QPointF(kDesignWidth - 80, middle + 40),
        QPointF(kDesignWidth - 220, middle - 40), 25);

    painter.setPen(kInk);
    painter.setFont(DesignFont(painter, 36, true));
    painter.drawText(QRectF(240, middle - 80, 520, 100), Qt::AlignHCenter | Qt::AlignVCenter,
        QStringLiteral("לכל זמן ועת לכל חפץ תחת השמים"));
    painter.setPen(kGold);
    painter.setFont(DesignFont(painter, 30, false));
    painter.drawText(QRectF(240, middle + 20, 520, 44), Qt::AlignHCenter | Qt::AlignVCenter,
        QStringLiteral("קהלת ג, א"));
    // A row of small diamonds under the verse.
    painter.setPen(Qt::NoPen);
    painter.setBrush(kGold);
    for (int i = -4; i <= 4; ++i) {
        const QPointF c(kDesignWidth / 2 + i * 28.0, middle + 92);
        const double r = i == 0 ? 7 : 4.5;
        painter.drawPolygon(QPolygonF{
            c + QPointF(0, -r), c + QPointF(r, 0), c + QPointF(0, r), c + QPointF(-r, 0)});
    }
    painter.restore();
}

} // namespace tavlenor::print
