// The desktop program's database as the tool reads it: opened read-only, so that no
// command of the tool ever changes it, and created first, as the program's first run
// creates it, where there is none yet.
#pragma once

#include "cli/command_line.h"
#include "store/read_only_connection.h"
#include "store/store_error.h"
#include "zmanim/solar.h"
#include "zmanim/summer_time.h"

#include <QSqlDatabase>
#include <QString>
#include <memory>
#include <optional>
#include <string>

namespace tavlenor::cli
{

// The database the desktop program `tavlenor` beside this tool uses (or the one in the
// user's data folder when that folder is not writable).
std::string DefaultDatabasePath();

// The database a command reads: the one of --db FILE, or the desktop program's. Ends the
// command with status 2 when --db is given empty.
std::string DatabasePath(const CommandLine &c);

// Why the database refused, in the tool's words: "the database is damaged", "another
// program holds the database"; the store's own text (as one field) for a cause it does
// not name.
std::string DatabaseReason(store::DbFault fault, const QString &text);
std::string DatabaseReason(const store::StoreError &error);

// Why a file is refused as the calendar's database or a backup of it: the cause in the
// tool's words where SQLite names one, else "it is not a database of the calendar".
std::string BackupFileReason(const store::StoreError &error);

enum class WhenMissing { Create, Refuse };

// The database of --db FILE, or the desktop program's. Missing, it is either created
// with the starter places (a note on standard error says so) or refused. Ends the command
// with status 1 after a message when it cannot be created or opened.
class ProgramDatabase
{
public:
    ProgramDatabase(const CommandLine &c, WhenMissing missing);

    QSqlDatabase Con() const { return connection_->Db(); }
    const QString &Path() const { return path_; }

private:
    QString path_;
    std::unique_ptr<store::ReadOnlyConnection> connection_;
};

struct StoredPlace {
    zmanim::TPlaceInfo info;
    // The place's own summer-time days, when its record has them.
    std::optional<zmanim::SummerTimeDays> summer;
};

// The place of that name. Ends the command with status 1 after a message when there is
// no such place (the message lists the places there are), or when its latitude or
// longitude is empty or out of range.
StoredPlace ReadStoredPlace(
    const CommandLine &c, const ProgramDatabase &db, const std::string &name);

// Ends the command with status 1 after "cannot read the database FILE: REASON".
[[noreturn]] void FailDatabase(
    const CommandLine &c, const ProgramDatabase &db, const store::StoreError &error);

} // namespace tavlenor::cli
