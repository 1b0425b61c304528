// The iCalendar export, read back with libical as a calendar program reads it.
#include "engine/calendar.h"
#include "engine/formatter.h"
#include "export/ics_export.h"
#include "zmanim/solar.h"

#include <QDateTime>
#include <QString>
#include <QTimeZone>
#include <cmath>
#include <gtest/gtest.h>
#include <libical/ical.h>
#include <map>
#include <set>
#include <sstream>

namespace tavlenor::ics
{
namespace
{

struct ReadEvent {
    std::string uid, summary, description;
    icaltimetype start{};
    time_t startUtc = 0; // for a timed event
    std::string zone; // its TZID; empty for UTC and all-day events
};

// The VEVENTs of an exported file, as libical parses them.
std::vector<ReadEvent> ReadBack(const std::string &text)
{
    icalcomponent *calendar = icalparser_parse_string(text.c_str());
    EXPECT_NE(calendar, nullptr);
    std::vector<ReadEvent> events;
    if (!calendar)
        return events;
    EXPECT_EQ(icalcomponent_isa(calendar), ICAL_VCALENDAR_COMPONENT);
    for (icalcomponent *e = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); e;
         e = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
        EXPECT_EQ(icalcomponent_count_errors(e), 0);
        ReadEvent r;
        r.uid = icalcomponent_get_uid(e);
        r.summary = icalcomponent_get_summary(e);
        const char *description = icalcomponent_get_description(e);
        r.description = description ? description : "";
        r.start = icalcomponent_get_dtstart(e);
        if (!r.start.is_date)
            r.startUtc = icaltime_as_timet_with_zone(r.start, r.start.zone);
        if (const icalproperty *p = icalcomponent_get_first_property(e, ICAL_DTSTART_PROPERTY))
            if (const icalparameter *tzid = icalproperty_get_first_parameter(
                    const_cast<icalproperty *>(p), ICAL_TZID_PARAMETER))
                r.zone = icalparameter_get_tzid(tzid);
        EXPECT_NE(icalcomponent_get_first_property(e, ICAL_DTSTAMP_PROPERTY), nullptr);
        events.push_back(r);
    }
    icalcomponent_free(calendar);
    return events;
}

std::string Day(const icaltimetype &t)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", t.year, t.month, t.day);
    return text;
}

std::string Utf8(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()))
        .toUtf8()
        .toStdString();
}

// The days of the events with this summary, in order.
std::vector<std::string> DaysOf(const std::vector<ReadEvent> &events, const std::string &summary)
{
    std::vector<std::string> days;
    for (const ReadEvent &e : events)
        if (e.summary == summary)
            days.push_back(Day(e.start));
    return days;
}

ExportRequest Range(GregDate from, GregDate to)
{
    ExportRequest r;
    r.from = from;
    r.to = to;
    r.stampSeconds = 1'700'000'000;
    return r;
}

TEST(IcsExport, BirthdaysAndYahrzeitsFollowTheirRules)
{
    // Born on 14 Adar 5783 (a common year): the birthday falls in the last Adar, so on
    // 14 Adar II 5784 (24 March 2024, Purim) and 14 Adar 5785 (14 March 2025). Died on
    // 30 Cheshvan 5785 (1 December 2024): its first anniversary year 5786 has no 30
    // Cheshvan, so that yahrzeit is the day before 1 Kislev, and the death day itself
    // shows in its own year.
    const std::vector<UserEvent> events{
        {1, u"יד", u"אדר", u"תשפג", u"יום הולדת", 2},
        {2, u"ל", FormatHDate(5785, 8, 1, u"m"), u"תשפה", u"יום זיכרון", 3},
    };
    const auto read = ReadBack(ExportCalendar(Range({2024, 1, 1}, {2025, 12, 31}), events));
    EXPECT_EQ(DaysOf(read, "יום הולדת"), (std::vector<std::string>{"2024-03-24", "2025-03-14"}));
    const GregDate yahrzeit = HebToGreg(5786, 8, 29).date;
    char day[16];
    std::snprintf(day, sizeof day, "%04d-%02d-%02d", yahrzeit.year, yahrzeit.month, yahrzeit.day);
    EXPECT_EQ(DaysOf(read, "יום זיכרון"), (std::vector<std::string>{"2024-12-01", day}));
}

TEST(IcsExport, UserEventsFollowTheMatchingRule)
{
    const std::u16string cheshvan = FormatHDate(5785, 8, 1, u"m");
    const std::u16string nisan = FormatHDate(5785, 1, 1, u"m");
    const std::u16string longLine(200, u'ש');
    const std::u16string awkward = u"יום הולדת, לדני; \"בן 40\"\nשורה שנייה\\סוף " + longLine;
    const std::vector<UserEvent> events{
        {1, u"ח", nisan, u"", u"שנתי", std::nullopt},
        {2, u"ח", nisan, u"תשפה", u"פעם אחת", std::nullopt},
        {3, u"ח", nisan, u"תשפט", u"בשנה אחרת", std::nullopt},
        {4, u"ל", cheshvan, u"", u"ל' חשון", std::nullopt},
        {5, u"א", u"אייר", u"", awkward, std::nullopt},
    };
    const auto read = ReadBack(ExportCalendar(Range({2024, 1, 1}, {2026, 12, 31}), events));

    // 15 Nisan fell on 23 April 2024, 13 April 2025 and 2 April 2026 (published Pesach
    // dates), so 8 Nisan a week before each.
    EXPECT_EQ(
        DaysOf(read, "שנתי"), (std::vector<std::string>{"2024-04-16", "2025-04-06", "2026-03-26"}));
    EXPECT_EQ(DaysOf(read, "פעם אחת"), std::vector<std::string>{"2025-04-06"});
    EXPECT_TRUE(DaysOf(read, "בשנה אחרת").empty());

    // 30 Cheshvan only in the years whose Cheshvan has 30 days; no other day stands in.
    std::vector<std::string> expected;
    bool yearWithout = false;
    for (std::uint16_t year = 5784; year <= 5788; ++year) {
        if (HebMonthLength(year, 8, true) == 30) {
            const GregDate g = HebToGreg(year, 8, 30).date;
            if (g.year >= 2024 && g.year <= 2026) {
                char text[16];
                std::snprintf(text, sizeof text, "%04d-%02d-%02d", g.year, g.month, g.day);
                expected.push_back(text);
            }
        } else if (year >= 5785 && year <= 5787) {
            yearWithout = true;
        }
    }
    ASSERT_TRUE(yearWithout) << "the range must hold a year whose Cheshvan has 29 days";
    EXPECT_EQ(DaysOf(read, "ל' חשון"), expected);

    // Commas, semicolons and quotes come back exactly; a text of two lines gives its
    // first line as the summary (calendars refuse a line break there) and the whole text,
    // with its backslash and long Hebrew line, then the Hebrew date, as the description.
    const std::u16string firstLine = awkward.substr(0, awkward.find(u'\n'));
    const auto awkwardDays = DaysOf(read, Utf8(firstLine));
    EXPECT_EQ(awkwardDays.size(), 3u);
    for (const ReadEvent &e : read) {
        if (e.summary == Utf8(firstLine)) {
            EXPECT_EQ(e.description.rfind(Utf8(awkward) + "\n\n", 0), 0u) << e.description;
        }
    }
    for (const ReadEvent &e : read)
        if (e.summary == "שנתי" && Day(e.start) == "2025-04-06") {
            EXPECT_EQ(e.description, "ח' ניסן תשפ\"ה");
        }

    std::set<std::string> uids;
    for (const ReadEvent &e : read)
        EXPECT_TRUE(uids.insert(e.uid).second) << "UID used twice: " << e.uid;
}

TEST(IcsExport, TheFileIsFoldedUtf8AndItsUidsStayPut)
{
    const std::vector<UserEvent> events{
        {7, u"א", u"תשרי", u"", std::u16string(120, u'ת'), std::nullopt}};
    ExportRequest request = Range({2025, 9, 1}, {2025, 10, 31});
    const std::string first = ExportCalendar(request, events);
    std::istringstream lines(first);
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        ++count;
        ASSERT_FALSE(line.empty());
        EXPECT_EQ(line.back(), '\r') << "CRLF line ends";
        EXPECT_LE(line.size() - 1, 75u) << "line " << count;
        // A folded line never starts inside a UTF-8 sequence.
        if (line[0] == ' ' && line.size() > 1) {
            EXPECT_NE(static_cast<unsigned char>(line[1]) & 0xC0, 0x80) << "line " << count;
        }
    }
    EXPECT_EQ(QString::fromUtf8(first.c_str()).toUtf8().toStdString(), first) << "valid UTF-8";

    request.stampSeconds += 86400;
    std::set<std::string> a, b;
    for (const ReadEvent &e : ReadBack(first))
        a.insert(e.uid);
    for (const ReadEvent &e : ReadBack(ExportCalendar(request, events)))
        b.insert(e.uid);
    EXPECT_EQ(a, b);
    EXPECT_GT(a.size(), 5u);
}

TEST(IcsExport, HolidaysAndCandleLightingInIsraelsZone)
{
    CandlePlace jerusalem;
    jerusalem.info = {u"ירושלים", 31.7683, -35.2137, 754, 2, 40};
    ExportRequest request = Range({2025, 1, 1}, {2025, 12, 31});
    request.events = false;
    request.candles = jerusalem;
    const auto read = ReadBack(ExportCalendar(request, {}));

    // Public dates of 5785/5786: Pesach 13 April, Rosh Hashanah 23 September, Yom Kippur
    // 2 October 2025.
    std::map<std::string, std::string> holidays;
    std::map<std::string, time_t> candles;
    for (const ReadEvent &e : read) {
        if (e.start.is_date)
            holidays[Day(e.start)] = e.summary;
        else
            candles[Day(e.start)] = e.startUtc;
    }
    EXPECT_NE(holidays["2025-04-13"].find("פסח"), std::string::npos);
    EXPECT_NE(holidays["2025-09-23"].find("ראש השנה"), std::string::npos);
    EXPECT_NE(holidays["2025-10-02"].find("יום הכיפורים"), std::string::npos);

    // Every Friday of 2025 (52), and the eves that are not Fridays: Rosh Hashanah
    // (Monday 22 September), Yom Kippur (Wednesday 1 October), Sukkot (Monday
    // 6 October), Shemini Atzeret (Monday 13 October), the seventh day of Pesach (Friday
    // 18 April, already counted) and Shavuot (Sunday 1 June); and after nightfall, Pesach
    // eve on the Sabbath 12 April and the second night of Rosh Hashanah, 23 September.
    for (const char *eve : {"2025-09-22", "2025-10-01", "2025-10-06", "2025-10-13", "2025-06-01",
             "2025-04-12", "2025-09-23"})
        EXPECT_EQ(candles.count(eve), 1u) << eve;
    EXPECT_EQ(candles.size(), 52u + 7u);

    // The moment each time stands for, through the file's own VTIMEZONE: sunset less 40
    // minutes, to the nearest minute as the day-times panel shows it, in Israel standard
    // time (UTC+2), on both sides of the clock changes of
    // Friday 28 March and Sunday 26 October 2025.
    for (const GregDate d : {GregDate{2025, 3, 21}, GregDate{2025, 3, 28}, GregDate{2025, 10, 24},
             GregDate{2025, 10, 31}}) {
        char key[16];
        std::snprintf(key, sizeof key, "%04d-%02d-%02d", d.year, d.month, d.day);
        SCOPED_TRACE(key);
        ASSERT_EQ(candles.count(key), 1u);
        const double shkia = zmanim::ZmanimFor(jerusalem.info, d.year, d.month, d.day).Shkia;
        const auto midnightUtc = std::chrono::sys_seconds{
            std::chrono::sys_days{std::chrono::year{d.year} / d.month / d.day}};
        const time_t expected = midnightUtc.time_since_epoch().count()
            + (static_cast<time_t>(std::nearbyint(shkia - 40)) - 120) * 60;
        EXPECT_EQ(candles[key], expected);
    }
}

} // namespace
} // namespace tavlenor::ics

namespace tavlenor::ics
{
namespace
{

// Years past the 2038 and 3000 limits of time_t and libical's own dates keep their real
// days, all-day and timed; a timed moment carries no DURATION (calendars refuse PT0S).
TEST(IcsExport, FarYearsKeepTheirDates)
{
    ExportRequest request = Range({7895, 8, 1}, {7895, 8, 31});
    request.events = false;
    request.holidays = true;
    CandlePlace jerusalem;
    jerusalem.info = {u"ירושלים", 31.7683, -35.2137, 754, 2, 40};
    request.candles = jerusalem;
    const std::string text = ExportCalendar(request, {});
    EXPECT_EQ(text.find("00000000"), std::string::npos);
    EXPECT_EQ(text.find("DURATION"), std::string::npos);
    int fridays = 0;
    for (const ReadEvent &e : ReadBack(text)) {
        EXPECT_EQ(e.start.year, 7895) << e.uid;
        EXPECT_EQ(e.start.month, 8) << e.uid;
        if (!e.start.is_date)
            ++fridays;
    }
    EXPECT_GE(fridays, 4);
}

} // namespace
} // namespace tavlenor::ics

namespace tavlenor::ics
{
namespace
{

// A place on New York's zone across the clock changes of 2024 (public rule: EST, UTC-5,
// until 02:00 on 10 March; EDT, UTC-4, until 02:00 on 3 November): candle lighting is
// written on the zone's clock of its day, and the file's one VTIMEZONE, read on its own,
// turns each into the right moment on both sides of both changes.
TEST(IcsExport, CandleLightingOnThePlacesZoneAcrossClockChanges)
{
    CandlePlace newYork;
    newYork.info = {u"ניו יורק", 40.7128, 74.006, 10, -5, 18};
    newYork.info.TimeZone = "America/New_York";
    ExportRequest request = Range({2024, 3, 1}, {2024, 11, 15});
    request.events = false;
    request.holidays = false;
    request.candles = newYork;
    const std::string text = ExportCalendar(request, {});

    icalcomponent *calendar = icalparser_parse_string(text.c_str());
    ASSERT_NE(calendar, nullptr);
    ASSERT_EQ(icalcomponent_count_components(calendar, ICAL_VTIMEZONE_COMPONENT), 1);
    icalcomponent *vtimezone
        = icalcomponent_get_first_component(calendar, ICAL_VTIMEZONE_COMPONENT);
    EXPECT_EQ(icalcomponent_count_errors(vtimezone), 0);
    // The observance in force on the first day began before it: the change of November 2023.
    icaltimetype firstOnset = icaltime_null_time();
    for (icalcomponent *o = icalcomponent_get_first_component(vtimezone, ICAL_ANY_COMPONENT); o;
         o = icalcomponent_get_next_component(vtimezone, ICAL_ANY_COMPONENT))
        if (icaltime_is_null_time(firstOnset)
            || icaltime_compare(icalcomponent_get_dtstart(o), firstOnset) < 0)
            firstOnset = icalcomponent_get_dtstart(o);
    EXPECT_EQ(Day(firstOnset), "2023-11-05");
    icaltimezone *fileZone = icaltimezone_new();
    ASSERT_TRUE(icaltimezone_set_component(fileZone, icalcomponent_new_clone(vtimezone)));
    EXPECT_STREQ(icaltimezone_get_tzid(fileZone), "America/New_York");
    icalcomponent_free(calendar);

    std::map<std::string, ReadEvent> candles;
    for (const ReadEvent &e : ReadBack(text)) {
        EXPECT_EQ(e.zone, "America/New_York") << e.uid;
        candles[Day(e.start)] = e;
    }
    struct ClockCase {
        GregDate day;
        int offsetMinutes; // the clock's lead on Greenwich that day
    };
    for (const ClockCase c : {ClockCase{{2024, 3, 8}, -300}, ClockCase{{2024, 3, 15}, -240},
             ClockCase{{2024, 11, 1}, -240}, ClockCase{{2024, 11, 8}, -300}}) {
        char key[16];
        std::snprintf(key, sizeof key, "%04d-%02d-%02d", c.day.year, c.day.month, c.day.day);
        SCOPED_TRACE(key);
        ASSERT_EQ(candles.count(key), 1u);
        const ReadEvent &e = candles[key];
        const double shkia = zmanim::ZmanimAtOffset(
            newYork.info, c.day.year, c.day.month, c.day.day, c.offsetMinutes)
                                 .Shkia;
        const int local = static_cast<int>(std::nearbyint(shkia - 18));
        EXPECT_EQ(e.start.hour * 60 + e.start.minute, local);
        const auto midnightUtc = std::chrono::sys_seconds{
            std::chrono::sys_days{std::chrono::year{c.day.year} / c.day.month / c.day.day}};
        const time_t expected
            = midnightUtc.time_since_epoch().count() + (local - c.offsetMinutes) * 60;
        icaltimetype onFileZone = e.start;
        onFileZone.zone = nullptr;
        EXPECT_EQ(icaltime_as_timet_with_zone(onFileZone, fileZone), expected);
    }
    icaltimezone_free(fileZone, 1);
}

// Outside Israel the export keeps the diaspora's days: the second day of Pesach 5785 on
// 14 April 2025 and its eighth on the 20th, and candles after nightfall (the time the
// Sabbath ends) on the Sabbath 12 April, the second night 13 April and the Sabbath 19
// April before the eighth day.
TEST(IcsExport, TheDiasporasFestivalDaysAndTheirCandles)
{
    CandlePlace newYork;
    newYork.info = {u"ניו יורק", 40.7128, 74.006, 10, -5, 18};
    newYork.info.TimeZone = "America/New_York";
    ExportRequest request = Range({2025, 4, 10}, {2025, 4, 21});
    request.events = false;
    request.candles = newYork;
    request.schedule = FestivalSchedule::Diaspora;
    std::map<std::string, std::string> holidays;
    std::map<std::string, ReadEvent> candles;
    for (const ReadEvent &e : ReadBack(ExportCalendar(request, {}))) {
        if (e.start.is_date)
            holidays[Day(e.start)] = e.summary;
        else
            candles[Day(e.start)] = e;
    }
    EXPECT_EQ(holidays["2025-04-14"], Utf8(u"ב' דפסח"));
    EXPECT_EQ(holidays["2025-04-20"], Utf8(u"אחרון של פסח"));
    EXPECT_EQ(holidays["2025-04-21"], Utf8(u"איסרו חג"));
    struct Evening {
        const char *day;
        bool afterNightfall;
    };
    const Evening evenings[] = {{"2025-04-11", false}, {"2025-04-12", true}, {"2025-04-13", true},
        {"2025-04-18", false}, {"2025-04-19", true}};
    ASSERT_EQ(candles.size(), std::size(evenings));
    for (const Evening &evening : evenings) {
        SCOPED_TRACE(evening.day);
        ASSERT_EQ(candles.count(evening.day), 1u);
        const ReadEvent &e = candles[evening.day];
        const int day = std::atoi(evening.day + 8);
        const auto z = zmanim::ZmanimAtOffset(newYork.info, 2025, 4, day, -240);
        const double minutes = evening.afterNightfall ? z.TzeitStrict : z.Shkia - 18;
        EXPECT_EQ(e.start.hour * 60 + e.start.minute, static_cast<int>(std::nearbyint(minutes)));
        EXPECT_EQ(e.summary.find("אחרי") != std::string::npos, evening.afterNightfall);
    }
}

// A place without a zone off Israel time keeps its times in UTC, with no VTIMEZONE.
TEST(IcsExport, APlaceWithoutAZoneStaysInUtc)
{
    CandlePlace newYork;
    newYork.info = {u"ניו יורק", 40.7128, 74.006, 10, -5, 18};
    ExportRequest request = Range({2024, 3, 1}, {2024, 3, 31});
    request.events = false;
    request.holidays = false;
    request.candles = newYork;
    const std::string text = ExportCalendar(request, {});
    EXPECT_EQ(text.find("VTIMEZONE"), std::string::npos);
    int fridays = 0;
    for (const ReadEvent &e : ReadBack(text)) {
        EXPECT_TRUE(e.zone.empty());
        EXPECT_TRUE(icaltime_is_utc(e.start)) << e.uid;
        ++fridays;
    }
    EXPECT_EQ(fridays, 5);
}

} // namespace
} // namespace tavlenor::ics

namespace tavlenor::ics
{
namespace
{

// Candle lighting far beyond the last change the zone's file writes out (2037): every
// timed event, read through the file's own VTIMEZONE alone, is the moment the zone's own
// clock gives for the written date and time, summer and winter alike.
TEST(IcsExport, TheZonesChangesReachTheLastExportedDay)
{
    CandlePlace newYork;
    newYork.info = {u"ניו יורק", 40.7128, 74.006, 10, -5, 18};
    newYork.info.TimeZone = "America/New_York";
    const QTimeZone zone("America/New_York");
    for (const auto &[from, to] : {std::pair{GregDate{2036, 1, 1}, GregDate{2040, 12, 31}},
             std::pair{GregDate{2095, 1, 1}, GregDate{2100, 12, 31}}}) {
        SCOPED_TRACE(from.year);
        ExportRequest request = Range(from, to);
        request.events = false;
        request.holidays = false;
        request.candles = newYork;
        const std::string text = ExportCalendar(request, {});

        icalcomponent *calendar = icalparser_parse_string(text.c_str());
        ASSERT_NE(calendar, nullptr);
        icalcomponent *vtimezone
            = icalcomponent_get_first_component(calendar, ICAL_VTIMEZONE_COMPONENT);
        ASSERT_NE(vtimezone, nullptr);
        icaltimezone *fileZone = icaltimezone_new();
        ASSERT_TRUE(icaltimezone_set_component(fileZone, icalcomponent_new_clone(vtimezone)));
        icalcomponent_free(calendar);

        int events = 0, summer = 0, wrong = 0;
        for (const ReadEvent &e : ReadBack(text)) {
            ++events;
            const QDateTime onZone(QDate(e.start.year, e.start.month, e.start.day),
                QTime(e.start.hour, e.start.minute, e.start.second), zone);
            summer += zone.isDaylightTime(onZone) ? 1 : 0;
            icaltimetype onFileZone = e.start;
            onFileZone.zone = nullptr;
            if (icaltime_as_timet_with_zone(onFileZone, fileZone) != onZone.toSecsSinceEpoch())
                ++wrong;
        }
        EXPECT_GT(events, 5 * 52);
        EXPECT_GT(summer, events / 3);
        EXPECT_EQ(wrong, 0);
        icaltimezone_free(fileZone, 1);
    }
}

// Written piece by piece, the file is its opening (with the zone's VTIMEZONE), then one
// whole VEVENT a piece, then the closing line; a sink that throws ends the writing there.
TEST(IcsExport, WrittenOneEventAPiece)
{
    CandlePlace newYork;
    newYork.info = {u"ניו יורק", 40.7128, 74.006, 10, -5, 18};
    newYork.info.TimeZone = "America/New_York";
    ExportRequest request = Range({2024, 9, 1}, {2024, 10, 31});
    request.candles = newYork;
    const std::vector<UserEvent> events{{1, u"א", u"תשרי", u"", u"ראש השנה שלי", {}}};

    std::vector<std::string> pieces;
    WriteCalendar(request, events, [&](std::string_view piece) { pieces.emplace_back(piece); });
    ASSERT_GT(pieces.size(), 12u);
    EXPECT_EQ(pieces.front().rfind("BEGIN:VCALENDAR\r\n", 0), 0u);
    EXPECT_NE(pieces.front().find("END:VTIMEZONE\r\n"), std::string::npos);
    EXPECT_EQ(pieces.front().find("VEVENT"), std::string::npos);
    EXPECT_EQ(pieces.back(), "END:VCALENDAR\r\n");
    std::string whole;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        whole += pieces[i];
        if (i == 0 || i + 1 == pieces.size())
            continue;
        SCOPED_TRACE(pieces[i]);
        EXPECT_EQ(pieces[i].rfind("BEGIN:VEVENT\r\n", 0), 0u);
        EXPECT_EQ(pieces[i].find("BEGIN:VEVENT", 1), std::string::npos);
        EXPECT_TRUE(pieces[i].ends_with("END:VEVENT\r\n"));
    }
    EXPECT_EQ(whole, ExportCalendar(request, events));
    EXPECT_EQ(ReadBack(whole).size(), pieces.size() - 2);

    struct Full {
    };
    int calls = 0;
    EXPECT_THROW(WriteCalendar(request, events,
                     [&](std::string_view) {
                         if (++calls == 3)
                             throw Full{};
                     }),
        Full);
    EXPECT_EQ(calls, 3);
}

} // namespace
} // namespace tavlenor::ics
