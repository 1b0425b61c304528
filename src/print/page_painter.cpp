#include "print/page_painter.h"

#include "print/print_fonts.h"
#include "store/whole_file.h"

#include <QBuffer>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

namespace tavlenor::print
{
namespace
{

// The painter works in hundredths of a millimetre, so that text metrics and positions
// keep their precision on every device.
constexpr double kUnitsPerMm = 100.0;

QString ToQString(std::u16string_view s)
{
    return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size()));
}

QRectF ToRect(const BoxMm &b, double unitsPerMm)
{
    return {b.left * unitsPerMm, b.top * unitsPerMm, b.width * unitsPerMm, b.height * unitsPerMm};
}

// A font whose em is emUnits in the painter's units, whatever the device's resolution:
// Qt turns points into units through the device's logical dots per inch.
QFont FontOfHeight(const PrintFont &printFont, double emUnits, const QPainter &painter)
{
    QFont font = PrintQFont(printFont);
    // Qt turns the point size into device dots and the painter's scale then applies to the font as
    // well, so the em comes out as emUnits painter units. For example, 12 pt is 423.3 units; at
    // 600 dpi the font gets 423.3 × 72 / 600 = 50.8 pt, which is 423.3 dots, and after the scale
    // that is 100 dots, or 4.233 mm.
    font.setPointSizeF(emUnits * 72.0 / painter.device()->logicalDpiY());
    return font;
}

int AlignmentFlags(const PageElement &e)
{
    Qt::Alignment align;
    switch (e.hAlign) {
    case HAlign::Left:
        // AlignAbsolute keeps Left and Right as the sheet's sides; without it, Qt swaps them when
        // the layout direction is right to left.
        align |= Qt::AlignLeft | Qt::AlignAbsolute;
        break;
    case HAlign::Centre:
        align |= Qt::AlignHCenter;
        break;
    case HAlign::Right:
        align |= Qt::AlignRight | Qt::AlignAbsolute;
        break;
    }
    switch (e.vAlign) {
    case VAlign::Top:
        align |= Qt::AlignTop;
        break;
    case VAlign::Centre:
        align |= Qt::AlignVCenter;
        break;
    case VAlign::Bottom:
        align |= Qt::AlignBottom;
        break;
    }
    // TextWordWrap is a text flag rather than an alignment, so it is joined to the alignment as a
    // plain int.
    int flags = static_cast<int>(align.toInt());
    if (e.wrap)
        flags |= Qt::TextWordWrap;
    return flags;
}

void PaintText(QPainter &painter, const PageElement &e, double unitsPerMm)
{
    const double pointsToUnits = 25.4 / 72.0 * unitsPerMm;
    // The smaller fitting size replaces the element's own size only when the layout set one.
    const double points = e.fitPoints > 0 ? e.fitPoints : e.font.points;
    painter.setFont(FontOfHeight(e.font, points * pointsToUnits, painter));
    painter.setPen(e.white ? Qt::white : Qt::black);
    painter.setLayoutDirection(e.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    QString text = ToQString(e.text);
    // The layout's "\r\n" caption breaks become "\n", so each one gives a single line break.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    painter.drawText(ToRect(e.box, unitsPerMm), AlignmentFlags(e), text);
}

// Corners of the round shapes, and the width of their outlines, in millimetres.
constexpr double kCornerMm = 1.2;
constexpr double kBarCornerMm = 2.0;
constexpr double kOutlineMm = 0.25;
constexpr double kRuleMm = 0.15;

QPageLayout::Orientation OrientationOf(const PrintPage &page)
{
    return page.landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

} // namespace

void PaintPage(QPainter &painter, const PrintPage &page, double unitsPerMm)
{
    // The pen, brush, font and layout direction that the elements set are undone at the end, so
    // the caller's painter keeps its own state.
    painter.save();
    const QPen outline(Qt::black, kOutlineMm * unitsPerMm);
    // Order matters: a Shade is drawn before the texts that lie over it.
    for (const PageElement &e : page.elements) {
        const QRectF box = ToRect(e.box, unitsPerMm);
        switch (e.kind) {
        case ElementKind::Text:
            PaintText(painter, e, unitsPerMm);
            break;
        case ElementKind::Frame:
            painter.setPen(outline);
            painter.setBrush(Qt::white);
            painter.drawRect(box);
            break;
        case ElementKind::RoundFrame:
            painter.setPen(outline);
            painter.setBrush(Qt::white);
            painter.drawRoundedRect(box, kCornerMm * unitsPerMm, kCornerMm * unitsPerMm);
            break;
        case ElementKind::BlackBar:
            painter.setPen(Qt::NoPen);
            painter.setBrush(Qt::black);
            painter.drawRoundedRect(box, kBarCornerMm * unitsPerMm, kBarCornerMm * unitsPerMm);
            break;
        case ElementKind::TitlePicture:
            PaintTitleArtwork(painter, box);
            break;
        case ElementKind::ClosingPicture:
            PaintClosingPicture(painter, box);
            break;
        case ElementKind::Shade:
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(e.grey, e.grey, e.grey));
            painter.drawRect(box);
            break;
        case ElementKind::Rule:
            painter.setPen(QPen(Qt::black, kRuleMm * unitsPerMm));
            // Only the top edge of the box is drawn; the box's height plays no part.
            painter.drawLine(box.topLeft(), box.topRight());
            break;
        }
    }
    painter.restore();
}

bool PaintPages(
    QPagedPaintDevice &device, const std::vector<PrintPage> &pages, const PageProgress &progress)
{
    InstallPrintFonts();
    // Each page on its side or upright, set before the page begins.
    if (!pages.empty())
        device.setPageOrientation(OrientationOf(pages.front()));
    // begin opens the first page, so that page's orientation is set above; each later page sets
    // its own before newPage.
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // One painter unit becomes 0.01 mm: at 600 dpi the scale is 600 / 2540 ≈ 0.236 dots per unit,
    // so the 21000 units of 210 mm come to 4961 dots.
    painter.scale(
        device.logicalDpiX() / (25.4 * kUnitsPerMm), device.logicalDpiY() / (25.4 * kUnitsPerMm));
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (i > 0) {
            device.setPageOrientation(OrientationOf(pages[i]));
            if (!device.newPage())
                return false;
        }
        PaintPage(painter, pages[i], kUnitsPerMm);
        // progress gets the count of finished pages, 1 after the first; a false return stops
        // before the remaining pages.
        if (progress && !progress(static_cast<int>(i + 1)))
            return false;
    }
    // The result of end is returned, so a device that fails when it finishes still reports false.
    return painter.end();
}

namespace
{

// Paints the pages as a PDF onto device, which is open for writing.
bool PaintPdf(QIODevice &device, const std::vector<PrintPage> &pages, const QString &title,
    const PageProgress &progress)
{
    QPdfWriter writer(&device);
    // Zero margins put the painting origin at the sheet's corner, which is where PaintPage expects
    // it.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
        QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    writer.setResolution(600);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Tavlenor"));
    return PaintPages(writer, pages, progress);
}

} // namespace

bool WritePdf(const QString &path, const std::vector<PrintPage> &pages, const QString &title,
    const PageProgress &progress)
{
    // Written beside the target and moved over it only when whole: a failed or stopped
    // write leaves the old file as it was and no part of the new one.
    return store::WriteWhole(path, [&](QIODevice &device) {
        // WriteWhole reports success as 0.
        return PaintPdf(device, pages, title, progress);
    }) == 0;
}

QByteArray PdfBytes(const std::vector<PrintPage> &pages, const QString &title)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // An empty result stands for failure, since any painted PDF has bytes.
    if (!PaintPdf(buffer, pages, title, {}))
        return {};
    return buffer.data();
}

QImage RenderPageImage(const PrintPage &page, double dotsPerInch)
{
    InstallPrintFonts();
    // Rounds to the nearest pixel: at 150 dpi, 210 mm gives 1240.2, so 1240, and 297 mm gives
    // 1753.9, so 1754.
    const auto pixels = [&](double mm) { return static_cast<int>(mm / 25.4 * dotsPerInch + 0.5); };
    const double widthMm = page.landscape ? kPaperHeightMm : kPaperWidthMm;
    const double heightMm = page.landscape ? kPaperWidthMm : kPaperHeightMm;
    QImage image(pixels(widthMm), pixels(heightMm), QImage::Format_RGB32);
    // The image keeps its resolution: 150 dpi / 0.0254 = 5905.5, so 5906 dots per metre.
    const int dotsPerMeter = static_cast<int>(dotsPerInch / 0.0254 + 0.5);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    // A new QImage's pixels are uninitialised, so the sheet is painted white before any element.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // The same unit as PaintPages, but from the given dotsPerInch rather than a device's logical
    // resolution.
    painter.scale(dotsPerInch / (25.4 * kUnitsPerMm), dotsPerInch / (25.4 * kUnitsPerMm));
    PaintPage(painter, page, kUnitsPerMm);
    return image;
}

} // namespace tavlenor::print
