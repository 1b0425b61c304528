#include "ui/reminder_logic.h"

#include "engine/anniversary.h"
#include "engine/calendar.h"
#include "engine/date_value.h"
#include "engine/formatter.h"
#include "places/zone_clock.h"
#include "ui/day_times.h"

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

// Minutes after midnight of the local clock for a day time in standard time, rounded to
// the minute as its text shows it.
double OnClock(double minutes, bool addHour)
{
    return std::round(minutes + (addHour ? 60.0 : 0.0));
}

QDateTime AtMinutes(const QDate &day, double clockMinutes)
{
    const auto seconds = static_cast<qint64>(std::llround(clockMinutes * 60.0));
    return QDateTime(day, QTime(0, 0)).addSecs(seconds);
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

namespace
{

// The place's times of a day on its clock (its zone's, or its time difference with the
// summer days), and whether they are written an hour later.
struct ClockedTimes {
    zmanim::TZmanim z;
    bool addHour;
};
ClockedTimes TimesOn(const QDate &day, const PanelPlace &place)
{
    places::PlaceClock clock(place.place, place.summer);
    const civil::CivilDate date = CivilOf(day);
    return {clock.Times(date), clock.For(date).addHour};
}

} // namespace

std::optional<TimedNotice> CandleReminderOn(
    const QDate &today, const PanelPlace &place, int minutesBefore)
{
    const auto [z, addHour] = TimesOn(today, place);
    // A Sabbath or festival day before a festival day lights at nightfall, when it ends.
    const bool late = remind::CandleTimeOn(CivilOf(today)) == CandleTime::AfterNightfall;
    const double lighting
        = late ? z.TzeitStrict : zmanim::CandleLighting(z, place.place.CandleMinutes);
    if (lighting == 0)
        return std::nullopt;
    const double onClock = OnClock(lighting, addHour);
    const auto reminder
        = remind::CandleReminderOf(CivilOf(today), onClock, minutesBefore, place.place.Name);
    if (!reminder)
        return std::nullopt;
    return TimedNotice{
        AtMinutes(today, reminder->dueMinutes), AtMinutes(today, onClock), reminder->notice};
}

std::optional<ComingTime> NextDayTime(const QDateTime &now, const PanelPlace &place)
{
    const QDate today = now.date();
    const auto [z, summer] = TimesOn(today, place);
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
    for (const auto &[name, standard] : times) {
        if (standard == 0)
            continue; // does not occur today
        const double clock = OnClock(standard, summer);
        const QDateTime at = AtMinutes(today, clock);
        if (at > now)
            return ComingTime{
                name + QLatin1Char(' ') + QString::fromStdU16String(remind::ClockText(clock)), at};
    }
    return std::nullopt;
}

QString DayDetailsOf(const QDate &date)
{
    if (!date.isValid() || !IsSupportedGregDate(date.year(), date.month(), date.day()))
        return {};
    const DateValue value(DayValueFromGreg(date.year(), date.month(), date.day()));
    const bool diaspora = HolidaySchedule() == FestivalSchedule::Diaspora;
    std::u16string text = HDFormat(value,
        diaspora ? u"wwwy פרשת pdppc dd mm yy / DD/MM/YYYY"
                 : u"wwwy פרשת pdpp dd mm yy / DD/MM/YYYY");
    if (!HDFormat(value, u"c").empty())
        text += HDFormat(value, u" - c");
    if (HDFormat(value, u"w") == u"שבת" && !HDFormat(value, u"v").empty())
        text += HDFormat(value, u" - vvvv");
    return QString::fromStdU16String(text);
}

QString HebrewDayLetters(const QDate &date)
{
    if (!date.isValid() || !IsSupportedGregDate(date.year(), date.month(), date.day()))
        return {};
    const GregToHebResult h = GregToHeb(date.year(), date.month(), date.day());
    return QString::fromStdU16String(std::u16string(DayText(h.date.HDay)));
}

} // namespace tavlenor::ui
