/*
 * Builds a month of day times at one printed place and renders it either as a single print page or
 * as CSV text. DayTableOf walks the month day by day. For each day it converts the date to Hebrew,
 * marks rest days, joins the holiday and Sabbath portion into a note, and asks the place's clock
 * for one moment per requested column. LayoutDayTable and DayTableCsv only read the resulting
 * DayTable. Lookups between DayTime values, their words and their Hebrew titles all scan the one
 * static list in DayTimeNames.
 */
#include "print/day_table.h"

#include "engine/portion.h"
#include "engine/year_text.h"
#include "print/table_page.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace tavlenor::print
{
namespace
{

using places::DayTime;

// Indexed by month minus one, so 0 is January and 11 is December.
constexpr std::u16string_view kGregMonths[] = {u"ינואר", u"פברואר", u"מרץ", u"אפריל", u"מאי",
    u"יוני", u"יולי", u"אוגוסט", u"ספטמבר", u"אוקטובר", u"נובמבר", u"דצמבר"};

} // namespace

const std::vector<DayTimeName> &DayTimeNames()
{
    // A function-local static is built once, on the first call, and lives until the program ends.
    // The views that DayTimeOfWord and DayTimeTitle return from it therefore stay valid.
    static const std::vector<DayTimeName> names = {
        {DayTime::Alot, "Alot", u"עלות השחר"},
        {DayTime::Alot72, "Alot72", u"עלות השחר 72"},
        {DayTime::Misheyakir, "Misheyakir", u"זמן ציצית ותפילין"},
        {DayTime::Netz, "Netz", u"נץ החמה"},
        {DayTime::ShemaMga, "ShemaMga", u"זמן ק\"ש מג\"א"},
        {DayTime::ShemaMga72, "ShemaMga72", u"זמן ק\"ש מג\"א 72"},
        {DayTime::ShemaGra, "ShemaGra", u"זמן ק\"ש גר\"א"},
        {DayTime::TfilaMga, "TfilaMga", u"זמן תפלה מג\"א"},
        {DayTime::TfilaMga72, "TfilaMga72", u"זמן תפלה מג\"א 72"},
        {DayTime::TfilaGra, "TfilaGra", u"זמן תפלה גר\"א"},
        {DayTime::Hatzot, "Hatzot", u"חצות היום והלילה"},
        {DayTime::MinchaGedolaGra, "MinchaGedolaGra", u"מנחה גדולה"},
        {DayTime::MinchaGedolaMga72, "MinchaGedolaMga72", u"מנחה גדולה מג\"א"},
        {DayTime::MinchaKetanaGra, "MinchaKetanaGra", u"מנחה קטנה"},
        {DayTime::MinchaKetanaMga72, "MinchaKetanaMga72", u"מנחה קטנה מג\"א"},
        {DayTime::PlagGra, "PlagGra", u"פלג המנחה"},
        {DayTime::Shkia, "Shkia", u"שקיעת החמה"},
        {DayTime::Tzeit, "Tzeit", u"צאת הכוכבים"},
        {DayTime::TzeitStrict, "TzeitStrict", u"צאה\"כ לחומרא"},
        {DayTime::TzeitRT, "TzeitRT", u"צאה\"כ ר\"ת"},
        {DayTime::CandleLighting, "CandleLighting", u"זמן הדלקת נרות"},
    };
    return names;
}

// Unlike DayTimeNames, this leaves out the five "72" variants, giving sixteen entries. A fresh
// vector is returned on each call.
std::vector<DayTime> PanelDayTimes()
{
    return {DayTime::Alot, DayTime::Misheyakir, DayTime::Netz, DayTime::ShemaMga, DayTime::ShemaGra,
        DayTime::TfilaMga, DayTime::TfilaGra, DayTime::Hatzot, DayTime::MinchaGedolaGra,
        DayTime::MinchaKetanaGra, DayTime::PlagGra, DayTime::Shkia, DayTime::Tzeit,
        DayTime::TzeitStrict, DayTime::TzeitRT, DayTime::CandleLighting};
}

std::optional<DayTime> DayTimeOfWord(std::string_view word)
{
    // The comparison is exact and case-sensitive, and the first match wins.
    for (const DayTimeName &n : DayTimeNames())
        if (n.word == word)
            return n.time;
    return std::nullopt;
}

std::u16string_view DayTimeTitle(DayTime time)
{
    for (const DayTimeName &n : DayTimeNames())
        if (n.time == time)
            return n.title;
    // A time missing from the list gets an empty title, so its column header in the page and in
    // the CSV is blank.
    return {};
}

std::u16string DayTable::SummerNote() const
{
    if (rows.empty())
        return {};
    // Every row is compared with the first. Only the first change is reported. For example, rows
    // on winter time up to the 27th and summer time from the 28th give the summer note with the
    // 28th's date.
    const bool first = rows.front().summer;
    for (const DayTableRow &row : rows)
        if (row.summer != first)
            // The clock changes once in a month: from this day on it is the other.
            return row.summer ? u"הזמנים לפי שעון קיץ מ-" + ShortGregText(row.date)
                              : u"הזמנים לפי שעון חורף מ-" + ShortGregText(row.date);
    return first ? u"הזמנים לפי שעון קיץ" : u"הזמנים לפי שעון חורף";
}

DayTable DayTableOf(const PrintPlace &place, int year, int month,
    const std::vector<DayTime> &columns, FestivalSchedule schedule)
{
    // The month range is tested first, so DaysInMonth is never reached with an invalid month. Both
    // the first and the last day must be supported, or nothing is built.
    if (month < 1 || month > 12 || !IsSupportedGregDate(year, month, 1)
        || !IsSupportedGregDate(year, month, civil::DaysInMonth(year, month)))
        throw std::out_of_range("the month lies outside the calendar");
    DayTable table;
    table.place = place.name;
    table.clock = ClockWords(place);
    table.year = year;
    table.month = month;
    table.columns = columns;
    // One clock serves every day of the month. It gives both the summer flag and the times.
    places::PlaceClock clock = ClockOf(place);
    for (int day = 1; day <= civil::DaysInMonth(year, month); ++day) {
        const civil::CivilDate d{year, month, day};
        const GregToHebResult h = GregToHeb(year, month, day);
        DayTableRow row;
        row.date = d;
        row.hebrew = h.date;
        row.weekday = h.weekday;
        // Weekday 7 is the Sabbath, and it always counts as a rest day whatever the schedule.
        row.restDay = h.weekday == 7 || IsFestivalRestDay(h.date.HMonth, h.date.HDay, schedule);
        row.note = std::u16string(
            ChagText(h.date.HYear, h.date.HMonth, h.date.HDay, h.weekday, schedule));
        if (h.weekday == 7) {
            // The portion follows the same festival schedule as the holidays.
            const std::u16string portion(ParshaText(h.date.HYear, h.date.HMonth, h.date.HDay,
                schedule == FestivalSchedule::Diaspora ? kParshaDiaspora : kParshaIsrael));
            // An empty portion, or one equal to the holiday text, is not added. Otherwise the
            // portion comes first, as in "portion, holiday".
            if (!portion.empty() && portion != row.note)
                row.note = row.note.empty() ? portion : portion + u", " + row.note;
        }
        row.summer = clock.For(d).summer;
        const zmanim::TZmanim z = clock.Times(d);
        // The times are pushed in column order, so row.times[i] belongs to columns[i]. The layout
        // and the CSV rely on this.
        for (const DayTime t : columns)
            row.times.push_back(
                clock.MomentAt(d, places::MinutesOf(z, t, place.info.CandleMinutes)));
        table.rows.push_back(std::move(row));
    }
    return table;
}

std::u16string DayTableTitle(const DayTable &table)
{
    const std::u16string year = QString::number(table.year).toStdU16String();
    // The clamp keeps the index inside the array. A default month of 0 reads as January, and 13
    // reads as December.
    const auto m = static_cast<std::size_t>(std::clamp(table.month, 1, 12) - 1);
    return u"זמני היום " + std::u16string(kGregMonths[m]) + u" " + year;
}

std::vector<PrintPage> LayoutDayTable(const DayTable &table)
{
    PrintPage page;
    // More than eight time columns turn the page sideways, which swaps the paper's width and
    // height.
    page.landscape = table.columns.size() > kUprightTimeColumns;
    page.title = DayTableTitle(table);
    const double paperWidth = page.landscape ? kPaperHeightMm : kPaperWidthMm;
    const double paperHeight = page.landscape ? kPaperWidthMm : kPaperHeightMm;
    const double left = kMarginLeftMm;
    const double width = paperWidth - kMarginLeftMm - kMarginRightMm;
    const double right = left + width;

    // The Hebrew months the Gregorian one spans, beside its name.
    std::u16string hebrewMonths;
    // With no rows the Hebrew month text stays empty. The first and last rows give "A year", "A–B
    // year" or "A yearA–B yearB", depending on whether the month or the year changes.
    if (!table.rows.empty()) {
        const THebDate &a = table.rows.front().hebrew;
        const THebDate &b = table.rows.back().hebrew;
        hebrewMonths = std::u16string(MonthNames[a.HMonth]);
        // Appended piece by piece: g++ 12 at -O3 warns falsely (-Wrestrict) of a short
        // literal before a temporary.
        if (a.HMonth != b.HMonth) {
            if (a.HYear != b.HYear) {
                hebrewMonths += u' ';
                hebrewMonths += HebrewYearText(a.HYear);
            }
            hebrewMonths += u'–';
            hebrewMonths += MonthNames[b.HMonth];
        }
        hebrewMonths += u' ';
        hebrewMonths += HebrewYearText(b.HYear);
    }
    page.elements.push_back(
        TextIn({left, 7, width, 8.5}, page.title + u" · " + hebrewMonths, 16, true));
    page.elements.push_back(
        TextIn({left, 15.5, width, 5.5}, table.place + u" · " + table.clock, 11));
    page.elements.push_back(TextIn({left, 21, width, 5},
        table.SummerNote() + u" · שבתות וימים טובים ברקע אפור · —: הזמן אינו חל ביום זה", 9));

    // Cells from right to left: the date, the Hebrew date, the weekday, the day's note,
    // then the times sharing what is left.
    const double dateMm = 11, hebrewMm = 15, weekdayMm = 7;
    // A few times keep columns of a readable width and leave the rest to the notes.
    constexpr double kWidestTimeMm = 22;
    double noteMm = page.landscape ? 38 : 34;
    const double timesMm = width - dateMm - hebrewMm - weekdayMm - noteMm;
    const auto count = static_cast<double>(table.columns.size());
    // Each time column gets its share but at most 22 mm. For example, with a 190 mm upright width
    // the times have 190−11−15−7−34 = 123 mm. Sixteen columns get 7.69 mm each, while three get 22
    // mm each, leaving 57 mm for the notes.
    const double timeMm = table.columns.empty() ? 0 : std::min(kWidestTimeMm, timesMm / count);
    noteMm += timesMm - timeMm * count;
    const double top0 = 28.0;
    const double headerMm = 9.0;
    const double bottom = paperHeight - kMarginBottomMm;
    // The row height lets 31 rows fit below the header, capped at 7 mm. The font size is 1.6
    // points per millimetre of row, capped at 9.
    const double rowMm = std::min(7.0, (bottom - top0 - headerMm) / 31.0);
    const double points = std::min(9.0, rowMm * 1.6);

    struct Cell {
        double width;
        HAlign align;
    };
    std::vector<Cell> cells = {{dateMm, HAlign::Centre}, {hebrewMm, HAlign::Centre},
        {weekdayMm, HAlign::Centre}, {noteMm, HAlign::Right}};
    std::vector<std::u16string> titles = {u"תאריך", u"עברי", u"יום", u"חג / פרשה"};
    for (const DayTime t : table.columns) {
        cells.push_back({timeMm, HAlign::Centre});
        titles.emplace_back(DayTimeTitle(t));
    }
    // x starts at the right edge and moves left by each cell's width, so cell 0, the date, is the
    // rightmost.
    double x = right;
    for (std::size_t c = 0; c < cells.size(); ++c) {
        x -= cells[c].width;
        PageElement e = TextIn({x, top0, cells[c].width, headerMm}, titles[c], 7.5, true);
        // Indices 0 to 3 are the fixed cells, so from 4 on are the time columns.
        e.wrap = c >= 4; // the times' names take two lines
        page.elements.push_back(std::move(e));
    }
    PageElement rule;
    rule.kind = ElementKind::Rule;
    rule.box = {left, top0 + headerMm, width, 0};
    page.elements.push_back(rule);

    double top = top0 + headerMm;
    for (const DayTableRow &row : table.rows) {
        // The shade is added before the row's texts.
        if (row.restDay) {
            PageElement shade;
            shade.kind = ElementKind::Shade;
            shade.box = {left, top, width, rowMm};
            shade.grey = 222;
            page.elements.push_back(shade);
        }
        // The texts line up index by index with cells. This needs row.times to have exactly one
        // entry per column, as DayTableOf builds it.
        std::vector<std::u16string> texts = {ShortGregText(row.date), HebrewDayMonth(row.hebrew),
            std::u16string(WeekdayLetter(row.weekday)), row.note};
        for (const auto &t : row.times)
            texts.push_back(ClockText(t));
        x = right;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            x -= cells[c].width;
            // An empty text adds no element at all.
            if (!texts[c].empty())
                page.elements.push_back(TextIn(
                    {x, top, cells[c].width, rowMm}, texts[c], points, false, cells[c].align));
        }
        top += rowMm;
        // A thin rule after each week.
        if (row.weekday == 7) {
            PageElement week;
            week.kind = ElementKind::Rule;
            week.box = {left, top, width, 0};
            page.elements.push_back(week);
        }
    }
    // All the elements are collected first and then passed to FitPageTexts together. The result is
    // always exactly one page.
    FitPageTexts(page);
    return {page};
}

// The CSV carries only the dates and the times. It has no weekday, note or rest-day marks.
std::string DayTableCsv(const DayTable &table)
{
    CsvText csv;
    std::vector<std::string> header = {"תאריך", "תאריך עברי"};
    for (const DayTime t : table.columns)
        header.push_back(Utf8(DayTimeTitle(t)));
    csv.Row(header);
    for (const DayTableRow &row : table.rows) {
        std::vector<std::string> fields = {IsoText(row.date), Utf8(HebrewDateText(row.hebrew))};
        for (const auto &t : row.times)
            fields.push_back(CsvClockText(t));
        csv.Row(fields);
    }
    return csv.Text();
}

} // namespace tavlenor::print
