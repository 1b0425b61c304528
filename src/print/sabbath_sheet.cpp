/*
 * Builds the sheet of Sabbaths, festivals and fasts for a Hebrew date range, lays it out as pages
 * and writes it as CSV. SabbathSheetOf turns the range into civil dates and checks its edges.
 * SheetBuilder then walks each evening through EveRow and each day through FastRow, and merges the
 * two date-ordered lists. LayoutSabbathSheet picks a row height and one or two columns, draws them
 * with LayoutColumn, and lets FitPageTexts shrink overlong texts. SabbathSheetCsv flattens every
 * row's start and end into one line per time, ordered by the day and moment each falls on.
 */
#include "print/sabbath_sheet.h"

#include "engine/portion.h"
#include "engine/year_text.h"
#include "print/table_page.h"

#include <QString>
#include <algorithm>
#include <chrono>
#include <limits>
#include <stdexcept>
#include <utility>

namespace tavlenor::print
{
namespace
{

using civil::CivilDate;

// Weekdays run 1 Sunday to 7 Sabbath, as GregToHeb reports them.
constexpr int kSabbath = 7;

// Goes through sys_days, so month and year boundaries carry over; for example, the 31st plus one
// day gives the 1st of the next month.
CivilDate AddDays(const CivilDate &d, int days)
{
    return civil::FromSysDays(civil::ToSysDays(d) + std::chrono::days{days});
}

struct HebrewDay {
    THebDate date;
    std::uint8_t weekday = 0;
};

HebrewDay HebrewOf(const CivilDate &d)
{
    const GregToHebResult h = GregToHeb(d.year, d.month, d.day);
    return {h.date, h.weekday};
}

// Turns a negative status into an exception, so a range outside the calendar stops the sheet
// before any row is built.
CivilDate GregorianOf(const THebDate &d)
{
    const HebToGregResult g = HebToGreg(d.HYear, d.HMonth, d.HDay);
    if (g.status < 0)
        throw std::out_of_range("the Hebrew date lies outside the calendar");
    return g.date;
}

// A day of rest is either the Sabbath or a festival rest day under the given schedule (Israel or
// Diaspora).
bool IsRestDay(const HebrewDay &h, FestivalSchedule schedule)
{
    return h.weekday == kSabbath || IsFestivalRestDay(h.date.HMonth, h.date.HDay, schedule);
}

// How a fast day is kept: from dawn (the minor fasts), or from sunset the evening before
// (the 9th of Av, Yom Kippur).
enum class Fast { None, FromDawn, FromSunset, YomKippur };

struct FastRule {
    std::uint16_t month; // counted from Nisan; 12 Adar of a common year, 14 Adar II
    std::uint16_t day;
    int weekday; // 0 any day but the Sabbath; else only that weekday (a moved fast)
    Fast fast;
    std::u16string_view name; // when the holiday texts give none
};

// The fasts; the fast of Gedaliah, 17 Tammuz and the 9th of Av move from a Sabbath to the
// Sunday after, the fast of Esther to the Thursday before it.
constexpr FastRule kFasts[] = {
    {7, 3, 0, Fast::FromDawn, u"צום גדליה"},
    {7, 4, 1, Fast::FromDawn, u"צום גדליה"},
    {7, 10, -1, Fast::YomKippur, u"יום הכפורים"},
    {10, 10, 0, Fast::FromDawn, u"עשרה בטבת"},
    {12, 13, 0, Fast::FromDawn, u"תענית אסתר"},
    {14, 13, 0, Fast::FromDawn, u"תענית אסתר"},
    {12, 11, 5, Fast::FromDawn, u"תענית אסתר"},
    {14, 11, 5, Fast::FromDawn, u"תענית אסתר"},
    {4, 17, 0, Fast::FromDawn, u"שבעה עשר בתמוז"},
    {4, 18, 1, Fast::FromDawn, u"שבעה עשר בתמוז"},
    {5, 9, 0, Fast::FromSunset, u"תשעה באב"},
    {5, 10, 1, Fast::FromSunset, u"תשעה באב"},
};

// Returns the first rule whose date and weekday both match. Weekday -1 keeps the fast on any day,
// including the Sabbath (Yom Kippur). Weekday 0 keeps it on any day but the Sabbath. A positive
// weekday keeps it only on that day. For example, when 17 Tammuz is a Sabbath, {4,17,0} fails, and
// the Sunday 18 Tammuz matches {4,18,1}. A Thursday 11 Adar happens exactly when the 13th is a
// Sabbath.
const FastRule *FastOn(const HebrewDay &h)
{
    for (const FastRule &rule : kFasts) {
        if (rule.month != h.date.HMonth || rule.day != h.date.HDay)
            continue;
        const bool kept = rule.weekday < 0 || (rule.weekday == 0 && h.weekday != kSabbath)
            || rule.weekday == h.weekday;
        if (kept)
            return &rule;
    }
    return nullptr;
}

// Holds a reference to the place, so the place must outlive the builder; SabbathSheetOf uses the
// builder only as a temporary.
class SheetBuilder
{
public:
    SheetBuilder(const PrintPlace &place, FestivalSchedule schedule, zmanim::SabbathEnd end)
        : place_(place)
        , clock_(ClockOf(place))
        , schedule_(schedule)
        , end_(end)
    {
    }

    std::vector<SheetRow> Rows(const CivilDate &first, const CivilDate &last);

private:
    // When a moment exists, the row's day becomes the date that moment falls on by the place's
    // clock. That date can differ from the day passed in, and the CSV sorts by it. A missing
    // moment (the sun does not set) keeps the given day.
    SheetTime TimeAt(
        SheetTimeKind kind, const CivilDate &day, double minutes, bool afterNightfall = false)
    {
        SheetTime t{kind, day, clock_.MomentAt(day, minutes), afterNightfall};
        if (t.moment)
            t.day = clock_.DateAt(*t.moment);
        return t;
    }
    // The end of a Sabbath or festival under the rule chosen for the sheet; fasts that end like
    // the Sabbath use it too.
    double EndMinutes(const CivilDate &day)
    {
        return zmanim::SabbathEndMinutes(clock_.Times(day), end_);
    }
    std::optional<SheetRow> EveRow(const CivilDate &eve);
    std::optional<SheetRow> FastRow(const CivilDate &day);
    std::u16string SabbathName(const HebrewDay &h) const;

    const PrintPlace &place_;
    places::PlaceClock clock_;
    FestivalSchedule schedule_;
    zmanim::SabbathEnd end_;
};

// The holiday text for the day; it may be empty, and callers fall back on other names when it is.
std::u16string SabbathSheetKindName(const HebrewDay &h, FestivalSchedule schedule)
{
    return std::u16string(ChagText(h.date.HYear, h.date.HMonth, h.date.HDay, h.weekday, schedule));
}

// The Sabbath's portion, with its special name or the day it falls on ("ויקהל, שבת
// שקלים"); the day's name alone when no portion is read (a Sabbath of a festival week).
std::u16string SheetBuilder::SabbathName(const HebrewDay &h) const
{
    // The portion table follows the schedule, since Israel and the Diaspora can read different
    // portions on the same Sabbath.
    const std::u16string portion(ParshaText(h.date.HYear, h.date.HMonth, h.date.HDay,
        schedule_ == FestivalSchedule::Diaspora ? kParshaDiaspora : kParshaIsrael));
    const std::u16string day = SabbathSheetKindName(h, schedule_);
    if (portion.empty())
        return day;
    // This avoids printing a name twice when the day's text equals the portion.
    if (day.empty() || day == portion)
        return portion;
    return portion + u", " + day;
}

// The row is dated by the evening the candles are lit but is named after the following day. When
// that day is also a festival, the row is a Festival row with the festival's name. AfterNightfall
// candles (a rest day before a festival) take the eve's own end time and are flagged, so the sheet
// prints "אחרי". All other candles use the place's candle-lighting offset. A two-day festival
// gives two rows: the first has no end, and the second lights after nightfall and carries the end.
std::optional<SheetRow> SheetBuilder::EveRow(const CivilDate &eve)
{
    const HebrewDay e = HebrewOf(eve);
    const CandleTime candles = CandleLightingOn(e.date.HMonth, e.date.HDay, e.weekday, schedule_);
    if (candles == CandleTime::None)
        return std::nullopt;
    const CivilDate day = AddDays(eve, 1);
    const HebrewDay h = HebrewOf(day);
    SheetRow row;
    row.date = eve;
    row.hebrew = e.date;
    row.weekday = e.weekday;
    const bool festival = IsFestivalRestDay(h.date.HMonth, h.date.HDay, schedule_);
    row.kind = festival ? SheetRowKind::Festival : SheetRowKind::Sabbath;
    row.name = festival ? SabbathSheetKindName(h, schedule_) : SabbathName(h);
    if (candles == CandleTime::AfterNightfall)
        row.start = TimeAt(SheetTimeKind::CandleLighting, eve, EndMinutes(eve), true);
    else
        row.start = TimeAt(SheetTimeKind::CandleLighting, eve,
            places::MinutesOf(
                clock_.Times(eve), places::DayTime::CandleLighting, place_.info.CandleMinutes));
    // The day of rest ends with it unless another follows (the next row lights then).
    if (!IsRestDay(HebrewOf(AddDays(day, 1)), schedule_))
        row.end = TimeAt(SheetTimeKind::Havdalah, day, EndMinutes(day));
    return row;
}

// The fast's name comes from the holiday texts, falling back on the rule's own name. A dawn fast
// starts at that day's Alot. The other fasts start at sunset on the evening before, which may lie
// before the range's first day. Only Yom Kippur ends at the sheet's Sabbath end; the others end at
// Tzeit.
std::optional<SheetRow> SheetBuilder::FastRow(const CivilDate &day)
{
    const HebrewDay h = HebrewOf(day);
    const FastRule *rule = FastOn(h);
    if (!rule)
        return std::nullopt;
    SheetRow row;
    row.kind = SheetRowKind::Fast;
    row.date = day;
    row.hebrew = h.date;
    row.weekday = h.weekday;
    row.name = SabbathSheetKindName(h, schedule_);
    if (row.name.empty())
        row.name = rule->name;
    const zmanim::TZmanim z = clock_.Times(day);
    if (rule->fast == Fast::FromDawn) {
        row.start = TimeAt(SheetTimeKind::FastStart, day, z.Alot);
    } else {
        const CivilDate eve = AddDays(day, -1);
        row.start = TimeAt(SheetTimeKind::FastStart, eve, clock_.Times(eve).Shkia);
    }
    row.end = TimeAt(
        SheetTimeKind::FastEnd, day, rule->fast == Fast::YomKippur ? EndMinutes(day) : z.Tzeit);
    return row;
}

// Both loops run forward, so both lists come out in date order, which std::merge needs. The eve
// loop stops before last, because an evening on last lights for a day outside the range.
std::vector<SheetRow> SheetBuilder::Rows(const CivilDate &first, const CivilDate &last)
{
    std::vector<SheetRow> rows;
    // The evening before the first day lights for it.
    for (CivilDate d = AddDays(first, -1); d < last; d = AddDays(d, 1))
        if (auto row = EveRow(d))
            rows.push_back(std::move(*row));
    std::vector<SheetRow> fasts;
    for (CivilDate d = first; d <= last; d = AddDays(d, 1))
        if (auto row = FastRow(d))
            fasts.push_back(std::move(*row));
    // A fast on an eve (the 10th of Tevet on a Friday) stands before the eve's candles.
    std::vector<SheetRow> merged;
    // On equal dates std::merge takes from its first range first, which is why fasts comes before
    // rows here.
    std::merge(fasts.begin(), fasts.end(), rows.begin(), rows.end(), std::back_inserter(merged),
        [](const SheetRow &a, const SheetRow &b) { return a.date < b.date; });
    return merged;
}

} // namespace

// A value outside the enum gives an empty text.
std::u16string_view SheetTimeKindText(SheetTimeKind kind)
{
    switch (kind) {
    case SheetTimeKind::CandleLighting:
        return u"הדלקת נרות";
    case SheetTimeKind::Havdalah:
        return u"הבדלה";
    case SheetTimeKind::FastStart:
        return u"תחילת הצום";
    case SheetTimeKind::FastEnd:
        return u"סוף הצום";
    }
    return {};
}

// Only a time that should occur but has no moment counts. A row that has no end at all, because
// another rest day follows, does not.
bool SabbathSheet::MissingTimes() const
{
    return std::any_of(rows.begin(), rows.end(), [](const SheetRow &r) {
        return (r.start && !r.start->moment) || (r.end && !r.end->moment);
    });
}

SabbathSheet SabbathSheetOf(const PrintPlace &place, const THebDate &first, const THebDate &last,
    FestivalSchedule schedule, zmanim::SabbathEnd sabbathEnd)
{
    SabbathSheet sheet;
    sheet.place = place.name;
    sheet.clock = ClockWords(place);
    sheet.first = first;
    sheet.last = last;
    sheet.schedule = schedule;
    sheet.end = sabbathEnd;
    // GregorianOf throws here first for a date the converter rejects.
    const CivilDate from = GregorianOf(first);
    const CivilDate to = GregorianOf(last);
    // The eve of the first day must lie in the calendar too.
    if (!IsSupportedGregDate(AddDays(from, -1).year, AddDays(from, -1).month, AddDays(from, -1).day)
        || !IsSupportedGregDate(AddDays(to, 1).year, AddDays(to, 1).month, AddDays(to, 1).day))
        throw std::out_of_range("the range lies at the calendar's edge");
    sheet.rows = SheetBuilder(place, schedule, sabbathEnd).Rows(from, to);
    return sheet;
}

SabbathSheet SabbathYearSheet(const PrintPlace &place, std::uint16_t hYear,
    FestivalSchedule schedule, zmanim::SabbathEnd sabbathEnd)
{
    // Month 7 is Tishri and month 6 is Elul, as the year's first and last months here.
    return SabbathSheetOf(place, {hYear, 7, 1}, {hYear, 6, 29}, schedule, sabbathEnd);
}

std::u16string SabbathSheetTitle(const SabbathSheet &sheet)
{
    const THebDate &a = sheet.first;
    const THebDate &b = sheet.last;
    // A whole year is Tishri 1 through the last day of Elul of the same year, measured by
    // HebMonthLength. Any other range is titled by its months.
    const bool wholeYear = a.HYear == b.HYear && a.HMonth == 7 && a.HDay == 1 && b.HMonth == 6
        && b.HDay == HebMonthLength(b.HYear, 6, true);
    if (wholeYear)
        return u"שבתות וחגים " + HebrewYearText(a.HYear);
    // Months: "שבתות וחגים ניסן–אלול תשפ\"ה", "שבתות וחגים אלול תשפ\"ד–תשרי תשפ\"ה".
    std::u16string title = u"שבתות וחגים " + std::u16string(MonthNames[a.HMonth]);
    // Appended piece by piece: g++ 12 at -O3 warns falsely (-Wrestrict) of a short literal
    // before a temporary.
    if (a.HYear != b.HYear) {
        title += u' ';
        title += HebrewYearText(a.HYear);
    }
    // With the same year and month, a single month name stands before the year; for example, Nisan
    // 5785 to Nisan 5785 gives "שבתות וחגים ניסן" plus the year.
    if (a.HYear != b.HYear || a.HMonth != b.HMonth) {
        title += u'–';
        title += MonthNames[b.HMonth];
    }
    title += u' ';
    title += HebrewYearText(b.HYear);
    return title;
}

namespace
{

// The sheet's page: the heading, the table in one or two columns, the notes below it.
constexpr double kContentLeftMm = kMarginLeftMm;
constexpr double kContentWidthMm = kPrintableWidthMm;
constexpr double kTableTopMm = 30.0;
constexpr double kHeaderRowMm = 6.0;
constexpr double kNotesMm = 14.0;
constexpr double kRowMm = 5.2;
constexpr double kSmallestRowMm = 3.4;
constexpr double kColumnGapMm = 4.0;
// The festival shade is the darker one, matching the notes under the table.
constexpr int kFestivalGrey = 218;
constexpr int kFastGrey = 240;

// The table's cells from right to left, as parts of a column's width.
struct SheetCell {
    std::u16string_view title;
    double part;
};
// The parts add up to 1.00, so the five cells fill the column's width exactly.
constexpr SheetCell kSheetCells[] = {
    {u"תאריך", 0.15},
    {u"עברי", 0.17},
    {u"שבת / חג / צום", 0.34},
    {u"כניסה", 0.19},
    {u"יציאה", 0.15},
};

// The years in digits after their letters: " (5785)", " (5785–5786)".
std::u16string YearDigits(const SabbathSheet &sheet)
{
    std::u16string text = u" (" + QString::number(sheet.first.HYear).toStdU16String();
    if (sheet.last.HYear != sheet.first.HYear)
        text += u"–" + QString::number(sheet.last.HYear).toStdU16String();
    return text + u")";
}

// A missing moment prints as ClockText's dash and never takes "אחרי", which only goes before a
// real time.
std::u16string StartText(const SheetRow &row)
{
    if (!row.start)
        return {};
    const std::u16string time = ClockText(row.start->moment);
    return row.start->afterNightfall && row.start->moment ? u"אחרי " + time : time;
}

// The texts of a row's cells, in the order of kSheetCells.
std::vector<std::u16string> CellTexts(const SheetRow &row)
{
    return {std::u16string(WeekdayLetter(row.weekday)) + u" " + ShortGregText(row.date),
        HebrewDayMonth(row.hebrew), row.name, StartText(row),
        row.end ? ClockText(row.end->moment) : std::u16string()};
}

// The column is drawn leftward from right, the table reading right to left. The font follows the
// row height but is never larger than 9 points: a 5.2 mm row gives min(9, 9.1) = 9, and a 3.4 mm
// row gives 5.95. Sabbath rows stay unshaded. A month rule is drawn only between rows of the same
// column, so each column's first row gets none. Empty cells, such as a missing end, are skipped.
// Festival and fast names are bold.
void LayoutColumn(PrintPage &page, double right, double width, double rowMm,
    const std::vector<SheetRow> &rows, std::size_t from, std::size_t to)
{
    const double points = std::min(9.0, rowMm * 1.75);
    double x = right;
    for (const SheetCell &cell : kSheetCells) {
        const double w = width * cell.part;
        x -= w;
        page.elements.push_back(TextIn({x, kTableTopMm, w, kHeaderRowMm}, cell.title, 9, true));
    }
    const double left = right - width;
    PageElement underHeader;
    underHeader.kind = ElementKind::Rule;
    underHeader.box = {left, kTableTopMm + kHeaderRowMm, width, 0};
    page.elements.push_back(underHeader);
    double top = kTableTopMm + kHeaderRowMm;
    for (std::size_t i = from; i < to; ++i, top += rowMm) {
        const SheetRow &row = rows[i];
        if (row.kind != SheetRowKind::Sabbath) {
            PageElement shade;
            shade.kind = ElementKind::Shade;
            shade.box = {left, top, width, rowMm};
            shade.grey = row.kind == SheetRowKind::Festival ? kFestivalGrey : kFastGrey;
            page.elements.push_back(shade);
        }
        // A thin rule where a new Hebrew month begins.
        if (i > from && row.hebrew.HMonth != rows[i - 1].hebrew.HMonth) {
            PageElement rule;
            rule.kind = ElementKind::Rule;
            rule.box = {left, top, width, 0};
            page.elements.push_back(rule);
        }
        const std::vector<std::u16string> texts = CellTexts(row);
        x = right;
        for (std::size_t c = 0; c < std::size(kSheetCells); ++c) {
            const double w = width * kSheetCells[c].part;
            x -= w;
            if (texts[c].empty())
                continue;
            // The name keeps some air from the date beside it.
            const double air = c == 2 ? 1.2 : 0.0;
            PageElement e = TextIn({x, top, w - air, rowMm}, texts[c], points,
                row.kind != SheetRowKind::Sabbath && c == 2,
                c == 2 ? HAlign::Right : HAlign::Centre);
            page.elements.push_back(std::move(e));
        }
    }
}

} // namespace

// Rows start 5.2 mm high. If they fit in one column they stay that way; otherwise two columns are
// used. Only when even two columns overflow does the height shrink, to no less than 3.4 mm, with
// any rows that still do not fit going on more pages. When two columns suffice, the rows are split
// evenly. For example, with room for 45 rows, 80 rows give two columns of 40. The do-while makes
// even an empty sheet yield one page.
std::vector<PrintPage> LayoutSabbathSheet(const SabbathSheet &sheet)
{
    const double bottom = kPaperHeightMm - kMarginBottomMm - kNotesMm;
    const double room = bottom - kTableTopMm - kHeaderRowMm;
    const std::size_t n = sheet.rows.size();
    double rowMm = kRowMm;
    auto perColumn = static_cast<std::size_t>(room / rowMm);
    int columns = n <= perColumn ? 1 : 2;
    // A year holds some 80 rows: two columns of them, closer together if need be.
    if (n > 2 * perColumn) {
        rowMm = std::max(kSmallestRowMm, room / static_cast<double>((n + 1) / 2));
        perColumn = static_cast<std::size_t>(room / rowMm);
    }
    // Two columns share the rows evenly.
    if (columns == 2 && n <= 2 * perColumn)
        perColumn = (n + 1) / 2;
    const double columnWidth
        = columns == 1 ? kContentWidthMm : (kContentWidthMm - kColumnGapMm) / 2;

    const std::u16string title = SabbathSheetTitle(sheet);
    std::vector<PrintPage> pages;
    std::size_t next = 0;
    do {
        PrintPage page;
        page.title = title;
        page.elements.push_back(
            TextIn({kContentLeftMm, 8, kContentWidthMm, 9}, title + YearDigits(sheet), 18, true));
        page.elements.push_back(TextIn(
            {kContentLeftMm, 17.5, kContentWidthMm, 5.5}, sheet.place + u" · " + sheet.clock, 11));
        page.elements.push_back(TextIn({kContentLeftMm, 23, kContentWidthMm, 5},
            std::u16string(
                sheet.schedule == FestivalSchedule::Diaspora ? u"לוח חוץ לארץ" : u"לוח ארץ ישראל")
                + u" · צאת השבת והחג: " + zmanim::SabbathEndText(sheet.end)
                + u" · השעות לפי שעון המקום",
            9));
        double right = kContentLeftMm + kContentWidthMm;
        const std::size_t firstRow = next;
        for (int c = 0; c < columns && next < n; ++c) {
            const std::size_t to = std::min(n, next + perColumn);
            LayoutColumn(page, right, columnWidth, rowMm, sheet.rows, next, to);
            next = to;
            right -= columnWidth + kColumnGapMm;
        }
        std::vector<std::u16string> notes = {
            u"כניסה: הדלקת נרות (\"אחרי\": מצאת השבת או החג שלפניו); בצום – תחילתו: עלות "
            u"השחר, ובתשעה באב וביום הכפורים השקיעה שלפניו.",
            u"יציאה: צאת השבת והחג; בצום – צאת הכוכבים (ביום הכפורים כצאת השבת). רקע אפור: חג; "
            u"אפור בהיר: צום.",
        };
        if (sheet.MissingTimes())
            notes.push_back(u"—: הזמן אינו חל במקום זה ביום זה: השמש אינה שוקעת בו, או אינה "
                            u"יורדת די מתחת לאופק.");
        // The notes stand under the longer column.
        const std::size_t longest = std::min(perColumn, n - firstRow);
        double top = kTableTopMm + kHeaderRowMm + static_cast<double>(longest) * rowMm + 3.0;
        for (const std::u16string &note : notes) {
            page.elements.push_back(
                TextIn({kContentLeftMm, top, kContentWidthMm, 4.3}, note, 8, false, HAlign::Right));
            top += 4.3;
        }
        // FitPageTexts runs last, once every element of the page exists.
        FitPageTexts(page);
        pages.push_back(std::move(page));
    } while (next < n);
    return pages;
}

// Each present start or end becomes its own line, pointing into sheet.rows. Lines are sorted by
// the day each time falls on, then its moment, with a missing moment last on its day. stable_sort
// keeps row order among equal keys. The Hebrew date is taken from the time's own day, not from the
// row's date. On Yom Kippur's eve, for example, candle lighting comes before the fast's start at
// sunset.
std::string SabbathSheetCsv(const SabbathSheet &sheet)
{
    struct Line {
        const SheetRow *row;
        const SheetTime *time;
    };
    std::vector<Line> lines;
    for (const SheetRow &row : sheet.rows)
        for (const auto *t : {&row.start, &row.end})
            if (*t)
                lines.push_back({&row, &**t});
    // In the order the times come: Yom Kippur's candles, then the fast's start at sunset;
    // a time that does not occur stands last on its day.
    const auto key = [](const Line &l) {
        return std::pair{l.time->day,
            l.time->moment ? l.time->moment->toSecsSinceEpoch()
                           : std::numeric_limits<qint64>::max()};
    };
    std::stable_sort(
        lines.begin(), lines.end(), [&](const Line &a, const Line &b) { return key(a) < key(b); });
    CsvText csv;
    csv.Row({"תאריך", "תאריך עברי", "שם", "סוג", "שעה"});
    for (const Line &line : lines) {
        const CivilDate &d = line.time->day;
        const THebDate h = GregToHeb(d.year, d.month, d.day).date;
        csv.Row({IsoText(d), Utf8(HebrewDateText(h)), Utf8(line.row->name),
            Utf8(SheetTimeKindText(line.time->kind)), CsvClockText(line.time->moment)});
    }
    return csv.Text();
}

} // namespace tavlenor::print
