// The moment of a day time as the reminders, the tray and the panel use it, at places on
// clocks far from the computer's and on the days the clocks change, against a textbook
// sunrise model read on the clock offsets the zones' laws set (written here).
#include "places/zone_clock.h"
#include "support/sunrise_reference.h"
#include "ui/main/day_times.h"
#include "ui/reminders/reminder_logic.h"

#include <QTimeZone>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <map>

namespace tavlenor::ui
{
namespace
{

struct PlaceCase {
    const char *zone;
    double latitude;
    double longitudeEast;
    civil::CivilDate date; // on the place's own calendar
    double hours; // the clock's lead on Greenwich that day, by the zone's law
    bool candles; // a Friday or a festival eve
};

// Israel's clock goes forward on Friday 28 March 2025 and back on Sunday 29 October
// 2023, both at 02:00; New York is on summer time from 9 March 2025. Chatham keeps
// summer time (+13:45) until 7 April 2024, then +12:45; Apia +13 and Kiritimati +14 all
// year, a day ahead of the sun. Friday 5 April 2024 and Monday 22 April 2024, the eve of
// Pesach 5784. The fixed zones: UTC in London and Etc/GMT-3 (three hours ahead) in
// Moscow on Friday 19 January 2024.
const PlaceCase kPlaces[] = {
    {"Asia/Jerusalem", 31.7683, 35.2137, {2025, 3, 28}, 3, true},
    {"Asia/Jerusalem", 31.7683, 35.2137, {2023, 10, 29}, 2, false},
    {"America/New_York", 40.7128, -74.006, {2025, 3, 28}, -4, true},
    {"Pacific/Chatham", -43.954, -176.560, {2024, 4, 5}, 13.75, true},
    {"Pacific/Chatham", -43.954, -176.560, {2024, 4, 22}, 12.75, true},
    {"Pacific/Apia", -13.833, -171.767, {2024, 4, 5}, 13, true},
    {"Pacific/Apia", -13.833, -171.767, {2024, 4, 22}, 13, true},
    {"Pacific/Kiritimati", 1.870, -157.430, {2024, 4, 5}, 14, true},
    {"Pacific/Kiritimati", 1.870, -157.430, {2024, 4, 22}, 14, true},
    {"UTC", 51.5, -0.12, {2024, 1, 19}, 0, true},
    {"Etc/GMT-3", 55.7558, 37.6173, {2024, 1, 19}, 3, true},
};

constexpr int kCandleMinutes = 18;

// Seconds since 1970 of sunrise and sunset of the place's date by the reference model: the
// sun of the Greenwich date whose noon at the place's meridian falls on that date of the
// clock (the date before, where the clock runs more than half a day ahead of the sun).
std::pair<qint64, qint64> ReferenceSun(const PlaceCase &c)
{
    const double clockAheadOfSun = c.hours * 60 - c.longitudeEast * 4;
    const int back = clockAheadOfSun > 720 ? 1 : 0;
    const auto greenwich
        = std::chrono::sys_days{std::chrono::year{c.date.year} / c.date.month / c.date.day}
        - std::chrono::days{back};
    const std::chrono::year_month_day g{greenwich};
    const auto ref = testsupport::ReferenceSunriseSunset(static_cast<int>(g.year()),
        static_cast<int>(static_cast<unsigned>(g.month())),
        static_cast<int>(static_cast<unsigned>(g.day())), c.latitude, c.longitudeEast, c.hours,
        0.7836666666666667);
    EXPECT_TRUE(ref.rises);
    const qint64 midnight
        = std::chrono::sys_seconds{greenwich}.time_since_epoch().count() - qint64(c.hours * 3600);
    return {midnight + std::llround(ref.sunrise * 60), midnight + std::llround(ref.sunset * 60)};
}

PanelPlace PlaceOf(const PlaceCase &c)
{
    zmanim::TPlaceInfo info;
    info.Name = u"מקום";
    info.Latitude = c.latitude;
    info.Longitude = -c.longitudeEast; // the model counts west positive
    info.CandleMinutes = kCandleMinutes;
    info.TimeZone = c.zone;
    return {info, std::nullopt};
}

double MinutesApart(const QDateTime &a, qint64 b)
{
    return std::fabs(static_cast<double>(a.toSecsSinceEpoch() - b)) / 60.0;
}

TEST(DayTimeMoments, RemindersTrayAndPanelOnThePlacesOwnClock)
{
    // The computer keeps Israel's clock whatever place is chosen.
    const QTimeZone computer("Asia/Jerusalem");
    std::map<std::string, double> worst;
    for (const PlaceCase &c : kPlaces) {
        char trace[80];
        std::snprintf(trace, sizeof trace, "%s %04d-%02d-%02d", c.zone, c.date.year, c.date.month,
            c.date.day);
        SCOPED_TRACE(trace);
        const PanelPlace place = PlaceOf(c);
        const QTimeZone zone(c.zone);
        const QDate day(c.date.year, c.date.month, c.date.day);
        const auto [sunrise, sunset] = ReferenceSun(c);

        places::PlaceClock clock(place.place, std::nullopt);
        const auto netz = clock.Moment(c.date, places::DayTime::Netz);
        const auto shkia = clock.Moment(c.date, places::DayTime::Shkia);
        ASSERT_TRUE(netz && shkia);
        const double off = std::fmax(MinutesApart(*netz, sunrise), MinutesApart(*shkia, sunset));
        EXPECT_LT(off, 2.0);
        worst[c.zone] = std::fmax(worst[c.zone], off);
        EXPECT_EQ(shkia->toTimeZone(zone).date(), day);

        // The panel's sunset row, on a 12-hour dial, is the moment's time on the place's clock.
        const DayTimesRows rows = ComputeDayTimes(place.place, c.date, DawnRule::Alot90, {});
        const QTime onClock = shkia->toTimeZone(zone).time();
        EXPECT_EQ(rows.evening[3],
            QStringLiteral("%1:%2")
                .arg(onClock.hour() > 12 ? onClock.hour() - 12 : onClock.hour())
                .arg(onClock.minute(), 2, 10, QLatin1Char('0')));

        // The place's date, seen from the computer in the place's morning.
        const QDateTime morning = QDateTime(day, QTime(9, 0), zone).toTimeZone(computer);
        EXPECT_EQ(PlaceToday(morning, place), day);

        // The tray's next time, twenty minutes before sunset: the sunset of that date.
        const QDateTime before = QDateTime::fromSecsSinceEpoch(sunset - 20 * 60, computer);
        const auto coming = NextDayTime(before, place);
        ASSERT_TRUE(coming);
        EXPECT_EQ(coming->at, *shkia);
        EXPECT_EQ(coming->text,
            kEveningNames[3] + QLatin1Char(' ')
                + shkia->toTimeZone(zone).time().toString(QStringLiteral("HH:mm")));

        const auto reminder = CandleReminderOn(morning, place, 30);
        ASSERT_EQ(reminder.has_value(), c.candles);
        if (!reminder)
            continue;
        EXPECT_LT(MinutesApart(reminder->lighting, sunset - kCandleMinutes * 60), 2.0);
        EXPECT_EQ(reminder->lighting, clock.CandleLighting(c.date));
        EXPECT_EQ(reminder->due.secsTo(reminder->lighting), 30 * 60);
        EXPECT_EQ(reminder->notice.title, u"הדלקת נרות בעוד 30 דקות");
        EXPECT_NE(reminder->notice.body.find(reminder->lighting.toTimeZone(zone)
                                                 .toString(QStringLiteral("HH:mm"))
                                                 .toStdU16String()),
            std::u16string::npos);
        // Started late, twelve minutes before the lighting: it says what is left.
        const auto late = CandleReminderOn(reminder->lighting.addSecs(-12 * 60), place, 30);
        ASSERT_TRUE(late);
        EXPECT_EQ(late->notice.title, u"הדלקת נרות בעוד 12 דקות");
    }
    for (const auto &[zone, minutes] : worst)
        std::printf("%s: worst %.2f minutes from the reference\n", zone.c_str(), minutes);
}

} // namespace
} // namespace tavlenor::ui
