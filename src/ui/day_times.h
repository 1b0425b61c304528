// The day-times panel without its window: the sixteen rows of names and times of one date
// at one place, the summer-time decision, and the loading of a place record.
#pragma once

#include "zmanim/solar.h"
#include "zmanim/summer_time.h"

#include <QString>
#include <QVariant>
#include <array>
#include <optional>

namespace tavlenor::ui
{

// How dawn is reckoned: the sun 19.7 degrees below the horizon ("לפי עלות 90", about 90
// minutes before sunrise in Jerusalem at the equinox) or a fixed 72 minutes before sunrise.
enum class DawnRule { Alot90, Alot72 };

inline constexpr int kDayTimesRows = 8; // in each of the two columns

// The names of the rows: the morning column (dawn to midday), then the afternoon and
// evening column (the earliest afternoon prayer to candle lighting).
extern const std::array<QString, kDayTimesRows> kMorningNames;
extern const std::array<QString, kDayTimesRows> kEveningNames;

struct DayTimesRows {
    std::array<QString, kDayTimesRows> morning; // the times, row by row
    std::array<QString, kDayTimesRows> evening;
    bool inSummer = false;
};

// The summer-time days that apply to a date: the place's own first and last day when it
// has a first day, otherwise Israel's rule for the date's year.
zmanim::SummerTimeDays SummerDaysFor(
    const std::optional<zmanim::SummerTimeDays> &placeSummer, int gYear);

// The rows of one date at a place: each time as a clock text rounded to the minute, one
// hour later on a summer day; the last evening row is candle lighting, the place's minutes
// before sunset. With DawnRule::Alot72 the dawn row, the Shema and prayer rows of the
// Magen Avraham and the two afternoon prayer rows come from the 72-minute dawn.
DayTimesRows ComputeDayTimes(const zmanim::TPlaceInfo &place, const zmanim::CivilDate &date,
    DawnRule rule, const std::optional<zmanim::SummerTimeDays> &placeSummer);

} // namespace tavlenor::ui
