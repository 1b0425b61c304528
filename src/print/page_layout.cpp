/*
 * Lays out the month table's rows as printed pages. Consecutive rows with equal HMonth make one
 * page: a header band built from the first of them, one week band per row stacked kWeekBandMm
 * apart, then a closing picture. Band turns boxes given from a band's own corner into sheet
 * positions and appends the elements in drawing order. Once a page is placed, FitTexts shrinks
 * texts that overflow their boxes and then texts that run into their neighbour on the same line.
 * PageElementsText prints a page's elements one per line for inspection.
 */
#include "print/page_layout.h"

#include "engine/errors.h"
#include "print/print_fonts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace tavlenor::print
{
namespace
{

const PrintFont kFrank7{u"FrankRuehl", 7, false};
const PrintFont kFrank7Bold{u"FrankRuehl", 7, true};
const PrintFont kFrank9Bold{u"FrankRuehl", 9, true};
const PrintFont kFrank12Bold{u"FrankRuehl", 12, true};
const PrintFont kFrank14Bold{u"FrankRuehl", 14, true};
const PrintFont kFrank16{u"FrankRuehl", 16, false};
const PrintFont kFrank24Bold{u"FrankRuehl", 24, true};
const PrintFont kDavid7Bold{u"David", 7, true};
const PrintFont kDavid8Bold{u"David", 8, true};
const PrintFont kDavid12Bold{u"David", 12, true};
const PrintFont kNarkisim10Bold{u"Narkisim", 10, true};

// One band: positions are given from its top left corner, as the band's own tables give
// them, and stored from the sheet's corner.
class Band
{
public:
    // Holds the page by reference, so a Band must not outlive it; elements go to the end of
    // page.elements in call order.
    Band(PrintPage &page, double topMm)
        : page_(page)
        , top_(topMm)
    {
    }

    void Shape(ElementKind kind, BoxMm box)
    {
        PageElement e;
        e.kind = kind;
        e.box = Place(box);
        page_.elements.push_back(std::move(e));
    }

    // Returns the element just added so the caller can set its flags; the reference holds only
    // until the next element is added, since push_back may move the vector's storage.
    PageElement &Text(std::u16string_view text, BoxMm box, const PrintFont &font, HAlign h,
        VAlign v = VAlign::Top)
    {
        PageElement e;
        e.kind = ElementKind::Text;
        e.box = Place(box);
        e.text = text;
        e.font = font;
        e.hAlign = h;
        e.vAlign = v;
        page_.elements.push_back(std::move(e));
        return page_.elements.back();
    }

    // A data field: left out when empty.
    void Field(std::u16string_view text, BoxMm box, const PrintFont &font, HAlign h,
        VAlign v = VAlign::Top, bool rightToLeft = true)
    {
        // An empty value adds no element at all, so the printed box simply stays blank.
        if (!text.empty())
            Text(text, box, font, h, v).rightToLeft = rightToLeft;
    }

private:
    BoxMm Place(BoxMm box) const
    {
        // Only left and top shift; e.g. with band top 30 the box {10, 5, w, h} lands at
        // {kMarginLeftMm + 10, 35, w, h}.
        return {kMarginLeftMm + box.left, top_ + box.top, box.width, box.height};
    }

    PrintPage &page_;
    double top_;
};

// The sixteen columns of a week row, right to left: five ranges of day times, the seven
// days from Sunday to the Sabbath, and the four city columns.
struct Column {
    double left;
    double width;
};
// Left edges and widths in mm from the band's left; neighbours meet, e.g. the Sabbath column's
// 25.135 + 33.073 = 58.208 is Friday's left edge. The header's caption frames and each week's
// frames both come from this table, so changing it moves both.
constexpr Column kColumns[16] = {
    {192.088, 6.085}, // dawn
    {186.002, 6.085}, // tallit and tefillin
    {179.917, 6.085}, // prayer
    {173.832, 6.085}, // noon
    {167.746, 6.085}, // afternoon prayer
    {149.490, 17.992}, // Sunday
    {131.234, 17.992}, {112.977, 17.992}, {94.721, 17.992}, {76.465, 17.992},
    {58.208, 17.992}, // Friday
    {25.135, 33.073}, // Sabbath, with the portion and month texts
    {18.785, 6.085}, // city names
    {12.700, 6.085}, // candle lighting
    {6.615, 6.085}, // end of Sabbath
    {0.529, 6.085}, // Rabbeinu Tam
};
// The height of every column frame in a week band.
constexpr double kColumnBoxHeight = 20.108;

// Only the first row of the page supplies header values: HFull, GFull and Place.
void LayoutHeader(PrintPage &page, const MemTable &table, const MemTable::Row &first)
{
    Band band(page, kMarginTopMm);
    band.Shape(ElementKind::TitlePicture, {10.845, 6.620, 179.123, 56.621});
    band.Shape(ElementKind::BlackBar, {0, 71.814, 198.438, 11.377});
    band.Shape(ElementKind::Frame, {1.058, 72.608, 23.548, 10.054});
    band.Shape(ElementKind::RoundFrame, {1.323, 73.401, 23.283, 9.260});
    band.Shape(ElementKind::RoundFrame, {168.540, 73.401, 28.310, 9.260});
    // Both titles stand on the black bar, so they are printed white.
    for (auto *e : {&band.Text(table.Value(first, u"HFull"), {111.654, 73.666, 55.298, 8.467},
                        kFrank24Bold, HAlign::Right),
             &band.Text(table.Value(first, u"GFull"), {25.400, 74.989, 70.908, 5.556}, kFrank16,
                 HAlign::Left)})
        e->white = true;
    band.Text(u"זמני היום", {169.863, 74.195, 25.929, 4.233}, kFrank12Bold, HAlign::Centre);
    band.Field(table.Value(first, u"Place"), {170.127, 77.839, 25.665, 4.233}, kFrank12Bold,
        HAlign::Centre, VAlign::Bottom);
    band.Text(u"הדלקת נרות", {2.117, 74.195, 21.431, 4.233}, kFrank12Bold, HAlign::Centre);
    band.Text(u"ומוצאי שבת", {2.117, 77.899, 21.431, 4.233}, kFrank12Bold, HAlign::Centre);

    // The column captions, over boxes that match the week rows' columns.
    for (const Column &c : kColumns)
        band.Shape(ElementKind::RoundFrame, {c.left, 83.449, c.width, 6.879});
    struct Caption {
        std::u16string_view text;
        BoxMm box;
    };
    // "\r\n" splits each caption into two lines, and wrap is set on these texts; PageElementsText
    // shows the break as \n.
    constexpr Caption kRangeCaptions[] = {
        {u"עלות\r\nהשחר", {192.352, 83.985, 6.085, 5.556}},
        {u"ציצית\r\n'ותפי", {186.002, 83.985, 6.000, 5.556}},
        {u"ס\"ז\r\nתפלה", {180.182, 83.985, 5.600, 5.556}},
        {u"חצות\r\nהיום", {174.096, 83.985, 5.821, 5.556}},
        {u"מנחה\r\nגדולה", {167.746, 83.985, 5.821, 5.556}},
    };
    for (const Caption &c : kRangeCaptions)
        band.Text(c.text, c.box, kDavid7Bold, HAlign::Centre, VAlign::Centre).wrap = true;
    constexpr Caption kDayCaptions[] = {
        {u"ראשון", {153.723, 84.778, 9.525, 4.233}},
        {u"שני", {137.848, 84.778, 5.821, 4.233}},
        {u"שלישי", {117.475, 84.778, 10.583, 4.233}},
        {u"רביעי", {100.013, 84.778, 8.731, 4.233}},
        {u"חמישי", {80.433, 84.778, 10.583, 4.233}},
        {u"שישי", {63.765, 84.778, 8.731, 4.233}},
        {u"שבת", {38.365, 84.778, 7.408, 4.233}},
    };
    for (const Caption &c : kDayCaptions)
        band.Text(c.text, c.box, kDavid12Bold, HAlign::Centre);
    constexpr Caption kCityCaptions[] = {
        {u"ר\"ת", {19.050, 84.678, 4.498, 2.910}},
        {u"הד\"נ", {13.209, 85.043, 5.334, 2.836}},
        {u"מ\"ש", {7.027, 85.043, 4.995, 2.836}},
        {u"ר\"ת", {1.323, 84.678, 4.233, 2.910}},
    };
    for (const Caption &c : kCityCaptions)
        band.Text(c.text, c.box, kDavid8Bold, HAlign::Centre);
}

// The positions of a day's fields, by weekday a (Sunday) .. g (Sabbath).
struct DayPositions {
    double heb, greg, eHag, hag, k1, k2, z, s; // left edges
};
// Indexed by weekday 0 (Sunday) to 6 (Sabbath), matching the letter a + i that names each day's
// fields.
constexpr DayPositions kDays[7] = {
    {160.867, 162.984, 150.284, 150.284, 157.970, 150.300, 157.970, 150.300},
    {142.875, 144.992, 131.763, 131.763, 139.699, 131.762, 139.699, 131.762},
    {124.354, 126.471, 113.771, 113.771, 121.707, 113.506, 121.707, 113.506},
    {105.834, 107.950, 95.250, 95.250, 103.186, 95.514, 103.186, 95.514},
    {87.577, 89.694, 76.994, 76.994, 84.930, 76.993, 84.930, 76.993},
    {69.586, 71.702, 59.002, 59.002, 66.938, 59.002, 66.938, 59.002},
    {51.594, 53.446, 41.010, 41.010, 48.682, 40.745, 48.682, 40.745},
};

// Reads the row's fields by name: range values as the time's name plus 1 or 2, day fields as a
// weekday letter plus a suffix, and city times as Hdn, Mts or Rat plus the city suffix.
void LayoutWeek(PrintPage &page, double topMm, const MemTable &table, const MemTable::Row &row)
{
    Band band(page, topMm);
    for (const Column &c : kColumns)
        band.Shape(ElementKind::RoundFrame, {c.left, 0, c.width, kColumnBoxHeight});

    // The week's earliest and latest values of five day times.
    struct Range {
        std::u16string_view field;
        double captionLeft, valueLeft, untilLeft;
    };
    constexpr Range kRanges[] = {
        {u"Alot", 192.617, 192.617, 192.617},
        {u"Yakir", 186.267, 186.267, 186.267},
        {u"Tfila", 180.182, 180.200, 180.182},
        {u"Hatzot", 174.200, 174.200, 173.832},
        {u"Mng", 168.011, 168.011, 168.011},
    };
    constexpr double kRangeW = 5.500, kRangeH = 2.455;
    // Each range column holds four lines from top to bottom: the "from" caption, the field ending
    // in 1, the "until" caption, and the field ending in 2.
    for (const Range &r : kRanges) {
        const std::u16string name(r.field);
        band.Text(u"משעה", {r.captionLeft, 1.058, kRangeW, kRangeH}, kDavid7Bold, HAlign::Centre);
        band.Field(table.Value(row, name + u"1"), {r.valueLeft, 5.821, kRangeW, kRangeH},
            kDavid7Bold, HAlign::Centre);
        band.Text(u"עד", {r.untilLeft, 10.583, kRangeW, kRangeH}, kDavid7Bold, HAlign::Centre);
        band.Field(table.Value(row, name + u"2"), {r.valueLeft, 15.610, kRangeW, kRangeH},
            kDavid7Bold, HAlign::Centre);
    }

    for (int i = 0; i < 7; ++i) {
        const DayPositions &p = kDays[i];
        // For i = 3 this gives 'd', so Wednesday's fields are read as dHeb, dGreg and so on.
        const std::u16string letter(1, static_cast<char16_t>(u'a' + i));
        const auto value = [&](std::u16string_view suffix) {
            return table.Value(row, letter + std::u16string(suffix));
        };
        const bool sunday = i == 0;
        band.Field(value(u"Heb"), {p.heb, 1.323, 5.556, 5.027}, kFrank14Bold, HAlign::Right);
        // Sunday's Gregorian day is set in 9-point bold and the others in 7-point; Thursday's (i
        // == 4) sits slightly lower.
        band.Field(value(u"Greg"), {p.greg, i == 4 ? 7.408 : 7.000, 3.440, 3.175},
            sunday ? kFrank9Bold : kFrank7, HAlign::Right);
        // Sunday's and the Sabbath's second lines stop short of their Gregorian day, which
        // on Sunday is the larger bold figure.
        const double eHagWidth = (i == 0 || i == 6) ? 12.400 : (i == 4 || i == 5) ? 12.965 : 13.000;
        band.Field(value(u"EHag"), {p.eHag, 7.000, eHagWidth, 2.455}, kFrank7, HAlign::Centre);
        band.Field(value(u"Hag"), {p.hag, 10.500, i == 6 ? 16.140 : 16.669, 3.175}, kFrank7,
            HAlign::Centre);
        band.Field(value(u"K1"), {p.k1, i == 2 ? 14.023 : 14.025, 8.000, 2.910}, kFrank7,
            HAlign::Right, VAlign::Centre);
        // Only Sunday's K2 keeps right-to-left; every other day sets it left-to-right, which
        // PageElementsText marks as ltr.
        band.Field(value(u"K2"), {p.k2, 14.025, 8.000, 2.910}, kFrank7, HAlign::Left,
            VAlign::Centre, sunday);
        band.Field(
            value(u"Z"), {p.z, 17.000, 8.000, 2.836}, kFrank7, HAlign::Right, VAlign::Centre);
        band.Field(
            value(u"S"), {p.s, 17.000, 8.000, 2.836}, kFrank7, HAlign::Right, VAlign::Centre);
    }

    band.Field(table.Value(row, u"Parsha"), {25.400, 1.588, 24.871, 4.233}, kNarkisim10Bold,
        HAlign::Centre);
    band.Field(table.Value(row, u"Mevorchin"), {25.400, 6.350, 28.310, 2.381}, kFrank7Bold,
        HAlign::Centre);
    band.Field(table.Value(row, u"Molad"), {25.400, 8.700, 28.310, 2.159}, kFrank7, HAlign::Centre);

    struct CityLine {
        std::u16string_view caption;
        std::u16string_view suffix;
        double top;
    };
    constexpr CityLine kCityLines[] = {
        {u"י-ם", u"YM", 1.852},
        {u"ת\"א", u"TA", 6.350},
        {u"חיפה", u"HF", 10.848},
        {u"ב\"ש", u"BS", 15.610},
    };
    constexpr double kCityW = 5.556, kCityH = 2.381;
    // The suffixes are those of kPrintCities, giving field names such as HdnYM or RatBS.
    for (const CityLine &c : kCityLines) {
        const bool jerusalem = c.suffix == u"YM";
        const std::u16string suffix(c.suffix);
        band.Text(c.caption,
            {jerusalem ? 19.100 : 19.050, c.top, jerusalem ? 5.600 : kCityW, kCityH}, kDavid7Bold,
            HAlign::Centre);
        band.Field(table.Value(row, u"Hdn" + suffix), {13.050, c.top, kCityW, kCityH}, kDavid7Bold,
            HAlign::Centre);
        band.Field(table.Value(row, u"Mts" + suffix), {6.879, c.top, kCityW, kCityH}, kDavid7Bold,
            HAlign::Centre);
        band.Field(table.Value(row, u"Rat" + suffix), {0.794, c.top, kCityW, kCityH}, kDavid7Bold,
            HAlign::Centre);
    }
}

void AppendUtf8(std::string &out, std::u16string_view s)
{
    out += Utf16ToUtf8(s);
}

// Names used in PageElementsText; "?" is returned only for a value outside the listed kinds.
const char *KindName(ElementKind kind)
{
    switch (kind) {
    case ElementKind::Text:
        return "text";
    case ElementKind::Frame:
        return "frame";
    case ElementKind::RoundFrame:
        return "round-frame";
    case ElementKind::BlackBar:
        return "black-bar";
    case ElementKind::TitlePicture:
        return "title-picture";
    case ElementKind::ClosingPicture:
        return "closing-picture";
    case ElementKind::Shade:
        return "shade";
    case ElementKind::Rule:
        return "rule";
    }
    return "?";
}

// The faces that stand in for the page's Windows fonts run wider, so some texts would
// spill over their boxes into the next day's; they are set smaller instead, in steps of a
// tenth of a point. A text set against one side of its box keeps a little air at the
// other, where the neighbouring text begins.
constexpr double kFitAirMm = 0.3;

// Two texts on one line of a day box (the two Shema times, sunrise and sunset) stand in
// boxes that meet: between them stays at least a space's width, so that a label never
// reads as part of its neighbour's time.
constexpr double kNeighbourGapMm = 0.6;

// A fitPoints of zero means the text was never shrunk, so its font's own size stands.
double PrintedPoints(const PageElement &e)
{
    return e.fitPoints > 0 ? e.fitPoints : e.font.points;
}

// Where a text's printed span ends towards its right neighbour: base + scale * reach, for
// the text set at scale times its present size.
struct Edge {
    double base, reach;
};
Edge RightEdge(const PageElement &e, double width)
{
    switch (e.hAlign) {
    case HAlign::Left:
        return {e.box.left, width};
    case HAlign::Centre:
        return {e.box.left + e.box.width / 2, width / 2};
    case HAlign::Right:
        break;
    }
    return {e.box.left + e.box.width, 0};
}
// Mirror of RightEdge: the text begins at base - reach, so only a right-aligned or centred text
// moves its start as it grows.
Edge LeftEdge(const PageElement &e, double width)
{
    switch (e.hAlign) {
    case HAlign::Left:
        return {e.box.left, 0};
    case HAlign::Centre:
        return {e.box.left + e.box.width / 2, width / 2};
    case HAlign::Right:
        break;
    }
    return {e.box.left + e.box.width, width};
}

// Rounds down to a tenth of a point, e.g. 6.7375 becomes 6.7, so the set size is never above the
// computed one.
void SetPoints(PageElement &e, double points)
{
    e.fitPoints = std::floor(points * 10.0) / 10.0;
}

// Every ordered pair of texts is tried; a text may be shrunk again by a later pair, each time
// starting from its already fitted size. Example: a left-aligned at left 50 with width 9, b
// right-aligned ending at 66 with width 7: 59 + 0.6 > 59, reach 16, scale (66 - 50 - 0.6) / 16 =
// 0.9625, so both 7-point texts become 6.7.
void FitNeighbours(PrintPage &page)
{
    std::vector<PageElement *> texts;
    // Texts with zero-width boxes are left out of neighbour fitting.
    for (PageElement &e : page.elements)
        if (e.kind == ElementKind::Text && e.box.width > 0)
            texts.push_back(&e);
    for (PageElement *a : texts)
        for (PageElement *b : texts) {
            // a stands left of b on the same line, their boxes meeting or nearly.
            if (a == b || std::abs(a->box.top - b->box.top) > 0.1 || a->box.left >= b->box.left
                || b->box.left > a->box.left + a->box.width + kFitAirMm)
                continue;
            const double widthA = TextWidthMm(a->font, PrintedPoints(*a), a->text);
            const double widthB = TextWidthMm(b->font, PrintedPoints(*b), b->text);
            const Edge right = RightEdge(*a, widthA);
            const Edge left = LeftEdge(*b, widthB);
            if (right.base + right.reach + kNeighbourGapMm <= left.base - left.reach)
                continue;
            const double reach = right.reach + left.reach;
            // A right-aligned a beside a left-aligned b gives no reach: neither edge moves when
            // the size changes, so there is nothing to shrink.
            if (reach <= 0)
                continue;
            // Taking widths to scale with point size, this scale leaves exactly kNeighbourGapMm
            // between the two; it never goes below half size.
            const double scale = std::max(0.5, (left.base - right.base - kNeighbourGapMm) / reach);
            if (right.reach > 0)
                SetPoints(*a, PrintedPoints(*a) * scale);
            if (left.reach > 0)
                SetPoints(*b, PrintedPoints(*b) * scale);
        }
}

// Runs first so that FitNeighbours measures texts at their already reduced sizes.
void FitTexts(PrintPage &page)
{
    for (PageElement &e : page.elements) {
        if (e.kind != ElementKind::Text)
            continue;
        const double width = TextWidthMm(e.font, e.font.points, e.text);
        // Example: a 7-point text measured 10 mm wide in a left-aligned 8 mm box has room 7.7, so
        // it is set at 7 * 7.7 / 10 = 5.39, floored to 5.3.
        const double room = e.box.width - (e.hAlign == HAlign::Centre ? 0.0 : kFitAirMm);
        if (width > room)
            e.fitPoints = std::floor(e.font.points * room / width * 10.0) / 10.0;
    }
    FitNeighbours(page);
}

} // namespace

// An empty table gives no pages. Rows whose HMonth repeats after a different month start a new
// page rather than joining the earlier one.
std::vector<PrintPage> LayoutMonthPages(const MemTable &table)
{
    std::vector<PrintPage> pages;
    const auto &rows = table.Rows();
    std::size_t start = 0;
    while (start < rows.size()) {
        // End starts past start, so each page carries at least one week.
        std::size_t end = start + 1;
        while (end < rows.size()
            && table.Value(rows[end], u"HMonth") == table.Value(rows[start], u"HMonth"))
            ++end;
        PrintPage page;
        page.title = table.Value(rows[start], u"HFull");
        LayoutHeader(page, table, rows[start]);
        double top = kMarginTopMm + kHeaderBandMm;
        for (std::size_t i = start; i < end; ++i, top += kWeekBandMm)
            LayoutWeek(page, top, table, rows[i]);
        // The closing picture is placed directly below the last week band.
        Band(page, top).Shape(ElementKind::ClosingPicture, {5.556, 0, 191.294, 60.590});
        // Fitting runs only after every element of the page is placed, since neighbours are
        // matched across the whole page.
        FitTexts(page);
        pages.push_back(std::move(page));
        start = end;
    }
    return pages;
}

// Each line gives the kind and box to three decimals; text elements add the family, points (%g, so
// 7 prints as "7"), "bold", the fitted size if any, the alignments, the wrap, white and ltr flags,
// and the text itself.
std::string PageElementsText(const PrintPage &page)
{
    std::string out;
    char number[96];
    for (const PageElement &e : page.elements) {
        out += KindName(e.kind);
        std::snprintf(number, sizeof number, " %.3f %.3f %.3f %.3f", e.box.left, e.box.top,
            e.box.width, e.box.height);
        out += number;
        if (e.kind == ElementKind::Text) {
            out += " | ";
            AppendUtf8(out, e.font.family);
            std::snprintf(
                number, sizeof number, " %g%s", e.font.points, e.font.bold ? " bold" : "");
            out += number;
            if (e.fitPoints > 0) {
                std::snprintf(number, sizeof number, " fit %.1f", e.fitPoints);
            } else {
                // Clears the buffer so an unfitted text adds nothing here.
                number[0] = 0;
            }
            out += number;
            out += e.hAlign == HAlign::Left  ? " | left"
                : e.hAlign == HAlign::Centre ? " | centre"
                                             : " | right";
            out += e.vAlign == VAlign::Top   ? " top"
                : e.vAlign == VAlign::Centre ? " middle"
                                             : " bottom";
            if (e.wrap)
                out += " wrap";
            if (e.white)
                out += " white";
            if (!e.rightToLeft)
                out += " ltr";
            out += " | ";
            std::u16string text = e.text;
            // Each search restarts from the front; the two-character replacement contains no
            // "\r\n", so the loop ends once every break is replaced.
            for (std::size_t at; (at = text.find(u"\r\n")) != std::u16string::npos;)
                text.replace(at, 2, u"\\n");
            AppendUtf8(out, text);
        }
        out += '\n';
    }
    return out;
}

} // namespace tavlenor::print
