#include "zmanim/time_text.h"

#include <cmath>
#include <cstdint>

namespace tavlenor::zmanim
{

std::u16string ZmanToStr(std::uint8_t roundMode, double minutes, bool addHour)
{
    if (!std::isfinite(minutes))
        minutes = 0.0;
    // The clock of the day: [0, 1440) minutes. fmod is exact, so the minute and second
    // within the hour are kept as they are.
    minutes = std::fmod(minutes, 1440.0);
    if (minutes < 0.0)
        minutes += 1440.0;
    if (minutes >= 1440.0) // a hair below 0 plus 1440 rounds up to it
        minutes = 0.0;

    // minutes is in [0, 1440): the hour is in [0, 23].
    auto hours = static_cast<std::uint16_t>(static_cast<std::int64_t>(std::trunc(minutes / 60.0)));
    const double withinHour = minutes - 60.0 * hours; // [0, 60), or a hair outside
    auto mins = static_cast<std::uint16_t>(std::fmax(0.0, std::trunc(withinHour)));
    const auto secs = static_cast<std::uint16_t>(
        std::fmax(0.0, std::trunc((minutes - std::trunc(minutes)) * 60.0)));

    if (roundMode == 1) {
        // Round to nearest under the default rounding mode: a half goes to the even minute.
        mins = static_cast<std::uint16_t>(std::fmax(0.0, std::nearbyint(withinHour)));
    } else if (roundMode == 2 && secs != 0) {
        ++mins;
    }
    if (mins == 60) {
        ++hours;
        mins = 0;
    }
    if (addHour)
        ++hours;
    if (hours > 12)
        hours = static_cast<std::uint16_t>(hours - 12);

    std::u16string text;
    for (char c : std::to_string(hours))
        text += static_cast<char16_t>(c);
    text += u':';
    text += static_cast<char16_t>(u'0' + mins / 10);
    text += static_cast<char16_t>(u'0' + mins % 10);
    return text;
}

std::u16string ZmanText(std::uint8_t roundMode, double minutes, bool addHour)
{
    return minutes == 0 ? std::u16string() : ZmanToStr(roundMode, minutes, addHour);
}

} // namespace tavlenor::zmanim
