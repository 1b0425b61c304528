/*
 * Works out the database and settings paths from the executable's path, and makes the fallback
 * folder when the files cannot sit beside the executable.
 */
#include "store/file_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace tavlenor::store
{

ProgramFiles ResolveProgramFiles(const QString &executablePath, const QString &fallbackFolder)
{
    const QFileInfo executable(executablePath);
    const QFileInfo folder(executable.absolutePath());
    const bool beside = folder.isDir() && folder.isWritable();
    const QString base = beside ? executable.absolutePath() : QDir(fallbackFolder).absolutePath();
    // "Extension replaced": only the last suffix goes, so "my.cal.exe" keeps "my.cal".
    QString name = executable.fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    // A dot at position 0 is kept, so ".cal" stays ".cal" and gives ".cal.db"; a name with no dot
    // stays whole.
    if (dot > 0)
        name.truncate(dot);
    const QString stem = QDir(base).filePath(name);
    return {stem + ".db", stem + ".ini", beside};
}

ProgramFiles DefaultProgramFiles()
{
    const QString fallback = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    ProgramFiles files = ResolveProgramFiles(QCoreApplication::applicationFilePath(), fallback);
    // Only the fallback folder is created; the executable's folder already exists.
    if (!files.besideExecutable)
        QDir().mkpath(fallback);
    return files;
}

} // namespace tavlenor::store
