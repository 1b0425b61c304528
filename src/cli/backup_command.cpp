// tavlenor-cli backup: a consistent copy of the program's database.
#include "cli/command_line.h"
#include "cli/database.h"
#include "cli/output_file.h"
#include "cli/text_io.h"
#include "store/backup.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <unistd.h>

namespace tavlenor::cli
{
namespace
{

// The help text of the backup command; the exit statuses it lists are those the Fail calls below
// use.
constexpr const char *kBackupHelp = R"(Usage: tavlenor-cli backup [--db FILE] --output FILE

Writes a consistent copy of the program's database (or of --db FILE) to FILE, which
must not exist yet; the desktop program may be running meanwhile, and the database
is only read. The copy holds the events, places and display settings, and the
desktop program's "שחזור…" merges it back. Prints the number of events and places
copied. FILE "-" is standard output (not a terminal): the copy alone is written
there, and the counts are not.
Exit status: 0 done, 1 bad input (no database, FILE exists or cannot be written),
2 bad usage.
)";

} // namespace

// The backup command. It takes only --db and --output and no words. It checks the source and
// writes the copy, then reads the copy back. It then either prints the counts or streams the copy
// to standard output.
int RunBackup(const Args &args)
{
    static const CommandSpec spec{"backup", kBackupHelp, {"--db", "--output"}, {}, 0, 0, ""};
    return RunCommand(args, spec, [](const CommandLine &c) {
        const std::string &output = c.Required("--output", "FILE");
        const bool toStdout = output == "-";
        // Refused before the database is even opened, because binary database bytes would go to
        // the screen.
        if (toStdout && ::isatty(STDOUT_FILENO))
            c.Fail("will not write a database copy to a terminal; give --output FILE, or send "
                   "standard output to a file or a program",
                kExitBadInput);
        // Unlike the anniversary list, a missing database is refused here, not created.
        const ProgramDatabase db(c, WhenMissing::Refuse);
        const std::string source = Quoted(db.Path().toStdString());
        // The source is checked before anything is written: a file that is not the
        // calendar's database is refused as the source it is.
        try {
            store::InspectBackup(db.Path());
        } catch (const store::StoreError &error) {
            c.Fail("cannot back up " + source + ": " + BackupFileReason(error), kExitBadInput);
        }
        // Standard output gets a copy made whole in a folder of its own first.
        QTemporaryDir staging;
        if (toStdout && !staging.isValid())
            c.Fail("cannot back up " + source + ": no temporary folder can be made ("
                    + OneField(staging.errorString().toStdString()) + ")",
                kExitBadInput);
        // For "-" the copy is written to backup.db in the staging folder; otherwise it goes
        // straight to the named file.
        const QString outputFile = toStdout ? staging.filePath(QStringLiteral("backup.db"))
                                            : QString::fromStdString(output);
        // QFileInfo::exists follows links, so a link to nothing would pass it; isSymLink refuses
        // that case as well.
        if (QFileInfo::exists(outputFile) || QFileInfo(outputFile).isSymLink())
            c.Fail("cannot back up " + source + " to " + Quoted(output)
                    + ": that file already exists; give a new name",
                kExitBadInput);
        // Filled only by reading the written copy back, so the printed counts describe the copy
        // and not the source.
        store::BackupCounts counts;
        try {
            store::WriteBackup(db.Con(), outputFile);
        } catch (const store::StoreError &error) {
            c.Fail(
                "cannot back up " + source + " to " + Quoted(output) + ": " + DatabaseReason(error),
                kExitBadInput);
        }
        try {
            // The same inspection that checked the source now proves the copy whole and counts its
            // events and places.
            counts = store::InspectBackup(outputFile);
        } catch (const store::StoreError &error) {
            // A copy that does not read back whole is no backup: it goes.
            QFile::remove(outputFile);
            c.Fail("cannot back up " + source + " to " + Quoted(output)
                    + ": the copy does not read back whole (" + DatabaseReason(error) + ")",
                kExitBadInput);
        }
        // For standard output the staged copy is read whole and written as binary; the counts are
        // not printed, so the stream holds only the database.
        if (toStdout) {
            QFile copy(outputFile);
            if (!copy.open(QIODevice::ReadOnly))
                c.Fail(
                    "cannot back up " + source + ": the copy cannot be read back", kExitBadInput);
            const QByteArray bytes = copy.readAll();
            WriteOutputFile(c, output,
                std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                OutputKind::Binary);
            return kExitOk;
        }
        Output out;
        // One line: the number of events, a tab, the number of places.
        out << std::to_string(counts.events) << '\t' << std::to_string(counts.places);
        out.EndLine();
        return kExitOk;
    });
}

} // namespace tavlenor::cli
