// Holidays, fasts, Rosh Chodesh and the other special days of the Hebrew calendar, as
// kept in the Land of Israel: one festival day, no second days.
#pragma once

#include <cstdint>
#include <string_view>

namespace tavlenor
{

// The text of the holiday, fast, Rosh Chodesh or named Sabbath on a Hebrew date, empty
// when the day has none. month is an HMonth (1 Nisan .. 14 Adar II), weekday 1 Sunday ..
// 7 Sabbath as HebToGreg gives it. Nothing is checked: a day that names no rule is empty.
// ChagText(5784, 1, 14, 2) == u"ערב פסח, תענית בכורות".
std::u16string_view ChagText(
    std::uint16_t hYear, std::uint16_t hMonth, std::uint16_t hDay, std::uint8_t weekday) noexcept;

// Whether candles are lit before sunset for a festival that begins at the day's end: the
// eves of Rosh Hashanah, Yom Kippur, Sukkot, Shemini Atzeret, Pesach, its seventh day and
// Shavuot, unless the eve is a Sabbath (the candles are then lit after it ends, not before
// sunset). weekday 1 Sunday .. 7 Sabbath. IsFestivalEve(1, 14, 7) == false (Pesach eve on
// a Sabbath), IsFestivalEve(6, 29, 3) == true.
bool IsFestivalEve(std::uint16_t hMonth, std::uint16_t hDay, std::uint8_t weekday) noexcept;

} // namespace tavlenor
