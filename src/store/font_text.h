// The font text: one line that describes a font by name, size in points, styles and
// colour, as the calendar stores its fonts:
//     "Arial", 12, [Bold|Italic], [clRed]
// The name is in double quotes (a quote inside it doubled); the styles that are set come
// in the order Bold, Italic, Underline, Strikeout, joined by "|"; the colour is its
// identifier when it has one, otherwise "$" and eight upper-case hex digits.
#pragma once

#include "store/colors.h"
#include "store/store_error.h"

#include <QFont>
#include <QString>

namespace tavlenor::store
{

// A font with its colour, the two things a font text describes.
struct FontAndColor {
    QFont font;
    ColorValue color = kClWindowText;
};

// A font text that cannot be read; the message names the text and the reason.
class FontTextError : public StoreError
{
public:
    using StoreError::StoreError;
};

// The font text of a font: FontToText({Arial 12 bold italic, clRed}) ==
// "\"Arial\", 12, [Bold|Italic], [clRed]". A quote inside the name is doubled, so that
// TextToFont reads the name back. A fractional point size is rounded; a font sized in
// pixels is converted to points at 96 pixels per inch.
QString FontToText(const FontAndColor &font);

// Reads a font text into font: name, size, styles and colour. The text is split like a
// comma-separated list with quoting (items end at commas and at runs of blanks; an item
// that opens with a double quote runs to the closing one, "" standing for one quote);
// the first four items are the name, the size (a decimal integer from 1 to 1000), the
// styles ("Bold", "Italic", "Underline", "Strikeout" found anywhere in the item, case
// sensitive) and the colour (the item less its first and last character: an identifier
// in any ASCII case, a "$" hex value or a decimal value, 32 bits).
// Throws FontTextError when the text has fewer than four items, the size or the colour
// cannot be read; font is then left entirely unchanged.
void TextToFont(const QString &text, FontAndColor &font);

} // namespace tavlenor::store
