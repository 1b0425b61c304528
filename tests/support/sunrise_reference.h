// A textbook sunrise and sunset for checking the day times: the sun's position from
// the NOAA solar calculator's series (mean elements in Julian centuries from J2000,
// a three-term equation of the centre, nutation in longitude and obliquity), the
// equation of time from those elements, and the event found by iterating the hour
// angle at the moment of the event itself.
#pragma once

namespace tavlenor::testsupport
{

struct ReferenceSunEvents {
    bool rises = false; // false in polar day or night: the times are then 0
    double sunrise = 0.0; // minutes after local midnight of the zone
    double sunset = 0.0;
};

// Sunrise and sunset of a Gregorian date when the sun's centre is depressionDegrees below
// the horizon (0.8333 for the usual upper limb with refraction). longitudeEast is
// positive east of Greenwich; zoneHours is the zone's offset ahead of Greenwich.
ReferenceSunEvents ReferenceSunriseSunset(int year, int month, int day, double latitude,
    double longitudeEast, double zoneHours, double depressionDegrees);

} // namespace tavlenor::testsupport
