#include "zmanim/solar.h"

#include "civil/civil_date.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>

namespace tavlenor::zmanim
{

TPlaceInfo CurPlace;
TZmanim CurZmanim;

namespace
{

constexpr double kPi = 3.1415926535897932385;
constexpr double kTwoPi = 6.2831853071795864770;
constexpr double kDeg = 0.017453292519943295769; // radians in a degree
constexpr double kRadiansToHours = 3.8197186342054880585; // 12/pi: pi radians of arc are 12 h

// Mean motion of the sun, radians a day: 0.98564736 degrees of mean longitude and
// 0.9856003 degrees of mean anomaly (the anomaly is slower by the perigee's advance).
constexpr double kLongitudeRate = 0.017202791632524147456;
constexpr double kAnomalyRate = 0.017201970343643868294;
// Mean longitude 279.3818 and mean anomaly 356.65629 degrees at the epoch, Greenwich noon
// of 31 December 1987 (day 0).
constexpr double kLongitudeAtEpoch = 4.8761322801482938701;
constexpr double kAnomalyAtEpoch = 6.2248265584477268796;
// Obliquity of the ecliptic: 23.437 degrees at the epoch, shrinking 3.6e-7 degrees a day.
constexpr double kObliquityAtEpoch = 0.40905281678991102292;
constexpr double kObliquityRate = -6.2831853071795864770e-9;
// Equation of the centre, the true minus the mean longitude: 1.915 sin M + 0.02 sin 2M
// degrees, from the eccentricity of the earth's orbit.
constexpr double kCentre1 = 0.033423055175691411398;
constexpr double kCentre2 = 0.00034906585039886591537;

// Sunrise and sunset are when the sun's upper edge touches the horizon: its centre is then
// 0.267 degrees (the semi-diameter) plus 0.5166666666666667 (31 minutes of arc of
// refraction) below it.
constexpr double kRiseDepression = 0.7836666666666667;
// Seen from a height of h metres the horizon lies 0.0348 * sqrt(h) degrees lower (the
// dip of the horizon, about 2.1 minutes of arc per root metre, the usual rule for an
// observer above the ground); below sea level it lies higher. From Jerusalem's 754 m that
// is 0.96 degrees: sunrise some 4.5 minutes earlier at the equinox than at sea level.
constexpr double kDipPerRootMetre = 0.0348;

// Depressions that define the twilight times, degrees below the horizon. Each is the
// sun's depression at a fixed number of minutes from sunrise or sunset at the equinox in
// Jerusalem, kept as an angle so that it follows the seasons and the latitude.
// Dawn (alot hashachar): 90 minutes before sunrise, four mil of 22.5 minutes.
constexpr double kAlotDepression = 19.7;
// Misheyakir, the earliest time for tallit and tefillin: about 50 minutes before sunrise,
// the value Israeli calendars commonly print.
constexpr double kMisheyakirDepression = 11.5;
// Nightfall (tzeit hakochavim): about 27 minutes after sunset.
constexpr double kTzeitDepression = 6.5;
// The stricter nightfall of those who wait for three small stars: about 36 minutes after
// sunset.
constexpr double kTzeitStrictDepression = 8.5;

double Sign(double x) noexcept
{
    return x > 0 ? 1.0 : (x < 0 ? -1.0 : 0.0);
}

// Days of the months of the year before gMonth (months past 12 add nothing).
int DaysBeforeMonth(int gYear, int gMonth) noexcept
{
    int days = 0;
    for (int m = 1; m < std::min(gMonth, 13); ++m)
        days += civil::DaysInMonth(gYear, m);
    return days;
}

// Days from 1 January of year 1 to 1 January of the year, proleptic Gregorian.
std::int64_t DaysBeforeYear(std::int64_t year) noexcept
{
    const auto floorDiv
        = [](std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0 && a < 0) ? 1 : 0); };
    const std::int64_t y = year - 1;
    return 365 * y + floorDiv(y, 4) - floorDiv(y, 100) + floorDiv(y, 400);
}

// The sun at day value t (days after Greenwich noon of the epoch, shifted to the place's
// local noon by the epoch terms), with the sines and cosines that later steps reuse.
struct SunPosition {
    double meanLongitude = 0.0; // L, [0, 2 pi) for t >= 0
    double sinAnomaly = 0.0; // of the mean anomaly M
    double cosAnomaly = 0.0;
    double sinObliquity = 0.0; // of epsilon
    double cosObliquity = 0.0;
    double sinTrueLongitude = 0.0; // of lambda
    double cosTrueLongitude = 0.0;
    double sinDeclination = 0.0; // sin delta = sin epsilon sin lambda
};

double ReduceAngle(double x) noexcept
{
    return x - std::trunc(x / kTwoPi) * kTwoPi;
}

// The equation of the centre, lambda - L, from the anomaly.
double Centre(double sinAnomaly, double cosAnomaly) noexcept
{
    return kCentre1 * sinAnomaly + kCentre2 * (2.0 * sinAnomaly * cosAnomaly); // sin 2M
}

SunPosition SunAt(double t, double longitudeAtEpoch, double anomalyAtEpoch) noexcept
{
    SunPosition sun;
    sun.meanLongitude = ReduceAngle(kLongitudeRate * t + longitudeAtEpoch);
    const double meanAnomaly = ReduceAngle(kAnomalyRate * t + anomalyAtEpoch);
    sun.sinAnomaly = std::sin(meanAnomaly);
    sun.cosAnomaly = std::cos(meanAnomaly);
    const double obliquity = kObliquityAtEpoch + kObliquityRate * t;
    sun.sinObliquity = std::sin(obliquity);
    sun.cosObliquity = std::cos(obliquity);
    const double trueLongitude = sun.meanLongitude + Centre(sun.sinAnomaly, sun.cosAnomaly);
    sun.sinTrueLongitude = std::sin(trueLongitude);
    sun.cosTrueLongitude = std::cos(trueLongitude);
    sun.sinDeclination = sun.sinObliquity * sun.sinTrueLongitude;
    return sun;
}

struct SinCos {
    double sin;
    double cos;
};

// Sine and cosine of an angle of at most 0.01 radians from their series to the seventh
// and sixth powers; the first terms left out are below 1e-22, so the results are those
// of the library functions to the last bit or so.
SinCos SmallAngleSinCos(double x) noexcept
{
    const double x2 = x * x;
    return {x * (1.0 - x2 * (1.0 / 6.0) * (1.0 - x2 * (1.0 / 20.0) * (1.0 - x2 * (1.0 / 42.0)))),
        1.0 - x2 * 0.5 * (1.0 - x2 * (1.0 / 12.0) * (1.0 - x2 * (1.0 / 30.0)))};
}

// The same sun `days` later, |days| <= 0.5. In that time the anomaly and the true
// longitude move by less than 0.009 radians and the obliquity by less than 4e-9, so the
// new sines and cosines follow from the old ones by the addition formulas with small
// angles (for the obliquity the first-order change is exact in double precision).
SunPosition SunMovedBy(const SunPosition &from, double days) noexcept
{
    SunPosition sun;
    const double longitudeStep = kLongitudeRate * days;
    sun.meanLongitude = from.meanLongitude + longitudeStep; // not brought back into [0, 2 pi)

    const SinCos anomalyStep = SmallAngleSinCos(kAnomalyRate * days);
    sun.sinAnomaly = from.sinAnomaly * anomalyStep.cos + from.cosAnomaly * anomalyStep.sin;
    sun.cosAnomaly = from.cosAnomaly * anomalyStep.cos - from.sinAnomaly * anomalyStep.sin;

    const double obliquityStep = kObliquityRate * days;
    sun.sinObliquity = from.sinObliquity + from.cosObliquity * obliquityStep;
    sun.cosObliquity = from.cosObliquity - from.sinObliquity * obliquityStep;

    const SinCos trueLongitudeStep = SmallAngleSinCos(longitudeStep
        + Centre(sun.sinAnomaly, sun.cosAnomaly) - Centre(from.sinAnomaly, from.cosAnomaly));
    sun.sinTrueLongitude = from.sinTrueLongitude * trueLongitudeStep.cos
        + from.cosTrueLongitude * trueLongitudeStep.sin;
    sun.cosTrueLongitude = from.cosTrueLongitude * trueLongitudeStep.cos
        - from.sinTrueLongitude * trueLongitudeStep.sin;
    sun.sinDeclination = sun.sinObliquity * sun.sinTrueLongitude;
    return sun;
}

// What the hour-angle formula needs of the place and of one sun position.
struct HourAngleTerms {
    double latitude = 0.0; // phi, radians
    double sinLatitude = 0.0;
    double cosLatitude = 0.0;
    double declination = 0.0; // delta, radians
    double sinLatitudeSinDeclination = 0.0;
    double inverseCosLatitudeCosDeclination = 0.0; // finite: no double angle has cosine 0

    void SetDeclination(double sinDeclination) noexcept
    {
        declination = std::asin(sinDeclination);
        // |delta| stays below 24 degrees, so its cosine is the positive root.
        const double cosDeclination = std::sqrt(1.0 - sinDeclination * sinDeclination);
        sinLatitudeSinDeclination = sinLatitude * sinDeclination;
        inverseCosLatitudeCosDeclination = 1.0 / (cosLatitude * cosDeclination);
    }

    // The cosine of the hour angle H at which the sun's centre stands at the zenith
    // distance z: cos z / (cos phi cos delta) - tan phi tan delta, from
    // cos z = sin phi sin delta + cos phi cos delta cos H.
    double CosHourAngle(double cosZenith) const noexcept
    {
        return (cosZenith - sinLatitudeSinDeclination) * inverseCosLatitudeCosDeclination;
    }

    // Hours between noon and that moment; false where the sun never stands there this
    // day (the cosine leaves [-1, 1]: it stays above or below that depression all day).
    bool HoursFromNoon(double cosZenith, double &hours) const noexcept
    {
        const double c = CosHourAngle(cosZenith);
        if (!(c >= -1.0 && c <= 1.0))
            return false;
        hours = std::acos(c) * kRadiansToHours;
        return true;
    }

    // The twilight times are kept only where the sun reaches the depression: the zenith
    // distance lies between the upper culmination |phi - delta| and the lower one
    // pi - (phi + delta), the latter taken with the sign of the latitude.
    bool HoursFromNoonIfReached(double zenith, double cosZenith, double &hours) const noexcept
    {
        if (!(std::fabs(latitude - declination) <= zenith
                && zenith <= kPi - Sign(latitude) * (latitude + declination)))
            return false;
        // Where the depression is reached the cosine is in [-1, 1] but for rounding.
        const double c = std::clamp(CosHourAngle(cosZenith), -1.0, 1.0);
        if (std::isnan(c))
            return false;
        hours = std::acos(c) * kRadiansToHours;
        return true;
    }
};

// Zenith distances of the fixed depressions and their cosines; the same for every place.
// The occurrence test needs the angle itself, the hour angle only its cosine.
struct FixedZeniths {
    double alot, cosAlot;
    double tzeit, cosTzeit;
    double tzeitStrict, cosTzeitStrict;
    double cosMisheyakir;
    double cosSeaLevelRise;
};

const FixedZeniths &Zeniths() noexcept
{
    static const FixedZeniths zeniths = [] {
        FixedZeniths z{};
        z.alot = (90.0 + kAlotDepression) * kDeg;
        z.tzeit = kTzeitDepression * kDeg + kPi / 2.0;
        z.tzeitStrict = (kTzeitStrictDepression + 90.0) * kDeg;
        z.cosAlot = std::cos(z.alot);
        z.cosTzeit = std::cos(z.tzeit);
        z.cosTzeitStrict = std::cos(z.tzeitStrict);
        z.cosMisheyakir = std::cos((90.0 + kMisheyakirDepression) * kDeg);
        z.cosSeaLevelRise = std::cos((90.0 + kRiseDepression) * kDeg);
        return z;
    }();
    return zeniths;
}

} // namespace

double SolarDayNumber(int gYear, int gMonth, int gDay) noexcept
{
    if (gYear >= 1988 && gYear <= 2166) {
        // The model's count: a 365-day year plus one leap day every fourth year from
        // 1989 (trunc toward zero, so 1988 gets none), in 16-bit arithmetic. Within
        // these years and valid dates it stays in [2, 65380].
        const std::int64_t n = (gYear - 1988) * 365 + 1 + (gYear - 1989) / 4
            + DaysBeforeMonth(gYear, gMonth) + std::int64_t{gDay};
        return static_cast<double>(static_cast<std::uint16_t>(n));
    }
    const std::int64_t n = DaysBeforeYear(gYear) - DaysBeforeYear(1988)
        + DaysBeforeMonth(gYear, gMonth) + std::int64_t{gDay};
    return static_cast<double>(n);
}

TZmanim ZmanimFor(const TPlaceInfo &place, int gYear, int gMonth, int gDay) noexcept
{
    return ZmanimAtOffset(place, gYear, gMonth, gDay, 60.0 * place.TimeDiff);
}

TZmanim ZmanimAtOffset(
    const TPlaceInfo &place, int gYear, int gMonth, int gDay, double clockOffsetMinutes) noexcept
{
    TZmanim z;
    // Coordinates off the globe (or not numbers at all) have no times.
    if (!(std::fabs(place.Latitude) <= 90.0 && std::fabs(place.Longitude) <= 360.0))
        return z;

    const FixedZeniths &fixed = Zeniths();
    // Only sunrise and sunset see the lower (or higher) horizon of the place's height.
    const double height = static_cast<double>(place.Height);
    const double dip = kDipPerRootMetre * std::sqrt(std::fabs(height)) * (height < 0 ? -1.0 : 1.0);
    const double cosRise = std::cos((90.0 + kRiseDepression + dip) * kDeg);

    HourAngleTerms terms;
    terms.latitude = place.Latitude * kDeg;
    terms.sinLatitude = std::sin(terms.latitude);
    terms.cosLatitude = std::cos(terms.latitude);

    // Mean solar time runs 4 minutes a degree behind Greenwich towards the west; the
    // clock runs clockOffsetMinutes ahead of Greenwich.
    double offsetMinutes = clockOffsetMinutes + 4.0 * place.Longitude;
    // A day time belongs to the date whose local noon it surrounds. Where the clock runs
    // more than half a day ahead of the sun (Apia, Kiritimati and Chatham keep the dates of
    // Asia while their sun is America's) the noon of the clock's date is the sun's noon of
    // the Greenwich date before; more than half a day behind, of the date after. The sun
    // is taken there and the times counted from the clock date's own midnight.
    // (A clock a day and a half or more off the sun is no clock of this planet.)
    if (std::fabs(offsetMinutes) > 720.0 && std::fabs(offsetMinutes) < 2160.0
        && civil::IsValid({gYear, gMonth, gDay})) {
        const double days = offsetMinutes > 0 ? 1.0 : -1.0;
        offsetMinutes -= 1440.0 * days;
        const civil::CivilDate solar = civil::FromSysDays(
            civil::ToSysDays({gYear, gMonth, gDay}) - std::chrono::days{static_cast<int>(days)});
        gYear = solar.year;
        gMonth = solar.month;
        gDay = solar.day;
    }
    // Day value t counts from local noon: the sun has moved on by Longitude/360 days.
    const double anomalyAtEpoch = kAnomalyAtEpoch + kAnomalyRate * place.Longitude / 360.0;
    const double longitudeAtEpoch = kLongitudeAtEpoch + kLongitudeRate * place.Longitude / 360.0;
    const double n = SolarDayNumber(gYear, gMonth, gDay);

    // Noon: the equation of time is the mean longitude less the right ascension. The arc
    // tangent gives the right ascension modulo pi only; so is the difference brought back
    // into [-pi/2, pi/2] by whole multiples of pi (it is a few degrees at most).
    const SunPosition noon = SunAt(n, longitudeAtEpoch, anomalyAtEpoch);
    double rightAscension
        = std::atan(noon.cosObliquity * noon.sinTrueLongitude / noon.cosTrueLongitude);
    if (rightAscension < 0)
        rightAscension += kPi;
    double equationOfTime = noon.meanLongitude - rightAscension; // (-pi, 2 pi) for t >= 0
    if (!(std::fabs(equationOfTime) < 4.0 * kPi)) // only for nonsense longitudes
        equationOfTime = std::remainder(equationOfTime, kPi);
    while (std::fabs(equationOfTime) > kPi / 2.0)
        equationOfTime -= Sign(equationOfTime) * kPi;
    equationOfTime = equationOfTime / kDeg * 4.0; // minutes: the sun turns a degree in 4
    z.Hatzot = 720.0 + offsetMinutes - equationOfTime;

    // Half the day from sunrise to sunset (geometric horizon), in days, from the noon
    // declination: 0 in polar day or night, where it has no value.
    double semiDiurnal = 0.0;
    {
        // -tan delta tan phi
        const double cosNoonDeclination
            = std::sqrt(1.0 - noon.sinDeclination * noon.sinDeclination);
        const double c
            = -(noon.sinDeclination * terms.sinLatitude) / (cosNoonDeclination * terms.cosLatitude);
        if (c >= -1.0 && c <= 1.0)
            semiDiurnal = std::acos(c) * kRadiansToHours / 24.0;
    }

    // The sun at n - semi, as it stands about sunrise, and at n + semi, about sunset; both
    // are found before they are used so that the processor can work on them together.
    const SunPosition morning = SunMovedBy(noon, -semiDiurnal);
    const SunPosition evening = SunMovedBy(noon, semiDiurnal);

    // A time counted from a time that does not occur does not occur either; these flags
    // say which of the times that others are counted from exist this day.
    double hours = 0.0;
    // Morning times from the morning position.
    terms.SetDeclination(morning.sinDeclination);
    const bool rises = terms.HoursFromNoon(cosRise, hours);
    if (rises)
        z.Netz = z.Hatzot - 60.0 * hours;
    const bool dawns = terms.HoursFromNoonIfReached(fixed.alot, fixed.cosAlot, hours);
    if (dawns)
        z.Alot = z.Hatzot - 60.0 * hours;
    if (rises)
        z.Alot72 = z.Netz - 72.0;

    // Evening times from the evening position. Misheyakir, a morning time, is taken from it
    // too, as the model's established figures have it (the tests pin them): in Jerusalem that
    // puts it at most about half a minute from the morning position's time, near the
    // equinoxes where the declination moves fastest, and not at all at the solstices.
    terms.SetDeclination(evening.sinDeclination);
    double seaLevelSunset = 0.0;
    const bool setsAtSeaLevel = terms.HoursFromNoon(fixed.cosSeaLevelRise, hours);
    if (setsAtSeaLevel)
        seaLevelSunset = z.Hatzot + 60.0 * hours;
    bool sets = setsAtSeaLevel;
    if (place.Height == 0) // the same horizon
        z.Shkia = seaLevelSunset;
    else if ((sets = terms.HoursFromNoon(cosRise, hours)))
        z.Shkia = z.Hatzot + 60.0 * hours;
    // The seasonal hours end at the sea-level sunset. Below sea level near the polar
    // circles the sun can set behind the raised horizon without ever sinking to the
    // sea-level one; the day then ends at the place's own sunset.
    if (!setsAtSeaLevel)
        seaLevelSunset = z.Shkia;
    // The seasonal hours need the day's start and its end.
    const bool graHours = rises && (setsAtSeaLevel || sets);
    const bool mgaHours = graHours && dawns;

    // Seasonal hours: a twelfth of a day span. Each span runs from its morning start to as
    // far after the sea-level sunset as sunrise lies after that start, so the 72-minute
    // hour is exactly 12 minutes longer than the sunrise-to-sunset one.
    const double hourMga
        = ((z.Hatzot - z.Alot) + (z.Netz - z.Alot + seaLevelSunset - z.Hatzot)) / 12.0;
    const double hourMga72
        = ((z.Hatzot - z.Alot72) + (z.Netz - z.Alot72 + seaLevelSunset - z.Hatzot)) / 12.0;
    const double hourGra = ((z.Hatzot - z.Netz) + (seaLevelSunset - z.Hatzot)) / 12.0;

    if (terms.HoursFromNoonIfReached(fixed.tzeit, fixed.cosTzeit, hours))
        z.Tzeit = z.Hatzot + 60.0 * hours;
    if (terms.HoursFromNoonIfReached(fixed.tzeitStrict, fixed.cosTzeitStrict, hours))
        z.TzeitStrict = z.Hatzot + 60.0 * hours;
    if (terms.HoursFromNoon(fixed.cosMisheyakir, hours))
        z.Misheyakir = z.Hatzot - 60.0 * hours;

    if (mgaHours) {
        z.ShemaMga = z.Hatzot - 3.0 * hourMga;
        z.TfilaMga = z.Hatzot - 2.0 * hourMga;
    }
    // The 72-minute hours count from sunrise too (Alot72 is sunrise - 72).
    if (graHours) {
        z.ShemaMga72 = z.Hatzot - 3.0 * hourMga72;
        z.ShemaGra = z.Hatzot - 3.0 * hourGra;
        z.TfilaMga72 = z.Hatzot - 2.0 * hourMga72;
        z.TfilaGra = z.Hatzot - 2.0 * hourGra;
        // Mincha gedola is half an hour after noon, but never less than 30 minutes.
        z.MinchaGedolaGra = z.Hatzot + std::max(hourGra / 2.0, 30.0);
        z.MinchaGedolaMga72 = z.Hatzot + std::max(hourMga72 / 2.0, 30.0);
        z.MinchaKetanaGra = z.Hatzot + 3.5 * hourGra;
        z.MinchaKetanaMga72 = z.Hatzot + 3.5 * hourMga72;
        z.PlagGra = z.Hatzot + 4.75 * hourGra;
    }
    if (sets)
        z.TzeitRT = z.Shkia + 72.0;
    return z;
}

void CalcZmanim(const TPlaceInfo &place, int gYear, int gMonth, int gDay) noexcept
{
    CurZmanim = ZmanimFor(place, gYear, gMonth, gDay);
}

} // namespace tavlenor::zmanim
