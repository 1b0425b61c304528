#include "engine/date_arithmetic.h"

#include "engine/date_reading.h"
#include "engine/errors.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

namespace tavlenor
{
namespace
{

// The steps below go through the months as they stand, also where the date is not valid:
// the year's kind decides only the month lengths, what follows Shevat and what Adar or
// Adar I leads to. They take the kind from kindOf(hYear): YearKind itself for a single
// step, a RememberedYearKind for the long runs of AddPeriod.

// YearKind of the year last asked for, looked up again only when the year changes: a run
// of up to 9999 steps mostly stays within one year.
class RememberedYearKind
{
public:
    std::uint8_t operator()(std::uint16_t hYear) noexcept
    {
        if (!known_ || hYear != year_) {
            year_ = hYear;
            kind_ = YearKind(hYear);
            known_ = true;
        }
        return kind_;
    }

private:
    std::uint16_t year_ = 0;
    std::uint8_t kind_ = 0;
    bool known_ = false;
};

template <typename KindOf> std::uint8_t MonthLength(const THebDate &d, KindOf &kindOf) noexcept
{
    return HebMonthTable[kindOf(d.HYear)][MonthToSlot(d.HMonth)];
}

template <typename KindOf> void StepMonthForward(THebDate &d, KindOf &kindOf) noexcept
{
    switch (d.HMonth) {
    case kElul: // the year ends
        d.HMonth = kTishri;
        ++d.HYear;
        break;
    case kShevat:
        d.HMonth = IsLeapKind(kindOf(d.HYear)) ? kAdarI : kAdar;
        break;
    case kAdar:
    case kAdarI:
        d.HMonth = IsLeapKind(kindOf(d.HYear)) ? kAdarII : kNisan;
        break;
    case kAdarII:
        d.HMonth = kNisan;
        break;
    default:
        ++d.HMonth;
        break;
    }
}

template <typename KindOf> void StepMonthBack(THebDate &d, KindOf &kindOf) noexcept
{
    switch (d.HMonth) {
    case kNisan:
        d.HMonth = IsLeapKind(kindOf(d.HYear)) ? kAdarII : kAdar;
        break;
    case kTishri: // back into the previous year
        d.HMonth = kElul;
        --d.HYear;
        break;
    case kAdarI:
        d.HMonth = kShevat;
        break;
    default:
        --d.HMonth;
        break;
    }
}

template <typename KindOf> void StepDayForward(THebDate &d, KindOf &kindOf) noexcept
{
    if (d.HDay == MonthLength(d, kindOf)) {
        StepMonthForward(d, kindOf);
        d.HDay = 1;
    } else {
        ++d.HDay;
    }
}

template <typename KindOf> void StepDayBack(THebDate &d, KindOf &kindOf) noexcept
{
    if (d.HDay == 1) {
        StepMonthBack(d, kindOf);
        d.HDay = MonthLength(d, kindOf);
    } else {
        --d.HDay;
    }
}

// Moves a valid date by a count of days through the Gregorian calendar: from a valid
// date the day steps walk the calendar's own days, so the count lands on the same date.
// False, with d untouched, when the date is not valid or either end lies outside the
// range of the conversions; the caller then steps.
bool MoveByDayCount(THebDate &d, std::int32_t days)
{
    if (ValidateHDate(d.HDay, d.HMonth, d.HYear) != kDateValid)
        return false;
    const HebToGregResult g = HebToGreg(d.HYear, d.HMonth, d.HDay);
    if (g.status < 0)
        return false;
    const GregDate to = civil::FromDayNumber(civil::DayNumber(g.date) + days);
    const GregToHebResult h = GregToHeb(to.year, to.month, to.day);
    if (h.date.HYear == 0)
        return false;
    d = h.date;
    return true;
}

// An amount of a period item: its text from the second character on.
std::int32_t ItemAmount(std::u16string_view item)
{
    return StrToInt32(item.substr(1));
}

struct Ordinal {
    std::uint16_t year, month, day; // month as an ordinal from Tishri
    std::uint16_t hMonth;
};

constexpr bool Earlier(const Ordinal &a, const Ordinal &b)
{
    if (a.year != b.year)
        return a.year < b.year;
    if (a.month != b.month)
        return a.month < b.month;
    return a.day < b.day;
}

// The place of a month in a leap year (1 Tishri .. 13 Elul), where a common year's Adar
// takes the place of Adar II, as a year step moves it. Full years compare months by this
// place: 15 Nisan to 15 Nisan is a year also from a leap year to a common one, where the
// ordinals of Nisan differ.
constexpr std::uint16_t LeapYearPlace(std::uint16_t hMonth)
{
    return MonthFromTishri(hMonth == kAdar ? kAdarII : hMonth, true);
}

// Days from the Gregorian date of one valid Hebrew date to another's, when both convert.
std::optional<std::int32_t> DayCount(const THebDate &a, const THebDate &b)
{
    const HebToGregResult ga = HebToGreg(a.HYear, a.HMonth, a.HDay);
    const HebToGregResult gb = HebToGreg(b.HYear, b.HMonth, b.HDay);
    if (ga.status < 0 || gb.status < 0)
        return std::nullopt;
    return civil::DayNumber(gb.date) - civil::DayNumber(ga.date);
}

// The month as a year of that kind has it: Adar I and II of a common year are its Adar, a
// plain Adar of a leap year is Adar II (as the conversions take it).
constexpr std::uint16_t FitAdar(std::uint16_t hMonth, bool leap) noexcept
{
    if (!leap && (hMonth == kAdarI || hMonth == kAdarII))
        return kAdar;
    if (leap && hMonth == kAdar)
        return kAdarII;
    return hMonth;
}

// A year a THebDate can hold, or DateEncodingError.
std::uint16_t HeldYear(std::int64_t year)
{
    if (year < 1 || year > 0xFFFF)
        throw DateEncodingError(u"התאריך מחוץ לטווח הלוח העברי");
    return static_cast<std::uint16_t>(year);
}

// The day brought onto the last day of its month when the month is shorter.
THebDate ClampDay(THebDate d) noexcept
{
    const std::uint8_t length = HebMonthLength(d.HYear, d.HMonth, true); // 0: no such month
    if (length != 0 && d.HDay > length)
        d.HDay = length;
    return d;
}

} // namespace

Period ParsePeriod(std::u16string_view period)
{
    std::u16string p(period);
    for (char16_t &c : p)
        if (c >= u'a' && c <= u'z')
            c = static_cast<char16_t>(c - u'a' + u'A');
    // Each letter's first occurrence starts an item.
    for (const char16_t letter : {u'Y', u'M', u'D'})
        if (const auto at = p.find(letter); at != std::u16string::npos)
            p.insert(at, 1, u';');
    if (!p.empty() && p.front() == u';')
        p.erase(0, 1);

    Period r;
    for (int i = 0; i < 3; ++i) {
        std::u16string item;
        const auto cut = p.find(u';');
        if (cut != std::u16string::npos && p.size() > 1) {
            item = p.substr(0, cut);
            p.erase(0, cut + 1);
        } else {
            item = std::exchange(p, {});
        }
        item.resize(std::min<std::size_t>(item.size(), 5));
        if (item.find(u'Y') != std::u16string::npos)
            r.years = ItemAmount(item);
        if (item.find(u'M') != std::u16string::npos)
            r.months = ItemAmount(item);
        if (item.find(u'D') != std::u16string::npos)
            r.days = ItemAmount(item);
    }
    return r;
}

void IncHMonth(THebDate &d)
{
    StepMonthForward(d, YearKind);
}

void DecHMonth(THebDate &d)
{
    StepMonthBack(d, YearKind);
}

void IncHDay(THebDate &d)
{
    StepDayForward(d, YearKind);
}

void DecHDay(THebDate &d)
{
    StepDayBack(d, YearKind);
}

THebDate AddPeriod(
    std::uint16_t hYear, std::uint16_t hMonth, std::uint16_t hDay, std::u16string_view period)
{
    const Period p = period.empty() ? Period{} : ParsePeriod(period);
    THebDate d{static_cast<std::uint16_t>(hYear + p.years), hMonth, hDay};
    RememberedYearKind kindOf;
    // Each amount lies in [-999, 9999].
    for (std::int32_t i = 0; i < p.months; ++i)
        StepMonthForward(d, kindOf);
    for (std::int32_t i = 0; i > p.months; --i)
        StepMonthBack(d, kindOf);
    // A valid day that the years and months carried past the end of a shorter month (30
    // Nisan and one month: 30 Iyar) is that month's last day before the days are counted:
    // counted on from a day the month lacks, they would never reach the month's end
    // (30 Nisan and "M1D1" would give 31 Iyar).
    if (p.days != 0 && d.HDay == MonthLength(d, kindOf) + 1
        && ValidateHDate(hDay, hMonth, hYear) == kDateValid)
        d.HDay = static_cast<std::uint16_t>(d.HDay - 1);
    if (p.days != 0 && !MoveByDayCount(d, p.days)) {
        for (std::int32_t i = 0; i < p.days; ++i)
            StepDayForward(d, kindOf);
        for (std::int32_t i = 0; i > p.days; --i)
            StepDayBack(d, kindOf);
    }

    const bool leap = IsLeapKind(kindOf(d.HYear));
    if (!leap && (d.HMonth == kAdarI || d.HMonth == kAdarII))
        d.HMonth = kAdar;
    else if (leap && d.HMonth == kAdar)
        d.HMonth = kAdarII;
    const int length = MonthLength(d, kindOf);
    if (d.HDay == length + 1)
        d.HDay = static_cast<std::uint16_t>(length);
    return d;
}

THebDate AddHebrewMonths(THebDate date, int months)
{
    if (date.HMonth < kNisan || date.HMonth > kAdarII)
        return date;
    std::int64_t year = date.HYear;
    const bool leap = IsHebLeap(date.HYear);
    // The month's place from Tishri, 0-based, moved by the months: the years it runs past
    // are counted off one at a time, each with its own 12 or 13 months (at most 65535 of
    // them before the year leaves what a THebDate holds).
    std::int64_t place
        = MonthFromTishri(FitAdar(date.HMonth, leap), leap) - 1 + std::int64_t{months};
    while (place < 0)
        place += MonthsInYear(HeldYear(--year));
    while (place >= MonthsInYear(HeldYear(year))) {
        place -= MonthsInYear(static_cast<std::uint16_t>(year));
        ++year;
    }
    const auto hYear = static_cast<std::uint16_t>(year);
    // [1, 13]: a place of that year.
    const auto hMonth = HDConvTtoN(hYear, static_cast<std::int32_t>(place + 1));
    return ClampDay({hYear, hMonth, date.HDay});
}

THebDate AddHebrewYears(THebDate date, int years)
{
    const std::uint16_t hYear = HeldYear(std::int64_t{date.HYear} + years);
    return ClampDay({hYear, FitAdar(date.HMonth, IsHebLeap(hYear)), date.HDay});
}

std::int32_t HDateDiff(const DateValue &date1, const DateValue &date2, std::uint8_t unit)
{
    const ReadDateResult r1 = ReadHDate(date1);
    const ReadDateResult r2 = ReadHDate(date2);
    if (r1.code != kDateValid || r2.code != kDateValid)
        return 0;
    if (unit < kDiffYears || unit > kDiffDays)
        unit = kDiffDays;

    Ordinal a{
        r1.date.HYear, MonthOrdinal(r1.date.HMonth, r1.date.HYear), r1.date.HDay, r1.date.HMonth};
    Ordinal b{
        r2.date.HYear, MonthOrdinal(r2.date.HMonth, r2.date.HYear), r2.date.HDay, r2.date.HMonth};
    const bool swapped = Earlier(b, a);
    if (swapped)
        std::swap(a, b);
    const int sign = swapped ? -1 : 1;

    if (unit == kDiffYears) {
        const std::uint16_t placeA = LeapYearPlace(a.hMonth);
        const std::uint16_t placeB = LeapYearPlace(b.hMonth);
        const bool partYear = placeA > placeB || (placeA == placeB && a.day > b.day);
        return sign * (b.year - a.year - (partYear ? 1 : 0));
    }
    if (unit == kDiffMonths) {
        if (a.year == b.year)
            return sign * (b.month - a.month);
        std::int32_t months = MonthsInYear(a.year) - a.month + b.month;
        for (int y = a.year + 1; y < b.year; ++y)
            months += MonthsInYear(static_cast<std::uint16_t>(y));
        return sign * months;
    }

    // Days. Between two valid dates the month and year lengths add up to the count of
    // calendar days, which the Gregorian side gives at once where both dates convert.
    if (const auto count = DayCount(r1.date, r2.date))
        return *count;
    if (a.year == b.year && a.month == b.month)
        return sign * (b.day - a.day);
    std::int32_t days = OrdinalMonthLength(a.year, a.month) - a.day + b.day;
    if (a.year == b.year) {
        for (int k = a.month + 1; k < b.month; ++k)
            days += OrdinalMonthLength(a.year, k);
    } else {
        for (int k = a.month + 1; k <= MonthsInYear(a.year); ++k)
            days += OrdinalMonthLength(a.year, k);
        for (int k = 1; k < b.month; ++k)
            days += OrdinalMonthLength(b.year, k);
    }
    for (int y = a.year + 1; y < b.year; ++y)
        days += HebYearLength(static_cast<std::uint16_t>(y));
    return sign * days;
}

std::uint16_t MonthOrdinal(std::uint16_t hMonth, std::uint16_t hYear) noexcept
{
    if (hMonth < kNisan || hMonth > kAdarII)
        return 0;
    return MonthFromTishri(hMonth, IsHebLeap(hYear));
}

std::uint8_t OrdinalMonthLength(std::uint16_t hYear, std::int32_t ordinal) noexcept
{
    const std::int32_t slot = SlotOfPlace(ordinal, IsHebLeap(hYear));
    if (slot < 1 || slot > 14)
        return 0;
    return HebMonthLength(hYear, static_cast<std::uint16_t>(slot), false);
}

} // namespace tavlenor
