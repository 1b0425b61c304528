#include "places/zone_clock.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace tavlenor::places
{
namespace
{

constexpr qint64 kSecondsPerDay = 86400;

// The offset Qt gives where it has none.
constexpr int kNoOffset = std::numeric_limits<int>::min();
constexpr qint64 kNoonSeconds = 43200;

// The smallest whole number not below numerator / denominator (denominator > 0).
qint64 CeilDiv(qint64 numerator, qint64 denominator)
{
    const qint64 q = numerator / denominator;
    return q + ((numerator % denominator) > 0 ? 1 : 0);
}

// Seconds from 1970 of a day number's midnight on Greenwich's clock.
qint64 MidnightSeconds(std::int32_t dayNumber)
{
    return static_cast<qint64>(dayNumber - civil::kUnixEpochDayNumber) * kSecondsPerDay;
}

std::int32_t ClampDay(qint64 day)
{
    constexpr qint64 low = std::numeric_limits<std::int32_t>::min() / 2;
    constexpr qint64 high = std::numeric_limits<std::int32_t>::max() / 2;
    return static_cast<std::int32_t>(day < low ? low : (day > high ? high : day));
}

} // namespace

bool IsKnownZone(std::string_view name)
{
    if (name.empty() || name.size() > 64)
        return false;
    const QByteArray id(name.data(), static_cast<qsizetype>(name.size()));
    // The zones of the places of the world are those the system lists, less Qt's names of
    // fixed offsets ("UTC+05:00"); the fixed clocks of the database are its Etc zones, which
    // the list leaves out, and their short names.
    static const QRegularExpression etc(QStringLiteral(
        "^(Etc/)?(GMT([+-]([1-9]|1[0-4]))?|GMT0|UTC|UCT|Universal|Zulu|Greenwich)$"));
    static const QList<QByteArray> listed = QTimeZone::availableTimeZoneIds();
    const QString text = QString::fromLatin1(id);
    const bool named = etc.match(text).hasMatch()
        || (listed.contains(id) && !id.startsWith("UTC+") && !id.startsWith("UTC-"));
    if (!named)
        return false;
    // The zone must load as named: the tz database's file names are case-sensitive.
    const QTimeZone zone(id);
    return zone.isValid() && zone.id() == id;
}

QTimeZone::OffsetData ZoneOffsetAt(const QTimeZone &zone, const QDateTime &at)
{
    QTimeZone::OffsetData data = zone.offsetData(at);
    if (data.offsetFromUtc == kNoOffset) {
        data.offsetFromUtc = zone.offsetFromUtc(at);
        data.standardTimeOffset = zone.standardTimeOffset(at);
        data.daylightTimeOffset = zone.daylightTimeOffset(at);
        data.abbreviation = zone.abbreviation(at);
        data.atUtc = at;
    }
    return data;
}

double MinutesOf(const zmanim::TZmanim &z, DayTime time, int candleMinutes) noexcept
{
    switch (time) {
    case DayTime::Alot:
        return z.Alot;
    case DayTime::Alot72:
        return z.Alot72;
    case DayTime::Misheyakir:
        return z.Misheyakir;
    case DayTime::Netz:
        return z.Netz;
    case DayTime::ShemaMga:
        return z.ShemaMga;
    case DayTime::ShemaMga72:
        return z.ShemaMga72;
    case DayTime::ShemaGra:
        return z.ShemaGra;
    case DayTime::TfilaMga:
        return z.TfilaMga;
    case DayTime::TfilaMga72:
        return z.TfilaMga72;
    case DayTime::TfilaGra:
        return z.TfilaGra;
    case DayTime::Hatzot:
        return z.Hatzot;
    case DayTime::MinchaGedolaGra:
        return z.MinchaGedolaGra;
    case DayTime::MinchaGedolaMga72:
        return z.MinchaGedolaMga72;
    case DayTime::MinchaKetanaGra:
        return z.MinchaKetanaGra;
    case DayTime::MinchaKetanaMga72:
        return z.MinchaKetanaMga72;
    case DayTime::PlagGra:
        return z.PlagGra;
    case DayTime::Shkia:
        return z.Shkia;
    case DayTime::Tzeit:
        return z.Tzeit;
    case DayTime::TzeitStrict:
        return z.TzeitStrict;
    case DayTime::TzeitRT:
        return z.TzeitRT;
    case DayTime::CandleLighting:
        return zmanim::CandleLighting(z, candleMinutes);
    }
    return 0.0;
}

ZoneClock::ZoneClock(std::string_view zoneName)
{
    if (IsKnownZone(zoneName))
        zone_ = QTimeZone(QByteArray(zoneName.data(), static_cast<qsizetype>(zoneName.size())));
}

ZoneDay ZoneClock::At(const civil::CivilDate &date)
{
    const std::int32_t day = civil::DayNumber(date);
    if (day >= firstDay_ && day <= lastDay_)
        return day_;
    if (!zone_.isValid())
        return {};

    // Local noon is Greenwich noon less the offset, which is the one in force at local
    // noon: start from Greenwich noon's, and look again at the local noon it gives until
    // the two agree (once, unless a change lies between the two noons).
    const qint64 greenwichNoon = MidnightSeconds(day) + kNoonSeconds;
    QTimeZone::OffsetData data
        = ZoneOffsetAt(zone_, QDateTime::fromSecsSinceEpoch(greenwichNoon, QTimeZone::utc()));
    QDateTime localNoon;
    for (int tries = 0; tries < 3; ++tries) {
        localNoon
            = QDateTime::fromSecsSinceEpoch(greenwichNoon - data.offsetFromUtc, QTimeZone::utc());
        const QTimeZone::OffsetData there = ZoneOffsetAt(zone_, localNoon);
        const bool settled = there.offsetFromUtc == data.offsetFromUtc;
        data = there;
        if (settled)
            break;
    }
    const int offsetSeconds = data.offsetFromUtc;
    day_.offsetMinutes = static_cast<std::int32_t>(std::lround(offsetSeconds / 60.0));

    // The dates whose noon falls after the change before this one and before the next:
    // with this offset, noon of day d is at MidnightSeconds(d) + 12 h - offset.
    const qint64 base = MidnightSeconds(0) + kNoonSeconds - offsetSeconds; // noon of day 0
    const QTimeZone::OffsetData previous = zone_.previousTransition(localNoon);
    const QTimeZone::OffsetData next = zone_.nextTransition(localNoon);
    day_.summer = data.daylightTimeOffset > 0;
    if (data.daylightTimeOffset == 0) {
        // Ireland's entry makes its summer clock the standard one and the winter clock a
        // negative saving: a standard clock ahead of a neighbouring negative saving is
        // the summer.
        const QTimeZone::OffsetData before = previous.atUtc.isValid()
            ? zone_.previousTransition(previous.atUtc)
            : QTimeZone::OffsetData();
        for (const QTimeZone::OffsetData &other : {before, next})
            if (other.atUtc.isValid() && other.daylightTimeOffset < 0
                && other.offsetFromUtc < offsetSeconds)
                day_.summer = true;
    }
    firstDay_ = previous.atUtc.isValid()
        ? ClampDay(CeilDiv(previous.atUtc.toSecsSinceEpoch() - base, kSecondsPerDay))
        : ClampDay(std::numeric_limits<qint64>::min() / 4);
    lastDay_ = next.atUtc.isValid()
        ? ClampDay(CeilDiv(next.atUtc.toSecsSinceEpoch() - base, kSecondsPerDay) - 1)
        : ClampDay(std::numeric_limits<qint64>::max() / 4);
    // The span holds the date itself whatever the transitions say (a change exactly at
    // noon, or a zone whose data has no transitions).
    if (firstDay_ > day)
        firstDay_ = day;
    if (lastDay_ < day)
        lastDay_ = day;
    return day_;
}

PlaceClock::PlaceClock(
    const zmanim::TPlaceInfo &place, const std::optional<zmanim::SummerTimeDays> &ownSummer)
    : place_(place)
    , ownSummer_(ownSummer)
{
    if (IsKnownZone(place.TimeZone))
        zone_.emplace(place.TimeZone);
}

DayClock PlaceClock::For(const civil::CivilDate &date)
{
    if (zone_) {
        const ZoneDay z = zone_->At(date);
        return {static_cast<double>(z.offsetMinutes), false, z.summer};
    }
    if (!ownSummer_ && date.year != israelYear_) {
        israel_ = zmanim::IsraelDSTDates(date.year);
        israelYear_ = date.year;
    }
    const bool summer = zmanim::InSummerTime(date, ownSummer_ ? *ownSummer_ : israel_);
    return {60.0 * place_.TimeDiff, summer, summer};
}

zmanim::TZmanim PlaceClock::Times(const civil::CivilDate &date)
{
    return zmanim::ZmanimAtOffset(place_, date.year, date.month, date.day, For(date).offsetMinutes);
}

std::optional<QDateTime> PlaceClock::MomentAt(const civil::CivilDate &date, double minutes)
{
    if (minutes == 0.0 || !std::isfinite(minutes) || std::fabs(minutes) > 3 * 1440.0
        || !civil::IsValid(date))
        return std::nullopt;
    // Minutes after the midnight of the clock the times were computed on; the place's
    // texts round them to the minute, and so does the moment. The offsets of today's
    // clocks are whole minutes, so the rounding gives the same minute on either clock.
    const DayClock day = For(date);
    const qint64 seconds = MidnightSeconds(civil::DayNumber(date))
        + std::llround((std::nearbyint(minutes) - day.offsetMinutes) * 60.0);
    if (zone_)
        return QDateTime::fromSecsSinceEpoch(seconds, zone_->Zone());
    // Without a zone: standard time, and the summer hour on the place's summer days.
    const auto clockSeconds
        = static_cast<int>(std::lround(day.offsetMinutes + (day.addHour ? 60.0 : 0.0))) * 60;
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::OffsetFromUTC, clockSeconds);
}

std::optional<QDateTime> PlaceClock::Moment(const civil::CivilDate &date, DayTime time)
{
    return MomentAt(date, MinutesOf(Times(date), time, place_.CandleMinutes));
}

std::optional<QDateTime> PlaceClock::CandleLighting(const civil::CivilDate &date)
{
    return Moment(date, DayTime::CandleLighting);
}

civil::CivilDate PlaceClock::DateAt(const QDateTime &moment)
{
    const auto civilOf = [](const QDate &d) {
        return civil::CivilDate{d.year(), d.month(), d.day()};
    };
    if (zone_)
        return civilOf(moment.toTimeZone(zone_->Zone()).date());
    // Standard time first; on a summer day the clock is an hour ahead of it.
    const civil::CivilDate standard
        = civilOf(moment.toUTC().addSecs(qint64{place_.TimeDiff} * 3600).date());
    return For(standard).addHour
        ? civilOf(moment.toUTC().addSecs((qint64{place_.TimeDiff} + 1) * 3600).date())
        : standard;
}

} // namespace tavlenor::places
