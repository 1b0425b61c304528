// The halachic day times (zmanim) of one Gregorian date at one place, from a
// low-precision solar model: mean longitude and anomaly of the sun from fixed epoch
// terms, a two-term equation of the centre, the declination, and the hour angle at
// which the sun's centre stands at a given zenith distance. Seasonal hours are twelfths
// of a day span taken symmetrically about solar noon.
//
// Every time is in minutes after local midnight in the place's standard time (720 is
// 12:00); summer time is added only when a time is turned into text.
#pragma once

#include <cstdint>
#include <string>

namespace tavlenor::zmanim
{

// One place. Longitude is positive WEST of Greenwich, so Jerusalem has -35.21.
struct TPlaceInfo {
    std::u16string Name; // at most 30 characters
    double Latitude = 0.0; // degrees, north positive
    double Longitude = 0.0; // degrees, west positive
    std::int32_t Height = 0; // metres above sea level, may be negative
    std::int8_t TimeDiff = 0; // whole hours of standard time ahead of Greenwich
    std::uint8_t CandleMinutes = 0; // candle lighting, minutes before sunset
    // The place's time zone, an IANA name ("Asia/Jerusalem"): its clock gives each date's
    // offset from Greenwich and summer time. Empty: TimeDiff and the summer-time days.
    std::string TimeZone{};
};

// The times of one date at one place, minutes after local midnight, standard time,
// unrounded. A depression of the sun that does not occur that day gives 0, and so does
// every time counted from one that does not occur (Alot72 without sunrise, the seasonal
// hours without their start or sunset, TzeitRT without sunset).
struct TZmanim {
    double Alot = 0.0; // dawn: sun 19.7 degrees below the horizon
    double Alot72 = 0.0; // Netz - 72
    double Misheyakir = 0.0; // tallit and tefillin: sun 11.5 degrees below
    double Netz = 0.0; // sunrise, with the height of the place
    double ShemaMga = 0.0; // Hatzot - 3 seasonal hours of the day from Alot
    double ShemaMga72 = 0.0; // Hatzot - 3 seasonal hours of the day from Alot72
    double ShemaGra = 0.0; // Hatzot - 3 seasonal hours of the day from sunrise
    double TfilaMga = 0.0; // Hatzot - 2 hours (from Alot)
    double TfilaMga72 = 0.0; // Hatzot - 2 hours (from Alot72)
    double TfilaGra = 0.0; // Hatzot - 2 hours (from sunrise)
    double Hatzot = 0.0; // solar noon; midnight is 12 hours later
    double MinchaGedolaGra = 0.0; // Hatzot + half a seasonal hour, at least 30 minutes
    double MinchaGedolaMga72 = 0.0; // the same with the hours from Alot72
    double MinchaKetanaGra = 0.0; // Hatzot + 3.5 hours
    double MinchaKetanaMga72 = 0.0; // Hatzot + 3.5 hours (from Alot72)
    double PlagGra = 0.0; // Hatzot + 4.75 hours
    double Shkia = 0.0; // sunset, with the height of the place
    double Tzeit = 0.0; // nightfall: sun 6.5 degrees below
    double TzeitStrict = 0.0; // stricter nightfall: sun 8.5 degrees below
    double TzeitRT = 0.0; // nightfall of Rabbeinu Tam: Shkia + 72
};

// The current place, loaded from the places list; callers compute for it.
extern TPlaceInfo CurPlace;

// The times of the latest CalcZmanim; overwritten by each computation.
extern TZmanim CurZmanim;

// The day count at which the model places the date: days after 31 December 1987, as a
// whole number. For 1988 to 2166 it is the model's 16-bit count, which runs one day
// ahead all through 1988 (its leap-day term is 0 for 1988 instead of -1) and from 2101
// on (that term counts 2100 as a leap year); outside those years it is the true count.
// SolarDayNumber(1988, 1, 1) == 2, SolarDayNumber(2024, 3, 20) == 13229.
double SolarDayNumber(int gYear, int gMonth, int gDay) noexcept;

// The times of gYear-gMonth-gDay at the place, without touching CurZmanim. Jerusalem
// (31.77, -35.21, 0 m, +2 h) on 20 March 2024: Netz 342.8 (5:43), Hatzot 706.5
// (11:46:30), Shkia 1070.7 (17:51), to a tenth of a minute. Every field is finite; a
// latitude outside [-90, 90] or a longitude outside [-360, 360] gives all zeros.
TZmanim ZmanimFor(const TPlaceInfo &place, int gYear, int gMonth, int gDay) noexcept;

// The same with the clock clockOffsetMinutes ahead of Greenwich instead of TimeDiff
// hours, for a place on a zone's clock: ZmanimFor(place, y, m, d) is
// ZmanimAtOffset(place, y, m, d, 60 * place.TimeDiff), and a larger offset moves every
// time that occurs by the difference.
TZmanim ZmanimAtOffset(
    const TPlaceInfo &place, int gYear, int gMonth, int gDay, double clockOffsetMinutes) noexcept;

// Candle lighting, candleMinutes before sunset; 0 (does not occur) on a day without
// sunset. CandleLighting({.Shkia = 1070.7}, 40) == 1030.7.
constexpr double CandleLighting(const TZmanim &z, int candleMinutes) noexcept
{
    return z.Shkia == 0 ? 0.0 : z.Shkia - candleMinutes;
}

// Computes the times of gYear-gMonth-gDay at the place into CurZmanim.
void CalcZmanim(const TPlaceInfo &place, int gYear, int gMonth, int gDay) noexcept;

} // namespace tavlenor::zmanim
