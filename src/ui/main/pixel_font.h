// The Arial of the windows at a size in pixels (the font substitution of the program maps
// Arial to a face with Hebrew letters).
#pragma once

#include <QFont>

namespace tavlenor::ui
{

inline QFont ArialPixels(int pixels, bool bold = false)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

} // namespace tavlenor::ui
