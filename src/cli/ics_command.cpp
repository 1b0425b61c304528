// tavlenor-cli ics: the calendar as an iCalendar file for phone and mail calendars.
#include "cli/command_line.h"
#include "cli/database.h"
#include "cli/output_file.h"
#include "cli/text_io.h"
#include "engine/national_days.h"
#include "export/ics_export.h"

#include <QDateTime>

namespace tavlenor::cli
{
namespace
{

// The help text handed to the command's spec below; it describes the defaults that RunIcs codes
// itself (today, three years on, the place "ירושלים"), so a change to either must be made in both.
constexpr const char *kIcsHelp
    = R"(Usage: tavlenor-cli ics [--from DATE] [--to DATE] [--events] [--holidays]
                        [--place NAME --candles] [--national-days] [--db FILE]
                        [--diaspora | --israel] --output FILE.ics|-

Writes an iCalendar file (RFC 5545) that phone and mail calendars import: each day of
a user event from --from to --to (yearly events on every year's matching Hebrew day),
the holidays, fasts and special days, and with --candles the Friday and festival-eve
candle lighting at the place NAME (default "ירושלים") as timed events: on the clock of
the place's time zone, with the zone's VTIMEZONE; for a place without a zone, in
Israel's zone when it keeps Israel time, else in UTC. Without --events and
--holidays both are written. --from defaults to today, --to to three years after
--from. --national-days adds Israel's national days (יום השואה, יום
הזיכרון, יום העצמאות, יום ירושלים) to the holiday texts. Events and places come from
the program's database (or --db FILE), which is only read; a missing one is created
with the starter places, as the desktop program's first run creates it. Importing a
newer file updates the days of an older one. The holidays and candle lighting keep the
festival days of Israel (--israel) or of the diaspora (--diaspora, with second festival
days lit after nightfall); without either, those of the place of --candles by its time
zone, and Israel's without one. --output - writes the file to standard
output; a device or a pipe is written in place, any other FILE is replaced whole only
once it is written (a failed write leaves the old one as it was), and it may not be the
database itself.
DATE is yyyy-mm-dd, or a Hebrew date in letters or as yyyymmdd digits.
Exit status: 0 done, 1 bad input (a bad date, --to before --from, an unknown place,
an unreadable database, an unwritable output), 2 bad usage.
)";

// The same day years later; 29 February falls back to the 28th in a common year.
GregDate YearsLater(const GregDate &d, int years)
{
    using namespace std::chrono;
    // Adding years to a year_month_day keeps its month and day, so only 29 February can come out
    // invalid: 2024-02-29 plus 3 years gives 2027-02-29, which is not ok().
    year_month_day later = year_month_day(ToSysDays(d)) + std::chrono::years(years);
    // That invalid date falls back to the last day of the same month, so 2027-02-29 becomes
    // 2027-02-28; every other date passes through unchanged.
    if (!later.ok())
        later = later.year() / later.month() / last;
    return ToGreg(sys_days(later));
}

} // namespace

// The options are checked first, then the date range and the parts of the export. The database is
// opened only when events or candle lighting need it, and the file is written last. A
// holidays-only export never opens or creates a database.
int RunIcs(const Args &args)
{
    // The value options and flags listed here are the only names the command accepts; where
    // import's spec gives 1, 1 and its one LIST.csv, this one gives zeros and an empty text.
    static const CommandSpec spec{"ics", kIcsHelp,
        {"--from", "--to", "--place", "--db", "--output"},
        {"--events", "--holidays", "--candles", "--national-days", "--diaspora", "--israel"}, 0, 0,
        ""};
    return RunCommand(args, spec, [](const CommandLine &c) {
        // The output is required and checked against the database before anything is computed, so
        // a bad --output fails without work done.
        const std::string &output = c.Required("--output", "FILE.ics");
        // This first check sees the database path as it is now; a database created further down is
        // checked again before writing.
        RefuseDatabaseOutput(c, output, DatabasePath(c));
        // --place only chooses the candle-lighting place, so giving it alone is a usage error, not
        // a silent no-op.
        if (c.Has("--place") && !c.Has("--candles"))
            c.Fail("--place is the place of --candles; give both", kExitBadUsage);

        ics::ExportRequest request;
        request.from = c.DateOption("--from").value_or(Today());
        // The default end follows the start: a --from of 2024-02-29 with no --to gives an end of
        // 2027-02-28.
        request.to = c.DateOption("--to").value_or(YearsLater(request.from, 3));
        if (request.to < request.from)
            c.Fail("--to " + Iso(request.to) + " is before --from " + Iso(request.from),
                kExitBadInput);
        // With neither flag, both parts are written. With only --events, the holidays are dropped,
        // and with only --holidays, the events are.
        const bool any = c.Has("--events") || c.Has("--holidays");
        request.events = !any || c.Has("--events");
        request.holidays = !any || c.Has("--holidays");
        // The stamp is the current clock time in seconds since the epoch.
        request.stampSeconds = QDateTime::currentSecsSinceEpoch();
        // This sets how holidays are named before WriteCalendar runs, so it must come before the
        // write below.
        SetNationalDays(c.Has("--national-days"));
        // This is the festival-day schedule without a place zone. When --candles names a place, it
        // is replaced below by the schedule for that place's time zone.
        request.schedule = CommandSchedule(c, "");

        std::vector<ics::UserEvent> events;
        // Without events or candles, no database is read or created. With them, a missing database
        // is created, as the help text says.
        if (request.events || c.Has("--candles")) {
            const ProgramDatabase db(c, WhenMissing::Create);
            if (request.events) {
                try {
                    events = ics::ReadUserEvents(db.Con());
                } catch (const store::StoreError &error) {
                    // Any store error while reading events ends the command through FailDatabase,
                    // so no file is written.
                    FailDatabase(c, db, error);
                }
            }
            if (c.Has("--candles")) {
                const StoredPlace place
                    = ReadStoredPlace(c, db, c.Has("--place") ? c.Option("--place") : "ירושלים");
                // The candle lighting takes the stored place and its summer-time days, if the
                // place has any.
                request.candles = ics::CandlePlace{place.info, place.summer};
                // The schedule is recomputed with the place's time zone, so that without --israel
                // or --diaspora, the festival days follow that zone.
                request.schedule = CommandSchedule(c, place.info.TimeZone);
            }
        }

        // Once more now that a missing database has been created.
        RefuseDatabaseOutput(c, output, DatabasePath(c));
        // Written as it is made: an export of the whole range runs to hundreds of megabytes.
        WriteOutputStream(c, output, OutputKind::Text,
            [&](const OutputWriter &write) { ics::WriteCalendar(request, events, write); });
        // Reaching this line means the write succeeded, since a failed write ends the command
        // inside WriteOutputStream.
        return kExitOk;
    });
}

} // namespace tavlenor::cli
