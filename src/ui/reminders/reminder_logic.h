// What the reminders, the tray and the day change compute without a window: the next
// instant worth waking for, the reminders already shown today, today's candle reminder
// and the next day time of a place, and the tray's line about today.
#pragma once

#include "remind/candles.h"
#include "remind/reminders.h"
#include "zmanim/sabbath_end.h"
#include "zmanim/solar.h"
#include "zmanim/summer_time.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tavlenor::ui
{

// The local date and time now: the program's clock.
QDateTime SystemClock();

civil::CivilDate CivilOf(const QDate &date);

// The next instant that matters after now: the first of the alarms still to come, or the
// start of the next day when none comes before it. Alarms at or before now are past.
QDateTime NextInstant(const QDateTime &now, const std::vector<QDateTime> &alarms);

// The keys of the reminders shown on today, from the stored list: keys of other days are
// dropped (each key begins with the ISO date of the day it was shown on).
std::set<std::string> ShownOn(const QStringList &stored, const QDate &today);
// The stored list after showing keys on today: today's keys only, each once.
QStringList WithShown(
    const QStringList &stored, const QDate &today, const std::vector<std::string> &keys);

// The place whose times the panel shows, with its own summer-time days (none: Israel's).
struct PanelPlace {
    zmanim::TPlaceInfo place;
    std::optional<zmanim::SummerTimeDays> summer;
};

// The place's date at the moment now: the date on its own clock, which is not the
// computer's when the place lies far from it.
QDate PlaceToday(const QDateTime &now, const PanelPlace &place);

// The candle reminder of the place's today, when it is a candle-lighting day: its moments
// (on the place's clock) and its notice. The notice tells how long is left: the minutes
// set, or, when now is already past the due moment, the whole minutes still left before
// the lighting ("הדלקת נרות בעוד 12 דקות").
struct TimedNotice {
    QDateTime due; // when to tell
    QDateTime lighting; // when the candles are lit
    remind::Notice notice;
};
// Candles lit after nightfall are lit when the day before ends, at sabbathEnd.
std::optional<TimedNotice> CandleReminderOn(const QDateTime &now, const PanelPlace &place,
    int minutesBefore, const zmanim::SabbathEnd &sabbathEnd = {});

// The first of the panel's main day times of the place's today still to come after now:
// its text on the place's clock, as "שקיעת החמה 16:37" (24-hour clock), and its moment;
// none when none is left that day.
struct ComingTime {
    QString text;
    QDateTime at;
};
std::optional<ComingTime> NextDayTime(const QDateTime &now, const PanelPlace &place);

// The day-details line of a date, as the window writes it under the grid.
QString DayDetailsOf(const QDate &date);
// The day of the month in Hebrew letters without marks: "כג".
QString HebrewDayLetters(const QDate &date);

} // namespace tavlenor::ui
