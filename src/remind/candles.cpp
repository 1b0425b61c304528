/*
 * Turns one day's candle-lighting time into a reminder. CandleReminderOf first asks the calendar
 * whether candles are lit that evening and whether they wait for nightfall. It then writes the
 * title with CandleTitle and the time with ClockText. The notice's key is the ISO date plus
 * "|candles", so the same day always gives the same key.
 */
#include "remind/candles.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tavlenor::remind
{

std::u16string ClockText(double minutes)
{
    long whole = std::lround(std::isfinite(minutes) ? minutes : 0.0);
    // The double modulo also wraps negative times: -30 stays -30 after the first %, and adding
    // 1440 gives 1410, so the text is "23:30".
    whole = ((whole % 1440) + 1440) % 1440; // [0, 1440)
    char text[8];
    std::snprintf(text, sizeof text, "%02ld:%02ld", whole / 60, whole % 60);
    return std::u16string(text, text + std::char_traits<char>::length(text));
}

std::u16string CandleTitle(int minutesLeft)
{
    std::u16string title = u"הדלקת נרות בעוד ";
    const std::string count = std::to_string(minutesLeft);
    title.append(count.begin(), count.end());
    title += u" דקות";
    return title;
}

std::optional<CandleReminder> CandleReminderOf(const civil::CivilDate &day, double candleMinutes,
    int minutesBefore, const std::u16string &placeName)
{
    // The negated comparison also turns away NaN, since NaN > 0 is false.
    if (!IsCandleLightingDay(day) || !(candleMinutes > 0) || candleMinutes >= 1440)
        return std::nullopt;
    const int before = std::max(0, minutesBefore);
    char iso[16];
    std::snprintf(iso, sizeof iso, "%04d-%02d-%02d", day.year, day.month, day.day);
    const std::u16string title = CandleTitle(before);
    std::u16string body = u"הדלקת נרות ";
    // On a Sabbath or festival day before a festival day the candles wait for nightfall.
    if (CandleTimeOn(day) == CandleTime::AfterNightfall)
        body += u"אחרי ";
    body += ClockText(candleMinutes);
    if (!placeName.empty()) {
        body += u", ";
        body += placeName;
    }
    std::string key = iso;
    key += "|candles";
    // The due time is clamped at midnight: lighting at 20 minutes past midnight with 30 minutes
    // before gives 0, not -10.
    return CandleReminder{std::max(0.0, candleMinutes - before), Notice{title, body, {key}}};
}

} // namespace tavlenor::remind
