#include "print/print_fonts.h"

#include <QFontMetricsF>
#include <QString>
#include <QStringList>
#include <algorithm>

namespace tavlenor::print
{
namespace
{

QString ToQString(std::u16string_view s)
{
    return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size()));
}

// Widths are measured at this many pixels to the em and scaled: the fonts are unhinted,
// so their advances are proportional to the size.
constexpr int kMeasureEmPixels = 1000;

} // namespace

void InstallPrintFonts()
{
    for (const FontStandIn &f : kFontStandIns) {
        const QString name = ToQString(f.windowsName);
        if (QFont::substitutes(name).isEmpty())
            QFont::insertSubstitution(name, ToQString(f.family));
    }
}

QFont PrintQFont(const PrintFont &font)
{
    QFont q(ToQString(font.family));
    q.setBold(font.bold);
    q.setHintingPreference(QFont::PreferNoHinting);
    return q;
}

double TextWidthMm(const PrintFont &font, double points, std::u16string_view text)
{
    InstallPrintFonts();
    QFont q = PrintQFont(font);
    q.setPixelSize(kMeasureEmPixels);
    const QFontMetricsF metrics(q);
    double widest = 0;
    for (const QString &line : ToQString(text).split(QStringLiteral("\r\n")))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    const double emMm = points * 25.4 / 72.0;
    return widest / kMeasureEmPixels * emMm;
}

} // namespace tavlenor::print
