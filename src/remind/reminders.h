// What the calendar tells its user about a day without being asked: the user's events
// of today and of tomorrow, and the holidays. A Hebrew day begins at nightfall, so a
// yahrzeit or a holiday of tomorrow is kept from this evening on and is told today with
// that said; other events of tomorrow are told a day ahead. Several of one day are told in
// one notice, and nothing is told twice on one day (the caller keeps the keys it showed).
#pragma once

#include "civil/civil_date.h"
#include "engine/anniversary.h"
#include "engine/holidays.h"

#include <set>
#include <string>
#include <vector>

namespace tavlenor::remind
{

// One of the user's events: its date as the events table keeps it, and its text.
struct UserEvent {
    StoredEvent stored;
    std::u16string text;
};

enum class DayOf { Today, Tomorrow };

// One thing to tell.
struct Reminder {
    DayOf day = DayOf::Today;
    bool fromThisEvening = false; // of tomorrow, and kept from nightfall today
    std::u16string text; // the event's text (an anniversary says what it is) or the holiday's
    std::u16string hebrewDate; // the day it is for, "dd mm yy": ט"ו ניסן תשפ"ה
    std::string key; // the same reminder has the same key on every run of the same day
};

// The reminders of a civil day: the events and the holiday of that day, then those of
// the next, each day's holiday first and its events in the order given. Days outside the
// calendar's range give nothing.
std::vector<Reminder> RemindersOf(
    const civil::CivilDate &today, const std::vector<UserEvent> &events);

// Those whose key is not among the keys already shown today.
std::vector<Reminder> NotShown(std::vector<Reminder> reminders, const std::set<std::string> &shown);

// One notice as the desktop shows it: a title line and a body.
struct Notice {
    std::u16string title;
    std::u16string body;
    std::vector<std::string> keys; // the reminders it tells
};

// A notice per reminder, or, for a day with three or more, one notice that lists them:
// "3 ארועים היום". Today's notices come first.
std::vector<Notice> NoticesOf(const std::vector<Reminder> &reminders);

// When candles are lit on the evening of a civil day in the festival schedule in force
// (engine/holidays.h, HolidaySchedule): before sunset on a Friday or a festival eve, after
// nightfall when the day is itself a Sabbath or festival day before a festival day; none
// on other days and outside the calendar.
CandleTime CandleTimeOn(const civil::CivilDate &day);
// Whether candles are lit on the evening of the day at all.
bool IsCandleLightingDay(const civil::CivilDate &day);

} // namespace tavlenor::remind
