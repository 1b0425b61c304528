#include "cli/ics_command.h"

#include "cli/option_list.h"
#include "cli/places.h"
#include "engine/national_days.h"
#include "export/ics_export.h"
#include "store/data_store.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QSaveFile>
#include <cstdio>

namespace tavlenor::cli
{
namespace
{

constexpr int kOk = 0;
constexpr int kBadInput = 1;
constexpr int kBadUsage = 2;

constexpr const char *kHelp
    = R"(Usage: tavlenor-cli ics [--from DATE] [--to DATE] [--events] [--holidays]
                        [--place NAME --candles] [--national-days] [--db FILE]
                        --output FILE.ics

Writes an iCalendar file (RFC 5545) that phone and mail calendars import: each day of
a user event from --from to --to (yearly events on every year's matching Hebrew day),
the holidays, fasts and special days, and with --candles the Friday and festival-eve
candle lighting at the place NAME (default "ירושלים") as timed events. Without
--events and --holidays both are written. --from defaults to today, --to to three
years after --from. --national-days adds Israel's national days (יום השואה, יום
הזיכרון, יום העצמאות, יום ירושלים) to the holiday texts. Events and places come from the program's database (or --db
FILE). Importing a newer file updates the days of an older one.
DATE is yyyy-mm-dd.
Exit status: 0 done, 1 bad input (no database, unknown place, unwritable output,
--to before --from), 2 bad usage.
)";

void Error(const QString &message)
{
    std::fprintf(stderr, "tavlenor-cli ics: %s\n", message.toStdString().c_str());
}

std::optional<QDate> ReadDay(const OptionList &options, const char *name)
{
    const QString text = QString::fromStdString(options.Value(name));
    const QDate date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid()) {
        Error(QStringLiteral("%1: '%2' is not a date yyyy-mm-dd").arg(QLatin1String(name), text));
        return std::nullopt;
    }
    return date;
}

GregDate Greg(const QDate &d)
{
    return {d.year(), d.month(), d.day()};
}

} // namespace

int RunIcs(const std::vector<std::string> &args)
{
    const auto options = ReadOptions(args, "ics", {"--from", "--to", "--place", "--db", "--output"},
        {"--events", "--holidays", "--candles", "--national-days"});
    if (!options)
        return kBadUsage;
    if (options->help) {
        std::fputs(kHelp, stdout);
        return kOk;
    }
    if (options->Value("--output").empty()) {
        Error(QStringLiteral("--output FILE.ics is required"));
        std::fputs(kHelp, stderr);
        return kBadUsage;
    }
    if (options->Has("--place") && !options->Flag("--candles")) {
        Error(QStringLiteral("--place is for --candles"));
        return kBadUsage;
    }

    const std::string dbPath = options->Value("--db", DefaultDatabasePath());
    QDate from = QDate::currentDate();
    if (options->Has("--from")) {
        const auto day = ReadDay(*options, "--from");
        if (!day)
            return kBadInput;
        from = *day;
    }
    QDate to = from.addYears(3);
    if (options->Has("--to")) {
        const auto day = ReadDay(*options, "--to");
        if (!day)
            return kBadInput;
        to = *day;
    }
    if (to < from) {
        Error(QStringLiteral("--to is before --from"));
        return kBadInput;
    }

    ics::ExportRequest request;
    request.from = Greg(from);
    request.to = Greg(to);
    const bool any = options->Flag("--events") || options->Flag("--holidays");
    request.events = !any || options->Flag("--events");
    request.holidays = !any || options->Flag("--holidays");
    request.stampSeconds = QDateTime::currentSecsSinceEpoch();
    SetNationalDays(options->Flag("--national-days"));

    std::vector<ics::UserEvent> events;
    if (request.events) {
        // The database is only read: a missing one is not created.
        const QString file = QString::fromStdString(dbPath);
        if (!QFileInfo(file).isFile()) {
            Error(QStringLiteral("there is no database at %1; start the desktop program once, "
                                 "or give --db")
                      .arg(file));
            return kBadInput;
        }
        store::DataStore data([](const QString &text) { Error(text); });
        if (!data.Open(file))
            return kBadInput;
        try {
            events = ics::ReadUserEvents(data.Con());
        } catch (const store::StoreError &error) {
            Error(error.Text());
            return kBadInput;
        }
    }
    if (options->Flag("--candles")) {
        const auto place = ReadStoredPlace(options->Value("--place", "ירושלים"), dbPath);
        if (!place)
            return kBadInput;
        request.candles = ics::CandlePlace{place->info, place->summer};
    }

    const std::string text = ics::ExportCalendar(request, events);
    QSaveFile out(QString::fromStdString(options->Value("--output")));
    if (!out.open(QIODevice::WriteOnly)
        || out.write(text.data(), static_cast<qint64>(text.size()))
            != static_cast<qint64>(text.size())
        || !out.commit()) {
        Error(QStringLiteral("cannot write %1: %2").arg(out.fileName(), out.errorString()));
        return kBadInput;
    }
    return kOk;
}

} // namespace tavlenor::cli
