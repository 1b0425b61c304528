// tavlenor-cli anniversary: the days on which birthdays and yahrzeits are kept, of dates
// given, or as the calendar of memorial days and birthdays of the events in the database.
#include "cli/command_line.h"
#include "cli/database.h"
#include "cli/gui_application.h"
#include "cli/output_file.h"
#include "cli/text_io.h"
#include "engine/anniversary.h"
#include "engine/formatter.h"
#include "engine/year_text.h"
#include "export/ics_export.h"
#include "print/anniversary_list.h"
#include "print/page_painter.h"
#include "store/store_error.h"

#include <memory>

namespace tavlenor::cli
{

namespace
{

// The help text handed to the CommandSpec in RunAnniversary. It describes the same options and
// flags that spec declares, so a change to one belongs in the other too.
constexpr const char *kAnniversaryHelp
    = R"(Usage: tavlenor-cli anniversary --kind birthday|yahrzeit [--from DATE] [--to DATE]
                                [--after-sunset] DATE...
       tavlenor-cli anniversary --list [--kind birthday|yahrzeit] [--years N]
                                [--from DATE] [--db FILE] --output FILE.pdf|FILE.csv|-

For each DATE (of a birth or a death) and each of its anniversaries from --from
to --to, both included (default: today), one line: the DATE as given, the
Gregorian day (yyyy-mm-dd) and the Hebrew date ("dd mm yy") on which it is kept.
Anniversaries are those of the years after the year of DATE.

  --kind birthday  the Hebrew birthday: Adar of a common year and Adar II of a
                   leap year are kept in the year's last Adar; the 30th of a
                   month the year lacks moves to the 1st of the next month
  --kind yahrzeit  the yahrzeit: 30 Cheshvan and 30 Kislev follow the first
                   anniversary; Adar II in the last Adar; 30 Adar I on 30
                   Shevat in a common year; a common year's Adar is Adar I
  --after-sunset   each DATE is the Gregorian day (yyyy-mm-dd) of a birth or
                   death after sunset, which belongs to the next Hebrew day

With --list: the calendar of memorial days and birthdays of the events in the
program's database (or --db FILE): for every birthday and yahrzeit (only those of
--kind when it is given), the next N years (--years, 1 to 100, default 10) of days
on which it is kept from --from (default today) on: the Hebrew date, the Gregorian
date, the weekday, and for a yahrzeit the evening on which it begins. An event kept
without its year is passed over. FILE.pdf is an A4 list as the program prints it;
FILE.csv (and -, standard output) is a CSV file, UTF-8 with a byte order mark, one
line per day. The database is only read; FILE may not be the database, a device or
a pipe is written in place, and any other FILE is replaced only once it is whole.

DATE, --from and --to are yyyy-mm-dd, or a Hebrew date in letters, or Hebrew
digits yyyymmdd with the month counted from Nisan (Adar 12, Adar I 13, Adar II 14).
)";

// True when text ends in end, comparing only ASCII capitals folded to small letters. end must be
// written in small letters: EndsWith("List.PDF", ".pdf") is true, EndsWith("x.pdf", ".PDF") is
// false. A text shorter than end is false.
bool EndsWith(const std::string &text, std::string_view end)
{
    if (text.size() < end.size())
        return false;
    // The tail is a copy, so the caller's text keeps its case; letters outside A..Z are left as
    // they are.
    std::string tail = text.substr(text.size() - end.size());
    for (char &ch : tail)
        if (ch >= 'A' && ch <= 'Z')
            ch = static_cast<char>(ch - 'A' + 'a');
    return tail == end;
}

// The --list form. It checks the options, reads every user event from the database and keeps those
// of the chosen kind. It builds the rows of kept days from --from for --years years, then writes
// them as CSV or as PDF pages.
int RunList(const CommandLine &c)
{
    // The later steps go on as if each check passed, so each Fail here and below has to end the
    // command.
    for (const char *option : {"--to", "--after-sunset"})
        if (c.Has(option))
            c.Fail(std::string(option) + " does not go with --list", kExitBadUsage);
    if (!c.Words().empty())
        c.Fail("--list takes its events from the database, not DATEs", kExitBadUsage);
    const std::string &output = c.Required("--output", "FILE.pdf|FILE.csv|-");
    // The output's suffix alone picks the form. Anything that is not .pdf, "-" included, is
    // written as CSV.
    const bool pdf = EndsWith(output, ".pdf");
    // "days.CSV" and "-" pass and "days.txt" is refused, before the database is opened.
    if (!pdf && output != "-" && !EndsWith(output, ".csv"))
        c.Fail("--output must end in .pdf or .csv (or be -), not " + Quoted(output), kExitBadUsage);
    // Left empty when --kind is not given, so both birthdays and yahrzeits are listed.
    std::optional<EventKind> only;
    if (c.Has("--kind")) {
        const std::string &kind = c.Option("--kind");
        if (kind != "birthday" && kind != "yahrzeit")
            c.Fail("--kind must be birthday or yahrzeit, not " + Quoted(kind), kExitBadUsage);
        only = kind == "birthday" ? EventKind::Birthday : EventKind::Yahrzeit;
    }
    // Without --years the count is the print default; a given count must read as a whole number
    // within 1..kMaxAnniversaryYears.
    int years = print::kDefaultAnniversaryYears;
    if (c.Has("--years")) {
        const auto n = ReadInteger(c.Option("--years"));
        if (!n || *n < 1 || *n > print::kMaxAnniversaryYears)
            c.Fail("--years must be a whole number from 1 to "
                    + std::to_string(print::kMaxAnniversaryYears) + ", not "
                    + Quoted(c.Option("--years")),
                kExitBadUsage);
        years = *n;
    }
    // A --from that is not given falls back to today.
    const GregDate from = c.DateOption("--from").value_or(Today());

    // A GUI application is made only for a PDF, and it is held to the end of the function so that
    // it outlives the page painting. CSV output runs without one.
    const auto app = pdf ? MakeGuiApplication() : nullptr;
    // Checked before the database is opened, so that the output cannot name the database it reads.
    RefuseDatabaseOutput(c, output, DatabasePath(c));
    std::vector<print::ListedAnniversary> events;
    {
        // A missing database is created rather than refused; that is why the check is repeated
        // after this block. The block ends the database's scope before any output is written.
        const ProgramDatabase db(c, WhenMissing::Create);
        try {
            for (const ics::UserEvent &e : ics::ReadUserEvents(db.Con())) {
                // The kind depends on the stored kind and on whether the event has a year.
                const EventKind kind = EventKindOf(e.kind, e.year.empty());
                if (only && kind != *only)
                    continue;
                // Events for which ListedAnniversaryOf gives nothing are left out of the list.
                if (auto listed = print::ListedAnniversaryOf(kind, e.day, e.month, e.year, e.text))
                    events.push_back(std::move(*listed));
            }
        } catch (const store::StoreError &error) {
            // A store error while reading the events ends in FailDatabase, with the database
            // named.
            FailDatabase(c, db, error);
        }
    }
    const std::vector<print::AnniversaryRow> rows = print::AnniversaryRows(events, from, years);
    // Once more now that a missing database has been created.
    RefuseDatabaseOutput(c, output, DatabasePath(c));
    if (!pdf) {
        const std::string csv = print::AnniversaryCsv(events, rows);
        WriteOutputFile(c, output, csv, OutputKind::Text);
        return kExitOk;
    }
    // The PDF gets a Hebrew title for the memorial days and birthdays list.
    WritePdfOutput(c, output,
        print::PdfBytes(print::AnniversaryListPages(events, rows, from, years),
            QStringLiteral("לוח ימי זיכרון וימי הולדת")));
    return kExitOk;
}

} // namespace

// The anniversary command. --list goes to RunList; otherwise each DATE word gets a line for every
// anniversary kept within the day range. The spec allows zero words, so the DATE form checks for
// them itself.
int RunAnniversary(const Args &args)
{
    static const CommandSpec spec{"anniversary", kAnniversaryHelp,
        {"--kind", "--from", "--to", "--years", "--db", "--output"}, {"--after-sunset", "--list"},
        0, kAnyNumber, "one or more DATEs"};
    return RunCommand(args, spec, [](const CommandLine &c) {
        if (c.Has("--list"))
            return RunList(c);
        // Options that only --list uses are refused in the DATE form, so that none is silently
        // ignored.
        for (const char *option : {"--years", "--db", "--output"})
            if (c.Has(option))
                c.Fail(std::string(option) + " goes with --list only", kExitBadUsage);
        if (c.Words().empty())
            c.Fail("give one or more DATEs, or --list", kExitBadUsage);
        if (!c.Has("--kind"))
            c.Fail("give --kind birthday or --kind yahrzeit", kExitBadUsage);
        const std::string &kindText = c.Option("--kind");
        if (kindText != "birthday" && kindText != "yahrzeit")
            c.Fail("--kind must be birthday or yahrzeit, not " + Quoted(kindText), kExitBadUsage);
        const bool birthday = kindText == "birthday";
        const bool afterSunset = c.Has("--after-sunset");
        // Range gives the first and last days as sys_days; both are today when neither --from nor
        // --to is given.
        const DayRange range = c.Range();
        const GregDate first = ToGreg(range.from);
        const GregDate last = ToGreg(range.to);
        // The Hebrew years of the range's first and last days bound the years tried for each DATE.
        const std::uint16_t firstYear = GregToHeb(first.year, first.month, first.day).date.HYear;
        const std::uint16_t lastYear = GregToHeb(last.year, last.month, last.day).date.HYear;

        Output out;
        int status = kExitOk;
        // A DATE that fails sets the bad-input status and the loop goes on, so the other DATEs
        // still get their lines.
        for (const std::string &text : c.Words()) {
            const std::optional<GregDate> given = ReadDateArg(text, c.Name());
            if (!given) {
                status = kExitBadInput;
                continue;
            }
            // With --after-sunset only an ISO date is taken: a Hebrew date that did read is still
            // refused, since it has no Gregorian evening.
            if (afterSunset && !ReadIsoDate(text)) {
                Error(c.Name(),
                    "--after-sunset needs the Gregorian day of each DATE (yyyy-mm-dd), not "
                        + Quoted(text));
                status = kExitBadInput;
                continue;
            }
            const THebDate date = HebrewDateOfDay(*given, afterSunset);
            // A Hebrew year of 0 marks an evening outside the engine's range.
            if (date.HYear == 0) {
                Error(c.Name(),
                    "the evening of " + Quoted(text) + " lies outside 0874-09-01 .. 7895-08-31");
                status = kExitBadInput;
                continue;
            }
            // The counter is 32 bits wide so that ++year cannot wrap at a lastYear of 65535. The
            // loop starts after the DATE's own year: a death in 5780 with a range in 5785..5786
            // tries 5785 and 5786. A DATE in 5790 tries none.
            for (std::uint32_t year = std::max<std::uint32_t>(firstYear, date.HYear + 1u);
                 year <= lastYear; ++year) {
                const auto y = static_cast<std::uint16_t>(year);
                const THebDate kept = birthday ? HebrewBirthday(date, y) : Yahrzeit(date, y);
                const HebToGregResult g = HebToGreg(kept.HYear, kept.HMonth, kept.HDay);
                // A kept date that HebToGreg cannot convert (status below 0) is skipped.
                if (g.status < 0)
                    continue;
                const sys_days day = ToSysDays(g.date);
                // The first and last Hebrew years run past the range's ends, so their days before
                // from or after to are dropped here.
                if (day < range.from || day > range.to)
                    continue;
                // One tab-separated line: the DATE as typed, the ISO day and the Hebrew date text.
                out << text << '\t' << Iso(g.date) << '\t' << HebrewDateText(kept);
                out.EndLine();
            }
        }
        // kExitOk unless at least one DATE was refused.
        return status;
    });
}

} // namespace tavlenor::cli
