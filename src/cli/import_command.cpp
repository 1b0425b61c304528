// tavlenor-cli import: a CSV list of birthdays, memorial days and other events added to the
// database at once.
#include "cli/command_line.h"
#include "cli/database.h"
#include "cli/text_io.h"
#include "cli/writable_connection.h"
#include "engine/event_list.h"
#include "store/event_import.h"
#include "store/store_error.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlError>

namespace tavlenor::cli
{
namespace
{

// The help text given to the spec below; the column names and kinds it lists are the ones
// ReadEventList must accept.
constexpr const char *kImportHelp = R"(Usage: tavlenor-cli import [--db FILE] [--dry-run] LIST.csv

Adds the events of LIST.csv to the program's database (or --db FILE) in one step, and
prints the number of rows added and the number passed over because the database (or
an earlier row of the list) already holds them.

LIST.csv is UTF-8 text, with or without a byte order mark, its fields separated by
commas or semicolons. Its first row names the columns, in any order, in English or
Hebrew; other columns are passed over:
  name (שם)                   the event's text
  date (תאריך)                yyyy-mm-dd or dd/mm/yyyy, or a Hebrew date in letters
                              or as yyyymmdd digits
  kind (סוג)                  one-time, yearly, birthday, yahrzeit (or חד פעמי,
                              קבוע, יום הולדת, יום זיכרון)
  after_sunset (אחרי השקיעה)  optional: yes, 1 or כן for a birth or death after
                              sunset on a Gregorian date, kept on the next Hebrew day

A list with a row that cannot be read is refused whole: each such row is named by its
line and what is wrong with it, and nothing is added. So is a file that is not UTF-8.
  --dry-run  reads and checks the list and prints the numbers, adding nothing
Exit status: 0 done, 1 bad input (a refused list, a database that cannot be written),
2 bad usage.
)";

// The largest list read: far beyond any family's, small enough to hold in memory.
constexpr qint64 kLargestList = 16 * 1024 * 1024;

} // namespace

// The whole list is read and checked before the database is opened, so a refused list neither
// changes a database nor creates a missing one. A real import writes through its own writable
// connection; a dry run only counts on the read connection.
int RunImport(const Args &args)
{
    // Exactly one bare word is taken, the list's file name; any other count is a usage error.
    static const CommandSpec spec{
        "import", kImportHelp, {"--db"}, {"--dry-run"}, 1, 1, "one LIST.csv"};
    return RunCommand(args, spec, [](const CommandLine &c) {
        const std::string &listName = c.Words()[0];
        // An empty name is a usage error rather than a missing file.
        if (listName.empty())
            c.Fail("LIST.csv needs a file name, not an empty one", kExitBadUsage);
        const bool dryRun = c.Has("--dry-run");
        const std::string list = Quoted(listName);

        // The list is read and checked whole before the database is opened.
        QFile file(QString::fromStdString(listName));
        // A missing path or a folder gets "no such file" here, instead of whatever open() would
        // report for it.
        if (!QFileInfo(file.fileName()).isFile())
            c.Fail("cannot import " + list + ": there is no such file", kExitBadInput);
        // Qt's error text is passed through OneField so that it fits on the single message line.
        if (!file.open(QIODevice::ReadOnly))
            c.Fail("cannot import " + list + ": " + OneField(file.errorString().toStdString()),
                kExitBadInput);
        // The limit is 16 MiB (16,777,216 bytes). A list of 16,777,217 bytes is refused after
        // opening, before any of it is read into memory.
        if (file.size() > kLargestList)
            c.Fail("cannot import " + list + ": it is larger than 16 MB", kExitBadInput);
        const QByteArray bytes = file.readAll();
        const EventList read = ReadEventList(
            std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        // A file that is not UTF-8 is refused whole, before its rows' faults are reported.
        if (!read.utf8)
            c.Fail("cannot import " + list + ": it is not UTF-8 text; nothing was added",
                kExitBadInput);
        // Every faulty row is reported on its own line before the single failing message; two
        // faults end with "2 rows cannot be read".
        if (!read.faults.empty()) {
            for (const ListFault &fault : read.faults)
                Error(c.Name(),
                    list + " line " + std::to_string(fault.line) + ": " + OneField(fault.reason));
            c.Fail("cannot import " + list + ": " + std::to_string(read.faults.size())
                    + (read.faults.size() == 1 ? " row" : " rows")
                    + " cannot be read; nothing was added",
                kExitBadInput);
        }

        // A dry run refuses a missing database, so that checking a list never creates one; a real
        // import creates it.
        const ProgramDatabase db(c, dryRun ? WhenMissing::Refuse : WhenMissing::Create);
        const std::string target = Quoted(db.Path().toStdString());
        // A database without event kinds is refused before anything is counted or added.
        if (!store::KeepsEventKinds(db.Con()))
            c.Fail("cannot import into " + target
                    + ": the database is from a version that keeps no kinds of event; open it "
                      "once in the desktop program first",
                kExitBadInput);
        store::ImportCounts counts;
        try {
            if (dryRun) {
                // The true argument makes AddListedEvents count on the read connection without
                // adding anything.
                counts = store::AddListedEvents(db.Con(), read.rows, true);
            } else {
                // The writes go through a separate connection named "import" on the same path,
                // opened here and reported in database terms if it fails.
                WriteConnection connection(db.Path(), QStringLiteral("import"));
                QSqlDatabase con = connection.Db();
                if (!con.open())
                    c.Fail("cannot import into " + target + ": "
                            + DatabaseReason(
                                store::DbFaultOf(con.lastError()), con.lastError().text()),
                        kExitBadInput);
                counts = store::AddListedEvents(con, read.rows, false);
            }
        } catch (const store::StoreError &error) {
            c.Fail("cannot import " + list + " into " + target
                    + "; nothing was added: " + DatabaseReason(error),
                kExitBadInput);
        }
        Output out;
        // Two tab-separated counts are printed, added then skipped, on one line, as the tool's
        // records are.
        out << std::to_string(counts.added) << '\t' << std::to_string(counts.skipped);
        out.EndLine();
        return kExitOk;
    });
}

} // namespace tavlenor::cli
