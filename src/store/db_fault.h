// What went wrong in the database, in terms a user can act on. SQLite answers a failed
// statement with a result code; the few causes a person meets on a desktop (a file or
// folder that cannot be written, a full disk, another program holding the file, a damaged
// file) are told apart here so that every window and the tool can say them in words.
#pragma once

#include <QString>

class QSqlError;

namespace tavlenor::store
{

enum class DbFault {
    Other, // anything else: the technical text is all there is
    ReadOnly, // the file or its folder cannot be written
    DiskFull, // no space left on the disk
    Locked, // another program holds the database
    Damaged, // the file is not a whole database
    CannotOpen, // the file cannot be opened at all
};

// The cause of a failed statement or connection, from SQLite's result code (its primary
// code: the low byte of an extended one). DbFaultOf of an error with no code is Other.
DbFault DbFaultOf(const QSqlError &error);

// One short Hebrew sentence for a cause, meant for a message box; empty for Other.
QString DbFaultText(DbFault fault);

// Why a file could not be made or written, from the errno of the call that failed, as a
// short Hebrew phrase for a message (the system's own texts are English):
// FileErrorText(ENOSPC) == "אין מקום פנוי בדיסק".
QString FileErrorText(int error);

// The same cause as a fault, for callers that word it themselves: ReadOnly for a file or
// folder that may not be written, DiskFull, CannotOpen for a missing folder, else Other.
DbFault FileFault(int error);

} // namespace tavlenor::store
