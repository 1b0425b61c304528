// A time zone's clock on each date, from the system's tz database through QTimeZone, and
// the clock a place's day times are written on: its zone's, or its whole-hour time
// difference with summer-time days.
#pragma once

#include "civil/civil_date.h"
#include "zmanim/solar.h"
#include "zmanim/summer_time.h"

#include <QDateTime>
#include <QTimeZone>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tavlenor::places
{

// True when the name is a zone of the tz database that the system knows, written as the
// database writes it, case and all: IsKnownZone("America/New_York"), "UTC", "GMT",
// "Etc/GMT-3"; not "america/new_york", "", "Mars/Olympus", a path into the database
// ("../zoneinfo/Asia/Kolkata", "right/Asia/Jerusalem"), one of its files that is no zone
// ("posixrules", "Factory"), or a name of Qt's own ("UTC+05:00").
bool IsKnownZone(std::string_view name);

// The clock of a zone at a moment: its offset from Greenwich and its summer part. Qt
// gives no offset data for its own UTC zone; this reads the offsets themselves.
QTimeZone::OffsetData ZoneOffsetAt(const QTimeZone &zone, const QDateTime &at);

// A zone's clock on one date.
struct ZoneDay {
    std::int32_t offsetMinutes = 0; // the clock's lead on Greenwich, summer time included
    bool summer = false; // the clock is on summer (daylight-saving) time
};

// One zone's clock, date by date. The clock of a date is the one its local noon is read
// on. Clocks change at night (from midnight to 03:00, depending on the country), so on
// the day of a change every day time from sunrise to nightfall stands on the new clock,
// and noon is far enough from both ends of the day to be on it too: on the Sunday
// of 10 March 2024 New York's sunrise is at 7:15 on the summer clock that began at
// 02:00, and on 3 November its sunrise is back on standard time. Only a time in the
// small hours before the change (dawn far north in summer) is an hour off that day.
//
// Consecutive dates share a clock until the next change, so the clock keeps the span of
// dates between two changes and asks the tz database again only past its ends (twice a
// year in a zone with summer time, never in one without).
class ZoneClock
{
public:
    // The zone of that IANA name; IsValid() is false when the system does not know it.
    explicit ZoneClock(std::string_view zoneName);

    bool IsValid() const { return zone_.isValid(); }
    const QTimeZone &Zone() const { return zone_; }

    // The clock of the date; Greenwich's (0, not summer) for an unknown zone.
    ZoneDay At(const civil::CivilDate &date);

private:
    QTimeZone zone_;
    std::int32_t firstDay_ = 1; // day numbers of the span the cached clock holds for
    std::int32_t lastDay_ = 0;
    ZoneDay day_;
};

// The day times by name: the times of TZmanim, and candle lighting.
enum class DayTime {
    Alot,
    Alot72,
    Misheyakir,
    Netz,
    ShemaMga,
    ShemaMga72,
    ShemaGra,
    TfilaMga,
    TfilaMga72,
    TfilaGra,
    Hatzot,
    MinchaGedolaGra,
    MinchaGedolaMga72,
    MinchaKetanaGra,
    MinchaKetanaMga72,
    PlagGra,
    Shkia,
    Tzeit,
    TzeitStrict,
    TzeitRT,
    CandleLighting,
};

// The minutes of a named time among a date's times (0: it does not occur that day);
// candle lighting is candleMinutes before sunset.
double MinutesOf(const zmanim::TZmanim &z, DayTime time, int candleMinutes) noexcept;

// How the times of one date at a place are written.
struct DayClock {
    double offsetMinutes = 0; // the clock the times are computed on, ahead of Greenwich
    bool addHour = false; // write them one hour later (the summer hour of a place without zone)
    bool summer = false; // the times are on summer time (the note beside them)
};

// The clock of a place, date by date. A place whose TimeZone names a zone the system
// knows is on that zone's clock: its times are computed on the zone's offset of the date,
// summer hour included, and written as they are. A place without a zone keeps its
// standard time TimeDiff hours ahead of Greenwich and writes its times an hour later on
// its own summer days, or on Israel's when it has none. (A zone name the system does not
// know is refused when a place is read; here it would count as no zone.)
class PlaceClock
{
public:
    PlaceClock(
        const zmanim::TPlaceInfo &place, const std::optional<zmanim::SummerTimeDays> &ownSummer);

    bool OnZone() const { return zone_.has_value(); }

    DayClock For(const civil::CivilDate &date);

    // The place's times of the date on this clock (before the summer hour, when addHour).
    zmanim::TZmanim Times(const civil::CivilDate &date);

    // The moment of a time of the date, given in minutes as Times(date) has it, on the
    // date's clock (the place's zone, or its standard time with the summer hour of the
    // date), to the whole minute the place's texts show (the nearest, a half to the
    // even one); none for a time that does not occur (0) or is no number.
    std::optional<QDateTime> MomentAt(const civil::CivilDate &date, double minutes);

    // The moment of a named time of a date of the place's own calendar: Friday's candle
    // lighting in Jerusalem on 28 March 2025, the day summer time begins, is 18:20 on the
    // summer clock, 15:20 in Greenwich; at Apia it is the evening of Friday on Apia's clock,
    // though Greenwich is still on Friday morning. None when the time does not occur.
    std::optional<QDateTime> Moment(const civil::CivilDate &date, DayTime time);

    // Candle lighting of the date at the place: the place's CandleMinutes before sunset.
    std::optional<QDateTime> CandleLighting(const civil::CivilDate &date);

    // The place's date at a moment: the date on its own clock.
    civil::CivilDate DateAt(const QDateTime &moment);

private:
    zmanim::TPlaceInfo place_;
    std::optional<ZoneClock> zone_;
    std::optional<zmanim::SummerTimeDays> ownSummer_;
    zmanim::SummerTimeDays israel_ = zmanim::kNoSummerTime; // Israel's days of israelYear_
    int israelYear_ = 0;
};

} // namespace tavlenor::places
