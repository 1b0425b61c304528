// tavlenor-cli print: the printed month calendar as a PDF file, without a display.
#include "cli/command_line.h"
#include "cli/database.h"
#include "cli/text_io.h"
#include "engine/calendar.h"
#include "engine/errors.h"
#include "engine/formatter.h"
#include "print/page_painter.h"
#include "print/places_source.h"
#include "print/print_job.h"
#include "store/store_error.h"

#include <QGuiApplication>
#include <memory>

namespace tavlenor::cli
{
namespace
{

constexpr const char *kPrintHelp
    = R"(Usage: tavlenor-cli print [--from DATE] [--to DATE] [--place NAME] [--db FILE] --output FILE.pdf

Writes the printed month calendar as a PDF file: one A4 page per Hebrew month, from
the Hebrew month that holds --from to the one that holds --to (--to defaults to
--from; without both, the month of today), with the day times of the place NAME
(default "ירושלים") and the Friday and Sabbath times of Jerusalem, Tel Aviv, Haifa
and Beer Sheva, all from the program's database (or --db FILE). The database is
only read; a missing one is created with the starter places, as the desktop
program's first run creates it.
DATE is yyyy-mm-dd, or a Hebrew date in letters or as yyyymmdd digits.
Exit status: 0 done, 1 bad input (a bad date, --to before --from, an unknown place,
an unreadable database, an unwritable output), 2 bad usage. Needs no display.
)";

// A Hebrew date text the print reads back: "dd mm yy" of a day.
std::u16string DateText(sys_days day)
{
    const GregDate g = ToGreg(day);
    const THebDate h = GregToHeb(g.year, g.month, g.day).date;
    return FormatHDate(h.HYear, h.HMonth, h.HDay, u"dd mm yy");
}

// Qt's painting of text needs an application object with a platform; the offscreen one
// needs no display. It lives for the one command, so that Qt lets go of its fonts before
// the process ends.
std::unique_ptr<QGuiApplication> MakeGuiApplication()
{
    if (QCoreApplication::instance())
        return nullptr;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "tavlenor-cli";
    static char *argv[] = {name, nullptr};
    auto app = std::make_unique<QGuiApplication>(argc, argv);
    // The desktop program's name, so that its data folder is found.
    QCoreApplication::setApplicationName(QStringLiteral("tavlenor"));
    return app;
}

} // namespace

int RunPrint(const Args &args)
{
    static const CommandSpec spec{
        "print", kPrintHelp, {"--from", "--to", "--place", "--db", "--output"}, {}, 0, 0, ""};
    return RunCommand(args, spec, [](const CommandLine &c) {
        const std::string &output = c.Required("--output", "FILE.pdf");
        const DayRange range = c.Range();
        const auto app = MakeGuiApplication();
        const ProgramDatabase db(c, WhenMissing::Create);

        print::PrintRequest request;
        request.from = DateText(range.from);
        request.to = DateText(range.to);
        if (c.Has("--place"))
            request.place = FromUtf8(c.Option("--place"));
        print::PrintPlaces places;
        try {
            places = print::ReadPrintPlaces(db.Con());
        } catch (const store::StoreError &error) {
            FailDatabase(c, db, error.Text());
        }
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
        try {
            const auto pages = print::MonthCalendarPages(request, places);
            const QString outputFile = QString::fromStdString(output);
            if (!print::WritePdf(
                    outputFile, pages, QString::fromStdU16String(print::PrintTitle(pages))))
                c.Fail("cannot write " + OneField(output), kExitBadInput);
        } catch (const EngineError &e) {
            c.Fail(std::string("cannot print these months: ") + e.what(), kExitBadInput);
        }
        return kExitOk;
    });
}

} // namespace tavlenor::cli
