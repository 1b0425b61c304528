// The date value that every engine operation taking a date accepts, and the platform's
// date services behind it: day values (days since 30 December 1899, the fraction being the
// time of day) decoded to and encoded from Gregorian dates, and the short Gregorian date
// text of the locale (engine/locale.h).
#pragma once

#include "engine/calendar.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace tavlenor
{

// Null, an integer (a Hebrew date in digits, yyyymmdd), a day value, or a text (Hebrew
// letters, digits, or a short Gregorian date).
class DateValue
{
public:
    using Storage = std::variant<std::monostate, std::int32_t, double, std::u16string>;

    DateValue() = default;
    DateValue(std::int32_t number)
        : value_(number)
    {
    }
    DateValue(double dayValue)
        : value_(dayValue)
    {
    }
    DateValue(std::u16string text)
        : value_(std::move(text))
    {
    }
    DateValue(std::u16string_view text)
        : value_(std::u16string(text))
    {
    }
    DateValue(const char16_t *text)
        : value_(std::u16string(text))
    {
    }

    const Storage &Value() const noexcept { return value_; }
    bool IsNull() const noexcept { return std::holds_alternative<std::monostate>(value_); }

private:
    Storage value_;
};

// The day value of a Gregorian date at midnight. Throws DateEncodingError for a date that
// does not exist or lies outside the years 1 to 9999. DayValueFromGreg(2024, 4, 23) == 45405.
double DayValueFromGreg(int gYear, int gMonth, int gDay);

// The Gregorian date of a day value; the time of day is dropped, toward day 0 (so -1.5 is
// 29 December 1899). Throws DayValueError for a value outside the years 1 to 9999 or one
// that is not a number. GregFromDayValue(45405.75) == GregDate{2024, 4, 23}.
GregDate GregFromDayValue(double dayValue);

// The locale's short date: two-digit day and month, four-digit year, in its order and
// with its separator. ShortDateText({2024, 4, 3}) == u"03/04/2024" by default.
std::u16string ShortDateText(const GregDate &date);

// Reads a short date the way the locale writes it: three numbers separated by the
// locale's separator (blanks around them allowed), in the locale's order. A year of one
// or two digits is placed in the locale's hundred-year window. Empty when the text has
// another shape or names no real date of the years 1 to 9999.
// ReadShortDate(u"23/4/24") == GregDate{2024, 4, 23} by default.
std::optional<GregDate> ReadShortDate(std::u16string_view text);

// The platform's integer conversion of a whole text: an optional sign and decimal digits
// that fit 32 bits. ParseInt32(u"-12") == -12; empty for u"1a", u" 1" or u"".
std::optional<std::int32_t> ParseInt32(std::u16string_view s) noexcept;

// ParseInt32 that throws IntegerConversionError (engine/errors.h) where it is empty.
std::int32_t StrToInt32(std::u16string_view s);

// The value as text, for messages: empty for null, the decimal number, the short date of
// a day value (followed by " hh:mm:ss" when it has a time of day; the bare number when it
// is no date), or the text itself. DateValueText(DateValue(45405.5)) == u"23/04/2024 12:00:00".
std::u16string DateValueText(const DateValue &value);

} // namespace tavlenor
