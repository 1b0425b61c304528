// Where the windows save a file (the calendar export, a PDF of the printed months) and how
// they write it: the name the user chose with its ending added when it has none; the
// question before an existing file is replaced, asked of that whole name; never the
// database the program keeps; and written whole or not at all.
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <functional>

class QWidget;

namespace tavlenor::ui
{

// The chosen name with ending (".ics") added when it has no ending of its own:
// "luach" -> "luach.ics", "luach.txt" stays.
QString WithEnding(const QString &chosen, const QString &ending);

// The file a save goes to, from the name the user chose (empty: the user cancelled).
// Empty when the name, with its ending, is the database at databasePath (the user is told
// so) or names an existing file the user chose not to replace.
QString SaveTarget(
    QWidget *parent, const QString &chosen, const QString &ending, const QString &databasePath);

// Writes the file whole (see store::WriteWhole); a failure throws StoreError whose line
// says in Hebrew what could not be written and why, with the system's words as its detail.
// A write the user stopped (fill returned false without a failed write) returns false.
bool SaveWhole(const QString &path, const std::function<bool(QIODevice &)> &fill);

} // namespace tavlenor::ui
