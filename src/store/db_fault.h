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

} // namespace tavlenor::store
