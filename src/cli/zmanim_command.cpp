// tavlenor-cli zmanim: the day times of a place, day by day.
#include "cli/command_line.h"
#include "cli/database.h"
#include "cli/text_io.h"
#include "places/zone_clock.h"
#include "zmanim/solar.h"
#include "zmanim/summer_time.h"
#include "zmanim/time_text.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <optional>
#include <string_view>
#include <tuple>

namespace tavlenor::cli
{
namespace
{

// --place NAME from the database, or --lat and --lon; then --height, --tz, --candle and
// --zone over either. --zone puts the place on that zone's clock; --tz or --dst take a
// stored place off its zone, onto the time difference and summer days they give.
struct ZmanimPlace {
    zmanim::TPlaceInfo info;
    std::optional<zmanim::SummerTimeDays> summer; // a stored place's own summer days
};

// Reads the place in three steps, each able to override the one before: a stored place or the
// coordinates, then --height, --tz and --candle, then --zone. Every bad value is reported through
// c.Fail with kExitBadUsage.
ZmanimPlace ReadZmanimPlace(const CommandLine &c)
{
    ZmanimPlace place;
    // Defaults for coordinates given by hand; a stored place replaces all three, and on the
    // coordinate path tz is replaced by the hour nearest the longitude.
    int tz = 0;
    int candle = 20;
    int height = 0;
    if (c.Has("--place")) {
        if (c.Has("--lat") || c.Has("--lon"))
            c.Fail("give either --place or --lat and --lon, not both", kExitBadUsage);
        // WhenMissing::Create: a database that does not exist yet is created, as the help text
        // describes.
        const ProgramDatabase db(c, WhenMissing::Create);
        const StoredPlace stored = ReadStoredPlace(c, db, c.Option("--place"));
        place.info = stored.info;
        place.summer = stored.summer;
        // The stored values go into locals so that the option loop below can override them; they
        // are written back into place.info after it.
        tz = place.info.TimeDiff;
        candle = place.info.CandleMinutes;
        height = place.info.Height;
    } else {
        if (!c.Has("--lat") || !c.Has("--lon"))
            c.Fail("give --lat and --lon, or --place", kExitBadUsage);
        double coordinates[2] = {0, 0};
        // Each tuple holds an option's name, where its value goes, its bound and the wording for
        // the message, so both coordinates share one check.
        for (auto [name, target, limit, meaning] :
            {std::tuple{"--lat", &coordinates[0], 90, "degrees, north positive"},
                std::tuple{"--lon", &coordinates[1], 180, "degrees, east positive"}}) {
            const auto v = ReadNumber(c.Option(name));
            // The bounds are inclusive: --lat -90 is accepted and --lat 90.5 is not.
            if (!v || *v < -limit || *v > limit)
                c.Fail(std::string(name) + " must be a number from " + std::to_string(-limit)
                        + " to " + std::to_string(limit) + " (" + meaning + "), not "
                        + Quoted(c.Option(name)),
                    kExitBadUsage);
            *target = *v;
        }
        place.info.Latitude = coordinates[0];
        // --lon 35.2 (east) is stored as -35.2.
        place.info.Longitude = -coordinates[1]; // the model counts longitude west of Greenwich
        // The nearest whole hour, with halves rounded away from zero: 35.2 / 15 = 2.35 gives 2;
        // -74 / 15 = -4.93 gives -5; 22.5 / 15 = 1.5 gives 2.
        tz = static_cast<int>(std::lround(coordinates[1] / 15));
    }
    // These apply over either source, so a stored place's height, time difference or candle
    // minutes can be replaced.
    for (auto [name, target, low, high] : {std::tuple{"--height", &height, -500, 9000},
             std::tuple{"--tz", &tz, -12, 14}, std::tuple{"--candle", &candle, 0, 120}}) {
        if (!c.Has(name))
            continue;
        const auto v = ReadInteger(c.Option(name));
        if (!v || *v < low || *v > high)
            c.Fail(std::string(name) + " must be a whole number from " + std::to_string(low)
                    + " to " + std::to_string(high) + ", not " + Quoted(c.Option(name)),
                kExitBadUsage);
        *target = *v;
    }
    place.info.Height = height;
    // The range checks above keep tz in -12..14 and candle in 0..120, so both fit their narrow
    // types.
    place.info.TimeDiff = static_cast<std::int8_t>(tz);
    place.info.CandleMinutes = static_cast<std::uint8_t>(candle);
    // --zone cannot be combined with --tz or --dst, because the zone's clock decides both the
    // offset and the summer hour.
    if (c.Has("--zone")) {
        if (c.Has("--tz") || c.Has("--dst"))
            c.Fail("give either --zone or --tz and --dst, not both: the zone sets the clock",
                kExitBadUsage);
        const std::string &zone = c.Option("--zone");
        if (!places::IsKnownZone(zone))
            c.Fail("--zone " + Quoted(zone)
                    + " is not a time zone of the tz database (an IANA name such as "
                      "America/New_York or Asia/Jerusalem)",
                kExitBadUsage);
        place.info.TimeZone = zone;
    } else if (c.Has("--tz") || c.Has("--dst")) {
        // Clearing the zone takes a stored place off its zone clock. RunZmanim then uses TimeDiff
        // and the --dst rule, which would otherwise be ignored.
        place.info.TimeZone.clear();
    }
    return place;
}

// --round: 0 truncate, 1 nearest minute (the default), 2 up on a whole second.
std::uint8_t ReadRounding(const CommandLine &c)
{
    if (!c.Has("--round"))
        return 1;
    const auto v = ReadInteger(c.Option("--round"));
    if (!v || *v < 0 || *v > 2)
        c.Fail("--round must be 0, 1 or 2, not " + Quoted(c.Option("--round")), kExitBadUsage);
    return static_cast<std::uint8_t>(*v);
}

// Which days are summer days: the Israeli rule of each year, none, or one fixed span.
class SummerTime
{
public:
    enum class Rule { Israel, None, Fixed };

    explicit SummerTime(Rule rule, zmanim::SummerTimeDays fixed = {})
        : rule_(rule)
        , days_(fixed)
    {
    }

    // Not const: under the Israeli rule the days are computed once per year and kept, so a long
    // run of consecutive dates recomputes them only when the year changes.
    bool On(const GregDate &g)
    {
        const zmanim::CivilDate civil{g.year, g.month, g.day};
        if (rule_ == Rule::Israel && g.year != israelYear_) {
            days_ = zmanim::IsraelDSTDates(g.year);
            israelYear_ = g.year;
        }
        // Rule::None is never summer, whatever days_ holds.
        return rule_ != Rule::None && zmanim::InSummerTime(civil, days_);
    }

private:
    Rule rule_;
    zmanim::SummerTimeDays days_; // the fixed span, or the Israeli days of israelYear_
    int israelYear_ = 0;
};

// --dst; a stored place with its own summer days uses them unless --dst says otherwise.
SummerTime ReadSummerTime(
    const CommandLine &c, const std::optional<zmanim::SummerTimeDays> &placeDays)
{
    // A stored place's own summer days become a fixed span; without them the Israeli rule is the
    // default.
    if (!c.Has("--dst"))
        return placeDays ? SummerTime(SummerTime::Rule::Fixed, *placeDays)
                         : SummerTime(SummerTime::Rule::Israel);
    const std::string &d = c.Option("--dst");
    if (d == "israel")
        return SummerTime(SummerTime::Rule::Israel);
    if (d == "none")
        return SummerTime(SummerTime::Rule::None);
    // Split at the first colon: "2024-10-06:2025-04-06" gives start "2024-10-06" and end
    // "2025-04-06".
    const auto colon = d.find(':');
    if (colon == std::string::npos)
        c.Fail("--dst must be israel, none or START:END, not " + Quoted(d), kExitBadUsage);
    const std::string startText = d.substr(0, colon);
    const std::string endText = d.substr(colon + 1);
    const auto start = ReadIsoDate(startText);
    const auto end = ReadIsoDate(endText);
    // Both dates get the same check, and the message quotes whichever text failed.
    for (const auto &[date, text] : {std::pair{start, startText}, std::pair{end, endText}})
        if (!date || !civil::IsValid(*date))
            c.Fail("--dst START:END takes two dates yyyy-mm-dd; " + Quoted(text) + " is not a date",
                kExitBadUsage);
    // One span of dates with their years: a southern summer is 2024-10-06:2025-04-06.
    if (*end < *start)
        c.Fail("--dst END " + endText + " is before START " + startText
                + "; a summer across the new year ends in the next year (START:END as "
                  "2024-10-06:2025-04-06)",
            kExitBadUsage);
    // Converts the checked dates into the engine's civil dates for the fixed span.
    return SummerTime(SummerTime::Rule::Fixed,
        {{start->year, start->month, start->day}, {end->year, end->month, end->day}});
}

void WriteZmanimHeader(Output &out)
{
    // Twenty-two tab-separated columns: the date, the twenty times and CandleLighting. Their order
    // must match the times array in WriteZmanimLine.
    out << "date\tAlot\tAlot72\tMisheyakir\tNetz\tShemaMga\tShemaMga72\tShemaGra\tTfilaMga\t"
           "TfilaMga72\tTfilaGra\tHatzot\tMinchaGedolaGra\tMinchaGedolaMga72\tMinchaKetanaGra\t"
           "MinchaKetanaMga72\tPlagGra\tShkia\tTzeit\tTzeitStrict\tTzeitRT\tCandleLighting";
    out.EndLine();
}

// How times are written: raw minutes, or clock text rounded by round with the summer
// hour added on summer days.
struct TimeFormat {
    bool minutes = false;
    // 1 is nearest minute, the same default ReadRounding returns.
    std::uint8_t round = 1;
};

// One day: the ISO date, the twenty times in the header's order and candle lighting
// (a time that does not occur, 0, is "-" as clock text).
void WriteZmanimLine(Output &out, const GregDate &g, const zmanim::TZmanim &z, int candleMinutes,
    const TimeFormat &format, bool summer)
{
    // Twenty-one values in the header's column order; candle lighting is derived from the day's
    // times and the candle minutes.
    const double times[] = {z.Alot, z.Alot72, z.Misheyakir, z.Netz, z.ShemaMga, z.ShemaMga72,
        z.ShemaGra, z.TfilaMga, z.TfilaMga72, z.TfilaGra, z.Hatzot, z.MinchaGedolaGra,
        z.MinchaGedolaMga72, z.MinchaKetanaGra, z.MinchaKetanaMga72, z.PlagGra, z.Shkia, z.Tzeit,
        z.TzeitStrict, z.TzeitRT, zmanim::CandleLighting(z, candleMinutes)};
    out << Iso(g);
    for (double t : times) {
        out << '\t';
        if (format.minutes) {
            char text[32];
            // to_chars writes the shortest text that reads back as the same double, which fits in
            // 32 characters. If it fails, the field is left empty.
            const auto [ptr, ec] = std::to_chars(text, text + sizeof text, t);
            out << std::string_view(
                text, ec == std::errc() ? static_cast<std::size_t>(ptr - text) : 0);
        } else if (t == 0) {
            out << '-';
        } else {
            // The rounding mode and the summer flag both go to ZmanToStr, which adds the hour on
            // summer days.
            out << zmanim::ZmanToStr(format.round, t, summer);
        }
    }
    // Flushes only once the buffer is full, or after every line when the streams are in memory.
    out.EndLine();
}

} // namespace

constexpr const char *kZmanimHelp =
    R"(Usage: tavlenor-cli zmanim (--place NAME [--db FILE] | --lat X --lon Y)
                        [--height H] [--candle M]
                        [--zone AREA/CITY | --tz T --dst israel|none|START:END]
                        [--round 0|1|2]
                        [--minutes] [--from DATE] [--to DATE]

A header line, then one line per day: the ISO date, the twenty day times
(Alot .. TzeitRT) and the candle-lighting time. Times are clock text on a
12-hour dial without am or pm, as the desktop program shows them ("5:51" is
17:51 in the evening), with the summer hour added on summer days. A time
before midnight or past it shows the clock of the evening before or of the
next morning. "-" marks a time that does not occur: the sun never reaches
that depression, or the time is counted from one that does not occur (no
sunrise in a polar night: no Alot72 and no seasonal hours).

  --place NAME   a place of the desktop program's places list, with its
                 height, time zone or time difference and summer-time
                 days, and candle lighting
  --db FILE      the database to read places from (default: the one the
                 desktop program beside this tool uses); it is only read,
                 and where there is none yet it is created with the starter
                 places, as the desktop program's first run creates it
  --lat X        latitude in degrees, north positive
  --lon Y        longitude in degrees, EAST positive (Jerusalem is 35.2)
  --height H     metres above sea level (default 0, or the place's)
  --zone Z       the IANA time zone whose clock the times are on, date by
                 date, summer time included (America/New_York,
                 Asia/Jerusalem); instead of --tz and --dst, and over the
                 place's own
  --tz T         hours of standard time ahead of Greenwich (default: the
                 whole hour nearest to the longitude, or the place's); it
                 or --dst takes a stored place off its zone
  --candle M     candle lighting, minutes before sunset (default 20, or the
                 place's)
  --dst          israel (default, unless the place has its own days): the
                 Israeli summer-time rule; none; or START:END, one span of
                 dates, the first and last summer days (yyyy-mm-dd, END not
                 before START: a southern summer such as 2024-10-06:2025-04-05
                 ends in the next year)
  --round        0 truncate, 1 nearest minute (default), 2 up on a whole second
  --minutes      raw minutes after local midnight (in standard time, or on
                 a zone's clock of the day) instead, unrounded; far from the
                 time zone's meridian they can lie below 0 or past 1440; 0
                 marks a time that does not occur
)";

int RunZmanim(const Args &args)
{
    // The first list names the options that take a value, the second the flags without one.
    static const CommandSpec spec{"zmanim", kZmanimHelp,
        {"--place", "--db", "--lat", "--lon", "--height", "--tz", "--candle", "--dst", "--round",
            "--from", "--to", "--zone"},
        {"--minutes"}, 0, 0, ""};
    // RunCommand hands the parsed command line to the lambda; its return value is the exit code.
    return RunCommand(args, spec, [](const CommandLine &c) {
        // Everything is read and checked before any output is written: the place, the rounding,
        // the summer rule, the format and the date range.
        const ZmanimPlace place = ReadZmanimPlace(c);
        TimeFormat format;
        format.round = ReadRounding(c);
        SummerTime summer = ReadSummerTime(c, place.summer);
        format.minutes = c.Has("--minutes");
        const DayRange range = c.Range();

        // Whatever is still buffered is written when out is destroyed at the end of the lambda.
        Output out;
        WriteZmanimHeader(out);
        // With a zone, the offset and the summer hour come from the zone's clock for each date,
        // not from --dst.
        if (!place.info.TimeZone.empty()) {
            // On the zone's clock: each date's offset, summer hour included.
            places::PlaceClock clock(place.info, std::nullopt);
            // The range is inclusive: from and to both get a line.
            for (sys_days day = range.from; day <= range.to; day += std::chrono::days{1}) {
                const GregDate g = ToGreg(day);
                const places::DayClock dayClock = clock.For(g);
                // Offsets can differ from date to date, so the times are computed at that date's
                // offset in minutes.
                const zmanim::TZmanim z = zmanim::ZmanimAtOffset(
                    place.info, g.year, g.month, g.day, dayClock.offsetMinutes);
                WriteZmanimLine(out, g, z, place.info.CandleMinutes, format, dayClock.addHour);
            }
            return kExitOk;
        }
        // Without a zone, the times use the place's fixed TimeDiff, and the summer rule decides
        // day by day whether an hour is added.
        for (sys_days day = range.from; day <= range.to; day += std::chrono::days{1}) {
            const GregDate g = ToGreg(day);
            const zmanim::TZmanim z = zmanim::ZmanimFor(place.info, g.year, g.month, g.day);
            WriteZmanimLine(out, g, z, place.info.CandleMinutes, format, summer.On(g));
        }
        return kExitOk;
    });
}

} // namespace tavlenor::cli
