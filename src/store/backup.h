// Backup and restore of the calendar's database: a consistent copy of the open file, and
// the merge of a copy's events and places back into a database.
//
// Every refusal is a StoreError with a Hebrew message meant to be shown as it is, and a
// refused operation changes no file.
#pragma once

#include "store/whole_file.h" // SameFile

#include <QSqlDatabase>
#include <QString>

namespace tavlenor::store
{

// What a database file holds.
struct BackupCounts {
    int events = 0;
    int places = 0;
};

// Writes a copy of the database open on con to targetPath as one consistent snapshot of
// its committed rows (an unposted row of a cursor is not in it), while the connection
// stays in use. The copy is built under a temporary name beside the target and moved into
// place, so the target is either whole or absent. Throws StoreError when targetPath
// already exists, con is inside a transaction, or the copy cannot be written.
void WriteBackup(const QSqlDatabase &con, const QString &targetPath);

// Opens the file read-only, checks that it is a whole database with the program's
// tables and their columns, and counts its events and places. Throws StoreError naming
// the file when it is missing, damaged or not one of the program's databases.
BackupCounts InspectBackup(const QString &path);

// Adds to the database open on con (the file currentPath) the events and places of the
// backup that it does not already hold: a row is already there when some row of the
// same table has the same value in every column (the key aside; a null text counts as
// the empty text, and an event without a kind has the one its texts give). The rows are
// added in the backup's order, each as many times as the backup holds it. All in one
// transaction, reading the backup attached read-only to con, which must be opened with
// URI file names (QSQLITE_OPEN_URI) and not be inside a transaction; returns what was
// added. Throws StoreError, having changed nothing, when the backup is currentPath
// itself or InspectBackup refuses it, or the database refuses the rows.
BackupCounts MergeBackup(
    const QSqlDatabase &con, const QString &currentPath, const QString &backupPath);

} // namespace tavlenor::store
