// The fonts of the printed page: the Windows font names the layout uses, the installed
// faces that stand in for them, and the widths of texts in millimetres.
#pragma once

#include "print/page_layout.h"

#include <QFont>
#include <string_view>

namespace tavlenor::print
{

// The Windows fonts of the page and the installed faces (Debian's culmus) that stand in
// for them; the one place that knows the stand-ins.
struct FontStandIn {
    const char16_t *windowsName;
    const char16_t *family;
};
inline constexpr FontStandIn kFontStandIns[] = {
    {u"FrankRuehl", u"Frank Ruehl CLM"},
    {u"David", u"David CLM"},
    {u"Narkisim", u"Nachlieli CLM"},
};

// Registers the stand-ins with QFont's substitution table; needs a QGuiApplication.
// Calling it again does nothing.
void InstallPrintFonts();

// The font by its Windows name, bold or not, unhinted (so that its widths scale with its
// size), without a size.
QFont PrintQFont(const PrintFont &font);

// The width of the widest line of text (lines separated by "\r\n") in millimetres, at
// the given size in points. Needs a QGuiApplication.
double TextWidthMm(const PrintFont &font, double points, std::u16string_view text);

} // namespace tavlenor::print
