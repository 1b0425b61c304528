#include "zmanim/time_text.h"

#include <cmath>
#include <cstdint>

namespace tavlenor::zmanim
{

std::u16string ZmanToStr(std::uint8_t roundMode, double minutes, bool addHour)
{
    // The hour is a 16-bit count; times a whole number of 65536 hours apart read alike.
    // fmod is exact, so the minute and second within the hour are kept as they are.
    constexpr double kMinutesPerHourWrap = 65536.0 * 60.0;
    if (!std::isfinite(minutes))
        minutes = 0.0;
    if (minutes < 0.0) {
        minutes = std::fmod(minutes, 1440.0);
        if (minutes < 0.0)
            minutes += 1440.0;
    } else if (minutes >= kMinutesPerHourWrap) {
        minutes = std::fmod(minutes, kMinutesPerHourWrap);
    }

    // minutes is in [0, 65536 * 60): the quotient fits; the cast wraps an edge rounding.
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

} // namespace tavlenor::zmanim
