// tavlenor-cli sabbaths and table: the year's Sabbath and festival times, and a month of
// day times, as a printed page (PDF) or a CSV file.
#include "cli/command_line.h"
#include "cli/database.h"
#include "cli/gui_application.h"
#include "cli/output_file.h"
#include "cli/text_io.h"
#include "print/day_table.h"
#include "print/page_painter.h"
#include "print/places_source.h"
#include "print/print_job.h"
#include "print/sabbath_sheet.h"
#include "store/store_error.h"
#include "zmanim/sabbath_end.h"

#include <QString>
#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace tavlenor::cli
{
namespace
{

// The output form the sheet commands write: a PDF page or CSV text.
enum class SheetForm { Pdf, Csv };

// Compares the end of text with ending, lowering only the characters of text. The ending must be
// given in lower case; "OUT.PDF" then matches ".pdf".
bool EndsWith(const std::string &text, std::string_view ending)
{
    if (text.size() < ending.size())
        return false;
    return std::equal(ending.rbegin(), ending.rend(), text.rbegin(),
        [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

// The output's ending chooses the form: ".pdf" a PDF, ".csv" or "-" a CSV file.
SheetForm FormOf(const CommandLine &c, const std::string &output)
{
    if (output == "-" || EndsWith(output, ".csv"))
        return SheetForm::Csv;
    if (EndsWith(output, ".pdf"))
        return SheetForm::Pdf;
    // Fail ends the command, so there is no return after it. Any ending other than .pdf, .csv or
    // "-" is bad usage.
    c.Fail("--output " + Quoted(output)
            + " must end in .pdf (the printed page) or .csv (a spreadsheet), or be - (CSV to "
              "standard output)",
        kExitBadUsage);
}

// The place of --place (default "ירושלים") as the print reads it; read as zmanim and
// print read it, and refused as they refuse it.
print::PrintPlace ReadSheetPlace(const CommandLine &c, const ProgramDatabase &db)
{
    // The default place name is the UTF-8 Hebrew name written here.
    const std::string name = c.Has("--place") ? c.Option("--place") : std::string("ירושלים");
    // ReadStoredPlace runs first so that a missing or faulty place is refused with the same
    // messages as zmanim and print.
    const StoredPlace stored = ReadStoredPlace(c, db, name);
    print::PrintPlaces places;
    try {
        places = print::ReadPrintPlaces(db.Con());
    } catch (const store::StoreError &error) {
        FailDatabase(c, db, error);
    }
    // FindUsable skips places whose record has a fault. A place that exists but cannot be printed
    // fails here with exit 1.
    const print::PrintPlace *place = places.FindUsable(FromUtf8(name));
    if (!place)
        c.Fail("place " + Quoted(name) + " cannot be used", kExitBadInput);
    print::PrintPlace chosen = *place;
    // The print record's time zone is replaced by the one ReadStoredPlace read, so the sheet and
    // zmanim use the same clock for the place.
    chosen.info.TimeZone = stored.info.TimeZone;
    return chosen;
}

// The sheet's place and the festival schedule in force there, from the database, which
// must not be the output. --diaspora with --israel is refused before the database opens.
struct SheetPlace {
    print::PrintPlace place;
    FestivalSchedule schedule;
};

SheetPlace ReadSheetPlaceFor(const CommandLine &c, const std::string &output)
{
    // With both flags set, CommandSchedule refuses them no matter what zone it is given. Calling
    // it here, with an empty zone, makes that refusal happen before the database can be created.
    if (c.Has("--diaspora") && c.Has("--israel"))
        CommandSchedule(c, "");
    // This runs before the database is opened with WhenMissing::Create, so the output path is
    // checked before any database file is made.
    RefuseDatabaseOutput(c, output, DatabasePath(c));
    const ProgramDatabase db(c, WhenMissing::Create);
    print::PrintPlace place = ReadSheetPlace(c, db);
    // The schedule follows the place's time zone unless --israel or --diaspora chooses it.
    const FestivalSchedule schedule = CommandSchedule(c, place.info.TimeZone);
    return {std::move(place), schedule};
}

// Writes the pages as a PDF (made after MakeGuiApplication), or the CSV text, to output.
void WriteSheet(const CommandLine &c, const std::string &output, SheetForm form,
    const std::function<std::vector<print::PrintPage>()> &pages, const std::u16string &title,
    const std::function<std::string()> &csv)
{
    if (form == SheetForm::Csv) {
        const std::string text = csv();
        // The CSV text is made first, then the output is checked against the database again just
        // before the write.
        RefuseDatabaseOutput(c, output, DatabasePath(c));
        WriteOutputFile(c, output, text, OutputKind::Text);
        return;
    }
    WritePdfOutput(c, output, print::PdfBytes(pages(), QString::fromStdU16String(title)));
}

constexpr const char *kSabbathsHelp
    = R"(Usage: tavlenor-cli sabbaths [--place NAME] [--db FILE] [--year YEAR | --from DATE [--to DATE]]
                             [--diaspora | --israel] [--end strict|rt|MINUTES]
                             --output FILE.pdf|FILE.csv|-

The Sabbaths, festivals and fasts of a Hebrew year (--year, such as 5787; default
the year of today), or of the Hebrew months from the one that holds --from to the one
that holds --to (DATE as for print; at most 600 months), at the place NAME (default "ירושלים") of the program's database
(or --db FILE, only read; a missing one is created with the starter places): candle
lighting on each eve, "after" nightfall on a night that follows a Sabbath or a
festival day, the end of each Sabbath and festival, and the start and end of each
fast (dawn for the minor fasts, sunset before the 9th of Av and Yom Kippur), on the
place's own clock. The festival days and the portions are those of Israel
(--israel) or of the diaspora (--diaspora); without either, those of the place.
--end: when a Sabbath or festival ends: strict (default), the sun 8.5 degrees below
the horizon; rt, Rabbeinu Tam, 72 minutes after sunset; or MINUTES after sunset
(1 to 180, such as 42 or 50).

The output's ending chooses the form: FILE.pdf one A4 page; FILE.csv (or - for
standard output) a CSV file in UTF-8 with a byte-order mark, one row per time under
a Hebrew header row: the date it falls on (yyyy-mm-dd), the Hebrew date, the name
(portion, festival or fast), the kind ("הדלקת נרות", "הבדלה", "תחילת הצום",
"סוף הצום") and the time (HH:MM, 24-hour; empty where the sun does not set or
does not go down far enough that day, "—" on the page). A device or a pipe is
written in place; any other FILE is replaced whole only once written, and it may
not be the database itself.
Exit status: 0 done, 1 bad input (an unknown or unusable place, a year outside the
calendar, an unreadable database, an unwritable output), 2 bad usage.
)";

constexpr const char *kTableHelp
    = R"(Usage: tavlenor-cli table [--place NAME] [--db FILE] [--month YYYY-MM]
                          [--times NAME,NAME,...] [--diaspora | --israel]
                          --output FILE.pdf|FILE.csv|-

A Gregorian month (--month, default this one) of day times at the place NAME
(default "ירושלים") of the program's database (or --db FILE, as for sabbaths): a row
per day with its Hebrew date, and the times of --times, by the names of the zmanim
command's header (Alot, Alot72, Misheyakir, Netz, ShemaMga, ShemaMga72, ShemaGra,
TfilaMga, TfilaMga72, TfilaGra, Hatzot, MinchaGedolaGra, MinchaGedolaMga72,
MinchaKetanaGra, MinchaKetanaMga72, PlagGra, Shkia, Tzeit, TzeitStrict, TzeitRT,
CandleLighting); by default the sixteen of the program's day-times panel, in its
order. Times are on the place's own clock, rounded to the nearest minute as the
panel shows them. The page also names each day's holiday and each Sabbath's
portion (--israel or --diaspora, as for sabbaths) and shades Sabbaths and festival
days; it is upright up to eight times and on its side beyond.

The output's ending chooses the form: FILE.pdf one A4 page; FILE.csv (or - for
standard output) a CSV file in UTF-8 with a byte-order mark, a Hebrew header row,
then a row per day: the date (yyyy-mm-dd), the Hebrew date, then one HH:MM
(24-hour) per time, empty where the time does not occur that day. Written as
sabbaths writes its output.
Exit status: 0 done, 1 bad input (an unknown or unusable place, a month outside the
calendar, an unreadable database, an unwritable output), 2 bad usage.
)";

// Returns the Hebrew year of today when --year is absent. A given year must be an integer from 1
// to 65535, which fits the uint16_t it returns; anything else is bad usage.
std::uint16_t ReadHebrewYear(const CommandLine &c)
{
    if (!c.Has("--year")) {
        const civil::CivilDate today = civil::Today();
        return GregToHeb(today.year, today.month, today.day).date.HYear;
    }
    const auto year = ReadInteger(c.Option("--year"));
    if (!year || *year < 1 || *year > 65535)
        c.Fail("--year must be a Hebrew year such as 5787, not " + Quoted(c.Option("--year")),
            kExitBadUsage);
    return static_cast<std::uint16_t>(*year);
}

// The days of the sheet: a Hebrew year, or the Hebrew months that hold --from and --to.
struct SheetRange {
    THebDate first;
    THebDate last;
    std::string words; // for messages: "the year 5787"
};

SheetRange ReadSheetRange(const CommandLine &c)
{
    if (!c.Has("--from") && !c.Has("--to")) {
        const std::uint16_t year = ReadHebrewYear(c);
        // A whole year goes from month 7 day 1 through month 6 day 29 of the same HYear. For
        // example, --year 5787 gives {5787,7,1} to {5787,6,29}.
        return {{year, 7, 1}, {year, 6, 29}, "the year " + std::to_string(year)};
    }
    const DayRange days = c.Range();
    print::PrintRequest request;
    // Converts --from and --to in one loop through pointers into a PrintRequest, so MonthsOf can
    // apply the same month rules that print uses.
    for (auto [day, date] :
        {std::pair{days.from, &request.from}, std::pair{days.to, &request.to}}) {
        const GregDate g = ToGreg(day);
        *date = GregToHeb(g.year, g.month, g.day).date;
    }
    const print::PrintMonths months = print::MonthsOf(request);
    const std::string words
        = "--from " + Iso(ToGreg(days.from)) + " to --to " + Iso(ToGreg(days.to));
    // The 600-month cap of print applies here too, checked before the database is opened.
    if (print::MonthCount(months) > print::kMaxPrintMonths)
        c.Fail(words + " spans " + std::to_string(print::MonthCount(months))
                + " Hebrew months; one sheet holds at most "
                + std::to_string(print::kMaxPrintMonths),
            kExitBadInput);
    THebDate last = months.last;
    // The last day is set to the length of the final month, so the sheet runs to the end of the
    // month that holds --to, not just to that day.
    last.HDay = HebMonthLength(last.HYear, last.HMonth, true);
    return {months.first, last, words};
}

struct GregMonth {
    int year = 0;
    int month = 0;
};

// Returns today's Gregorian month when --month is absent.
GregMonth ReadMonth(const CommandLine &c)
{
    if (!c.Has("--month")) {
        const civil::CivilDate today = civil::Today();
        return {today.year, today.month};
    }
    const std::string &text = c.Option("--month");
    const auto dash = text.find('-');
    const auto year = dash == std::string::npos ? std::nullopt : ReadInteger(text.substr(0, dash));
    const auto month
        = dash == std::string::npos ? std::nullopt : ReadInteger(text.substr(dash + 1));
    // This needs exactly four digits, a dash, and a month from 1 to 12. "2026-12" passes. "2026-1"
    // fails on its length of 6, and "12026-01" fails because the dash sits at position 5.
    if (!year || !month || *month < 1 || *month > 12 || dash != 4 || text.size() != 7)
        c.Fail("--month must be YYYY-MM, such as 2026-12, not " + Quoted(text), kExitBadUsage);
    return {*year, *month};
}

// Without --times, the default is the panel's own list and order.
std::vector<places::DayTime> ReadTimes(const CommandLine &c)
{
    if (!c.Has("--times"))
        return print::PanelDayTimes();
    std::vector<places::DayTime> times;
    const std::string &text = c.Option("--times");
    std::size_t start = 0;
    // The loop runs while start <= size, so every comma-separated piece is looked up, including an
    // empty piece from a trailing or doubled comma. For "Netz,Shkia", the word "Netz" is read,
    // start becomes 5, and find returns npos. That is clamped to 10 to give "Shkia"; start then
    // becomes 11 and the loop ends. Names are kept in the given order, duplicates included.
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string word = text.substr(start, comma - start);
        const auto time = print::DayTimeOfWord(word);
        if (!time) {
            std::string names;
            for (const print::DayTimeName &n : print::DayTimeNames())
                names += (names.empty() ? "" : ", ") + std::string(n.word);
            c.Fail("--times: " + Quoted(word) + " is not a day time; the names are " + names,
                kExitBadUsage);
        }
        times.push_back(*time);
        start = comma + 1;
    }
    return times;
}

} // namespace

int RunSabbaths(const Args &args)
{
    static const CommandSpec spec{"sabbaths", kSabbathsHelp,
        {"--place", "--db", "--year", "--from", "--to", "--end", "--output"},
        {"--diaspora", "--israel"}, 0, 0, ""};
    return RunCommand(args, spec, [](const CommandLine &c) {
        const std::string &output = c.Required("--output", "FILE.pdf|FILE.csv|-");
        const SheetForm form = FormOf(c, output);
        // Painting text needs the application object, made before the database's.
        const auto app = form == SheetForm::Pdf ? MakeGuiApplication() : nullptr;
        // --year together with --from or --to is refused before any range is read.
        if (c.Has("--year") && (c.Has("--from") || c.Has("--to")))
            c.Fail("give either --year or --from and --to, not both", kExitBadUsage);
        const SheetRange range = ReadSheetRange(c);
        // A default-constructed SabbathEnd is used when --end is absent.
        zmanim::SabbathEnd end;
        if (c.Has("--end")) {
            const auto read = zmanim::ReadSabbathEnd(c.Option("--end"));
            if (!read)
                c.Fail("--end must be strict, rt or the minutes after sunset (1 to 180), not "
                        + Quoted(c.Option("--end")),
                    kExitBadUsage);
            end = *read;
        }
        // The range and --end are checked before this line, because it is where the database is
        // opened or created.
        const auto [place, schedule] = ReadSheetPlaceFor(c, output);
        print::SabbathSheet sheet;
        try {
            sheet = print::SabbathSheetOf(place, range.first, range.last, schedule, end);
        } catch (const std::out_of_range &) {
            c.Fail(range.words + " lies outside the calendar", kExitBadInput);
        }
        WriteSheet(
            c, output, form, [&] { return print::LayoutSabbathSheet(sheet); },
            print::SabbathSheetTitle(sheet), [&] { return print::SabbathSheetCsv(sheet); });
        return kExitOk;
    });
}

int RunTable(const Args &args)
{
    static const CommandSpec spec{"table", kTableHelp,
        {"--place", "--db", "--month", "--times", "--output"}, {"--diaspora", "--israel"}, 0, 0,
        ""};
    return RunCommand(args, spec, [](const CommandLine &c) {
        const std::string &output = c.Required("--output", "FILE.pdf|FILE.csv|-");
        const SheetForm form = FormOf(c, output);
        // Painting text needs the application object, made before the database's.
        const auto app = form == SheetForm::Pdf ? MakeGuiApplication() : nullptr;
        // Month and times are read before the database is opened, so bad usage there creates no
        // database.
        const GregMonth month = ReadMonth(c);
        const std::vector<places::DayTime> times = ReadTimes(c);
        const auto [place, schedule] = ReadSheetPlaceFor(c, output);
        print::DayTable table;
        try {
            table = print::DayTableOf(place, month.year, month.month, times, schedule);
        } catch (const std::out_of_range &) {
            // The month is printed without padding, for example "the month 2026-3".
            c.Fail("the month " + std::to_string(month.year) + "-" + std::to_string(month.month)
                    + " lies outside the calendar",
                kExitBadInput);
        }
        WriteSheet(
            c, output, form, [&] { return print::LayoutDayTable(table); },
            print::DayTableTitle(table), [&] { return print::DayTableCsv(table); });
        return kExitOk;
    });
}

} // namespace tavlenor::cli
