// The date formatter: the 55 parts that describe a Hebrew date, and format strings in
// which short tokens stand for them ("dd mm yy" gives u"ט\"ו ניסן תשפ\"ד").
#pragma once

#include "engine/date_value.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tavlenor
{

// The parts of a date, in the order of their tokens (FormatTokens). A trailing U marks
// the form without geresh or gershayim.
enum TDateParts : std::uint8_t {
    hdShortThousand,
    hdThousand,
    hdLongThousandU,
    hdLongThousand,
    hdHYearU,
    hdHYear,
    hdShortHYearU,
    hdShortHYear,
    hdHMonthU,
    hdHMonth,
    hdShortMonth,
    hdHDayU,
    hdHDay,
    hdShortWDayU,
    hdShortWDay,
    hdWDay,
    hdShortYWDayU,
    hdShortYWDay,
    hdYWDay,
    hdShortParsha,
    hdParsha,
    hdShortCParsha,
    hdCParsha,
    hdDParsha,
    hdShortPDParsha,
    hdPDParsha,
    hdShortCPDParsha,
    hdCPDParsha,
    hdTParsha,
    hdShortMevorchin,
    hdMevorchin1,
    hdMevorchin2,
    hdLongMevorchin,
    hdMoled,
    hdRoshChodesh,
    hdChag,
    hdOmer,
    hdShortOmer,
    hdDaf,
    hdDafM,
    hdDafD,
    hdNHDate,
    hdNTHDate,
    hdNHYear,
    hdNHMonth,
    hdNTHMonth,
    hdNHDay,
    hdNWDay,
    hdShortGYear,
    hdGYear,
    hdGMonth,
    hdGDay,
    hdGSMonth,
    hdGFMonth,
    hdSpace,
};
inline constexpr std::size_t kDatePartCount = hdSpace + 1;

// The texts of one date, indexed by TDateParts.
using TDateArray = std::array<std::u16string, kDatePartCount>;

// The token of each part. Tokens are case-sensitive.
inline constexpr std::u16string_view FormatTokens[kDatePartCount] = {
    u"t",
    u"tt",
    u"ttt",
    u"tttt",
    u"y",
    u"yy",
    u"yyy",
    u"yyyy",
    u"m",
    u"mm",
    u"mmm",
    u"d",
    u"dd",
    u"w",
    u"ww",
    u"www",
    u"wy",
    u"wwy",
    u"wwwy",
    u"p",
    u"pp",
    u"pc",
    u"ppc",
    u"pd",
    u"pdp",
    u"pdpp",
    u"pdpc",
    u"pdppc",
    u"pt",
    u"v",
    u"vv",
    u"vvv",
    u"vvvv",
    u"mo",
    u"r",
    u"c",
    u"o",
    u"oo",
    u"daf",
    u"dafm",
    u"dafd",
    u"N",
    u"NN",
    u"Y",
    u"M",
    u"MT",
    u"D",
    u"W",
    u"YY",
    u"YYYY",
    u"MM",
    u"DD",
    u"MMM",
    u"MMMM",
    u"s",
};

// A space that swallows the ordinary spaces beside it while a format is rendered, and
// becomes one ordinary space at the end (a private-use character no text contains).
inline constexpr char16_t HardSpace = u'\uF896';

// Whether the marked parts carry geresh and gershayim. On from start-up.
bool FormatMarks() noexcept;
void SetFormatMarks(bool on) noexcept;

// Computes all 55 parts of a date into the array.
void FillDateArray(
    std::uint16_t hYear, std::uint16_t hMonth, std::uint16_t hDay, TDateArray &array);

// The value of a token for the date formatted last: u" " when the part is empty, and the
// empty text when the text is no token.
std::u16string_view TokenValue(std::u16string_view text);

// A date rendered through a format: tokens take the values of their parts (the longest
// token wins), \x and '...' or "..." are literal, and spaces around empty parts collapse.
// FormatHDate(5784, 1, 15, u"dd mm yy") == u"ט\"ו ניסן תשפ\"ד".
std::u16string FormatHDate(
    std::uint16_t hYear, std::uint16_t hMonth, std::uint16_t hDay, std::u16string_view format);

// How many times the formatter's one-date cache has taken a new date; formats of the
// date it holds are look-ups. For diagnostics and tests.
std::uint64_t DateArrayFills() noexcept;

// A date value formatted; empty when nothing could be read. An empty format means
// "dd mm yy". HDFormatEx also reports an invalid date before formatting it.
std::u16string HDFormat(const DateValue &date, std::u16string_view sFormat);
std::u16string HDFormatEx(const DateValue &date, std::u16string_view sFormat);

// The day's line, as the main window and the tray write it: the weekday, the portion of the
// week (of the festival schedule in force), the Hebrew and Gregorian date, the holiday,
// and on a Sabbath its special name ("יום שבת פרשת צו ט"ו ניסן ... - ...").
std::u16string DayLineText(const DateValue &date);

// The first and last day of the date's month, formatted; an empty format gives empty.
std::u16string HDFirstDayOfMonth(const DateValue &date, std::u16string_view sFormat);
std::u16string HDLastDayOfMonth(const DateValue &date, std::u16string_view sFormat);

// Reads a date (reporting it when invalid) and fills a caller's array with its parts.
void SetDates(const DateValue &date, TDateArray &dateArray);

// Reads a date (reporting it when invalid), moves it by a period text such as u"M1"
// and formats the result.
std::u16string AddToHDate(
    const DateValue &date, std::u16string_view period, std::u16string_view format);

} // namespace tavlenor
