// The day-times panel without its window: the sixteen rows of names and times of one date
// at one place, on the place's clock.
#pragma once

#include "places/zone_clock.h"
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

// The rows of one date on a place's clock (PlaceClock): each time as a clock text rounded
// to the minute. A place on a time zone has its times computed on the zone's clock of the
// date, summer time included; a place without one has them in its standard time, written
// one hour later on its summer days (its own, or Israel's). inSummer tells whether the
// times are on summer time. The last evening row is candle lighting, candleMinutes before
// sunset. With DawnRule::Alot72 the dawn row, the Shema and prayer rows of the Magen
// Avraham and the two afternoon prayer rows come from the 72-minute dawn.
DayTimesRows ComputeDayTimes(
    places::PlaceClock &clock, int candleMinutes, const zmanim::CivilDate &date, DawnRule rule);

// The same for a place and its own summer-time days (none: Israel's rule), on a clock
// made for this one date.
DayTimesRows ComputeDayTimes(const zmanim::TPlaceInfo &place, const zmanim::CivilDate &date,
    DawnRule rule, const std::optional<zmanim::SummerTimeDays> &placeSummer);

} // namespace tavlenor::ui
