// A time zone as an iCalendar VTIMEZONE (RFC 5545, section 3.6.5), written from the
// system's tz database through QTimeZone, so that times written on the zone's clock
// ("DTSTART;TZID=America/New_York:20240308T...") read as the right moments in any
// calendar program, whether it knows the zone itself or not.
#pragma once

#include <QTimeZone>
#include <cstdint>
#include <libical/ical.h>

namespace tavlenor::ics
{

// The VTIMEZONE (a new component the caller owns) of the zone for the moments from
// fromSeconds to toSeconds (seconds since 1970, UTC): TZID the zone's IANA name, the
// clock in force at fromSeconds as one STANDARD or DAYLIGHT observance from the change
// that began it, and one observance for each change of the clock up to toSeconds, each
// with the offsets before and after the change (TZOFFSETFROM, TZOFFSETTO) and its local
// onset on the clock before it (DTSTART). For New York over 2024: EST from November
// 2023 (-0400 to -0500), EDT from 10 March 02:00 (-0500 to -0400), EST from 3 November
// 02:00.
icalcomponent *ZoneTimezone(
    const QTimeZone &zone, std::int64_t fromSeconds, std::int64_t toSeconds);

} // namespace tavlenor::ics
