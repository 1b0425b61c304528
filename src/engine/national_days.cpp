#include "engine/national_days.h"

namespace tavlenor
{
namespace
{

bool gNationalDays = false;

constexpr std::uint8_t kSunday = 1, kMonday = 2, kTuesday = 3, kWednesday = 4, kThursday = 5,
                       kFriday = 6;

} // namespace

std::u16string_view NationalDayText(
    std::uint16_t, std::uint16_t hMonth, std::uint16_t hDay, std::uint8_t weekday) noexcept
{
    // 15 Nisan is never a Monday, Wednesday or Friday, so 27 Nisan (twelve days later) is
    // a Tuesday, Thursday, Friday or Sunday, and 5 Iyar (twenty days later) a Monday,
    // Wednesday, Friday or Sabbath: each rule below meets only the weekdays it can.
    if (hMonth == 1) {
        // Remembrance Day for the Holocaust and Heroism Law (1959, amended 1997).
        if ((hDay == 27 && weekday != kFriday && weekday != kSunday)
            || (hDay == 26 && weekday == kThursday) || (hDay == 28 && weekday == kMonday))
            return u"יום השואה";
        return {};
    }
    if (hMonth != 2)
        return {};
    if (hDay == 28)
        return u"יום ירושלים"; // Jerusalem Day Law (1998)
    // Independence Day Law (1949) and its amendment of 2004; Memorial Day is the eve's day
    // before it. 5 Iyar a Friday: Thursday the 4th; a Sabbath: Thursday the 3rd; a Monday:
    // Tuesday the 6th; a Wednesday: the 5th itself.
    const bool independence = (hDay == 5 && weekday == kWednesday)
        || (hDay == 4 && weekday == kThursday) || (hDay == 3 && weekday == kThursday)
        || (hDay == 6 && weekday == kTuesday);
    if (independence)
        return u"יום העצמאות";
    const bool memorial = (hDay == 4 && weekday == kTuesday) || (hDay == 3 && weekday == kWednesday)
        || (hDay == 2 && weekday == kWednesday) || (hDay == 5 && weekday == kMonday);
    if (memorial)
        return u"יום הזיכרון";
    return {};
}

bool NationalDays() noexcept
{
    return gNationalDays;
}

void SetNationalDays(bool on) noexcept
{
    gNationalDays = on;
}

} // namespace tavlenor
