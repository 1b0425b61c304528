// tavlenor-cli print: the printed month calendar as a PDF file, without a display.
#include "cli/command_line.h"
#include "cli/database.h"
#include "cli/gui_application.h"
#include "cli/output_file.h"
#include "cli/text_io.h"
#include "engine/calendar.h"
#include "engine/errors.h"
#include "engine/formatter.h"
#include "print/page_painter.h"
#include "print/places_source.h"
#include "print/print_job.h"
#include "store/store_error.h"

#include <memory>

namespace tavlenor::cli
{
namespace
{

constexpr const char *kPrintHelp
    = R"(Usage: tavlenor-cli print [--from DATE] [--to DATE] [--place NAME] [--db FILE]
                          [--diaspora | --israel] [--end strict|rt|MINUTES]
                          --output FILE.pdf|-

Writes the printed month calendar as a PDF file: one A4 page per Hebrew month, from
the Hebrew month that holds --from to the one that holds --to (--to defaults to
--from; without both, the month of today), with the day times of the place NAME
(default "ירושלים") and the Friday and Sabbath times of Jerusalem, Tel Aviv, Haifa
and Beer Sheva, all from the program's database (or --db FILE). The database is
only read; a missing one is created with the starter places, as the desktop
program's first run creates it. One print holds at most 600 Hebrew months (about
fifty years); a longer range is refused. A city whose record cannot be used leaves
its times empty, with a note on standard error. The holidays, candle lighting and
the weekly portion keep the festival days of Israel (--israel) or of the diaspora
(--diaspora, with second festival days); without either, those of the place: Israel's
for a place in Israel's time zone or without a zone, the diaspora's elsewhere.
--end: when a festival ends ("מוציו"ט", and candles lit after it): strict (default),
the sun 8.5 degrees below the horizon; rt, Rabbeinu Tam, 72 minutes after sunset; or
MINUTES after sunset (1 to 180).
--output - writes the PDF to standard output (not to a terminal); a device or a pipe
is written in place, any other FILE is replaced whole only once the PDF is written (a
failed write leaves the old one as it was), and it may not be the database itself.
DATE is yyyy-mm-dd, or a Hebrew date in letters or as yyyymmdd digits.
Exit status: 0 done, 1 bad input (a bad date, --to before --from, too long a range,
an unknown or unusable place, an unreadable database, an unwritable output), 2 bad
usage. Needs no display.
)";

// The Hebrew date of a day, as a value.
THebDate HebrewOf(sys_days day)
{
    // Converts from days through the Gregorian date, because GregToHeb takes a year, month and
    // day.
    const GregDate g = ToGreg(day);
    return GregToHeb(g.year, g.month, g.day).date;
}

} // namespace

int RunPrint(const Args &args)
{
    static const CommandSpec spec{"print", kPrintHelp,
        {"--from", "--to", "--place", "--db", "--output", "--end"}, {"--diaspora", "--israel"}, 0,
        0, ""};
    return RunCommand(args, spec, [](const CommandLine &c) {
        // --output is required before anything else is read, so a missing output fails as bad
        // usage before any date or database work.
        const std::string &output = c.Required("--output", "FILE.pdf");
        const DayRange range = c.Range();
        print::PrintRequest request;
        // The Gregorian range becomes Hebrew dates, and the print covers whole Hebrew months. For
        // example, --from 2026-09-20 prints the entire Hebrew month that holds that day.
        request.from = HebrewOf(range.from);
        request.to = HebrewOf(range.to);
        if (c.Has("--end")) {
            // ReadSabbathEnd accepts strict, rt or a minute count from 1 to 180. Anything else is
            // bad usage (exit 2), not bad input.
            const auto end = zmanim::ReadSabbathEnd(c.Option("--end"));
            if (!end)
                c.Fail("--end must be strict, rt or the minutes after sunset (1 to 180), not "
                        + Quoted(c.Option("--end")),
                    kExitBadUsage);
            request.sabbathEnd = *end;
        }
        // The month cap is checked before the GUI application and the database are made. A range
        // that is too long therefore fails quickly, and no database file gets created for it.
        const int months = print::MonthCount(print::MonthsOf(request));
        if (months > print::kMaxPrintMonths)
            c.Fail("--from " + Iso(ToGreg(range.from)) + " to --to " + Iso(ToGreg(range.to))
                    + " spans " + std::to_string(months)
                    + " Hebrew months; one print holds at most "
                    + std::to_string(print::kMaxPrintMonths) + " (about fifty years)",
                kExitBadInput);
        // The application object must exist before the database connection and before any PDF
        // painting, and it is kept alive until the lambda returns.
        const auto app = MakeGuiApplication();
        // The output is compared with the database path before the database is opened or created,
        // so a PDF can never overwrite it.
        RefuseDatabaseOutput(c, output, DatabasePath(c));
        const ProgramDatabase db(c, WhenMissing::Create);

        if (c.Has("--place"))
            request.place = FromUtf8(c.Option("--place"));
        print::PrintPlaces places;
        try {
            places = print::ReadPrintPlaces(db.Con());
        } catch (const store::StoreError &error) {
            FailDatabase(c, db, error);
        }
        // When the place is unknown, the message lists every place name in the database, joined
        // with ", ", so the user can pick a valid --place.
        if (!places.Find(request.place)) {
            std::string known;
            for (const auto &p : places.places) {
                if (!known.empty())
                    known += ", ";
                AppendUtf8(known, p.name);
            }
            std::string wanted;
            AppendUtf8(wanted, request.place);
            c.Fail("no place named " + Quoted(wanted) + " in " + db.Path().toStdString()
                    + "; the places are: " + known,
                kExitBadInput);
        }
        // The chosen place is read as zmanim and ics read it, and refused as they refuse it.
        std::string chosen;
        AppendUtf8(chosen, request.place);
        // The place is read this way so it is refused for the same faults as in zmanim and ics.
        // Its time zone then decides the festival schedule when neither --israel nor --diaspora is
        // given.
        const StoredPlace stored = ReadStoredPlace(c, db, chosen);
        request.schedule = CommandSchedule(c, stored.info.TimeZone);
        // Each fixed city is only reported on standard error when it is missing or faulty. The
        // print goes on with that city's Friday and Sabbath times left empty, and the exit status
        // is unchanged.
        for (const print::PrintCity &city : print::kPrintCities) {
            const print::PrintPlace *place = places.Find(city.name);
            std::string name;
            AppendUtf8(name, city.name);
            if (!place)
                Error(c.Name(),
                    "no place named " + Quoted(name) + " in " + Quoted(db.Path().toStdString())
                        + "; its Friday and Sabbath times are left empty");
            else if (!place->fault.empty()) {
                std::string why;
                AppendUtf8(why, place->fault);
                Error(c.Name(),
                    "place " + Quoted(name) + " in " + Quoted(db.Path().toStdString())
                        + " cannot be used: its " + why
                        + "; its Friday and Sabbath times are left empty");
            }
        }
        QByteArray pdf;
        try {
            // Pages and PDF bytes are built in full before anything is written, so an EngineError
            // here exits 1 and leaves the output untouched.
            const auto pages = print::MonthCalendarPages(request, places);
            pdf = print::PdfBytes(pages, QString::fromStdU16String(print::PrintTitle(pages)));
        } catch (const EngineError &e) {
            c.Fail(std::string("cannot print these months: ") + EngineErrorInWords(e, u""),
                kExitBadInput);
        }
        // This is written last, only after every check has passed and the PDF exists in memory.
        WritePdfOutput(c, output, pdf);
        return kExitOk;
    });
}

} // namespace tavlenor::cli
