#include "export/zone_timezone.h"

#include "places/zone_clock.h"

#include <QDateTime>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace tavlenor::ics
{
namespace
{

// The offset Qt gives where it has none.
constexpr int kNoOffset = std::numeric_limits<int>::min();

// A property whose value is written as text: libical's own date values stop at the
// year 2999, and the calendar goes on to 7895.
icalproperty *TextProperty(const char *name, const char *value)
{
    icalproperty *p = icalproperty_new_x(value);
    icalproperty_set_x_name(p, name);
    return p;
}

// The local time of a moment on a clock offsetSeconds ahead of Greenwich, as
// yyyymmddThhmmss.
void WriteLocal(char (&out)[80], const QDateTime &atUtc, int offsetSeconds)
{
    const QDateTime local = atUtc.toUTC().addSecs(offsetSeconds);
    const QDate d = local.date();
    const QTime t = local.time();
    std::snprintf(out, sizeof out, "%04d%02d%02dT%02d%02d%02d", d.year(), d.month(), d.day(),
        t.hour(), t.minute(), t.second());
}

// One observance: the clock offsetTo seconds ahead of Greenwich from the moment onset,
// when it changed from offsetFrom.
icalcomponent *Observance(const QTimeZone::OffsetData &onset, int offsetFrom)
{
    // A clock ahead of its standard time is summer time, the rest standard time.
    icalcomponent *observance = icalcomponent_new(
        onset.daylightTimeOffset > 0 ? ICAL_XDAYLIGHT_COMPONENT : ICAL_XSTANDARD_COMPONENT);
    char start[80];
    WriteLocal(start, onset.atUtc, offsetFrom);
    icalcomponent_add_property(observance, TextProperty("DTSTART", start));
    icalcomponent_add_property(observance, icalproperty_new_tzoffsetfrom(offsetFrom));
    icalcomponent_add_property(observance, icalproperty_new_tzoffsetto(onset.offsetFromUtc));
    // Abbreviations such as "EDT"; a zone without one names its clock by its offset.
    const QByteArray name = onset.abbreviation.toLatin1();
    if (!onset.abbreviation.isEmpty() && QString::fromLatin1(name) == onset.abbreviation)
        icalcomponent_add_property(observance, icalproperty_new_tzname(name.constData()));
    return observance;
}

} // namespace

icalcomponent *ZoneTimezone(const QTimeZone &zone, std::int64_t fromSeconds, std::int64_t toSeconds)
{
    icalcomponent *timezone = icalcomponent_new(ICAL_VTIMEZONE_COMPONENT);
    icalcomponent_add_property(timezone, icalproperty_new_tzid(zone.id().constData()));
    const QDateTime from = QDateTime::fromSecsSinceEpoch(fromSeconds, QTimeZone::utc());
    const QDateTime to = QDateTime::fromSecsSinceEpoch(toSeconds, QTimeZone::utc());

    // The clock in force at the start, from the change that began it (or, in a zone that
    // never changed, from the start itself).
    QTimeZone::OffsetData current = zone.previousTransition(from);
    int before = 0;
    if (current.atUtc.isValid()) {
        before = places::ZoneOffsetAt(zone, current.atUtc.addSecs(-1)).offsetFromUtc;
    } else {
        current = places::ZoneOffsetAt(zone, from);
        current.atUtc = from;
        before = current.offsetFromUtc;
    }
    icalcomponent_add_component(timezone, Observance(current, before));
    before = current.offsetFromUtc;
    // Every change up to the end, found one after the other: the list of a zone's changes
    // ends with the last one its file writes out (2037), while the rule of its later years
    // still gives each next change, when asked from a moment after the one before.
    QDateTime after = current.atUtc > from ? current.atUtc : from;
    for (;;) {
        const QTimeZone::OffsetData change = zone.nextTransition(after.addSecs(1));
        if (!change.atUtc.isValid() || change.atUtc > to || change.atUtc <= after
            || change.offsetFromUtc == kNoOffset)
            break;
        icalcomponent_add_component(timezone, Observance(change, before));
        before = change.offsetFromUtc;
        after = change.atUtc;
    }
    return timezone;
}

} // namespace tavlenor::ics
