#include "engine/formatter.h"

#include "engine/calendar.h"
#include "engine/daf_yomi.h"
#include "engine/date_arithmetic.h"
#include "engine/date_reading.h"
#include "engine/holidays.h"
#include "engine/locale.h"
#include "engine/month_texts.h"
#include "engine/national_days.h"
#include "engine/numerals.h"
#include "engine/portion.h"

#include <optional>

namespace tavlenor
{
namespace
{

bool gMarks = true;

// The parts fall into groups that are worked out together; the formatter's cache works
// out only the groups its formats ask for, FillDateArray all of them.
enum PartGroup : std::uint8_t {
    kYearGroup, // thousands and year numerals
    kMonthDayGroup, // month names and day numerals
    kWeekdayGroup, // weekday numerals and names
    kParshaGroup, // portion, special Sabbath and title
    kMevorchinGroup, // blessing of the month
    kMoladGroup, // molad and Rosh Chodesh
    kChagGroup, // holidays
    kOmerGroup, // omer count
    kDafGroup, // daf yomi
    kDigitsGroup, // the date in digits
    kGregorianGroup, // the Gregorian date
    kSpaceGroup, // the hard space
    kGroupCount,
};

constexpr PartGroup GroupOf(std::size_t part) noexcept
{
    if (part <= hdShortHYear)
        return kYearGroup;
    if (part <= hdHDay)
        return kMonthDayGroup;
    if (part <= hdYWDay)
        return kWeekdayGroup;
    if (part <= hdTParsha)
        return kParshaGroup;
    if (part <= hdLongMevorchin)
        return kMevorchinGroup;
    if (part <= hdRoshChodesh)
        return kMoladGroup;
    if (part == hdChag)
        return kChagGroup;
    if (part <= hdShortOmer)
        return kOmerGroup;
    if (part <= hdDafD)
        return kDafGroup;
    if (part <= hdNWDay)
        return part == hdNWDay ? kGregorianGroup : kDigitsGroup;
    if (part <= hdGFMonth)
        return kGregorianGroup;
    return kSpaceGroup;
}

// One date with its weekday and Gregorian date, converted once, and the marks setting
// in force when the date was taken (its parts all follow that one setting).
struct DateContext {
    std::uint16_t year, month, day;
    HebToGregResult greg;
    bool converted;
    std::uint8_t weekday; // 0 when the calendar cannot place the date
    bool marks = gMarks;
    bool nationalDays = NationalDays();
    FestivalSchedule schedule = HolidaySchedule();

    DateContext(std::uint16_t y, std::uint16_t m, std::uint16_t d)
        : year(y)
        , month(m)
        , day(d)
        , greg(HebToGreg(y, m, d))
        , converted(greg.status >= 0)
        , weekday(converted ? greg.weekday : 0)
    {
    }
};

void FillGroup(PartGroup group, const DateContext &c, TDateArray &array);

// The one-date cache: the date described last and the groups of its parts worked out.
struct Cache {
    std::uint32_t groupsDone = 0;
    std::optional<DateContext> context;
    TDateArray parts;
    std::uint64_t fills = 0;
};
Cache &TheCache()
{
    static Cache cache;
    return cache;
}

std::u16string Numeral(int n, bool marks)
{
    return NumToHeb(n, marks ? 1 : 0, 0);
}

// n in decimal with at least `width` digits ("%0.2d").
std::u16string Decimal(long n, int width = 1)
{
    std::u16string digits;
    const bool negative = n < 0;
    unsigned long rest
        = negative ? 0UL - static_cast<unsigned long>(n) : static_cast<unsigned long>(n);
    do {
        digits.insert(digits.begin(), static_cast<char16_t>(u'0' + rest % 10));
        rest /= 10;
    } while (rest > 0);
    while (digits.size() < static_cast<std::size_t>(width))
        digits.insert(digits.begin(), u'0');
    if (negative)
        digits.insert(digits.begin(), u'-');
    return digits;
}

std::u16string_view MonthName(std::uint16_t hMonth)
{
    return hMonth <= 14 ? MonthNames[hMonth] : std::u16string_view{};
}

std::u16string JoinSpecialSabbath(const std::u16string &portion, const std::u16string &special)
{
    return special.empty() ? portion : portion + u" - " + special;
}

// Which part a token names, or -1.
int PartOfToken(std::u16string_view token) noexcept
{
    for (std::size_t i = 0; i < kDatePartCount; ++i)
        if (FormatTokens[i] == token)
            return static_cast<int>(i);
    return -1;
}

} // namespace

bool FormatMarks() noexcept
{
    return gMarks;
}
void SetFormatMarks(bool on) noexcept
{
    gMarks = on;
}

namespace
{

void FillGroup(PartGroup group, const DateContext &c, TDateArray &array)
{
    const bool marks = c.marks;
    const std::uint8_t w = c.weekday;
    const bool sabbath = w == 7;
    switch (group) {
    case kYearGroup: {
        const int thousands = c.year / 1000;
        array[hdShortThousand] = Numeral(thousands, false);
        array[hdThousand] = array[hdShortThousand] + u"\"א";
        array[hdLongThousandU] = Numeral(thousands * 1000, false);
        array[hdLongThousand] = Numeral(thousands * 1000, marks);
        array[hdHYearU] = Numeral(c.year % 1000, false);
        array[hdHYear] = Numeral(c.year % 1000, marks);
        array[hdShortHYearU] = Numeral(c.year % 100, false);
        array[hdShortHYear] = Numeral(c.year % 100, marks);
        break;
    }
    case kMonthDayGroup: {
        const std::u16string_view name = MonthName(c.month);
        array[hdHMonthU] = StripChars(name, u"'\"");
        array[hdHMonth] = marks ? std::u16string(name) : array[hdHMonthU];
        if (c.month == kAdarI)
            array[hdShortMonth] = u"אד\"א";
        else if (c.month == kAdarII)
            array[hdShortMonth] = u"אד\"ב";
        else if (name == u"מנחם אב")
            array[hdShortMonth] = u"מנ\"א";
        else
            array[hdShortMonth] = name;
        array[hdHDayU] = Numeral(c.day, false);
        array[hdHDay] = Numeral(c.day, marks);
        break;
    }
    case kWeekdayGroup:
        array[hdShortWDayU] = sabbath ? u"שבת" : Numeral(w, false);
        array[hdShortWDay] = sabbath ? u"שבת" : Numeral(w, marks);
        array[hdWDay] = WeekdayNames[w];
        array[hdShortYWDayU] = sabbath ? u"שבת" : u"יום " + Numeral(w, false);
        array[hdShortYWDay] = sabbath ? u"שבת" : u"יום " + Numeral(w, marks);
        array[hdYWDay] = sabbath ? u"שבת" : u"יום " + std::u16string(WeekdayNames[w]);
        break;
    case kParshaGroup:
        array[hdShortParsha] = ParshaText(c.year, c.month, c.day, kParshaIsraelShort);
        array[hdParsha] = ParshaText(c.year, c.month, c.day, kParshaIsrael);
        array[hdShortCParsha] = ParshaText(c.year, c.month, c.day, kParshaDiasporaShort);
        array[hdCParsha] = ParshaText(c.year, c.month, c.day, kParshaDiaspora);
        array[hdDParsha] = ParshaText(c.year, c.month, c.day, kParshaSpecialSabbath);
        array[hdShortPDParsha] = JoinSpecialSabbath(array[hdShortParsha], array[hdDParsha]);
        array[hdPDParsha] = JoinSpecialSabbath(array[hdParsha], array[hdDParsha]);
        array[hdShortCPDParsha] = JoinSpecialSabbath(array[hdShortCParsha], array[hdDParsha]);
        array[hdCPDParsha] = JoinSpecialSabbath(array[hdCParsha], array[hdDParsha]);
        array[hdTParsha] = ParshaText(c.year, c.month, c.day, kParshaTitle);
        break;
    case kMevorchinGroup:
        array[hdShortMevorchin] = MevorchinText(1, c.year, c.month, c.day, w);
        array[hdMevorchin1] = MevorchinText(2, c.year, c.month, c.day, w);
        array[hdMevorchin2] = MevorchinText(3, c.year, c.month, c.day, w);
        array[hdLongMevorchin] = MevorchinText(4, c.year, c.month, c.day, w);
        break;
    case kMoladGroup:
        array[hdMoled] = MoladText(c.year, c.month);
        array[hdRoshChodesh] = RoshChodeshText(c.year, c.month);
        break;
    case kChagGroup:
        array[hdChag] = ChagText(c.year, c.month, c.day, w, c.schedule);
        if (c.nationalDays) {
            const std::u16string_view national = NationalDayText(c.year, c.month, c.day, w);
            if (!national.empty())
                array[hdChag] += array[hdChag].empty() ? std::u16string(national)
                                                       : u", " + std::u16string(national);
        }
        break;
    case kOmerGroup:
        array[hdOmer] = OmerText(c.month, c.day, true);
        array[hdShortOmer] = OmerText(c.month, c.day, false);
        break;
    case kDafGroup:
        array[hdDaf].clear();
        array[hdDafM].clear();
        array[hdDafD].clear();
        if (c.converted) {
            auto daf = DafYomiText(c.greg.date);
            array[hdDaf] = std::move(daf.full);
            array[hdDafM] = std::move(daf.tractate);
            array[hdDafD] = std::move(daf.page);
        }
        break;
    case kDigitsGroup: {
        const std::uint16_t sortKey = MonthSortKey(c.year, c.month);
        array[hdNHDate] = Decimal(c.year) + Decimal(c.month, 2) + Decimal(c.day, 2);
        array[hdNTHDate] = Decimal(c.year) + Decimal(sortKey, 2) + Decimal(c.day, 2);
        array[hdNHYear] = Decimal(c.year, 2);
        array[hdNHMonth] = Decimal(c.month, 2);
        array[hdNTHMonth] = Decimal(sortKey, 2);
        array[hdNHDay] = Decimal(c.day, 2);
        break;
    }
    case kGregorianGroup:
        if (c.converted) {
            const auto &locale = CurrentLocale();
            const auto gMonth = static_cast<std::size_t>(c.greg.date.month - 1);
            array[hdNWDay] = Decimal(w);
            array[hdGYear] = Decimal(c.greg.date.year);
            array[hdShortGYear]
                = array[hdGYear].substr(std::min<std::size_t>(2, array[hdGYear].size()), 2);
            array[hdGMonth] = Decimal(c.greg.date.month, 2);
            array[hdGDay] = Decimal(c.greg.date.day, 2);
            array[hdGSMonth] = locale.shortMonthNames[gMonth];
            array[hdGFMonth] = locale.longMonthNames[gMonth];
        } else {
            // A date the calendar cannot place has no weekday and no Gregorian date.
            for (auto part :
                {hdNWDay, hdShortGYear, hdGYear, hdGMonth, hdGDay, hdGSMonth, hdGFMonth})
                array[part].clear();
        }
        break;
    case kSpaceGroup:
        array[hdSpace] = std::u16string(1, HardSpace);
        break;
    case kGroupCount:
        break;
    }
}

// The cache's value of a part, worked out with its group when first asked for.
const std::u16string &CachedPart(std::size_t part)
{
    Cache &cache = TheCache();
    const PartGroup group = GroupOf(part);
    const std::uint32_t bit = 1u << group;
    if (cache.context && !(cache.groupsDone & bit)) {
        FillGroup(group, *cache.context, cache.parts);
        cache.groupsDone |= bit;
    }
    return cache.parts[part];
}

} // namespace

void FillDateArray(std::uint16_t hYear, std::uint16_t hMonth, std::uint16_t hDay, TDateArray &array)
{
    const DateContext context(hYear, hMonth, hDay);
    for (std::uint8_t g = 0; g < kGroupCount; ++g)
        FillGroup(static_cast<PartGroup>(g), context, array);
}

std::uint64_t DateArrayFills() noexcept
{
    return TheCache().fills;
}

std::u16string_view TokenValue(std::u16string_view text)
{
    const int part = PartOfToken(text);
    if (part < 0)
        return {};
    const std::u16string &value = CachedPart(static_cast<std::size_t>(part));
    return value.empty() ? std::u16string_view(u" ") : std::u16string_view(value);
}

std::u16string FormatHDate(
    std::uint16_t hYear, std::uint16_t hMonth, std::uint16_t hDay, std::u16string_view format)
{
    Cache &cache = TheCache();
    const auto &held = cache.context;
    if (!held || held->year != hYear || held->month != hMonth || held->day != hDay
        || held->nationalDays != NationalDays() || held->schedule != HolidaySchedule()) {
        // A new date, the national days switched on or off, or the other festival
        // schedule: its parts are worked out
        // as the formats ask for them.
        cache.context.emplace(hYear, hMonth, hDay);
        cache.groupsDone = 0;
        ++cache.fills;
    }
    if (format.empty())
        return {};

    std::u16string result;
    std::size_t i = 0;
    const std::size_t n = format.size();
    while (i < n) {
        const char16_t c = format[i];
        if (c == u'\\') {
            if (i + 1 < n)
                result += format[i + 1] == u' ' ? HardSpace : format[i + 1];
            i += 2;
            continue;
        }
        if (c == u'"' || c == u'\'') {
            // A literal runs to the next quote of the same kind, or to the end.
            std::size_t j = i + 1;
            for (; j < n && format[j] != c; ++j)
                result += format[j] == u' ' ? HardSpace : format[j];
            i = j + 1;
            continue;
        }

        // The longest token reached through prefixes that are tokens themselves; "YYY"
        // is no token but bridges "YY" to "YYYY".
        std::u16string_view best;
        std::size_t bestLength = 0;
        std::size_t length = 1;
        std::u16string_view candidate = format.substr(i, 1);
        for (;;) {
            const std::u16string_view value = TokenValue(candidate);
            if (value.empty())
                break;
            best = value;
            bestLength = length;
            if (i + length >= n)
                break;
            ++length;
            candidate = format.substr(i, length);
            if (candidate == u"YYY") {
                if (i + length >= n || format[i + length] != u'Y')
                    break;
                ++length;
                candidate = format.substr(i, length);
            }
        }
        if (bestLength == 0) {
            result += c;
            ++i;
            continue;
        }
        if (best != u" ")
            result += best;
        i += bestLength;
    }

    // One pass each, linear in the length: a run of spaces becomes one space; a space next
    // to a hard space merges into it; then every hard space becomes a plain space.
    std::u16string collapsed;
    collapsed.reserve(result.size());
    for (const char16_t c : result)
        if (!(c == u' ' && !collapsed.empty() && collapsed.back() == u' '))
            collapsed += c;
    result.clear();
    for (std::size_t k = 0; k < collapsed.size(); ++k) {
        const char16_t c = collapsed[k];
        if (c == u' '
            && ((k > 0 && collapsed[k - 1] == HardSpace)
                || (k + 1 < collapsed.size() && collapsed[k + 1] == HardSpace)))
            continue;
        result += c == HardSpace ? u' ' : c;
    }
    return result;
}

namespace
{

// A date as read, formatted; empty when nothing was read, "dd mm yy" for an empty format.
std::u16string FormatRead(const ReadDateResult &read, std::u16string_view format)
{
    if (read.date == THebDate{})
        return {};
    return FormatHDate(
        read.date.HYear, read.date.HMonth, read.date.HDay, format.empty() ? u"dd mm yy" : format);
}

} // namespace

std::u16string HDFormat(const DateValue &date, std::u16string_view sFormat)
{
    return FormatRead(ReadHDate(date), sFormat);
}

std::u16string DayLineText(const DateValue &date)
{
    // Outside Israel the eighth day of Pesach and the second of Shavuot can be a Sabbath,
    // which moves the portions: "pdppc" reads them on the diaspora's schedule.
    const bool diaspora = HolidaySchedule() == FestivalSchedule::Diaspora;
    std::u16string text = HDFormat(date,
        diaspora ? u"wwwy פרשת pdppc dd mm yy / DD/MM/YYYY"
                 : u"wwwy פרשת pdpp dd mm yy / DD/MM/YYYY");
    if (!HDFormat(date, u"c").empty())
        text += HDFormat(date, u" - c");
    if (HDFormat(date, u"w") == u"שבת" && !HDFormat(date, u"v").empty())
        text += HDFormat(date, u" - vvvv");
    return text;
}

std::u16string HDFormatEx(const DateValue &date, std::u16string_view sFormat)
{
    const auto read = ReadHDate(date);
    ReportHDateError(date, read.code);
    return FormatRead(read, sFormat);
}

std::u16string HDFirstDayOfMonth(const DateValue &date, std::u16string_view sFormat)
{
    const auto read = ReadHDate(date);
    return FormatHDate(read.date.HYear, read.date.HMonth, 1, sFormat);
}

std::u16string HDLastDayOfMonth(const DateValue &date, std::u16string_view sFormat)
{
    const auto read = ReadHDate(date);
    const THebDate &d = read.date;
    // A plain Adar in a leap year ends where Adar II does, as everywhere else.
    const std::uint16_t month = MonthInYear(YearKind(d.HYear), d.HMonth);
    return FormatHDate(d.HYear, d.HMonth, HebMonthLength(d.HYear, month, true), sFormat);
}

void SetDates(const DateValue &date, TDateArray &dateArray)
{
    const auto read = ReadHDate(date);
    ReportHDateError(date, read.code);
    FillDateArray(read.date.HYear, read.date.HMonth, read.date.HDay, dateArray);
}

std::u16string AddToHDate(
    const DateValue &date, std::u16string_view period, std::u16string_view format)
{
    const auto read = ReadHDate(date);
    ReportHDateError(date, read.code);
    const THebDate moved = AddPeriod(read.date.HYear, read.date.HMonth, read.date.HDay, period);
    return FormatHDate(moved.HYear, moved.HMonth, moved.HDay, format);
}

} // namespace tavlenor
