// Israel's national days, kept by the Hebrew date as the Knesset's laws set them, and the
// process-wide choice whether the holiday texts (the formatter's "c") include them.
#pragma once

#include <cstdint>
#include <string_view>

namespace tavlenor
{

// The national day on a Hebrew date, empty when there is none. month is an HMonth
// (1 Nisan, 2 Iyar), weekday 1 Sunday .. 7 Sabbath. The days move away from the Sabbath:
// - יום השואה: 27 Nisan; on a Friday it is kept on Thursday the 26th, on a Sunday on
//   Monday the 28th.
// - יום הזיכרון and יום העצמאות: 4 and 5 Iyar; when the 5th is a Friday or a Sabbath they
//   move back to the Wednesday and Thursday before it, and when the 5th is a Monday they
//   move forward to Monday the 5th and Tuesday the 6th.
// - יום ירושלים: 28 Iyar.
// NationalDayText(5785, 2, 3, 5) == u"יום העצמאות" (1 May 2025: the 5th was a Sabbath).
std::u16string_view NationalDayText(
    std::uint16_t hYear, std::uint16_t hMonth, std::uint16_t hDay, std::uint8_t weekday) noexcept;

// Whether the holiday texts include the national days; off from start-up.
bool NationalDays() noexcept;
void SetNationalDays(bool on) noexcept;

} // namespace tavlenor
