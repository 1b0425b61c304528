#include "cli/commands.h"

#include "cli/places.h"
#include "cli/text_io.h"
#include "engine/calendar.h"
#include "engine/daf_yomi.h"
#include "engine/date_reading.h"
#include "engine/errors.h"
#include "engine/formatter.h"
#include "engine/portion.h"
#include "zmanim/solar.h"
#include "zmanim/summer_time.h"
#include "zmanim/time_text.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>
#include <map>
#include <optional>
#include <set>
#include <string_view>

namespace tavlenor::cli
{
namespace
{

// ---------------------------------------------------------------------------------------
// Options

struct Parsed {
    std::map<std::string, std::string> options;
    std::vector<std::string> positional;
    bool help = false;
};

// Splits arguments into --name value options, --flag flags and positional words; nullopt
// (after a message) for an unknown option or a missing value.
std::optional<Parsed> ParseArgs(const Args &args, const std::set<std::string> &valued,
    const std::set<std::string> &flags, const char *command)
{
    Parsed parsed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &a = args[i];
        if (a == "--help" || a == "-h") {
            parsed.help = true;
        } else if (a == "--") {
            parsed.positional.insert(
                parsed.positional.end(), args.begin() + static_cast<long>(i) + 1, args.end());
            break;
        } else if (a.size() > 2 && a.compare(0, 2, "--") == 0) {
            std::string name = a;
            std::optional<std::string> value;
            if (const auto eq = a.find('='); eq != std::string::npos) {
                name = a.substr(0, eq);
                value = a.substr(eq + 1);
            }
            if (flags.count(name) && !value) {
                parsed.options[name] = "";
            } else if (valued.count(name)) {
                if (!value) {
                    if (i + 1 >= args.size()) {
                        std::fprintf(
                            stderr, "tavlenor-cli %s: %s needs a value\n", command, name.c_str());
                        return std::nullopt;
                    }
                    value = args[++i];
                }
                parsed.options[name] = *value;
            } else {
                std::fprintf(stderr, "tavlenor-cli %s: unknown option %s (see --help)\n", command,
                    a.c_str());
                return std::nullopt;
            }
        } else {
            parsed.positional.push_back(a);
        }
    }
    return parsed;
}

void Error(const char *command, const std::string &message)
{
    std::fprintf(stderr, "tavlenor-cli %s: %s\n", command, message.c_str());
}

std::optional<double> ReadNumber(const std::string &text)
{
    double value = 0;
    const auto *end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int> ReadInteger(const std::string &text)
{
    int value = 0;
    const auto *end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

// ---------------------------------------------------------------------------------------
// Dates

using std::chrono::sys_days;

GregDate ToGreg(sys_days day)
{
    const std::chrono::year_month_day ymd{day};
    return {int{ymd.year()}, static_cast<int>(unsigned{ymd.month()}),
        static_cast<int>(unsigned{ymd.day()})};
}

sys_days ToSysDays(const GregDate &d)
{
    return std::chrono::year{d.year} / std::chrono::month{static_cast<unsigned>(d.month)}
    / std::chrono::day{static_cast<unsigned>(d.day)};
}

GregDate Today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

// "yyyy-mm-dd", nullopt when the text has another shape.
std::optional<GregDate> ReadIsoDate(const std::string &text)
{
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    const auto y = ReadInteger(text.substr(0, 4));
    const auto m = ReadInteger(text.substr(5, 2));
    const auto d = ReadInteger(text.substr(8, 2));
    if (!y || !m || !d)
        return std::nullopt;
    return GregDate{*y, *m, *d};
}

// A date argument: an ISO Gregorian date, or any date text the engine reads (Hebrew
// letters, yyyymmdd Hebrew digits, a short Gregorian date). nullopt after a message.
std::optional<GregDate> ReadDateArg(const std::string &text, const char *command)
{
    if (const auto iso = ReadIsoDate(text)) {
        const bool real = std::chrono::year_month_day(ToSysDays(*iso)).ok()
            && std::chrono::year_month_day(std::chrono::year{iso->year},
                std::chrono::month{static_cast<unsigned>(iso->month)},
                std::chrono::day{static_cast<unsigned>(iso->day)})
                   .ok();
        if (!real) {
            Error(command, "'" + text + "' is not a date");
            return std::nullopt;
        }
        if (!IsSupportedGregDate(iso->year, iso->month, iso->day)) {
            Error(command, "'" + text + "' lies outside 0874-09-01 .. 7895-08-31");
            return std::nullopt;
        }
        return iso;
    }
    try {
        const auto read = ReadHDate(DateValue(FromUtf8(text)));
        if (read.code != 0) {
            Error(command, Utf16ToUtf8(HDateErrorMessage(FromUtf8(text), read.code)));
            return std::nullopt;
        }
        const auto greg = HebToGreg(read.date.HYear, read.date.HMonth, read.date.HDay);
        if (greg.status < 0) {
            Error(command, "'" + text + "' lies outside the supported range");
            return std::nullopt;
        }
        return greg.date;
    } catch (const EngineError &e) {
        Error(command, "'" + text + "': " + e.what());
        return std::nullopt;
    }
}

struct DayRange {
    sys_days from;
    sys_days to;
};

// --from and --to (each defaulting to the other, both to today); nullopt after a message.
std::optional<DayRange> ReadRange(const Parsed &p, const char *command)
{
    std::optional<GregDate> from, to;
    if (const auto it = p.options.find("--from"); it != p.options.end())
        if (!(from = ReadDateArg(it->second, command)))
            return std::nullopt;
    if (const auto it = p.options.find("--to"); it != p.options.end())
        if (!(to = ReadDateArg(it->second, command)))
            return std::nullopt;
    if (!from && !to)
        from = to = Today();
    const DayRange range{ToSysDays(from ? *from : *to), ToSysDays(to ? *to : *from)};
    if (range.to < range.from) {
        Error(command, "--to is before --from");
        return std::nullopt;
    }
    return range;
}

// Writes yyyy-mm-dd.
void AppendIso(std::string &out, const GregDate &d)
{
    char text[16];
    const int n = std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
    out.append(text, static_cast<std::size_t>(n));
}

std::string Iso(const GregDate &d)
{
    std::string s;
    AppendIso(s, d);
    return s;
}

int Usage(const char *text, bool help)
{
    std::fputs(text, help ? stdout : stderr);
    return help ? kExitOk : kExitBadUsage;
}

} // namespace

// ---------------------------------------------------------------------------------------

int RunFormat(const Args &args)
{
    static constexpr const char *kHelp =
        R"(Usage: tavlenor-cli format [--from DATE] [--to DATE] [FORMAT]

One line per Gregorian day from DATE to DATE, both included (default: today):
the ISO date, a tab, and the Hebrew date written with FORMAT (default "dd mm yy").
DATE is yyyy-mm-dd, or a Hebrew date in letters or as yyyymmdd digits.
Tokens include d/dd day, m/mm month, y/yy year, www weekday, pp portion,
c holiday, o omer, mo molad, DD/MM/YYYY the Gregorian date.
)";
    const auto p = ParseArgs(args, {"--from", "--to"}, {}, "format");
    if (!p || p->positional.size() > 1)
        return Usage(kHelp, false);
    if (p->help)
        return Usage(kHelp, true);
    const auto range = ReadRange(*p, "format");
    if (!range)
        return kExitBadInput;
    const std::u16string format = p->positional.empty() ? u"dd mm yy" : FromUtf8(p->positional[0]);

    Output out;
    std::string line;
    for (sys_days day = range->from; day <= range->to; day += std::chrono::days{1}) {
        const GregDate g = ToGreg(day);
        const THebDate h = GregToHeb(g.year, g.month, g.day).date;
        line.clear();
        AppendIso(line, g);
        line += '\t';
        AppendUtf8(line, FormatHDate(h.HYear, h.HMonth, h.HDay, format));
        out << line;
        out.EndLine();
    }
    return kExitOk;
}

int RunParse(const Args &args)
{
    static constexpr const char *kHelp = R"(Usage: tavlenor-cli parse TEXT...

For each TEXT, one line: the text, the Hebrew year, month (1 Nisan .. 12 Adar,
13 Adar I, 14 Adar II), day, and the validation code (0 valid, 1 year, 2 month,
3 day, 4 Adar I or II in a common year, 5 plain Adar in a leap year).
)";
    const auto p = ParseArgs(args, {}, {}, "parse");
    if (!p || p->positional.empty())
        return Usage(kHelp, p && p->help);
    if (p->help)
        return Usage(kHelp, true);
    Output out;
    int status = kExitOk;
    for (const auto &text : p->positional) {
        try {
            const auto read = ReadHDate(DateValue(FromUtf8(text)));
            out << text << '\t' << std::to_string(read.date.HYear) << '\t'
                << std::to_string(read.date.HMonth) << '\t' << std::to_string(read.date.HDay)
                << '\t' << std::to_string(read.code);
            out.EndLine();
        } catch (const EngineError &e) {
            out.Flush();
            Error("parse", "'" + text + "': " + e.what());
            status = kExitBadInput;
        }
    }
    return status;
}

int RunDaf(const Args &args)
{
    static constexpr const char *kHelp = R"(Usage: tavlenor-cli daf [--from DATE] [--to DATE]

One line per Gregorian day from DATE to DATE (default: today): the ISO date, the
tractate, the page as a Hebrew numeral, and the full text. Days before the first
cycle (24 June 1975) have empty fields.
)";
    const auto p = ParseArgs(args, {"--from", "--to"}, {}, "daf");
    if (!p || !p->positional.empty())
        return Usage(kHelp, false);
    if (p->help)
        return Usage(kHelp, true);
    const auto range = ReadRange(*p, "daf");
    if (!range)
        return kExitBadInput;
    Output out;
    for (sys_days day = range->from; day <= range->to; day += std::chrono::days{1}) {
        const GregDate g = ToGreg(day);
        const auto daf = DafYomiText(g);
        out << Iso(g) << '\t' << daf.tractate << '\t' << daf.page << '\t' << daf.full;
        out.EndLine();
    }
    return kExitOk;
}

int RunZmanim(const Args &args)
{
    static constexpr const char *kHelp =
        R"(Usage: tavlenor-cli zmanim (--place NAME [--db FILE] | --lat X --lon Y)
                        [--height H] [--tz T] [--candle M]
                        [--dst israel|none|START:END] [--round 0|1|2]
                        [--minutes] [--from DATE] [--to DATE]

A header line, then one line per day: the ISO date, the twenty day times
(Alot .. TzeitRT) and the candle-lighting time. Times are clock text on a
12-hour dial, with the summer hour added on summer days; "-" marks a time that
does not occur (the sun never reaches that depression).

  --place NAME   a place of the desktop program's places list, with its
                 height, time zone, candle lighting and summer-time days
  --db FILE      the database to read places from (default: the one the
                 desktop program beside this tool uses)
  --lat X        latitude in degrees, north positive
  --lon Y        longitude in degrees, EAST positive (Jerusalem is 35.2)
  --height H     metres above sea level (default 0, or the place's)
  --tz T         hours of standard time ahead of Greenwich (default: the
                 whole hour nearest to the longitude, or the place's)
  --candle M     candle lighting, minutes before sunset (default 20, or the
                 place's)
  --dst          israel (default, unless the place has its own days): the
                 Israeli summer-time rule; none; or START:END, the first and
                 last summer days (yyyy-mm-dd)
  --round        0 truncate, 1 nearest minute (default), 2 up on a whole second
  --minutes      raw minutes after local midnight (standard time) instead
)";
    const auto p = ParseArgs(args,
        {"--place", "--db", "--lat", "--lon", "--height", "--tz", "--candle", "--dst", "--round",
            "--from", "--to"},
        {"--minutes"}, "zmanim");
    if (!p || !p->positional.empty())
        return Usage(kHelp, false);
    if (p->help)
        return Usage(kHelp, true);
    const auto has = [&p](const char *name) { return p->options.count(name) > 0; };
    zmanim::TPlaceInfo place;
    std::optional<zmanim::SummerTimeDays> placeSummer;
    int tz = 0;
    int candle = 20;
    int height = 0;
    if (has("--place")) {
        if (has("--lat") || has("--lon")) {
            Error("zmanim", "give either --place or --lat and --lon, not both");
            return kExitBadUsage;
        }
        const std::string db = has("--db") ? p->options.at("--db") : DefaultDatabasePath();
        const auto stored = ReadStoredPlace(p->options.at("--place"), db);
        if (!stored)
            return kExitBadInput;
        place = stored->info;
        placeSummer = stored->summer;
        tz = place.TimeDiff;
        candle = place.CandleMinutes;
        height = place.Height;
    } else {
        if (!has("--lat") || !has("--lon")) {
            Error("zmanim", "give --lat and --lon, or --place");
            return kExitBadUsage;
        }
        const auto lat = ReadNumber(p->options.at("--lat"));
        const auto lon = ReadNumber(p->options.at("--lon"));
        if (!lat || *lat < -90 || *lat > 90 || !lon || *lon < -180 || *lon > 180) {
            Error("zmanim", "--lat must be a number from -90 to 90 and --lon one from -180 to 180");
            return kExitBadInput;
        }
        place.Latitude = *lat;
        place.Longitude = -*lon; // the model counts longitude west of Greenwich
        tz = static_cast<int>(std::lround(*lon / 15));
    }
    for (auto [name, target, low, high] : {std::tuple{"--height", &height, -500, 9000},
             std::tuple{"--tz", &tz, -12, 14}, std::tuple{"--candle", &candle, 0, 120}}) {
        if (!has(name))
            continue;
        const auto v = ReadInteger(p->options.at(name));
        if (!v || *v < low || *v > high) {
            Error("zmanim",
                std::string(name) + " must be a whole number from " + std::to_string(low) + " to "
                    + std::to_string(high));
            return kExitBadInput;
        }
        *target = *v;
    }
    place.Height = height;
    place.TimeDiff = static_cast<std::int8_t>(tz);
    place.CandleMinutes = static_cast<std::uint8_t>(candle);

    std::uint8_t round = 1;
    if (has("--round")) {
        const auto v = ReadInteger(p->options.at("--round"));
        if (!v || *v < 0 || *v > 2) {
            Error("zmanim", "--round must be 0, 1 or 2");
            return kExitBadUsage;
        }
        round = static_cast<std::uint8_t>(*v);
    }

    // Summer time: the Israeli rule per year, none, or one fixed span.
    // A stored place with its own summer-time days uses them unless --dst says otherwise.
    enum class Dst { Israel, None, Fixed } dst = placeSummer ? Dst::Fixed : Dst::Israel;
    zmanim::SummerTimeDays fixed = placeSummer.value_or(zmanim::SummerTimeDays{});
    if (has("--dst")) {
        const std::string &d = p->options.at("--dst");
        const auto colon = d.find(':');
        if (d == "israel") {
            dst = Dst::Israel;
        } else if (d == "none") {
            dst = Dst::None;
        } else if (colon != std::string::npos) {
            const auto start = ReadIsoDate(d.substr(0, colon));
            const auto end = ReadIsoDate(d.substr(colon + 1));
            if (!start || !end) {
                Error("zmanim", "--dst START:END takes two yyyy-mm-dd dates");
                return kExitBadInput;
            }
            dst = Dst::Fixed;
            fixed = {{start->year, start->month, start->day}, {end->year, end->month, end->day}};
        } else {
            Error("zmanim", "--dst must be israel, none or START:END");
            return kExitBadUsage;
        }
    }
    const bool minutes = has("--minutes");
    const auto range = ReadRange(*p, "zmanim");
    if (!range)
        return kExitBadInput;

    Output out;
    out << "date\tAlot\tAlot72\tMisheyakir\tNetz\tShemaMga\tShemaMga72\tShemaGra\tTfilaMga\t"
           "TfilaMga72\tTfilaGra\tHatzot\tMinchaGedolaGra\tMinchaGedolaMga72\tMinchaKetanaGra\t"
           "MinchaKetanaMga72\tPlagGra\tShkia\tTzeit\tTzeitStrict\tTzeitRT\tCandleLighting";
    out.EndLine();
    int summerYear = 0;
    zmanim::SummerTimeDays summer{};
    for (sys_days day = range->from; day <= range->to; day += std::chrono::days{1}) {
        const GregDate g = ToGreg(day);
        const zmanim::CivilDate civil{g.year, g.month, g.day};
        if (dst == Dst::Israel && g.year != summerYear) {
            summer = zmanim::IsraelDSTDates(g.year);
            summerYear = g.year;
        }
        const bool inSummer = (dst == Dst::Israel && zmanim::InSummerTime(civil, summer))
            || (dst == Dst::Fixed && zmanim::InSummerTime(civil, fixed));
        const zmanim::TZmanim z = zmanim::ZmanimFor(place, g.year, g.month, g.day);
        const double times[] = {z.Alot, z.Alot72, z.Misheyakir, z.Netz, z.ShemaMga, z.ShemaMga72,
            z.ShemaGra, z.TfilaMga, z.TfilaMga72, z.TfilaGra, z.Hatzot, z.MinchaGedolaGra,
            z.MinchaGedolaMga72, z.MinchaKetanaGra, z.MinchaKetanaMga72, z.PlagGra, z.Shkia,
            z.Tzeit, z.TzeitStrict, z.TzeitRT, z.Shkia == 0 ? 0.0 : z.Shkia - place.CandleMinutes};
        out << Iso(g);
        for (double t : times) {
            out << '\t';
            if (minutes) {
                char text[32];
                const auto [ptr, ec] = std::to_chars(text, text + sizeof text, t);
                out << std::string_view(
                    text, ec == std::errc() ? static_cast<std::size_t>(ptr - text) : 0);
            } else if (t == 0) {
                out << '-';
            } else {
                out << zmanim::ZmanToStr(round, t, inSummer);
            }
        }
        out.EndLine();
    }
    return kExitOk;
}

int RunYear(const Args &args)
{
    static constexpr const char *kHelp = R"(Usage: tavlenor-cli year YEAR

One line for the Hebrew YEAR (digits such as 5785, or letters such as תשפ"ה):
the year, its length in days, common or leap, the year-type key, its place in
the sabbatical cycle, and the Gregorian date of Rosh Hashanah.
)";
    const auto p = ParseArgs(args, {}, {}, "year");
    if (!p || p->positional.size() != 1)
        return Usage(kHelp, p && p->help);
    if (p->help)
        return Usage(kHelp, true);
    const std::string &text = p->positional[0];
    std::uint16_t year = 0;
    if (const auto n = ReadInteger(text)) {
        if (*n > 0 && *n < 65536)
            year = static_cast<std::uint16_t>(*n);
    } else {
        try {
            year = ReadHDate(DateValue(FromUtf8(text))).date.HYear;
        } catch (const EngineError &) {
            year = 0;
        }
    }
    const auto newYear = HebToGreg(year, 7, 1);
    if (year == 0 || newYear.status < 0) {
        Error("year", "'" + text + "' is not a Hebrew year from 4635 to 11655");
        return kExitBadInput;
    }
    Output out;
    out << std::to_string(year) << '\t' << std::to_string(HebYearLength(year)) << '\t'
        << YearKindWord(YearKind(year)) << '\t' << YearTypeKey(year) << '\t' << ShmitaText(year)
        << '\t' << Iso(newYear.date);
    out.EndLine();
    return kExitOk;
}

} // namespace tavlenor::cli
