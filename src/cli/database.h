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
    const CommandLine &c, const ProgramDatabase &db, const QString &reason);

} // namespace tavlenor::cli
