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
#include <QDateTime>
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
        : clock_(place.info, place.summer)
        , zoneName_(clock_.OnZone()
                  ? place.info.TimeZone
                  : (!place.summer && place.info.TimeDiff == 2 ? kIsraelZone : std::string()))
        , zone_(QByteArray::fromStdString(zoneName_))
        , placeTag_(Tag(Utf8(place.info.Name)))
        , title_(Utf8(u"הדלקת נרות") + " " + Utf8(place.info.Name))
    {
    }

    // The VTIMEZONE the times need over the days from first to last, or null for a place
    // written in UTC.
    icalcomponent *Timezone(const zmanim::CivilDate &first, const zmanim::CivilDate &last) const
    {
        if (zoneName_.empty())
            return nullptr;
        // A day on each side: a local date's moments lie up to 14 hours from Greenwich's.
        constexpr std::int64_t kDay = 86400;
        const auto seconds = [](const zmanim::CivilDate &d) {
            return static_cast<std::int64_t>(
                       std::chrono::sys_days{civil::ToSysDays(d)}.time_since_epoch().count())
                * kDay;
        };
        return ZoneTimezone(zone_, seconds(first) - kDay, seconds(last) + 2 * kDay);
    }

    // The candle-lighting event of a day, before sunset or, when the day is itself holy,
    // after it ends at nightfall (the time the Sabbath ends); null on a day without that
    // time (polar day or night).
    icalcomponent *Event(icaltimetype stamp, const zmanim::CivilDate &day, CandleTime when,
        const std::string &description)
    {
        const bool late = when == CandleTime::AfterNightfall;
        const std::optional<QDateTime> moment
            = late ? clock_.Moment(day, places::DayTime::TzeitStrict) : clock_.CandleLighting(day);
        if (!moment)
            return nullptr; // no sunset or no nightfall that day (polar day or night)
        // On the zone's clock; a place without a zone on Israel time is written on Israel's
        // clock where that shows the place's own time (Israel's summer days of the past
        // were set year by year), else in UTC like any other place without a zone.
        QDateTime written = moment->toUTC();
        const char *zone = nullptr;
        if (!zoneName_.empty()) {
            const QDateTime onZone = moment->toTimeZone(zone_);
            if (clock_.OnZone() || onZone.offsetFromUtc() == moment->offsetFromUtc()) {
                written = onZone;
                zone = zoneName_.c_str();
            }
        }
        const zmanim::CivilDate date{
            written.date().year(), written.date().month(), written.date().day()};
        const std::string uid = "candles-" + DayStamp(day) + "-" + placeTag_ + "@tavlenor";
        icalcomponent *event
            = NewEvent(uid, stamp, late ? title_ + Utf8(u", אחרי צאת הכוכבים") : title_);
        // A moment: DTSTART alone, which RFC 5545 reads as an event that ends where it
        // starts (calendars refuse a zero DURATION, and some a DTEND equal to DTSTART).
        icalcomponent_add_property(event,
            MomentProperty("DTSTART", date, written.time().hour(), written.time().minute(), zone));
        if (!description.empty())
            icalcomponent_add_property(event, icalproperty_new_description(description.c_str()));
        return event;
    }

private:
    places::PlaceClock clock_;
    std::string zoneName_; // the zone the moments are written in; empty: UTC
    QTimeZone zone_;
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

void WriteCalendar(
    const ExportRequest &request, const std::vector<UserEvent> &events, const CalendarSink &sink)
{
    // The text of a component, in libical's own buffer.
    struct BufferDeleter {
        void operator()(char *text) const { icalmemory_free_buffer(text); }
    };
    using Text = std::unique_ptr<char, BufferDeleter>;

    // The opening: the calendar's properties and the VTIMEZONE the candle times need. It
    // is written as libical writes the whole calendar, less the closing line, so that the
    // events written one by one after it make the same text as one calendar holding them.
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
    constexpr std::string_view kEnd = "END:VCALENDAR\r\n";
    {
        const Text text(icalcomponent_as_ical_string_r(calendar.get()));
        std::string_view opening(text.get());
        if (opening.size() >= kEnd.size() && opening.substr(opening.size() - kEnd.size()) == kEnd)
            opening.remove_suffix(kEnd.size());
        sink(opening);
    }
    calendar.reset();

    // Each event is written and freed as soon as it is made: the file's size does not
    // weigh on memory, however many years it holds.
    const auto write = [&sink](icalcomponent *made) {
        const Component event(made);
        const Text text(icalcomponent_as_ical_string_r(event.get()));
        sink(std::string_view(text.get()));
    };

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
                write(NewDayEvent(uid, stamp, day, Utf8(e.text), hebrewDate));
            });
        }
        const std::u16string chag = request.holidays || candles
            ? FormatHDate(d.HYear, d.HMonth, d.HDay, u"c")
            : std::u16string();
        if (request.holidays && !chag.empty())
            write(NewDayEvent(
                "chag-" + DayStamp(day) + "@tavlenor", stamp, day, Utf8(chag), hebrewDate));
        const CandleTime when = candles
            ? CandleLightingOn(d.HMonth, d.HDay, h.weekday, request.schedule)
            : CandleTime::None;
        if (when != CandleTime::None)
            if (icalcomponent *event
                = candles->Event(stamp, day, when, chag.empty() ? hebrewDate : Utf8(chag)))
                write(event);
    }
    sink(kEnd);
}

std::string ExportCalendar(const ExportRequest &request, const std::vector<UserEvent> &events)
{
    std::string text;
    WriteCalendar(request, events, [&text](std::string_view piece) { text.append(piece); });
    return text;
}

} // namespace tavlenor::ics
