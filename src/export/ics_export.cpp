#include "export/ics_export.h"

#include "civil/civil_date.h"
#include "engine/anniversary.h"
#include "engine/formatter.h"
#include "engine/holidays.h"
#include "engine/year_text.h"
#include "export/zone_timezone.h"
#include "places/zone_clock.h"
#include "store/db_fault.h"
#include "store/store_error.h"

#include <QByteArray>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QTimeZone>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <libical/ical.h>
#include <memory>
#include <unordered_map>

namespace tavlenor::ics
{
namespace
{

constexpr const char *kIsraelZone = "Asia/Jerusalem";

// Israel's clock rules since the law of 2013: summer time from 02:00 on the Friday before
// the last Sunday of March (a Friday from the 23rd to the 29th) to 02:00 on the last
// Sunday of October. The same rule decides the program's summer days (IsraelDSTDates).
constexpr const char *kIsraelTimezone = "BEGIN:VTIMEZONE\r\n"
                                        "TZID:Asia/Jerusalem\r\n"
                                        "BEGIN:DAYLIGHT\r\n"
                                        "TZOFFSETFROM:+0200\r\n"
                                        "TZOFFSETTO:+0300\r\n"
                                        "TZNAME:IDT\r\n"
                                        "DTSTART:20130329T020000\r\n"
                                        "RRULE:FREQ=YEARLY;BYMONTH=3;BYMONTHDAY=23,24,25,26,27,"
                                        "28,29;BYDAY=FR\r\n"
                                        "END:DAYLIGHT\r\n"
                                        "BEGIN:STANDARD\r\n"
                                        "TZOFFSETFROM:+0300\r\n"
                                        "TZOFFSETTO:+0200\r\n"
                                        "TZNAME:IST\r\n"
                                        "DTSTART:20131027T020000\r\n"
                                        "RRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU\r\n"
                                        "END:STANDARD\r\n"
                                        "END:VTIMEZONE\r\n";
// The first year the rule above describes; candle lighting before it is written in UTC.
constexpr int kIsraelRuleFrom = 2013;

struct ComponentDeleter {
    void operator()(icalcomponent *c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, ComponentDeleter>;

std::string Utf8(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()))
        .toUtf8()
        .toStdString();
}

std::string DayStamp(const zmanim::CivilDate &d)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", d.year, d.month, d.day);
    return text;
}

// A short, stable tag of a text for UIDs (FNV-1a over its UTF-8 bytes).
std::string Tag(const std::string &text)
{
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    }
    char out[20];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(hash));
    return out;
}

// A date or date-time property written from its fields. libical's own date values
// stop at the year 2999 (a later one is written as 00000000T000000), so the value is
// written as text: every year of the calendar's range is written as it is.
icalproperty *DateProperty(const char *name, const zmanim::CivilDate &d)
{
    char value[48];
    std::snprintf(value, sizeof value, "%04d%02d%02d", d.year, d.month, d.day);
    icalproperty *p = icalproperty_new_x(value);
    icalproperty_set_x_name(p, name);
    icalproperty_add_parameter(p, icalparameter_new_value(ICAL_VALUE_DATE));
    return p;
}

// A moment: the date and the clock's hour and minute, in UTC (zone null) or in a zone.
icalproperty *MomentProperty(
    const char *name, const zmanim::CivilDate &d, int hour, int minute, const char *zone)
{
    char value[64];
    std::snprintf(value, sizeof value, "%04d%02d%02dT%02d%02d00%s", d.year, d.month, d.day, hour,
        minute, zone ? "" : "Z");
    icalproperty *p = icalproperty_new_x(value);
    icalproperty_set_x_name(p, name);
    if (zone)
        icalproperty_add_parameter(p, icalparameter_new_tzid(zone));
    return p;
}

// The parts every VEVENT carries.
icalcomponent *NewEvent(const std::string &uid, icaltimetype stamp, const std::string &summary)
{
    icalcomponent *event = icalcomponent_new(ICAL_VEVENT_COMPONENT);
    icalcomponent_add_property(event, icalproperty_new_uid(uid.c_str()));
    icalcomponent_add_property(event, icalproperty_new_dtstamp(stamp));
    icalcomponent_add_property(event, icalproperty_new_summary(summary.c_str()));
    return event;
}

// A text's SUMMARY and DESCRIPTION: calendars take a summary of one line, so a text of
// several lines gives its first line as the summary and the whole text, then the rest of
// the description, as the description.
struct EventTexts {
    std::string summary;
    std::string description;
};
EventTexts TextsOf(const std::string &text, const std::string &description)
{
    const auto lineEnd = text.find_first_of("\r\n");
    if (lineEnd == std::string::npos)
        return {text, description};
    std::string whole = text;
    if (!description.empty())
        whole.append("\n\n").append(description);
    return {text.substr(0, lineEnd), whole};
}

// An all-day event: DTSTART the day, DTEND the next (exclusive), free time.
icalcomponent *NewDayEvent(const std::string &uid, icaltimetype stamp, const zmanim::CivilDate &day,
    const std::string &text, const std::string &extra)
{
    const auto [summary, description] = TextsOf(text, extra);
    icalcomponent *event = NewEvent(uid, stamp, summary);
    icalcomponent_add_property(event, DateProperty("DTSTART", day));
    icalcomponent_add_property(event, DateProperty("DTEND", NextDay(day)));
    if (!description.empty())
        icalcomponent_add_property(event, icalproperty_new_description(description.c_str()));
    icalcomponent_add_property(event, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
    return event;
}

// Candle lighting on a day: a moment, written on the place's zone's clock, in Israel's
// zone for a place without a zone on Israel time, or in UTC.
class CandleWriter
{
public:
    explicit CandleWriter(const CandlePlace &place)
        : place_(place)
        , clock_(place.info, place.summer)
        , israelClock_(!clock_.OnZone() && !place.summer && place.info.TimeDiff == 2)
        , placeTag_(Tag(Utf8(place.info.Name)))
        , title_(Utf8(u"הדלקת נרות") + " " + Utf8(place.info.Name))
    {
    }

    // The VTIMEZONE the times need over the days from first to last, or null for a place
    // written in UTC.
    icalcomponent *Timezone(const zmanim::CivilDate &first, const zmanim::CivilDate &last) const
    {
        if (clock_.OnZone()) {
            // A day on each side: a local date's moments lie up to 14 hours from Greenwich's.
            constexpr std::int64_t kDay = 86400;
            const auto seconds = [](const zmanim::CivilDate &d) {
                return static_cast<std::int64_t>(
                           std::chrono::sys_days{civil::ToSysDays(d)}.time_since_epoch().count())
                    * kDay;
            };
            const QTimeZone zone(QByteArray::fromStdString(place_.info.TimeZone));
            return ZoneTimezone(zone, seconds(first) - kDay, seconds(last) + 2 * kDay);
        }
        if (israelClock_)
            return icalcomponent_new_from_string(kIsraelTimezone);
        return nullptr;
    }

    void Add(icalcomponent *calendar, icaltimetype stamp, const zmanim::CivilDate &day,
        const std::string &description)
    {
        // The clock's date, hour and minute, and the zone they are read in (null: UTC).
        zmanim::CivilDate date = day;
        int minutes = 0; // [0, 1440)
        const char *zone = nullptr;
        if (clock_.OnZone()) {
            // On the zone's clock of the day, summer hour included.
            const zmanim::TZmanim z = clock_.Times(day);
            if (z.Shkia <= 0.0)
                return; // no sunset that day (polar day or night)
            // Minutes after the zone's midnight, to the nearest minute (a half to the even
            // one) as the day-times panel shows candle lighting; far from the zone's
            // meridian they may fall on the day before or after.
            const int local = static_cast<int>(std::nearbyint(z.Shkia - place_.info.CandleMinutes));
            const auto moment
                = std::chrono::sys_days{civil::ToSysDays(day)} + std::chrono::minutes{local};
            const auto localDay = std::chrono::floor<std::chrono::days>(moment);
            date = civil::FromSysDays(localDay);
            minutes = static_cast<int>((moment - localDay).count());
            zone = place_.info.TimeZone.c_str();
        } else {
            const zmanim::TZmanim z = zmanim::ZmanimFor(place_.info, day.year, day.month, day.day);
            if (z.Shkia <= 0.0)
                return;
            // [0, 1440): minutes after the standard-time midnight, rounded as above.
            const int standardMinutes
                = static_cast<int>(std::nearbyint(z.Shkia - place_.info.CandleMinutes));
            if (israelClock_ && day.year >= kIsraelRuleFrom) {
                // The clock's time: summer days are one hour ahead of standard time.
                const bool summer = zmanim::InSummerTime(day, zmanim::IsraelDSTDates(day.year));
                minutes = standardMinutes + (summer ? 60 : 0);
                zone = kIsraelZone;
            } else {
                // The moment in UTC: standard time is TimeDiff hours ahead of Greenwich.
                const auto moment = std::chrono::sys_days{civil::ToSysDays(day)}
                    + std::chrono::minutes{standardMinutes - place_.info.TimeDiff * 60};
                const auto utcDay = std::chrono::floor<std::chrono::days>(moment);
                date = civil::FromSysDays(utcDay);
                minutes = static_cast<int>((moment - utcDay).count());
            }
        }
        const std::string uid = "candles-" + DayStamp(day) + "-" + placeTag_ + "@tavlenor";
        icalcomponent *event = NewEvent(uid, stamp, title_);
        // A moment: DTSTART alone, which RFC 5545 reads as an event that ends where it
        // starts (calendars refuse a zero DURATION, and some a DTEND equal to DTSTART).
        icalcomponent_add_property(
            event, MomentProperty("DTSTART", date, minutes / 60, minutes % 60, zone));
        if (!description.empty())
            icalcomponent_add_property(event, icalproperty_new_description(description.c_str()));
        icalcomponent_add_component(calendar, event);
    }

private:
    const CandlePlace &place_;
    places::PlaceClock clock_;
    bool israelClock_; // a place without a zone on Israel's standard time and summer days
    std::string placeTag_;
    std::string title_;
};

// The user's events by their day and month texts, each read once into the numbers its
// kind's rule needs.
class EventIndex
{
public:
    explicit EventIndex(const std::vector<UserEvent> &events)
    {
        for (const UserEvent &e : events) {
            const StoredEvent stored
                = ReadStoredEvent(EventKindOf(e.kind, e.year.empty()), e.day, e.month, e.year);
            byDay_[Key(e.day, e.month)].push_back({&e, stored});
        }
    }

    // The events that fall on a date by their kind's rule: those stored on the date's own
    // day and month, and those whose birthday or yahrzeit moves onto it.
    template <typename Visit> void ForDate(const THebDate &date, Visit &&visit) const
    {
        for (const DayMonth &source : EventSourcesOf(date)) {
            const auto it = byDay_.find(Key(DayText(source.day), MonthText(source.month)));
            if (it == byDay_.end())
                continue;
            for (const Entry &entry : it->second)
                if (EventFallsOn(entry.stored, date))
                    visit(*entry.event);
        }
    }

private:
    struct Entry {
        const UserEvent *event;
        StoredEvent stored;
    };

    static std::u16string Key(std::u16string_view day, std::u16string_view month)
    {
        std::u16string key(day);
        key += u'\x1f';
        key += month;
        return key;
    }

    std::unordered_map<std::u16string, std::vector<Entry>> byDay_;
};

} // namespace

std::vector<UserEvent> ReadUserEvents(const QSqlDatabase &con)
{
    QSqlQuery query(con);
    query.setForwardOnly(true);
    // A table written before kinds were kept has no Kind column: its rows keep the rule of
    // their texts.
    const bool withKind = con.record(QStringLiteral("Events")).contains(QStringLiteral("Kind"));
    const QString sql = QStringLiteral("SELECT \"ID\", \"Day\", \"Month\", \"Year\", \"Event\"%1 "
                                       "FROM \"Events\" ORDER BY \"ID\"")
                            .arg(withKind ? QStringLiteral(", \"Kind\"") : QString());
    if (!query.exec(sql))
        throw store::StoreError(
            QStringLiteral("קריאת הארועים נכשלה: %1").arg(query.lastError().text()),
            store::DbFaultOf(query.lastError()));
    std::vector<UserEvent> events;
    while (query.next()) {
        UserEvent e{query.value(0).toLongLong(), query.value(1).toString().toStdU16String(),
            query.value(2).toString().toStdU16String(), query.value(3).toString().toStdU16String(),
            query.value(4).toString().toStdU16String(), std::nullopt};
        if (withKind && !query.value(5).isNull())
            e.kind = query.value(5).toLongLong();
        events.push_back(std::move(e));
    }
    // A read that stops early (a damaged page) is a failure, not the end of the table.
    if (query.lastError().isValid())
        throw store::StoreError(
            QStringLiteral("קריאת הארועים נכשלה: %1").arg(query.lastError().text()),
            store::DbFaultOf(query.lastError()));
    return events;
}

std::string ExportCalendar(const ExportRequest &request, const std::vector<UserEvent> &events)
{
    Component calendar(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(
        calendar.get(), icalproperty_new_prodid("-//Tavlenor//Hebrew calendar//HE"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_method(ICAL_METHOD_PUBLISH));

    const zmanim::CivilDate first{request.from.year, request.from.month, request.from.day};
    const zmanim::CivilDate last{request.to.year, request.to.month, request.to.day};
    std::optional<CandleWriter> candles;
    if (request.candles) {
        candles.emplace(*request.candles);
        if (icalcomponent *timezone = candles->Timezone(first, last))
            icalcomponent_add_component(calendar.get(), timezone);
    }

    const icaltimetype stamp = icaltime_from_timet_with_zone(
        static_cast<time_t>(request.stampSeconds), 0, icaltimezone_get_utc_timezone());
    const std::vector<UserEvent> none;
    const EventIndex index(request.events ? events : none);
    const HolidayScheduleScope holidays(request.schedule);
    for (zmanim::CivilDate day = first; day <= last; day = NextDay(day)) {
        const GregToHebResult h = GregToHeb(day.year, day.month, day.day);
        if (h.date.HYear == 0)
            continue;
        const THebDate &d = h.date;
        const std::string hebrewDate = Utf8(HebrewDateText(d));
        if (request.events) {
            index.ForDate(d, [&](const UserEvent &e) {
                const std::string uid
                    = "event-" + std::to_string(e.key) + "-" + DayStamp(day) + "@tavlenor";
                icalcomponent_add_component(
                    calendar.get(), NewDayEvent(uid, stamp, day, Utf8(e.text), hebrewDate));
            });
        }
        const std::u16string chag = request.holidays || candles
            ? FormatHDate(d.HYear, d.HMonth, d.HDay, u"c")
            : std::u16string();
        if (request.holidays && !chag.empty())
            icalcomponent_add_component(calendar.get(),
                NewDayEvent(
                    "chag-" + DayStamp(day) + "@tavlenor", stamp, day, Utf8(chag), hebrewDate));
        if (candles && (h.weekday == 6 || IsFestivalEve(d.HMonth, d.HDay, h.weekday)))
            candles->Add(calendar.get(), stamp, day, chag.empty() ? hebrewDate : Utf8(chag));
    }

    char *text = icalcomponent_as_ical_string_r(calendar.get());
    std::string result(text);
    icalmemory_free_buffer(text);
    return result;
}

} // namespace tavlenor::ics
