/*
 * Implements the date services declared in date_value.h. Gregorian dates are limited to the years
 * 1 to 9999 and turned into and out of day values through civil. The locale's short date is
 * written and read back in its order and with its separator, and decimal texts are converted to
 * 32-bit integers. DateValueText joins these for messages: it decodes a day value with
 * GregFromDayValue, writes it with ShortDateText and appends the time of day. CurrentLocale is
 * read on every call, so the locale in force at that moment decides order, separator and the
 * two-digit year window.
 */
#include "engine/date_value.h"

#include "engine/errors.h"
#include "engine/locale.h"

#include <charconv>
#include <cmath>

namespace tavlenor
{
namespace
{

// 1 January 0001 and 31 December 9999, the range of dates the platform handles.
constexpr double kFirstDayValue = civil::DayNumber({1, 1, 1});
constexpr double kLastDayValue = civil::DayNumber({9999, 12, 31});
static_assert(kFirstDayValue == -693593.0 && kLastDayValue == 2958465.0);

// Widens each byte to one UTF-16 unit. That is exact only for ASCII, which is all that to_string
// and to_chars produce here.
std::u16string Ascii(std::string_view s)
{
    return {s.begin(), s.end()};
}

std::u16string Decimal(long long n)
{
    return Ascii(std::to_string(n));
}

// n written with at least `width` digits, zeros in front.
std::u16string Padded(int n, std::size_t width)
{
    std::u16string s = Decimal(n);
    if (s.size() < width)
        s.insert(0, width - s.size(), u'0');
    return s;
}

// Whatever civil::IsValid says about other years, only the years 1 to 9999 pass here.
bool IsRealDate(int gYear, int gMonth, int gDay)
{
    return gYear >= 1 && gYear <= 9999 && civil::IsValid({gYear, gMonth, gDay});
}

bool IsBlank(char16_t c)
{
    return c == u' ' || c == u'\t';
}

std::u16string_view Trimmed(std::u16string_view s)
{
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Shortest decimal form that reads back to v, from to_chars; 32 bytes are more than any double
// needs in that form.
std::u16string DayValueNumber(double v)
{
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return Ascii(std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)));
}

} // namespace

double DayValueFromGreg(int gYear, int gMonth, int gDay)
{
    // The message always writes the date as day/month/year, whatever the locale's order; for
    // example 30/2/2024.
    if (!IsRealDate(gYear, gMonth, gDay))
        throw DateEncodingError(u"לא ניתן לקודד את התאריך " + Decimal(gDay) + u"/" + Decimal(gMonth)
            + u"/" + Decimal(gYear) + u": אין יום כזה בשנים 1 עד 9999");
    return civil::DayValueOf({gYear, gMonth, gDay});
}

// The bounds are open and one day wider than the range. So -693593.9 passes and truncates to
// -693593 (1 January 0001), 2958465.999 gives 31 December 9999, and 2958466 is refused.
GregDate GregFromDayValue(double dayValue)
{
    // NaN fails both comparisons and lands here too.
    if (!(dayValue > kFirstDayValue - 1.0 && dayValue < kLastDayValue + 1.0))
        throw DayValueError(u"הערך " + DayValueNumber(dayValue) + u" אינו יום בשנים 1 עד 9999",
            DayValueNumber(dayValue));
    // (-693594, 2958466): truncation toward 0 keeps the date of the day's start for
    // positive values and of the day after the fraction for negative ones, as the
    // platform does.
    return civil::FromDayNumber(static_cast<std::int32_t>(std::trunc(dayValue)));
}

std::u16string ShortDateText(const GregDate &date)
{
    const EngineLocale &l = CurrentLocale();
    const std::u16string d = Padded(date.day, 2);
    const std::u16string m = Padded(date.month, 2);
    const std::u16string y = Padded(date.year, 4);
    const std::u16string sep(1, l.dateSeparator);
    switch (l.shortDateOrder) {
    case DateOrder::MonthDayYear:
        return m + sep + d + sep + y;
    case DateOrder::YearMonthDay:
        return y + sep + m + sep + d;
    case DateOrder::DayMonthYear:
        break;
    }
    return d + sep + m + sep + y;
}

std::optional<GregDate> ReadShortDate(std::u16string_view text)
{
    const EngineLocale &l = CurrentLocale();
    int numbers[3] = {0, 0, 0};
    std::size_t digitCount[3] = {0, 0, 0};
    std::u16string_view rest = text;
    for (int i = 0; i < 3; ++i) {
        const std::size_t cut = rest.find(l.dateSeparator);
        // Parts 0 and 1 must each be followed by a separator and part 2 must not be, so a third
        // separator, as in 1/2/3/4, refuses the text.
        if ((i < 2) == (cut == std::u16string_view::npos))
            return std::nullopt; // exactly two separators
        const std::u16string_view part = Trimmed(rest.substr(0, cut));
        // At most four digits keep numbers[i] at 9999 or below, so the sum below cannot overflow.
        if (part.empty() || part.size() > 4)
            return std::nullopt;
        for (const char16_t c : part) {
            if (c < u'0' || c > u'9')
                return std::nullopt;
            numbers[i] = numbers[i] * 10 + (c - u'0');
        }
        digitCount[i] = part.size();
        rest = cut == std::u16string_view::npos ? std::u16string_view{} : rest.substr(cut + 1);
    }
    int dayIndex = 0, monthIndex = 1, yearIndex = 2;
    if (l.shortDateOrder == DateOrder::MonthDayYear) {
        dayIndex = 1;
        monthIndex = 0;
    } else if (l.shortDateOrder == DateOrder::YearMonthDay) {
        yearIndex = 0;
        dayIndex = 2;
    }
    int y = numbers[yearIndex];
    if (digitCount[yearIndex] <= 2) {
        // Into [twoDigitYearStart, twoDigitYearStart + 100).
        const int start = l.twoDigitYearStart;
        // With twoDigitYearStart 1950, the year 24 becomes 24 + 1950 - 50 = 1924, which is below
        // 1950, so it is raised to 2024. A year of three or four digits is kept as written, so 024
        // is the year 24.
        y += start - ((start % 100) + 100) % 100;
        if (y < start)
            y += 100;
    }
    if (!IsRealDate(y, numbers[monthIndex], numbers[dayIndex]))
        return std::nullopt;
    return GregDate{y, numbers[monthIndex], numbers[dayIndex]};
}

std::optional<std::int32_t> ParseInt32(std::u16string_view s) noexcept
{
    bool negative = false;
    if (!s.empty() && (s.front() == u'+' || s.front() == u'-')) {
        negative = s.front() == u'-';
        s.remove_prefix(1);
    }
    if (s.empty())
        return std::nullopt;
    long long v = 0; // [0, 2^31]: stops as soon as it leaves the 32-bit range
    // Leading zeros leave v at 0, so a long run of zeros before the digits still reads.
    for (const char16_t c : s) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        v = v * 10 + (c - u'0');
        if (v > 2147483648LL)
            return std::nullopt;
    }
    v = negative ? -v : v;
    // 2147483648 passes the loop so that -2147483648 reads; without a minus sign it is refused
    // here.
    if (v > 2147483647LL)
        return std::nullopt;
    return static_cast<std::int32_t>(v);
}

std::int32_t StrToInt32(std::u16string_view s)
{
    if (const auto v = ParseInt32(s))
        return *v;
    throw IntegerConversionError(s);
}

std::u16string DateValueText(const DateValue &value)
{
    const auto &v = value.Value();
    if (const auto *n = std::get_if<std::int32_t>(&v))
        return Decimal(*n);
    if (const auto *t = std::get_if<std::u16string>(&v))
        return *t;
    if (const auto *d = std::get_if<double>(&v)) {
        GregDate date;
        try {
            date = GregFromDayValue(*d);
        } catch (const DayValueError &) {
            return DayValueNumber(*d);
        }
        std::u16string text = ShortDateText(date);
        // [0, 86400): seconds into the day, rounded to the millisecond first.
        const double fraction = std::fabs(*d - std::trunc(*d));
        // For 45405.5 the fraction is 0.5, giving 43200000 ms and so 43200 s, written 12:00:00. A
        // fraction within half a millisecond of 1 rounds to 86400 s and is held at 23:59:59. For
        // negative values fabs makes -1.25 show 06:00:00.
        long long seconds = std::llround(fraction * 86'400'000.0) / 1000;
        if (seconds >= 86400)
            seconds = 86399;
        if (seconds > 0) {
            text += u' ';
            text += Padded(static_cast<int>(seconds / 3600), 2) + u":"
                + Padded(static_cast<int>(seconds / 60 % 60), 2) + u":"
                + Padded(static_cast<int>(seconds % 60), 2);
        }
        return text;
    }
    // Reached only for null, which gives an empty text.
    return {};
}

} // namespace tavlenor
