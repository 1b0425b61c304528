// tavlenor-cli restore: a backup's events and places merged back into the database.
#include "cli/command_line.h"
#include "cli/database.h"
#include "cli/text_io.h"
#include "cli/writable_connection.h"
#include "store/backup.h"
#include "store/store_error.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>

namespace tavlenor::cli
{
namespace
{

constexpr const char *kRestoreHelp = R"(Usage: tavlenor-cli restore [--db FILE] BACKUP

Merges the events and places of BACKUP, a copy written by "tavlenor-cli backup" or by
the desktop program, into the program's database (or --db FILE), as the desktop
program's "שחזור…" does: in one step, adding only the rows the database does not
already hold. Prints the number of events and places added. The database must exist;
a BACKUP that is not a database of the calendar, is damaged, or is the database itself
is refused, and the database is left as it was.
Exit status: 0 done, 1 bad input (no database, a refused BACKUP, a database that
cannot be written), 2 bad usage.
)";

} // namespace

int RunRestore(const Args &args)
{
    static const CommandSpec spec{"restore", kRestoreHelp, {"--db"}, {}, 1, 1, "one BACKUP"};
    return RunCommand(args, spec, [](const CommandLine &c) {
        // The spec allows exactly one word, so Words()[0] is always there, but it may be an empty
        // argument.
        const std::string &backup = c.Words()[0];
        if (backup.empty())
            c.Fail("BACKUP needs a file name, not an empty one", kExitBadUsage);
        // Opened read-only first: the checks that it exists and is the calendar's.
        const ProgramDatabase db(c, WhenMissing::Refuse);
        const std::string target = Quoted(db.Path().toStdString());
        try {
            // The target database itself is inspected as a backup would be. A damaged database, or
            // one that is not the calendar's, is refused before the backup file is even looked at.
            store::InspectBackup(db.Path());
        } catch (const store::StoreError &error) {
            c.Fail("cannot restore into " + target + ": " + BackupFileReason(error), kExitBadInput);
        }
        const QString backupFile = QString::fromStdString(backup);
        if (!QFileInfo(backupFile).isFile())
            c.Fail("cannot restore " + Quoted(backup) + ": there is no such file", kExitBadInput);
        // SameFile catches the database reached by another path, such as a relative name or a
        // link. Merging a file into itself is refused.
        if (store::SameFile(db.Path(), backupFile))
            c.Fail(
                "cannot restore " + Quoted(backup) + ": it is the database " + target + " itself",
                kExitBadInput);
        try {
            // The backup is inspected before any write connection opens. A refused backup
            // therefore leaves the database unopened for writing.
            store::InspectBackup(backupFile);
        } catch (const store::StoreError &error) {
            c.Fail(
                "cannot restore " + Quoted(backup) + ": " + BackupFileReason(error), kExitBadInput);
        }

        store::BackupCounts added;
        {
            WriteConnection connection(db.Path(), QStringLiteral("restore"));
            QSqlDatabase con = connection.Db();
            if (!con.open())
                c.Fail("cannot restore into " + target + ": "
                        + DatabaseReason(store::DbFaultOf(con.lastError()), con.lastError().text()),
                    kExitBadInput);
            try {
                added = store::MergeBackup(con, db.Path(), backupFile);
            } catch (const store::StoreError &error) {
                c.Fail("cannot restore " + Quoted(backup) + " into " + target
                        + "; nothing was added: " + DatabaseReason(error),
                    kExitBadInput);
            }
        }
        Output out;
        // Prints one tab-separated line: events added, then places added. For example, "3\t0"
        // means three events and no places.
        out << std::to_string(added.events) << '\t' << std::to_string(added.places);
        out.EndLine();
        return kExitOk;
    });
}

} // namespace tavlenor::cli
