/*
 * Turns the calendar engine and a place's clock into Qt dates and times for the reminders and the
 * tray. Keys of shown reminders are strings that begin with an ISO date and '|'. ShownOn reads
 * today's keys and WithShown writes back only today's, so keys of earlier days fall away.
 * CandleReminderOn and NextDayTime work on the day of the place's clock, which can differ from the
 * computer's date. NextInstant turns the moments they give into the timer's next wake.
 */
#include "ui/reminders/reminder_logic.h"

#include "engine/anniversary.h"
#include "engine/calendar.h"
#include "engine/date_value.h"
#include "engine/formatter.h"
#include "places/zone_clock.h"
#include "ui/main/day_times.h"

#include <algorithm>
#include <cmath>

namespace tavlenor::ui
{
namespace
{

QString IsoPrefix(const QDate &day)
{
    return day.toString(Qt::ISODate) + QLatin1Char('|');
}

} // namespace

QDateTime SystemClock()
{
    return QDateTime::currentDateTime();
}

civil::CivilDate CivilOf(const QDate &date)
{
    return {date.year(), date.month(), date.day()};
}

// The earliest alarm strictly after now and before the next local midnight; otherwise that
// midnight. Alarms already past, or at now, are passed over.
QDateTime NextInstant(const QDateTime &now, const std::vector<QDateTime> &alarms)
{
    // The start of the next day on the local clock; QDateTime moves past a midnight that
    // summer time skips.
    QDateTime next(now.date().addDays(1), QTime(0, 0));
    for (const QDateTime &alarm : alarms)
        if (alarm > now && alarm < next)
            next = alarm;
    return next;
}

std::set<std::string> ShownOn(const QStringList &stored, const QDate &today)
{
    const QString prefix = IsoPrefix(today);
    std::set<std::string> shown;
    for (const QString &key : stored)
        if (key.startsWith(prefix))
            shown.insert(key.toStdString());
    return shown;
}

// Keeps only today's keys, each once: stored keys of other days, and new keys of other days, are
// dropped.
QStringList WithShown(
    const QStringList &stored, const QDate &today, const std::vector<std::string> &keys)
{
    const QString prefix = IsoPrefix(today);
    QStringList kept;
    for (const QString &key : stored)
        if (key.startsWith(prefix) && !kept.contains(key))
            kept << key;
    for (const std::string &key : keys) {
        const QString k = QString::fromStdString(key);
        if (k.startsWith(prefix) && !kept.contains(k))
            kept << k;
    }
    return kept;
}

QDate PlaceToday(const QDateTime &now, const PanelPlace &place)
{
    places::PlaceClock clock(place.place, place.summer);
    const civil::CivilDate d = clock.DateAt(now);
    return QDate(d.year, d.month, d.day);
}

// Example: lighting at 18:42 with 30 minutes before is due at 18:12. With 2000 minutes before, due
// stops at 00:00 of that day. A negative count is taken as 0.
std::optional<TimedNotice> CandleReminderOn(const QDateTime &now, const PanelPlace &place,
    int minutesBefore, const zmanim::SabbathEnd &sabbathEnd)
{
    places::PlaceClock clock(place.place, place.summer);
    const civil::CivilDate today = clock.DateAt(now);
    // A Sabbath or festival day before a festival day lights at nightfall, when it ends.
    const bool late = remind::CandleTimeOn(today) == CandleTime::AfterNightfall;
    const std::optional<QDateTime> lighting = late
        ? clock.MomentAt(today, zmanim::SabbathEndMinutes(clock.Times(today), sabbathEnd))
        : clock.CandleLighting(today);
    if (!lighting)
        return std::nullopt;
    const QTime onClock = lighting->time();
    const double clockMinutes = onClock.hour() * 60.0 + onClock.minute();
    const int before = std::max(0, minutesBefore);
    auto reminder = remind::CandleReminderOf(today, clockMinutes, before, place.place.Name);
    if (!reminder)
        return std::nullopt;
    // Due the minutes set before the lighting, but not before the day began on the
    // place's clock.
    const QDateTime dayStart = lighting->addSecs(-qint64{60} * static_cast<qint64>(clockMinutes));
    const QDateTime due = std::max(lighting->addSecs(-qint64{60} * before), dayStart);
    // Inside the reminder's window the title counts the minutes left, rounded up: 125 seconds left
    // gives (125 + 59) / 60 = 3.
    if (now >= due && now < *lighting) {
        const auto left = static_cast<int>((now.secsTo(*lighting) + 59) / 60);
        reminder->notice.title = remind::CandleTitle(left);
    }
    // The reminders remembered as shown are those of the computer's day.
    for (std::string &key : reminder->notice.keys)
        key = IsoPrefix(now.date()).toStdString() + key.substr(key.find('|') + 1);
    return TimedNotice{due, *lighting, reminder->notice};
}

std::optional<ComingTime> NextDayTime(const QDateTime &now, const PanelPlace &place)
{
    places::PlaceClock clock(place.place, place.summer);
    const civil::CivilDate today = clock.DateAt(now);
    const zmanim::TZmanim z = clock.Times(today);
    // The rows of the panel that mark the day's course, in their order.
    const std::pair<const QString &, double> times[] = {
        {kMorningNames[0], z.Alot},
        {kMorningNames[2], z.Netz},
        {kMorningNames[4], z.ShemaGra},
        {kMorningNames[6], z.TfilaGra},
        {kMorningNames[7], z.Hatzot},
        {kEveningNames[0], z.MinchaGedolaGra},
        {kEveningNames[2], z.PlagGra},
        {kEveningNames[3], z.Shkia},
        {kEveningNames[4], z.Tzeit},
    };
    // Returns the first row still to come. A time with no moment today is skipped, and after the
    // last row there is none.
    for (const auto &[name, minutes] : times) {
        const std::optional<QDateTime> at = clock.MomentAt(today, minutes);
        if (at && *at > now)
            return ComingTime{name + QLatin1Char(' ') + at->toString(QStringLiteral("HH:mm")), *at};
    }
    return std::nullopt;
}

QString DayDetailsOf(const QDate &date)
{
    // Empty for invalid dates and dates the engine does not support; the same holds for
    // HebrewDayLetters.
    if (!date.isValid() || !IsSupportedGregDate(date.year(), date.month(), date.day()))
        return {};
    return QString::fromStdU16String(
        DayLineText(DateValue(DayValueFromGreg(date.year(), date.month(), date.day()))));
}

QString HebrewDayLetters(const QDate &date)
{
    if (!date.isValid() || !IsSupportedGregDate(date.year(), date.month(), date.day()))
        return {};
    // The day of the Hebrew month, as DayText writes it.
    const GregToHebResult h = GregToHeb(date.year(), date.month(), date.day());
    return QString::fromStdU16String(std::u16string(DayText(h.date.HDay)));
}

} // namespace tavlenor::ui
