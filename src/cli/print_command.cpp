#include "cli/print_command.h"

#include "cli/places.h"
#include "cli/text_io.h"
#include "engine/calendar.h"
#include "engine/date_reading.h"
#include "engine/errors.h"
#include "engine/formatter.h"
#include "print/page_painter.h"
#include "print/places_source.h"
#include "print/print_job.h"
#include "store/data_store.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <tuple>

namespace tavlenor::cli
{
namespace
{

constexpr int kOk = 0;
constexpr int kBadInput = 1;
constexpr int kBadUsage = 2;

constexpr const char *kHelp
    = R"(Usage: tavlenor-cli print [--from DATE] [--to DATE] [--place NAME] [--db FILE] --output FILE.pdf

Writes the printed month calendar as a PDF file: one A4 page per Hebrew month, from
the Hebrew month that holds --from to the one that holds --to (--to defaults to
--from; without both, the month of today), with the day times of the place NAME
(default "ירושלים") and the Friday and Sabbath times of Jerusalem, Tel Aviv, Haifa
and Beer Sheva, all from the program's database (or --db FILE; a missing database
is created with the starter places).
DATE is yyyy-mm-dd, or a Hebrew date in letters or as yyyymmdd digits.
Exit status: 0 done, 1 bad input (unknown place, unwritable output, --to before
--from), 2 bad usage. Needs no display.
)";

void Error(const std::string &message)
{
    std::fprintf(stderr, "tavlenor-cli print: %s\n", message.c_str());
}

int Usage(bool help)
{
    std::fputs(kHelp, help ? stdout : stderr);
    return help ? kOk : kBadUsage;
}

std::optional<int> ReadNumber(const std::string &text)
{
    if (text.empty() || text.size() > 4)
        return std::nullopt;
    int n = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

// A DATE argument as a Hebrew date: yyyy-mm-dd, or any date text the calendar reads.
// nullopt after a message.
std::optional<THebDate> ReadDate(const std::string &text)
{
    if (text.size() == 10 && text[4] == '-' && text[7] == '-') {
        const auto y = ReadNumber(text.substr(0, 4));
        const auto m = ReadNumber(text.substr(5, 2));
        const auto d = ReadNumber(text.substr(8, 2));
        const bool real = y && m && d
            && std::chrono::year_month_day(std::chrono::year{*y},
                std::chrono::month{static_cast<unsigned>(*m)},
                std::chrono::day{static_cast<unsigned>(*d)})
                   .ok();
        if (!real) {
            Error("'" + text + "' is not a date");
            return std::nullopt;
        }
        if (!IsSupportedGregDate(*y, *m, *d)) {
            Error("'" + text + "' lies outside 0874-09-01 .. 7895-08-31");
            return std::nullopt;
        }
        return GregToHeb(*y, *m, *d).date;
    }
    try {
        const auto read = ReadHDate(DateValue(FromUtf8(text)));
        if (read.code != 0) {
            std::string message;
            AppendUtf8(message, HDateErrorMessage(FromUtf8(text), read.code));
            Error(message);
            return std::nullopt;
        }
        if (HebToGreg(read.date.HYear, read.date.HMonth, read.date.HDay).status < 0) {
            Error("'" + text + "' lies outside the supported range");
            return std::nullopt;
        }
        return read.date;
    } catch (const EngineError &e) {
        Error("'" + text + "': " + e.what());
        return std::nullopt;
    }
}

// Today's Hebrew date on this computer's clock.
THebDate Today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return GregToHeb(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday).date;
}

bool Before(const THebDate &a, const THebDate &b)
{
    const auto ga = HebToGreg(a.HYear, a.HMonth, a.HDay).date;
    const auto gb = HebToGreg(b.HYear, b.HMonth, b.HDay).date;
    return std::tie(ga.year, ga.month, ga.day) < std::tie(gb.year, gb.month, gb.day);
}

std::u16string DateText(const THebDate &d)
{
    return FormatHDate(d.HYear, d.HMonth, d.HDay, u"dd mm yy");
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

int RunPrint(const std::vector<std::string> &args)
{
    std::map<std::string, std::string> options;
    bool help = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &a = args[i];
        if (a == "--help" || a == "-h") {
            help = true;
            continue;
        }
        std::string name = a;
        std::optional<std::string> value;
        if (const auto eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = a.substr(0, eq);
            value = a.substr(eq + 1);
        }
        if (name != "--from" && name != "--to" && name != "--place" && name != "--db"
            && name != "--output") {
            Error(a.rfind("--", 0) == 0 ? "unknown option " + a + " (see --help)"
                                        : "unexpected argument '" + a + "' (see --help)");
            return kBadUsage;
        }
        if (!value) {
            if (i + 1 >= args.size()) {
                Error(name + " needs a value");
                return kBadUsage;
            }
            value = args[++i];
        }
        options[name] = *value;
    }
    if (help)
        return Usage(true);
    if (!options.count("--output") || options["--output"].empty()) {
        Error("--output FILE.pdf is required");
        return Usage(false);
    }

    std::optional<THebDate> from, to;
    if (options.count("--from") && !(from = ReadDate(options["--from"])))
        return kBadInput;
    if (options.count("--to") && !(to = ReadDate(options["--to"])))
        return kBadInput;
    if (!from && !to)
        from = to = Today();
    if (!from)
        from = to;
    if (!to)
        to = from;
    if (Before(*to, *from)) {
        Error("--to is before --from");
        return kBadInput;
    }

    const auto app = MakeGuiApplication();
    const std::string dbPath = options.count("--db") ? options["--db"] : DefaultDatabasePath();
    store::DataStore data([](const QString &text) { Error(text.toStdString()); });
    if (!data.Open(QString::fromStdString(dbPath)))
        return kBadInput;

    print::PrintRequest request;
    request.from = DateText(*from);
    request.to = DateText(*to);
    if (options.count("--place"))
        request.place = FromUtf8(options["--place"]);
    try {
        const print::PrintPlaces places = print::ReadPrintPlaces(data.Con());
        if (!places.Find(request.place)) {
            std::string known;
            for (const auto &p : places.places) {
                if (!known.empty())
                    known += ", ";
                AppendUtf8(known, p.name);
            }
            std::string wanted;
            AppendUtf8(wanted, request.place);
            Error("no place named '" + wanted + "'; the places are: " + known);
            return kBadInput;
        }
        const auto pages = print::MonthCalendarPages(request, places);
        const QString output = QString::fromStdString(options["--output"]);
        if (!print::WritePdf(output, pages, QString::fromStdU16String(print::PrintTitle(pages)))) {
            Error("cannot write " + options["--output"]);
            return kBadInput;
        }
    } catch (const EngineError &e) {
        Error(e.what());
        return kBadInput;
    }
    return kOk;
}

} // namespace tavlenor::cli
