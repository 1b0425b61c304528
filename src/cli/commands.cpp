/*
 * Implements five commands: format, parse, daf, zmanim and year. Each has a static CommandSpec and
 * a lambda body handed to RunCommand. RunCommand splits the words with ParseArgs, answers --help,
 * checks how many positional words there are, then runs the body; a CommandEnd thrown by
 * CommandLine::Fail or DateOption becomes the exit status. Date options pass through ReadDateArg,
 * which tries ISO first and then the engine's Hebrew reader. The day commands walk the inclusive
 * DayRange from CommandLine::Range, writing one line per day into an Output whose write errors
 * FinishOutput reports at the end. zmanim also reads a place, a rounding, a summer-time rule and a
 * time format before its loop.
 */
#include "cli/commands.h"

#include "cli/command_line.h"
#include "cli/database.h"
#include "cli/text_io.h"
#include "engine/calendar.h"
#include "engine/daf_yomi.h"
#include "engine/date_reading.h"
#include "engine/errors.h"
#include "engine/formatter.h"
#include "engine/portion.h"
#include "engine/typed_text.h"
#include "places/zone_clock.h"
#include "store/warning.h"
#include "zmanim/solar.h"
#include "zmanim/summer_time.h"
#include "zmanim/time_text.h"

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <unistd.h>

namespace tavlenor::cli
{

// ---------------------------------------------------------------------------------------
// Options

// "--from, --to, --help": the options a command knows, for the message about one it
// does not.
std::string OptionNames(const CommandSpec &spec)
{
    // Merging into one std::set sorts the names and drops repeats, so valued {"--to", "--from"}
    // with no flags gives "--from, --to, --help".
    std::set<std::string> names = spec.valued;
    names.insert(spec.flags.begin(), spec.flags.end());
    std::string text;
    for (const std::string &name : names)
        text.append(name).append(", ");
    return text.append("--help");
}

// Splits arguments into --name value options, --flag flags and positional words; nullopt
// (after a message) for an unknown option or a missing value.
std::optional<Parsed> ParseArgs(const Args &args, const CommandSpec &spec)
{
    Parsed parsed;
    // i can also advance inside the loop, when a valued option takes the following word as its
    // value.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &a = args[i];
        // Parsing goes on after --help, so a bad option later on still fails with a usage message
        // before RunCommand ever looks at help.
        if (a == "--help" || a == "-h") {
            parsed.help = true;
        } else if (a == "--") {
            // Every word after "--" is positional, even one such as "--from".
            parsed.positional.insert(
                parsed.positional.end(), args.begin() + static_cast<long>(i) + 1, args.end());
            break;
        } else if (a.size() > 2 && a.compare(0, 2, "--") == 0) {
            std::string name = a;
            std::optional<std::string> value;
            // The split is at the first '='. "--from=" therefore gives an empty value, and
            // "--a=b=c" gives the value "b=c".
            if (const auto eq = a.find('='); eq != std::string::npos) {
                name = a.substr(0, eq);
                value = a.substr(eq + 1);
            }
            // The repeat check covers only known names, so an unknown option repeated still gets
            // the unknown-option message. "--from X --from=Y" counts as given twice.
            const bool known = spec.flags.count(name) || spec.valued.count(name);
            if (known && parsed.options.count(name)) {
                UsageError(spec.name, name + " is given twice; give it once");
                return std::nullopt;
            }
            // A flag is stored with an empty value, so CommandLine::Has finds it and Option
            // returns "".
            if (spec.flags.count(name) && !value) {
                parsed.options[name] = "";
            } else if (spec.valued.count(name)) {
                if (!value) {
                    if (i + 1 >= args.size()) {
                        UsageError(spec.name, name + " needs a value");
                        return std::nullopt;
                    }
                    // The next word becomes the value whatever it looks like, so "--from --to"
                    // stores "--to" as the value of --from.
                    value = args[++i];
                }
                parsed.options[name] = *value;
            } else if (spec.flags.count(name)) {
                // This branch is reached only for a flag written with '=', because a bare flag was
                // taken by the first branch, so value holds the text after '='.
                UsageError(spec.name, name + " takes no value, not " + Quoted(*value));
                return std::nullopt;
            } else {
                // The whole word is quoted, including any "=value" part.
                UsageError(spec.name,
                    "unknown option " + OneField(a) + "; the options are " + OptionNames(spec));
                return std::nullopt;
            }
        } else {
            parsed.positional.push_back(a);
        }
    }
    return parsed;
}

// Error("daf", "x") writes "tavlenor-cli daf: x" through WriteMessage.
void Error(const char *command, const std::string &message)
{
    std::string line = "tavlenor-cli ";
    WriteMessage(line.append(command).append(": ").append(message));
}

// UsageError("year", "needs one YEAR") writes "tavlenor-cli year: needs one YEAR (see tavlenor-cli
// year --help)".
void UsageError(const char *command, const std::string &message)
{
    std::string line = "tavlenor-cli ";
    line.append(command).append(": ").append(message);
    WriteMessage(line.append(" (see tavlenor-cli ").append(command).append(" --help)"));
}

std::optional<double> ReadNumber(const std::string &text)
{
    double value = 0;
    const auto *end = text.data() + text.size();
    // from_chars takes no leading '+' or blank. Requiring ptr == end turns away trailing text such
    // as "12abc", and an empty text fails outright. isfinite turns away the "inf" and "nan" that
    // from_chars accepts.
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int> ReadInteger(const std::string &text)
{
    int value = 0;
    const auto *end = text.data() + text.size();
    // A value outside int gives result_out_of_range and so nullopt. "-5" is read but "+5" is not,
    // and "0874" reads as 874.
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

// ---------------------------------------------------------------------------------------
// Dates

// "yyyy-mm-dd", nullopt when the text has another shape.
std::optional<GregDate> ReadIsoDate(const std::string &text)
{
    // Only the length and the two dashes are checked here. Because "-1" reads as an integer, a
    // month or day can come back negative or too large; callers check the date with
    // civil::IsValid.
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
// letters, yyyymmdd Hebrew digits, a short Gregorian date), as people type it (see
// NormalizeTypedText). nullopt after a message.
std::optional<GregDate> ReadDateArg(const std::string &typed, const char *command)
{
    // The ISO test and the engine both see the normalized text, while messages quote what was
    // typed.
    const std::string text = Utf16ToUtf8(NormalizeTypedText(FromUtf8(typed)));
    const std::string quoted = Quoted(typed);
    // The lambda returns std::nullopt_t, which converts to optional<GregDate> at each return
    // below.
    const auto refuse = [&](const std::string &why) {
        Error(
            command, quoted + " is not a date the calendar can show (" + kDateForms + "): " + why);
        return std::nullopt;
    };
    // An ISO-shaped text is never handed to the Hebrew reader, so a February 30th is refused as
    // "no such day".
    if (const auto iso = ReadIsoDate(text)) {
        if (!civil::IsValid(*iso))
            return refuse("no such day");
        if (!IsSupportedGregDate(iso->year, iso->month, iso->day))
            return refuse("it lies outside 0874-09-01 .. 7895-08-31");
        return iso;
    }
    // An EngineError from reading or converting becomes an ordinary refusal carrying the engine's
    // message.
    try {
        const auto read = ReadHDate(DateValue(FromUtf8(text)));
        // A non-zero code means the text was read but is not a valid Hebrew date; the engine words
        // the reason from the normalized text and the code.
        if (read.code != 0)
            return refuse(Utf16ToUtf8(HDateErrorMessage(FromUtf8(text), read.code)));
        const auto greg = HebToGreg(read.date.HYear, read.date.HMonth, read.date.HDay);
        // HebToGreg signals a date outside its range with a negative status.
        if (greg.status < 0)
            return refuse("it lies outside the calendar's range");
        return greg.date;
    } catch (const EngineError &e) {
        return refuse(e.what());
    }
}

// Writes yyyy-mm-dd.
void AppendIso(std::string &out, const GregDate &d)
{
    // The fields are zero-padded: year 874, month 9, day 1 gives "0874-09-01".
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

// ---------------------------------------------------------------------------------------
// The opening step every command shares

// Reads the options, answers --help, checks the number of positional words, then runs
// the command's body; returns the exit status.
int RunCommand(
    const Args &args, const CommandSpec &spec, const std::function<int(const CommandLine &)> &body)
{
    // A closed standard output would hand its descriptor to the next file opened (a
    // database); /dev/null takes it instead, and the first write reports the closed one.
    if (fcntl(STDOUT_FILENO, F_GETFD) == -1 && errno == EBADF) {
        // open returns the lowest free descriptor, so with standard output closed it may itself
        // return 1.
        const int devNull = open("/dev/null", O_WRONLY | O_CLOEXEC);
        // When open already landed on descriptor 1 there is nothing to move; closing it would
        // close standard output again.
        if (devNull >= 0 && devNull != STDOUT_FILENO) {
            dup2(devNull, STDOUT_FILENO);
            close(devNull);
        }
        // This runs before any option is read and before a body can open a database file.
        FailOutput(EBADF);
    }
    // The store's warnings (a stored value it cannot read) in the tool's shape.
    store::SetWarningFunction(
        [name = spec.name](const QString &text) { Error(name, OneField(text.toStdString())); });
    // ParseArgs has already written the message.
    const auto parsed = ParseArgs(args, spec);
    if (!parsed)
        return kExitBadUsage;
    // Help is answered before the word count, so "daf --help extra" prints the help instead of an
    // error about too many arguments.
    if (parsed->help) {
        {
            // The inner block ends the Output's life before FinishOutput asks whether writing
            // failed.
            Output out; // written out when it goes
            out << std::string_view(spec.help);
        }
        if (const int error = FinishOutput()) {
            Error(spec.name, std::string("cannot write the output: ") + std::strerror(error));
            return kExitBadInput;
        }
        return kExitOk;
    }
    const auto &words = parsed->positional;
    // daf has maxWords 0, so "daf x" gives "takes options only, no argument such as "x"". year has
    // maxWords 1, so "year 5785 5786" quotes words[1], the first word too many.
    if (words.size() > spec.maxWords) {
        const std::string extra = Quoted(words[spec.maxWords]);
        UsageError(spec.name,
            spec.maxWords == 0
                ? "takes options only, no argument such as " + extra
                : std::string("takes ") + spec.words + "; " + extra + " is one argument too many");
        return kExitBadUsage;
    }
    // parse given no word gets "needs one or more TEXTs".
    if (words.size() < spec.minWords) {
        UsageError(spec.name, std::string("needs ") + spec.words);
        return kExitBadUsage;
    }
    int status = kExitOk;
    try {
        // The CommandLine constructor takes Parsed by value, so the body works on its own copy of
        // the options and words.
        status = body(CommandLine(spec, *parsed));
    } catch (const CommandEnd &end) {
        status = end.status;
    } catch (const OutputFailed &) {
        // FinishOutput below reports it.
    }
    // This runs after every body, even one ended by CommandEnd. A write error replaces the body's
    // status with kExitBadInput.
    if (const int error = FinishOutput()) {
        Error(spec.name, std::string("cannot write the output: ") + std::strerror(error));
        return kExitBadInput;
    }
    return status;
}

namespace
{

// ---------------------------------------------------------------------------------------
// zmanim: the place, the options, summer time and the output

// --place NAME from the database, or --lat and --lon; then --height, --tz, --candle and
// --zone over either. --zone puts the place on that zone's clock; --tz or --dst take a
// stored place off its zone, onto the time difference and summer days they give.
struct ZmanimPlace {
    // Latitude, longitude (stored west-positive), height, time difference, candle minutes and an
    // IANA zone name, which may be empty.
    zmanim::TPlaceInfo info;
    // Set only for --place; ReadSummerTime falls back on it when --dst is absent.
    std::optional<zmanim::SummerTimeDays> summer; // a stored place's own summer days
};

// Defaults for --lat/--lon are height 0, candle 20 minutes and the time difference nearest the
// longitude. A stored place supplies its own. The --height, --tz and --candle options given then
// override either source.
ZmanimPlace ReadZmanimPlace(const CommandLine &c)
{
    ZmanimPlace place;
    int tz = 0;
    int candle = 20;
    int height = 0;
    if (c.Has("--place")) {
        if (c.Has("--lat") || c.Has("--lon"))
            c.Fail("give either --place or --lat and --lon, not both", kExitBadUsage);
        // The database is opened only for --place and is created when missing.
        const ProgramDatabase db(c, WhenMissing::Create);
        const StoredPlace stored = ReadStoredPlace(c, db, c.Option("--place"));
        place.info = stored.info;
        place.summer = stored.summer;
        // The stored values become the starting values that the options below may replace.
        tz = place.info.TimeDiff;
        candle = place.info.CandleMinutes;
        height = place.info.Height;
    } else {
        if (!c.Has("--lat") || !c.Has("--lon"))
            c.Fail("give --lat and --lon, or --place", kExitBadUsage);
        // One loop checks both coordinates against their inclusive limits; "--lat 91" fails, and
        // so does a value that is not a finite number.
        double coordinates[2] = {0, 0};
        for (auto [name, target, limit, meaning] :
            {std::tuple{"--lat", &coordinates[0], 90, "degrees, north positive"},
                std::tuple{"--lon", &coordinates[1], 180, "degrees, east positive"}}) {
            const auto v = ReadNumber(c.Option(name));
            if (!v || *v < -limit || *v > limit)
                c.Fail(std::string(name) + " must be a number from " + std::to_string(-limit)
                        + " to " + std::to_string(limit) + " (" + meaning + "), not "
                        + Quoted(c.Option(name)),
                    kExitBadUsage);
            *target = *v;
        }
        place.info.Latitude = coordinates[0];
        // East-positive input is negated: --lon 35.2 is stored as -35.2.
        place.info.Longitude = -coordinates[1]; // the model counts longitude west of Greenwich
        // The default is the whole hour nearest longitude/15. 35.2/15 = 2.35 gives 2, -73.9/15 =
        // -4.93 gives -5, and lround takes a half away from zero, so 112.5/15 = 7.5 gives 8.
        tz = static_cast<int>(std::lround(coordinates[1] / 15));
    }
    // Each option is read only when given, and its bounds are inclusive: --tz 14 is taken, --tz 15
    // is refused.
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
    // The checked ranges (-12..14 and 0..120) fit the narrow field types.
    place.info.TimeDiff = static_cast<std::int8_t>(tz);
    place.info.CandleMinutes = static_cast<std::uint8_t>(candle);
    // --zone replaces any zone of a stored place. It cannot be combined with --tz or --dst,
    // because the zone's clock sets both the offset and the summer hour.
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
        // Clearing the zone sends RunZmanim down the fixed-offset path, using TimeDiff and the
        // SummerTime rule.
        place.info.TimeZone.clear();
    }
    return place;
}

// --round: 0 truncate, 1 nearest minute (the default), 2 up on a whole second.
std::uint8_t ReadRounding(const CommandLine &c)
{
    // Without --round, times are rounded to the nearest minute.
    if (!c.Has("--round"))
        return 1;
    const auto v = ReadInteger(c.Option("--round"));
    // Anything other than the whole numbers 0, 1 or 2 ends the command with a usage error.
    if (!v || *v < 0 || *v > 2)
        c.Fail("--round must be 0, 1 or 2, not " + Quoted(c.Option("--round")), kExitBadUsage);
    return static_cast<std::uint8_t>(*v);
}

// Which days are summer days: the Israeli rule of each year, none, or one fixed span.
class SummerTime
{
public:
    // Israel recomputes the days for each year, None never has summer days, and Fixed holds one
    // span given at construction.
    enum class Rule { Israel, None, Fixed };

    explicit SummerTime(Rule rule, zmanim::SummerTimeDays fixed = {})
        : rule_(rule)
        , days_(fixed)
    {
    }

    // The Israeli days are recomputed only when the year changes, so a range across three years
    // calls IsraelDSTDates three times. israelYear_ starts at 0, so the first call always
    // computes. On updates that cache, which is why it is not const.
    bool On(const GregDate &g)
    {
        const zmanim::CivilDate civil{g.year, g.month, g.day};
        if (rule_ == Rule::Israel && g.year != israelYear_) {
            days_ = zmanim::IsraelDSTDates(g.year);
            israelYear_ = g.year;
        }
        // With Rule::None the answer is false whatever days_ holds.
        return rule_ != Rule::None && zmanim::InSummerTime(civil, days_);
    }

private:
    Rule rule_;
    // With Rule::Israel this starts empty and is filled on the first call to On.
    zmanim::SummerTimeDays days_; // the fixed span, or the Israeli days of israelYear_
    int israelYear_ = 0;
};

// --dst; a stored place with its own summer days uses them unless --dst says otherwise.
SummerTime ReadSummerTime(
    const CommandLine &c, const std::optional<zmanim::SummerTimeDays> &placeDays)
{
    // Without --dst, a stored place's own days win over the Israeli rule.
    if (!c.Has("--dst"))
        return placeDays ? SummerTime(SummerTime::Rule::Fixed, *placeDays)
                         : SummerTime(SummerTime::Rule::Israel);
    const std::string &d = c.Option("--dst");
    if (d == "israel")
        return SummerTime(SummerTime::Rule::Israel);
    if (d == "none")
        return SummerTime(SummerTime::Rule::None);
    // The text splits at the first colon; a text with no colon is neither keyword nor span.
    const auto colon = d.find(':');
    if (colon == std::string::npos)
        c.Fail("--dst must be israel, none or START:END, not " + Quoted(d), kExitBadUsage);
    const std::string startText = d.substr(0, colon);
    const std::string endText = d.substr(colon + 1);
    const auto start = ReadIsoDate(startText);
    const auto end = ReadIsoDate(endText);
    // Both halves must have the yyyy-mm-dd shape and be a real day, so a start of February 30th is
    // refused by name.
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
    // The GregDate fields are copied into zmanim's date type, start then end.
    return SummerTime(SummerTime::Rule::Fixed,
        {{start->year, start->month, start->day}, {end->year, end->month, end->day}});
}

void WriteZmanimHeader(Output &out)
{
    // 22 tab-separated columns; their order must match the times array in WriteZmanimLine.
    out << "date\tAlot\tAlot72\tMisheyakir\tNetz\tShemaMga\tShemaMga72\tShemaGra\tTfilaMga\t"
           "TfilaMga72\tTfilaGra\tHatzot\tMinchaGedolaGra\tMinchaGedolaMga72\tMinchaKetanaGra\t"
           "MinchaKetanaMga72\tPlagGra\tShkia\tTzeit\tTzeitStrict\tTzeitRT\tCandleLighting";
    out.EndLine();
}

// How times are written: raw minutes, or clock text rounded by round with the summer
// hour added on summer days.
struct TimeFormat {
    // true for --minutes: raw numbers, with no rounding and no summer hour.
    bool minutes = false;
    // A ReadRounding value, 0, 1 or 2, passed on to ZmanToStr.
    std::uint8_t round = 1;
};

// One day: the ISO date, the twenty times in the header's order and candle lighting
// (a time that does not occur, 0, is "-" as clock text).
void WriteZmanimLine(Output &out, const GregDate &g, const zmanim::TZmanim &z, int candleMinutes,
    const TimeFormat &format, bool summer)
{
    // Same order as the header. Candle lighting is derived from the computed times and the place's
    // minutes.
    const double times[] = {z.Alot, z.Alot72, z.Misheyakir, z.Netz, z.ShemaMga, z.ShemaMga72,
        z.ShemaGra, z.TfilaMga, z.TfilaMga72, z.TfilaGra, z.Hatzot, z.MinchaGedolaGra,
        z.MinchaGedolaMga72, z.MinchaKetanaGra, z.MinchaKetanaMga72, z.PlagGra, z.Shkia, z.Tzeit,
        z.TzeitStrict, z.TzeitRT, zmanim::CandleLighting(z, candleMinutes)};
    out << Iso(g);
    for (double t : times) {
        out << '\t';
        // to_chars writes the shortest text that reads back to the same double; if it fails, the
        // field is left empty.
        if (format.minutes) {
            char text[32];
            const auto [ptr, ec] = std::to_chars(text, text + sizeof text, t);
            out << std::string_view(
                text, ec == std::errc() ? static_cast<std::size_t>(ptr - text) : 0);
        } else if (t == 0) {
            out << '-';
        } else {
            // ZmanToStr applies the rounding and adds the summer hour when summer is true.
            out << zmanim::ZmanToStr(format.round, t, summer);
        }
    }
    out.EndLine();
}

// ---------------------------------------------------------------------------------------
// Help texts

constexpr const char *kFormatHelp =
    R"(Usage: tavlenor-cli format [--from DATE] [--to DATE] [FORMAT]

One line per Gregorian day from DATE to DATE, both included (default: today):
the ISO date, a tab, and the Hebrew date written with FORMAT (default "dd mm yy").
DATE is yyyy-mm-dd, or a Hebrew date in letters or as yyyymmdd digits; the
gershayim and geresh marks and curly quotes count as " and '.

Letters in FORMAT are tokens wherever they can be read as one (the longest
token wins: "mmmm" is mmm then m). Other characters are kept. Write literal
text in 'single' or "double" quotes, or put \ before one character; a space
inside quotes or after \ is kept even next to an empty token. A token whose
text is empty for the day (no holiday, no omer) leaves only its neighbours'
spaces, and a run of spaces is written as one.

Hebrew date (with geresh and gershayim unless noted)
  d dd        day without / with marks            (ו, ו')
  m mm mmm    month without / with marks, short   (אדר ב, אדר ב', אד"ב)
  y yy        year without / with marks           (תשפד, תשפ"ד)
  yyy yyyy    last two letters of the year        (פד, פ"ד)
  t tt        thousands letter, with "א           (ה, ה"א)
  ttt tttt    thousands in words                  (ה אלפים, ה' אלפים)
  w ww www    weekday: short / with marks / name  (ב, ב', שני; the Sabbath is שבת)
  wy wwy wwwy the same after "יום"                (יום ב' ...)
Weekly portion and Sabbaths
  p pp        portion, short / full (Israel)      pc ppc   the same outside Israel
  pd          the special Sabbath's name          pt       the word "פרשת"
  pdp pdpp    portion with the special Sabbath    pdpc pdppc  outside Israel
  v vv vvv vvvv  Sabbath of blessing the new month, four forms
Days and months
  c           holiday or fast                     r        the coming Rosh Chodesh
  o oo        omer count with / without marks     mo       the molad of the month
Numbers and the Gregorian date
  N           yyyymmdd, months from Nisan (57840115)
  NN          yyyymmdd, months from Tishri (a sortable key)
  Y M D W     Hebrew year, month (1 Nisan), day, weekday (1 Sunday .. 7 Sabbath)
  MT          month counted from Tishri, two digits
  DD MM YYYY YY  Gregorian day, month, year, last two digits of the year
  MMM MMMM    Gregorian month name, short / full
  s           a space kept next to an empty token
The daf yomi tokens (daf, dafm, dafd) are read only through the daf command.
)";

// RunCommand writes each help text unchanged when --help or -h is given.
constexpr const char *kParseHelp = R"(Usage: tavlenor-cli parse TEXT...

For each TEXT, one line: the text, the Hebrew year, month (1 Nisan .. 12 Adar,
13 Adar I, 14 Adar II), day, and the validation code (0 valid, 1 year, 2 month,
3 day, 4 Adar I or II in a common year, 5 plain Adar in a leap year).
Hebrew texts are read as people type them: the gershayim and geresh marks
(U+05F4, U+05F3) and curly quotes count as " and ', direction marks are
ignored, blanks are trimmed and runs of them count as one. The text is echoed
as typed, as one field of valid UTF-8: a control character (tab, newline and
the like) or a byte that is not UTF-8 shows as U+FFFD.
)";

constexpr const char *kDafHelp = R"(Usage: tavlenor-cli daf [--from DATE] [--to DATE]

One line per Gregorian day from DATE to DATE (default: today): the ISO date, the
tractate, the page as a Hebrew numeral, and the full text. The count starts with
the first cycle on 11 September 1923; earlier days have empty fields.
)";

// The options listed here must match the valued and flags sets of the zmanim spec, or ParseArgs
// refuses them as unknown.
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

constexpr const char *kYearHelp = R"(Usage: tavlenor-cli year YEAR

One line for the Hebrew YEAR (digits such as 5785, or letters such as תשפ"ה):
the year, its length in days, common or leap, the year-type key, its place in
the sabbatical cycle, and the Gregorian date of Rosh Hashanah.
)";

} // namespace

// ---------------------------------------------------------------------------------------

int RunFormat(const Args &args)
{
    // --from and --to take values, and at most one positional word, the FORMAT.
    static const CommandSpec spec{
        "format", kFormatHelp, {"--from", "--to"}, {}, 0, 1, "one FORMAT"};
    return RunCommand(args, spec, [](const CommandLine &c) {
        const DayRange range = c.Range();
        // FORMAT is read from UTF-8 without the typed-text normalization that dates get.
        const std::u16string format = c.Words().empty() ? u"dd mm yy" : FromUtf8(c.Words()[0]);
        Output out;
        std::string line;
        // Range ensures from <= to, so there is at least one line; the bound is inclusive.
        for (sys_days day = range.from; day <= range.to; day += std::chrono::days{1}) {
            const GregDate g = ToGreg(day);
            const THebDate h = GregToHeb(g.year, g.month, g.day).date;
            // One string is reused for every day and cleared before each.
            line.clear();
            AppendIso(line, g);
            line += '\t';
            AppendUtf8(line, FormatHDate(h.HYear, h.HMonth, h.HDay, format));
            out << line;
            out.EndLine();
        }
        return kExitOk;
    });
}

int RunParse(const Args &args)
{
    // At least one word and no upper limit.
    static const CommandSpec spec{"parse", kParseHelp, {}, {}, 1, kAnyNumber, "one or more TEXTs"};
    return RunCommand(args, spec, [](const CommandLine &c) {
        Output out;
        int status = kExitOk;
        for (const auto &text : c.Words()) {
            try {
                // The normalized text is read, but the field echoes the text as typed. A non-zero
                // code is printed rather than treated as a failure.
                const auto read = ReadHDate(DateValue(NormalizeTypedText(FromUtf8(text))));
                out << OneField(text) << '\t' << std::to_string(read.date.HYear) << '\t'
                    << std::to_string(read.date.HMonth) << '\t' << std::to_string(read.date.HDay)
                    << '\t' << std::to_string(read.code);
                out.EndLine();
            } catch (const EngineError &e) {
                // The lines so far are flushed before the message, so the error appears after them
                // when both streams share a terminal.
                out.Flush();
                Error(c.Name(), Quoted(text) + " cannot be read as a Hebrew date: " + e.what());
                // The remaining texts are still read; one failure makes the whole run end with
                // kExitBadInput.
                status = kExitBadInput;
            }
        }
        return status;
    });
}

int RunDaf(const Args &args)
{
    // Only --from and --to; no positional words.
    static const CommandSpec spec{"daf", kDafHelp, {"--from", "--to"}, {}, 0, 0, ""};
    return RunCommand(args, spec, [](const CommandLine &c) {
        const DayRange range = c.Range();
        Output out;
        for (sys_days day = range.from; day <= range.to; day += std::chrono::days{1}) {
            const GregDate g = ToGreg(day);
            // Per the help text, days before the first cycle come back with empty fields.
            const auto daf = DafYomiText(g);
            out << Iso(g) << '\t' << daf.tractate << '\t' << daf.page << '\t' << daf.full;
            out.EndLine();
        }
        return kExitOk;
    });
}

int RunZmanim(const Args &args)
{
    // --minutes is the only flag; every other option takes a value.
    static const CommandSpec spec{"zmanim", kZmanimHelp,
        {"--place", "--db", "--lat", "--lon", "--height", "--tz", "--candle", "--dst", "--round",
            "--from", "--to", "--zone"},
        {"--minutes"}, 0, 0, ""};
    return RunCommand(args, spec, [](const CommandLine &c) {
        // The place is read first, so a place error ends the command before any other option is
        // checked.
        const ZmanimPlace place = ReadZmanimPlace(c);
        TimeFormat format;
        format.round = ReadRounding(c);
        SummerTime summer = ReadSummerTime(c, place.summer);
        format.minutes = c.Has("--minutes");
        const DayRange range = c.Range();

        Output out;
        WriteZmanimHeader(out);
        // A non-empty zone means the zone's clock; the SummerTime rule is then unused.
        if (!place.info.TimeZone.empty()) {
            // On the zone's clock: each date's offset, summer hour included.
            places::PlaceClock clock(place.info, std::nullopt);
            for (sys_days day = range.from; day <= range.to; day += std::chrono::days{1}) {
                const GregDate g = ToGreg(day);
                // Each date gets its own UTC offset and summer-hour flag from the zone.
                const places::DayClock dayClock = clock.For(g);
                const zmanim::TZmanim z = zmanim::ZmanimAtOffset(
                    place.info, g.year, g.month, g.day, dayClock.offsetMinutes);
                WriteZmanimLine(out, g, z, place.info.CandleMinutes, format, dayClock.addHour);
            }
            // Returning here keeps the fixed-offset loop below from running as well.
            return kExitOk;
        }
        for (sys_days day = range.from; day <= range.to; day += std::chrono::days{1}) {
            const GregDate g = ToGreg(day);
            // The times are computed on standard time from TimeDiff; summer.On decides whether
            // clock text gets the summer hour.
            const zmanim::TZmanim z = zmanim::ZmanimFor(place.info, g.year, g.month, g.day);
            WriteZmanimLine(out, g, z, place.info.CandleMinutes, format, summer.On(g));
        }
        return kExitOk;
    });
}

int RunYear(const Args &args)
{
    // Exactly one positional word.
    static const CommandSpec spec{"year", kYearHelp, {}, {}, 1, 1, "one YEAR"};
    return RunCommand(args, spec, [](const CommandLine &c) {
        const std::string &text = c.Words()[0];
        std::uint16_t year = 0;
        // A digits-only text is a number: "5785" gives 5785. "99999" is above 65535 and a text too
        // long for int fails to read, so year stays 0 in both cases.
        if (!text.empty() && text.find_first_not_of("0123456789") == std::string::npos) {
            // Digits are a number, however many: one too large for int is out of range too.
            if (const auto n = ReadInteger(text); n && *n > 0 && *n < 65536)
                year = static_cast<std::uint16_t>(*n);
        } else {
            try {
                // Letters are read as a Hebrew date and only its year is kept; an engine error
                // leaves year 0.
                year = ReadHDate(DateValue(NormalizeTypedText(FromUtf8(text)))).date.HYear;
            } catch (const EngineError &) {
                year = 0;
            }
        }
        // Month 7 counts from Nisan, so this is 1 Tishri, Rosh Hashanah; a negative status means
        // the year lies outside the calendar's range.
        const auto newYear = HebToGreg(year, 7, 1);
        // year 0 stands for every unreadable input, so one message covers them all.
        if (year == 0 || newYear.status < 0)
            c.Fail(Quoted(text)
                    + " is not a Hebrew year from 4635 to 11655 (digits such as "
                      "5785, or letters such as תשפ\"ה)",
                kExitBadInput);
        Output out;
        // Six tab-separated fields, in the order the help text lists them.
        out << std::to_string(year) << '\t' << std::to_string(HebYearLength(year)) << '\t'
            << YearKindWord(YearKind(year)) << '\t' << YearTypeKey(year) << '\t' << ShmitaText(year)
            << '\t' << Iso(newYear.date);
        out.EndLine();
        return kExitOk;
    });
}

} // namespace tavlenor::cli
