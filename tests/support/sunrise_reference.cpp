/*
 * Computes reference sunrise and sunset times for a Gregorian date and place.
 * ReferenceSunriseSunset converts the date to the Julian day at 0h UT. EventUtc then finds each
 * event on its own: it evaluates the sun's declination and equation of time (SunAtJulianDay) at
 * its current estimate of the event's moment, and solves the hour angle for the requested
 * depression. Both results are UTC minutes shifted by the zone offset. If either event cannot be
 * reached, the result keeps its defaults with rises false.
 */
#include "support/sunrise_reference.h"

#include <cmath>

namespace tavlenor::testsupport
{
namespace
{

constexpr double kPi = 3.14159265358979323846;

double Rad(double degrees)
{
    return degrees * kPi / 180.0;
}
double Deg(double radians)
{
    return radians * 180.0 / kPi;
}

// Julian day at 0h UT of a Gregorian date (Meeus, Astronomical Algorithms, ch. 7).
double JulianDay(int year, int month, int day)
{
    // January and February count as months 13 and 14 of the year before, so the leap day falls at
    // the end of the counted year.
    if (month <= 2) {
        year -= 1;
        month += 12;
    }
    // Worked example for 1 January 2000: it becomes year 1999, month 13, so a = 19 and b = 2 - 19
    // + 4 = -13. The sum is then 2452653 + 428 + 1 - 13 - 1524.5 = 2451544.5, which is 0h UT, half
    // a day before J2000.0.
    const double a = std::floor(year / 100.0);
    const double b = 2.0 - a + std::floor(a / 4.0);
    return std::floor(365.25 * (year + 4716)) + std::floor(30.6001 * (month + 1)) + day + b
        - 1524.5;
}

struct Sun {
    double declination; // degrees
    double equationOfTime; // minutes, apparent minus mean solar time
};

Sun SunAtJulianDay(double jd)
{
    const double t = (jd - 2451545.0) / 36525.0; // Julian centuries from J2000.0
    const double meanLongitude = std::fmod(280.46646 + t * (36000.76983 + t * 0.0003032), 360.0);
    const double meanAnomaly = 357.52911 + t * (35999.05029 - 0.0001537 * t);
    const double eccentricity = 0.016708634 - t * (0.000042037 + 0.0000001267 * t);
    const double m = Rad(meanAnomaly);
    const double centre = std::sin(m) * (1.914602 - t * (0.004817 + 0.000014 * t))
        + std::sin(2 * m) * (0.019993 - 0.000101 * t) + std::sin(3 * m) * 0.000289;
    const double omega = Rad(125.04 - 1934.136 * t); // node of the moon's orbit
    const double apparentLongitude = meanLongitude + centre - 0.00569 - 0.00478 * std::sin(omega);
    const double meanObliquity
        = 23.0 + (26.0 + (21.448 - t * (46.815 + t * (0.00059 - t * 0.001813))) / 60.0) / 60.0;
    const double obliquity = Rad(meanObliquity + 0.00256 * std::cos(omega));

    Sun sun{};
    sun.declination = Deg(std::asin(std::sin(obliquity) * std::sin(Rad(apparentLongitude))));
    const double y = std::pow(std::tan(obliquity / 2.0), 2);
    const double l = Rad(meanLongitude);
    sun.equationOfTime = 4.0
        * Deg(y * std::sin(2 * l) - 2 * eccentricity * std::sin(m)
            + 4 * eccentricity * y * std::sin(m) * std::cos(2 * l) - 0.5 * y * y * std::sin(4 * l)
            - 1.25 * eccentricity * eccentricity * std::sin(2 * m));
    return sun;
}

// Minutes after 0h UT of the event, refined three times; NaN when the sun does not
// reach the depression at the moment tried. sign -1 for sunrise, +1 for sunset.
double EventUtc(double jd0, double latitude, double longitudeEast, double depression, double sign)
{
    // The first guess is local mean noon in UT, 4 minutes earlier per degree east; at 35° E this
    // gives 720 - 140 = 580, that is 09:40 UT.
    double minutes = 720.0 - 4.0 * longitudeEast;
    // Each pass recomputes the sun at the latest estimate, so declination and equation of time
    // belong to the moment of the event itself rather than to noon.
    for (int i = 0; i < 4; ++i) {
        const Sun sun = SunAtJulianDay(jd0 + minutes / 1440.0);
        const double phi = Rad(latitude);
        const double delta = Rad(sun.declination);
        // c is the cosine of the hour angle at which the sun's centre sits depression degrees
        // below the horizon. A value outside -1..1 means the sun stays above or below that
        // altitude for the whole day.
        const double c = std::cos(Rad(90.0 + depression)) / (std::cos(phi) * std::cos(delta))
            - std::tan(phi) * std::tan(delta);
        if (c < -1.0 || c > 1.0)
            return std::nan("");
        const double hourAngle = Deg(std::acos(c));
        // The sign puts the event hourAngle degrees (4 minutes each) before or after the meridian.
        // Subtracting the equation of time turns apparent noon into the clock's mean-time noon.
        minutes = 720.0 - 4.0 * (longitudeEast - sign * hourAngle) - sun.equationOfTime;
    }
    return minutes;
}

} // namespace

ReferenceSunEvents ReferenceSunriseSunset(int year, int month, int day, double latitude,
    double longitudeEast, double zoneHours, double depressionDegrees)
{
    const double jd0 = JulianDay(year, month, day);
    const double rise = EventUtc(jd0, latitude, longitudeEast, depressionDegrees, -1.0);
    const double set = EventUtc(jd0, latitude, longitudeEast, depressionDegrees, +1.0);
    ReferenceSunEvents events;
    // If either event is missing, both are dropped, so callers never see a sunrise without a
    // sunset.
    if (std::isnan(rise) || std::isnan(set))
        return events;
    events.rises = true;
    // The zone offset converts to minutes (zoneHours 2 adds 120). The result is not wrapped, so it
    // can fall below 0 or above 1440.
    events.sunrise = rise + 60.0 * zoneHours;
    events.sunset = set + 60.0 * zoneHours;
    return events;
}

} // namespace tavlenor::testsupport
