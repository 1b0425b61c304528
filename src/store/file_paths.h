// Where the program keeps its two files: the database and the settings file, both named
// after the executable. They live beside it when that folder is writable, otherwise in
// the user's data folder.
#pragma once

#include <QString>

namespace tavlenor::store
{

struct ProgramFiles {
    QString database; // "<name>.db"
    QString settings; // "<name>.ini"
    bool besideExecutable = true; // false when they fall back to the user's data folder
};

// The two files for an executable: its path with the extension replaced by ".db" and
// ".ini", in the executable's folder when that folder is writable, else in fallbackFolder.
// For "/opt/cal/tavlenor" in a writable folder: "/opt/cal/tavlenor.db" and
// "/opt/cal/tavlenor.ini"; "tavlenor.exe" gives "tavlenor.db" the same way.
ProgramFiles ResolveProgramFiles(const QString &executablePath, const QString &fallbackFolder);

// The files of the running program; the fallback is QStandardPaths::AppDataLocation,
// created when it is needed. Needs a QCoreApplication.
ProgramFiles DefaultProgramFiles();

} // namespace tavlenor::store
