#include "cli/backup_command.h"

#include "cli/option_list.h"
#include "cli/places.h"
#include "store/backup.h"
#include "store/data_store.h"

#include <QFileInfo>
#include <cstdio>

namespace tavlenor::cli
{
namespace
{

constexpr int kOk = 0;
constexpr int kBadInput = 1;
constexpr int kBadUsage = 2;

constexpr const char *kHelp = R"(Usage: tavlenor-cli backup [--db FILE] --output FILE

Writes a consistent copy of the program's database (or of --db FILE) to FILE, which
must not exist yet; the desktop program may be running meanwhile. The copy holds the
events, places and display settings, and the desktop program's "שחזור…" merges it
back. Prints the number of events and places copied.
Exit status: 0 done, 1 bad input (no database, FILE exists or cannot be written),
2 bad usage.
)";

void Error(const QString &message)
{
    std::fprintf(stderr, "tavlenor-cli backup: %s\n", message.toStdString().c_str());
}

} // namespace

int RunBackup(const std::vector<std::string> &args)
{
    const auto options = ReadOptions(args, "backup", {"--db", "--output"}, {});
    if (!options)
        return kBadUsage;
    if (options->help) {
        std::fputs(kHelp, stdout);
        return kOk;
    }
    if (options->Value("--output").empty()) {
        Error(QStringLiteral("--output FILE is required"));
        std::fputs(kHelp, stderr);
        return kBadUsage;
    }
    const QString dbPath = QString::fromStdString(options->Value("--db", DefaultDatabasePath()));
    const QString output = QString::fromStdString(options->Value("--output"));
    // The database is only read: a missing one is not created.
    if (!QFileInfo(dbPath).isFile()) {
        Error(QStringLiteral("there is no database at %1").arg(dbPath));
        return kBadInput;
    }
    store::DataStore data([](const QString &text) { Error(text); });
    if (!data.Open(dbPath))
        return kBadInput;
    try {
        store::WriteBackup(data.Con(), output);
        const store::BackupCounts counts = store::InspectBackup(output);
        std::printf("%d\t%d\n", counts.events, counts.places);
    } catch (const store::StoreError &error) {
        Error(error.Text());
        return kBadInput;
    }
    return kOk;
}

} // namespace tavlenor::cli
