// Reading a date value into a Hebrew date, checking it against the calendar, reporting an
// invalid one, and turning a Hebrew date into a day value.
//
// Accepted forms: Hebrew letters (u"ט\"ו ניסן תשפ\"ה", with an optional weekday in front,
// the thousands, and the era abbreviation at the end), digits yyyymmdd with the month
// counted from Nisan (57850115, as an integer or a text), a day value, and a short
// Gregorian date text of the locale (u"23/04/2024"). Gregorian dates outside the range of
// the calendar conversions (engine/calendar.h) read as no date.
#pragma once

#include "engine/calendar.h"
#include "engine/date_value.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tavlenor
{

// Validation codes.
inline constexpr std::uint8_t kDateValid = 0;
inline constexpr std::uint8_t kDateBadYear = 1; // year 0: nothing (or no year) was read
inline constexpr std::uint8_t kDateBadMonth = 2; // month 0, or above 14
inline constexpr std::uint8_t kDateBadDay = 3; // day 0 or beyond the month's length
inline constexpr std::uint8_t kDateAdarInCommonYear = 4; // Adar I or II in a common year
inline constexpr std::uint8_t kDatePlainAdarInLeapYear = 5;

// Caption of every box about a date.
inline constexpr std::u16string_view kDateErrorCaption = u"שגיאת תאריך";

struct ReadDateResult {
    THebDate date; // 0 in every part that was not read
    std::uint8_t code = kDateBadYear;
};

// Reads a date value and validates it. Throws IntegerConversionError for a digit text
// with a non-digit in its first eight characters. A day value that is no date shows its
// error through the reporter and reads as no date.
// ReadHDate(u"יום ג' ט\"ו ניסן תשפ\"ה") == {{5785, 1, 15}, 0}.
ReadDateResult ReadHDate(const DateValue &date);

// The validation code of a Hebrew date, the first that applies: 1 year 0, 2 month 0 or
// above 14, 4 Adar I or II in a common year, 5 plain Adar in a leap year, 3 day 0 or past
// the month's end, else 0. ValidateHDate(30, 8, 5784) == 3 (Cheshvan 5784 has 29 days).
std::uint8_t ValidateHDate(std::uint16_t hDay, std::uint16_t hMonth, std::uint16_t hYear);

// The message ReportHDateError shows for a code (empty for code 0).
// HDateErrorMessage(u"x", 1) == u"\"x\" אינו תאריך חוקי (שנה לא תקינה).".
std::u16string HDateErrorMessage(std::u16string_view dateText, std::uint8_t code);

// The text of the part of a date text a validation code is about, as the reader cut it:
// the year text for code 1, the month text for codes 2, 4 and 5, the day text for code 3
// (the piece of a yyyymmdd text, the whole of a Gregorian one); empty for code 0 and for
// a part the text lacks. FailedDatePart(u"ל' ניסן תשפ\"ה", 3) == u"ל'".
std::u16string FailedDatePart(std::u16string_view text, std::uint8_t code);

// Shows the message of a non-zero code, captioned kDateErrorCaption, and returns.
void ReportHDateError(const DateValue &date, std::uint8_t code);

// The digit form yyyymmdd: the year from 4 characters or more, the month from 6 or more,
// the day only when there are exactly 8; parts not read are 0. Throws
// IntegerConversionError for a piece that is not an integer.
// ParseDigitDate(u"578501") == THebDate{5785, 1, 0}.
THebDate ParseDigitDate(std::u16string_view s);

// A date in Hebrew letters; parts not read are 0, and nothing after a part that fails.
// ParseHebText(u"ט\"ו ניסן ה\"א תשפ\"ה") == THebDate{5785, 1, 15}.
THebDate ParseHebText(std::u16string_view s);

// The year, month and day texts of a date in Hebrew letters, the thousands folded into
// the year as one letter in front. SplitHebText(u"ט\"ו ניסן ה' אלפים תשפ\"ה") ==
// {u"התשפ\"ה", u"ניסן", u"ט\"ו"}.
struct HebTextParts {
    std::u16string year, month, day;
    friend bool operator==(const HebTextParts &, const HebTextParts &) = default;
};
HebTextParts SplitHebText(std::u16string_view s);

// HMonth 1..14 of a month name, compared exactly; 0 for any other text.
// MonthFromName(u"מרחשוון") == 8.
std::uint16_t MonthFromName(std::u16string_view s);

// Days in the month of the date a text names, without validation; 0 for a month the
// year lacks or one above 14. MonthLengthOf(u"ה' חשון תשפ\"ה") == 30.
std::uint8_t MonthLengthOf(std::u16string_view text);

// The Gregorian date of a date value read as a Hebrew date, without validation or
// report; on a negative status (an unreadable date, Adar I or II in a common year, a
// month above 14) only the status is set. HDateToGreg(57850115).date == GregDate{2025, 4, 13}.
HebToGregResult HDateToGreg(const DateValue &date);

// The day value of a date value read as a Hebrew date, without validation. Throws
// DateEncodingError when it cannot be converted. HDateToDateTime(u"ט\"ו ניסן תשפ\"ד") == 45405.
double HDateToDateTime(const DateValue &date);

// The day value of a Hebrew date. Throws DateEncodingError when it cannot be converted.
// HebToDateTime(5784, 1, 15) == 45405.
double HebToDateTime(std::uint16_t hYear, std::uint16_t hMonth, std::uint16_t hDay);

} // namespace tavlenor
