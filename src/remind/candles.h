// The candle-lighting reminder: on a Friday or a festival eve, a notice some minutes
// before the candles are lit at the chosen place, saying when.
#pragma once

#include "civil/civil_date.h"
#include "remind/reminders.h"

#include <optional>
#include <string>

namespace tavlenor::remind
{

// A time on the local clock as the notices write it, 24-hour, rounded to the minute:
// ClockText(1036.6) == u"17:17". Times outside one day are taken modulo 24 hours.
std::u16string ClockText(double minutes);

// The candle reminder's title: "הדלקת נרות בעוד 12 דקות" when 12 minutes are left.
std::u16string CandleTitle(int minutesLeft);

// When to tell about the candles of a day and what: none on a day that is not a candle
// lighting day, or when the candles are not lit that day (candleMinutes 0, no sunset).
// candleMinutes is the lighting time in minutes after midnight on the local clock: before
// sunset, or nightfall on an evening that lights after it ("הדלקת נרות אחרי 20:05");
// the notice is due minutesBefore earlier, but never before midnight.
struct CandleReminder {
    double dueMinutes = 0; // after midnight on the local clock
    Notice notice;
};
std::optional<CandleReminder> CandleReminderOf(const civil::CivilDate &day, double candleMinutes,
    int minutesBefore, const std::u16string &placeName);

} // namespace tavlenor::remind
