/*
 * Turns chosen birthdays and yahrzeits into dated rows, and lays those rows out as a CSV text or
 * as printed pages. AnniversaryRows produces plain AnniversaryRow values that point back into the
 * events list by index. AnniversaryCsv and AnniversaryListPages read that same list through the
 * index, so both must be given the list the rows were built from. Page layout goes through the
 * local Pages builder, which moves a cursor down the sheet and opens a new page whenever a block
 * or line will not fit. Page numbers are added only at the end, in Take, once the page count is
 * known.
 */
#include "print/anniversary_list.h"

#include "engine/date_reading.h"
#include "engine/date_value.h"
#include "engine/formatter.h"
#include "engine/list_preview.h"
#include "engine/month_texts.h"
#include "engine/year_text.h"
#include "print/print_fonts.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

namespace tavlenor::print
{
namespace
{

const PrintFont kTitleFont{u"FrankRuehl", 24, true};
const PrintFont kSubtitleFont{u"FrankRuehl", 12, false};
const PrintFont kNameFont{u"FrankRuehl", 14, true};
const PrintFont kBarFont{u"FrankRuehl", 12, false};
const PrintFont kCaptionFont{u"David", 10, true};
const PrintFont kCellFont{u"FrankRuehl", 11, false};
const PrintFont kFootFont{u"David", 9, false};

// The sheet's printable area.
constexpr double kLeft = kMarginLeftMm;
constexpr double kWidth = kPrintableWidthMm;
constexpr double kTop = kMarginTopMm;
constexpr double kFootHeight = 5.0;
// The lowest point a line may reach: the bottom margin, the page-number foot and a 1 mm gap are
// kept clear, so no line runs into the page number that Take places.
constexpr double kBottom = kPaperHeightMm - kMarginBottomMm - kFootHeight - 1.0;

// The first page's title, an event's block: its bar, its captions, a line per year.
constexpr double kTitleHeight = 22.0;
constexpr double kBarHeight = 8.0;
constexpr double kCaptionHeight = 6.0;
constexpr double kLineHeight = 5.2;
constexpr double kBlockGap = 5.0;
constexpr double kPad = 2.0;

// The columns of a line, right to left: the Hebrew date, the weekday, the Gregorian date
// and the evening a yahrzeit begins on; widths in millimetres, filling the width.
struct Column {
    const char16_t *caption;
    double width;
};
// Columns walks this array from the right edge, so the first entry is the rightmost column; the
// last width takes whatever is left, so the four widths always add up to kWidth.
constexpr Column kColumns[] = {
    {u"תאריך עברי", 58.0},
    {u"יום", 32.0},
    {u"תאריך לועזי", 46.0},
    {u"מתחיל בערב", kWidth - 58.0 - 32.0 - 46.0},
};
// The index of the "מתחיל בערב" entry above; Captions leaves that caption out for birthdays.
constexpr std::size_t kEveningColumn = 3;

// Widens each byte to one UTF-16 unit, so it is only right for ASCII input such as the digits from
// to_string or snprintf.
std::u16string Utf16(std::string_view ascii)
{
    return {ascii.begin(), ascii.end()};
}

std::u16string ShortDate(const GregDate &date)
{
    return ShortDateText(date);
}

std::u16string HebrewText(const THebDate &date)
{
    return FormatHDate(date.HYear, date.HMonth, date.HDay, u"dd mm yy");
}

// The evening of a Gregorian day, as a line says it: "שבת 20/12/2025".
std::u16string DayAndDate(const GregDate &date)
{
    return std::u16string(WeekdayNames[civil::WeekdayOf(date)]) + u" " + ShortDate(date);
}

std::u16string EventLine(const ListedAnniversary &event)
{
    return std::u16string(EventKindWord(event.kind)) + u" · " + HebrewText(event.date);
}

// Builds the pages one element at a time, from the top of the printable area down.
class Pages
{
public:
    PrintPage &Page() { return pages_.back(); }
    double Y() const { return y_; }
    void Down(double mm) { y_ += mm; }
    bool Fits(double mm) const { return y_ + mm <= kBottom; }
    // On a new page y_ equals firstY_ (kTop); on the first page MarkTop moves firstY_ below the
    // title, so the first block there also counts as fresh.
    bool Fresh() const { return y_ <= firstY_; }

    void NewPage()
    {
        pages_.push_back({u"לוח ימי זיכרון וימי הולדת", {}});
        y_ = firstY_ = kTop;
    }
    // The first page's title already stands: the blocks start below it.
    void MarkTop() { firstY_ = y_; }

    // Returns the element just added so callers can set more fields, such as white. The reference
    // holds only until the next push onto the same page's elements, because the vector may
    // reallocate.
    PageElement &Text(std::u16string_view text, BoxMm box, const PrintFont &font, HAlign h,
        bool rightToLeft = true)
    {
        PageElement e;
        e.kind = ElementKind::Text;
        e.box = box;
        e.text = text;
        e.font = font;
        e.hAlign = h;
        e.vAlign = VAlign::Centre;
        e.rightToLeft = rightToLeft;
        // A text wider than its box is printed smaller, so that it fits.
        const double room = box.width - 0.4;
        const double width = TextWidthMm(font, font.points, text);
        if (width > room && width > 0)
            e.fitPoints = std::floor(font.points * room / width * 10.0) / 10.0;
        Page().elements.push_back(std::move(e));
        return Page().elements.back();
    }

    void Shape(ElementKind kind, BoxMm box)
    {
        PageElement e;
        e.kind = kind;
        e.box = box;
        Page().elements.push_back(std::move(e));
    }

    // Call once, after all layout: it moves the pages out, and adds every footer based on the
    // final page count.
    std::vector<PrintPage> Take()
    {
        // Each page's number at its foot, once their number is known.
        const std::u16string of = u" מתוך " + Utf16(std::to_string(pages_.size()));
        for (std::size_t i = 0; i < pages_.size(); ++i) {
            PageElement e;
            e.kind = ElementKind::Text;
            e.box = {kLeft, kPaperHeightMm - kMarginBottomMm - kFootHeight, kWidth, kFootHeight};
            e.text = u"עמוד " + Utf16(std::to_string(i + 1)) + of;
            e.font = kFootFont;
            e.hAlign = HAlign::Centre;
            e.vAlign = VAlign::Centre;
            pages_[i].elements.push_back(std::move(e));
        }
        return std::move(pages_);
    }

private:
    std::vector<PrintPage> pages_;
    double y_ = kTop;
    double firstY_ = kTop;
};

// The black bar that opens an event's block: the name at the right, the kind and the date
// of the birth or death at the left.
void Bar(Pages &pages, const ListedAnniversary &event, bool continued)
{
    const double y = pages.Y();
    pages.Shape(ElementKind::BlackBar, {kLeft, y, kWidth, kBarHeight});
    // The name gets the right 60% of the bar; the kind and date get the rest, less three pads, so
    // the two texts keep a gap between them.
    const double nameWidth = kWidth * 0.6;
    pages
        .Text(continued ? event.name + u" (המשך)" : event.name,
            {kLeft + kWidth - kPad - nameWidth, y, nameWidth, kBarHeight}, kNameFont, HAlign::Right)
        .white
        = true;
    pages
        .Text(EventLine(event), {kLeft + kPad, y, kWidth - nameWidth - 3 * kPad, kBarHeight},
            kBarFont, HAlign::Left)
        .white
        = true;
    // This 1 mm, and the 0.6 mm in Captions, are counted in `opening` in AnniversaryListPages; a
    // change here must be matched there.
    pages.Down(kBarHeight + 1.0);
}

// The boxes of a line's columns, right to left.
template <typename Cell> void Columns(double y, double height, Cell cell)
{
    double right = kLeft + kWidth;
    for (std::size_t c = 0; c < std::size(kColumns); ++c) {
        right -= kColumns[c].width;
        cell(c, BoxMm{right, y, kColumns[c].width, height});
    }
}

void Captions(Pages &pages, bool yahrzeit)
{
    const double y = pages.Y();
    pages.Shape(ElementKind::RoundFrame, {kLeft, y, kWidth, kCaptionHeight});
    // The evening column's caption is drawn only for a yahrzeit; for a birthday that column stays
    // blank.
    Columns(y, kCaptionHeight, [&](std::size_t c, const BoxMm &box) {
        if (c != kEveningColumn || yahrzeit)
            pages.Text(kColumns[c].caption, box, kCaptionFont, HAlign::Centre);
    });
    pages.Down(kCaptionHeight + 0.6);
}

void Line(Pages &pages, const AnniversaryRow &row)
{
    // The texts follow kColumns' order. A birthday has no evening, so its empty text is skipped
    // and the cell is left blank.
    const std::u16string texts[]
        = {HebrewText(row.hebrew), std::u16string(WeekdayNames[row.weekday]),
            ShortDate(row.gregorian), row.evening ? DayAndDate(*row.evening) : std::u16string()};
    Columns(pages.Y(), kLineHeight, [&](std::size_t c, const BoxMm &box) {
        if (!texts[c].empty())
            // The Gregorian date reads left to right.
            pages.Text(texts[c], box, kCellFont, HAlign::Centre, c != 2);
    });
    pages.Down(kLineHeight);
}

} // namespace

std::optional<ListedAnniversary> ListedAnniversaryOf(EventKind kind, std::u16string_view day,
    std::u16string_view month, std::u16string_view year, std::u16string_view name)
{
    if (kind != EventKind::Birthday && kind != EventKind::Yahrzeit)
        return std::nullopt;
    const StoredEvent stored = ReadStoredEvent(kind, day, month, year);
    // A year of 0 is refused along with unreadable texts, because rows are counted from the year
    // after the birth or death.
    if (!stored.readable || stored.year == 0
        || ValidateHDate(stored.day, stored.month, stored.year) != kDateValid)
        return std::nullopt;
    return ListedAnniversary{
        std::u16string(name), kind, THebDate{stored.year, stored.month, stored.day}};
}

std::vector<AnniversaryRow> AnniversaryRows(
    const std::vector<ListedAnniversary> &events, const GregDate &from, int years)
{
    std::vector<AnniversaryRow> rows;
    const THebDate start = GregToHeb(from.year, from.month, from.day).date;
    // A `from` date that cannot be converted yields no rows for any event.
    if (start.HYear == 0)
        return rows;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const ListedAnniversary &event = events[i];
        if (event.kind != EventKind::Birthday && event.kind != EventKind::Yahrzeit)
            continue;
        // One day a Hebrew year; the year of `from` may hold its day before `from`.
        const std::uint32_t first = std::max<std::uint32_t>(start.HYear, event.date.HYear + 1u);
        int count = 0;
        for (std::uint32_t y = first; count < years && y <= first + std::uint32_t(years); ++y) {
            const auto year = static_cast<std::uint16_t>(y);
            const THebDate kept = event.kind == EventKind::Birthday
                ? HebrewBirthday(event.date, year)
                : Yahrzeit(event.date, year);
            const HebToGregResult g = HebToGreg(kept.HYear, kept.HMonth, kept.HDay);
            // A negative status ends only this event's years; the next event is still listed.
            if (g.status < 0)
                break; // past the calendar's last year
            if (g.date < from)
                continue;
            AnniversaryRow row{i, kept, g.date, civil::WeekdayOf(g.date), std::nullopt};
            if (event.kind == EventKind::Yahrzeit)
                row.evening = civil::FromDayNumber(civil::DayNumber(g.date) - 1);
            rows.push_back(row);
            ++count;
        }
    }
    return rows;
}

std::string AnniversaryCsv(
    const std::vector<ListedAnniversary> &events, const std::vector<AnniversaryRow> &rows)
{
    std::string csv = "\xEF\xBB\xBF";
    // Converts the UTF-16 text to UTF-8 through QString and doubles every quote inside the field,
    // as CSV quoting requires. The last field of a row ends with CR LF instead of a comma.
    const auto field = [&csv](std::u16string_view text, bool last) {
        csv += '"';
        for (const char c :
            QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())).toUtf8()) {
            if (c == '"')
                csv += '"';
            csv += c;
        }
        csv += '"';
        csv += last ? "\r\n" : ",";
    };
    field(u"שם", false);
    field(u"סוג", false);
    field(u"תאריך הארוע", false);
    field(u"תאריך עברי", false);
    field(u"תאריך לועזי", false);
    field(u"יום", false);
    field(u"מתחיל בערב", true);
    const auto iso = [](const GregDate &d) {
        char text[16];
        // The output is always ten characters for four-digit years (2025-12-20), well within the
        // 16-byte buffer.
        std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
        return Utf16(text);
    };
    for (const AnniversaryRow &row : rows) {
        // at() throws if row.event lies past the list, so the rows must come from AnniversaryRows
        // over these same events.
        const ListedAnniversary &event = events.at(row.event);
        field(event.name, false);
        field(EventKindWord(event.kind), false);
        field(HebrewText(event.date), false);
        field(HebrewText(row.hebrew), false);
        field(iso(row.gregorian), false);
        field(WeekdayNames[row.weekday], false);
        field(row.evening ? iso(*row.evening) : std::u16string(), true);
    }
    return csv;
}

std::vector<PrintPage> AnniversaryListPages(const std::vector<ListedAnniversary> &events,
    const std::vector<AnniversaryRow> &rows, const GregDate &from, int years)
{
    Pages pages;
    pages.NewPage();
    pages.Text(
        u"לוח ימי זיכרון וימי הולדת", {kLeft, kTop, kWidth, 11.0}, kTitleFont, HAlign::Centre);
    const THebDate fromHebrew = GregToHeb(from.year, from.month, from.day).date;
    pages.Text((years == 1 ? std::u16string(u"לשנה הבאה")
                           : u"ל-" + Utf16(std::to_string(years)) + u" השנים הבאות")
            + u", מיום " + DayAndDate(from) + u" (" + HebrewText(fromHebrew) + u")",
        {kLeft, kTop + 12.0, kWidth, 6.0}, kSubtitleFont, HAlign::Centre);
    // The title takes 11 mm and the subtitle 6 mm below it. Moving down 22 mm and then marking the
    // top lets the first block start below them, while still counting as a fresh page.
    pages.Down(kTitleHeight);
    pages.MarkTop();

    bool any = false;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const ListedAnniversary &event = events[i];
        if (event.kind != EventKind::Birthday && event.kind != EventKind::Yahrzeit)
            continue;
        any = true;
        std::vector<const AnniversaryRow *> lines;
        for (const AnniversaryRow &row : rows)
            if (row.event == i)
                lines.push_back(&row);
        // The opening is 8 + 1 + 6 + 0.6 = 15.6 mm. The whole block adds one 5.2 mm line per row,
        // with at least one for the "no days" line; ten rows give 67.6 mm.
        const double opening = kBarHeight + 1.0 + kCaptionHeight + 0.6;
        const double whole = opening + double(std::max<std::size_t>(lines.size(), 1)) * kLineHeight;
        // A block that fits on a page starts on the next one unless it fits on what is
        // left of this one; a longer one starts here when its opening and a few lines fit.
        const bool longerThanAPage = whole > kBottom - kTop;
        // A fresh page never breaks. A block that fits stays. A block longer than a page stays
        // only if its opening plus three lines (31.2 mm) fits; otherwise a new page starts.
        if (!pages.Fresh() && !pages.Fits(whole)
            && (!longerThanAPage || !pages.Fits(opening + 3 * kLineHeight)))
            pages.NewPage();
        const bool yahrzeit = event.kind == EventKind::Yahrzeit;
        Bar(pages, event, false);
        Captions(pages, yahrzeit);
        if (lines.empty()) {
            pages.Text(u"אין ימים לרשום בשנים אלה", {kLeft, pages.Y(), kWidth, kLineHeight},
                kCellFont, HAlign::Centre);
            pages.Down(kLineHeight);
        }
        for (const AnniversaryRow *row : lines) {
            // When a line does not fit, a new page opens and repeats the bar, marked "(המשך)", and
            // the captions before the line.
            if (!pages.Fits(kLineHeight)) {
                pages.NewPage();
                Bar(pages, event, true);
                Captions(pages, yahrzeit);
            }
            Line(pages, *row);
        }
        pages.Down(kBlockGap);
    }
    // This message appears only when no event is a birthday or a yahrzeit. An event of either kind
    // that has no rows gets its own "no days" line inside its block.
    if (!any)
        pages.Text(u"אין ימי הולדת או ימי זיכרון לרשום.", {kLeft, pages.Y(), kWidth, 8.0},
            kSubtitleFont, HAlign::Centre);
    return pages.Take();
}

} // namespace tavlenor::print
