// The calendar as an iCalendar file (RFC 5545) for phone and mail calendars: the user's
// events on the Gregorian days they fall on, the holidays, and candle lighting at a place.
//
// Every day is an all-day VEVENT except candle lighting, which is timed: on the clock of
// the place's time zone (TZID the zone, with a VTIMEZONE of its clock changes over the
// exported days) for a place with a zone; for a place without one, in Israel's zone
// (TZID Asia/Jerusalem, with a VTIMEZONE of its rules) when it keeps Israel time, else in
// UTC. Each VEVENT has a UID that depends only on what it stands for (the event's key
// and the day; the day of a holiday; the day and the place of candle lighting), so
// importing a new file over an old one updates the days instead of doubling them.
#pragma once

#include "engine/calendar.h"
#include "engine/holidays.h"
#include "zmanim/solar.h"
#include "zmanim/summer_time.h"

#include <QSqlDatabase>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavlenor::ics
{

// One row of the events table: texts as the event matching rule compares them.
struct UserEvent {
    std::int64_t key = 0;
    std::u16string day; // the formatter's "d" text of the day, "ח"
    std::u16string month; // its "m" text, "ניסן"
    std::u16string year; // its "y" text, "תשעט", or empty for every year
    std::u16string text;
    std::optional<long long> kind; // the stored kind; none in a table without kinds
};

// The events of the database open on con, in key order. Throws store::StoreError when
// they cannot be read.
std::vector<UserEvent> ReadUserEvents(const QSqlDatabase &con);

// The place of the candle-lighting times.
struct CandlePlace {
    zmanim::TPlaceInfo info; // with TimeZone, the place is on that zone's clock
    // A place without a zone: its own summer days; without them the Israeli rule
    // applies, as in the day times the program shows.
    std::optional<zmanim::SummerTimeDays> summer;
};

struct ExportRequest {
    GregDate from; // the first day
    GregDate to; // the last day, included
    bool events = true;
    bool holidays = true;
    std::optional<CandlePlace> candles; // Friday and festival-eve candle lighting
    // Whose festival days the holidays and the candle lighting keep.
    FestivalSchedule schedule = FestivalSchedule::Israel;
    std::int64_t stampSeconds = 0; // DTSTAMP, seconds since 1970 (UTC)
};

// Receives the file's text piece by piece, in order.
using CalendarSink = std::function<void(std::string_view)>;

// Writes the file's text, UTF-8 with CRLF line ends and folded lines, to sink as it is
// made: the opening lines, then one VEVENT at a time, then the closing line, so that the
// memory it takes does not grow with the number of days. Days outside the Hebrew
// calendar's supported range are skipped. An exception thrown by sink stops the writing.
void WriteCalendar(
    const ExportRequest &request, const std::vector<UserEvent> &events, const CalendarSink &sink);

// The whole file's text, as WriteCalendar writes it.
std::string ExportCalendar(const ExportRequest &request, const std::vector<UserEvent> &events);

} // namespace tavlenor::ics
