/*
 * Shared helpers for table pages. TextIn builds text elements, and FitPageTexts shrinks any text
 * wider than its box. Other helpers format clock, date and weekday texts. CsvText collects CSV
 * rows with quoting and CRLF line ends.
 */
#include "print/table_page.h"

#include "engine/year_text.h"
#include "print/print_fonts.h"

#include <QFontMetricsF>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <utility>

namespace tavlenor::print
{

// Every text uses the same family, centred vertically; only the size, weight and horizontal
// alignment vary.
PageElement TextIn(
    const BoxMm &box, std::u16string_view text, double points, bool bold, HAlign align)
{
    PageElement e;
    e.kind = ElementKind::Text;
    e.box = box;
    e.text = std::u16string(text);
    e.font = {u"FrankRuehl", points, bold};
    e.hAlign = align;
    e.vAlign = VAlign::Centre;
    return e;
}

// Widths are measured at 1000 pixels per em and scaled to millimetres: a 500-pixel advance at 9
// points is 0.5 × 9 × 25.4 / 72 ≈ 1.59 mm. Metrics are cached per family and weight. A wrapping
// text is sized by its longest word. An overlong text gets fitPoints, floored to tenths while
// font.points is left as it was: 9 points in 20 mm of room against a 24 mm width gives 7.5.
void FitPageTexts(PrintPage &page)
{
    constexpr double kAirMm = 0.8; // kept free at the edges of a cell
    constexpr int kEmPixels = 1000; // measured at this size and scaled (unhinted fonts)
    InstallPrintFonts();
    // A table holds hundreds of texts in two or three fonts: each font is measured by one
    // metrics object.
    std::map<std::pair<std::u16string, bool>, QFontMetricsF> metrics;
    const auto widthMm = [&](const PrintFont &font, std::u16string_view text) {
        auto m = metrics.find({font.family, font.bold});
        if (m == metrics.end()) {
            QFont q = PrintQFont(font);
            q.setPixelSize(kEmPixels);
            m = metrics.emplace(std::pair{font.family, font.bold}, QFontMetricsF(q)).first;
        }
        const QString q = QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
        return m->second.horizontalAdvance(q) / kEmPixels * font.points * 25.4 / 72.0;
    };
    for (PageElement &e : page.elements) {
        if (e.kind != ElementKind::Text || e.text.empty())
            continue;
        // A text that wraps needs room for its longest word.
        double width = 0;
        if (e.wrap) {
            std::size_t start = 0;
            // The loop ends when start passes the size after the last word; a trailing or double
            // space yields an empty word of width 0.
            while (start <= e.text.size()) {
                const std::size_t space = std::min(e.text.find(u' ', start), e.text.size());
                width = std::max(width,
                    widthMm(e.font, std::u16string_view(e.text).substr(start, space - start)));
                start = space + 1;
            }
        } else {
            width = widthMm(e.font, e.text);
        }
        const double room = e.box.width - kAirMm;
        if (width > room && room > 0)
            e.fitPoints = std::floor(e.font.points * room / width * 10.0) / 10.0;
    }
}

std::u16string ClockText(const std::optional<QDateTime> &moment)
{
    if (!moment)
        return u"—";
    return moment->toString(QStringLiteral("HH:mm")).toStdU16String();
}

std::string CsvClockText(const std::optional<QDateTime> &moment)
{
    if (!moment)
        return {};
    return moment->toString(QStringLiteral("HH:mm")).toStdString();
}

// A known time zone is named as it stands. Otherwise the text gives the fixed UTC offset, followed
// by the place's summer-time dates when dstBegin lies after kDayZero, or by Israel's rule when it
// does not.
std::u16string ClockWords(const PrintPlace &place)
{
    if (places::IsKnownZone(place.info.TimeZone))
        return QString::fromStdString(place.info.TimeZone).toStdU16String();
    const int diff = place.info.TimeDiff;
    std::u16string text = u"UTC" + QString::asprintf("%+d", diff).toStdU16String();
    constexpr civil::CivilDate kDayZero{1899, 12, 30};
    if (place.dstBegin && kDayZero < *place.dstBegin)
        text += u", שעון קיץ " + ShortGregText(*place.dstBegin) + u"–"
            + ShortGregText(place.dstEnd.value_or(kDayZero));
    else
        text += u", שעון קיץ לפי כלל ישראל";
    return text;
}

// The trailing space and year are removed only when the text is longer than them and ends with
// them; otherwise the full date is kept.
std::u16string HebrewDayMonth(const THebDate &date)
{
    std::u16string text = HebrewDateText(date);
    std::u16string year(1, u' '); // built in place: g++ 12 -O3 warns falsely of u" " + a temporary
    year += HebrewYearText(date.HYear);
    if (text.size() > year.size() && text.ends_with(year))
        text.resize(text.size() - year.size());
    return text;
}

std::string IsoText(const civil::CivilDate &date)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

std::u16string ShortGregText(const civil::CivilDate &date)
{
    return QString::asprintf("%02d.%02d", date.day, date.month).toStdU16String();
}

std::u16string_view WeekdayLetter(int weekday)
{
    constexpr std::u16string_view kLetters[] = {u"א'", u"ב'", u"ג'", u"ד'", u"ה'", u"ו'", u"ש'"};
    // A weekday outside 1 to 7 gives an empty view.
    return weekday >= 1 && weekday <= 7 ? kLetters[weekday - 1] : std::u16string_view();
}

// The text starts with the UTF-8 byte order mark.
CsvText::CsvText()
    : text_("\xEF\xBB\xBF")
{
}

void CsvText::Row(const std::vector<std::string> &fields)
{
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            text_ += ',';
        const std::string &f = fields[i];
        // Only fields holding a comma, quote, CR or LF are quoted, with inner quotes doubled:
        // a"b,c becomes "a""b,c".
        if (f.find_first_of(",\"\r\n") == std::string::npos) {
            text_ += f;
            continue;
        }
        text_ += '"';
        for (const char c : f) {
            if (c == '"')
                text_ += '"';
            text_ += c;
        }
        text_ += '"';
    }
    text_ += "\r\n";
}

std::string Utf8(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())).toStdString();
}

} // namespace tavlenor::print
