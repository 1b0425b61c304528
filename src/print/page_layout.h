// The printed month calendar page, laid out as a list of elements with their boxes in
// millimetres from the top left corner of an A4 portrait sheet (210 x 297 mm). One page
// per Hebrew month: the page header (title artwork, the black bar with the month and its
// Gregorian months, the column captions), one band per week row, and the closing picture.
// The painter (page_painter.h) draws exactly these elements; tests read them as text.
#pragma once

#include "print/mem_table.h"

#include <string>
#include <vector>

namespace tavlenor::print
{

inline constexpr double kPaperWidthMm = 210.0;
inline constexpr double kPaperHeightMm = 297.0;
inline constexpr double kMarginLeftMm = 6.0;
inline constexpr double kMarginTopMm = 6.35;
inline constexpr double kMarginRightMm = 5.8;
inline constexpr double kMarginBottomMm = 6.35;
// The width between the side margins, where the sheets and lists print.
inline constexpr double kPrintableWidthMm = kPaperWidthMm - kMarginLeftMm - kMarginRightMm;
inline constexpr double kHeaderBandMm = 91.017;
inline constexpr double kWeekBandMm = 21.696;
inline constexpr double kFooterBandMm = 59.531;

struct BoxMm {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

enum class ElementKind {
    Text,
    Frame, // plain rectangle, white fill, thin black outline
    RoundFrame, // rounded rectangle, white fill, thin black outline
    BlackBar, // rounded rectangle filled black
    TitlePicture,
    ClosingPicture,
    Shade, // a light grey area without outline, under the texts that follow it
    Rule, // a thin black line along the top edge of the box
};

enum class HAlign { Left, Centre, Right };
enum class VAlign { Top, Centre, Bottom };

// A font by its Windows family name, which the painter's substitution table maps to an
// installed face.
struct PrintFont {
    std::u16string family;
    double points = 0;
    bool bold = false;
};

struct PageElement {
    ElementKind kind = ElementKind::Text;
    BoxMm box;
    // Text elements:
    std::u16string text; // "\r\n" separates the lines of a two-line caption
    PrintFont font;
    // The smaller size, in points, at which a text too wide for its box is printed so
    // that it fits; 0 when it fits at its own size.
    double fitPoints = 0;
    HAlign hAlign = HAlign::Right;
    VAlign vAlign = VAlign::Top;
    bool wrap = false;
    bool white = false;
    bool rightToLeft = true; // reading order
    // Shades: the grey, from 0 black to 255 white.
    int grey = 230;
};

struct PrintPage {
    std::u16string title; // the Hebrew month and year, as in the header
    std::vector<PageElement> elements;
    // A4 on its side (297 x 210 mm): the boxes are then measured on the sheet turned.
    bool landscape = false;
};

// The pages of the rows of tblMonthCal: a new page wherever HMonth changes from one row
// to the next. The header's fields show the page's first row; text fields that are empty
// are left out. Texts wider than their boxes get a smaller size that fits (measured with
// the installed fonts, so a QGuiApplication must exist).
std::vector<PrintPage> LayoutMonthPages(const MemTable &table);

// The elements of a page as UTF-8 text, one line each: kind, box (mm, three decimals),
// and for texts the font, alignment and text (line breaks written as \n).
std::string PageElementsText(const PrintPage &page);

} // namespace tavlenor::print
