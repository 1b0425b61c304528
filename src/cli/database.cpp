/*
 * Finds, creates when allowed, and opens the desktop program's database for the tool's commands,
 * and turns its faults into the tool's English messages. Each entry point first calls
 * EnsureApplication, because Qt's paths and drivers need an application object. DatabasePath picks
 * the file from --db or from the desktop program's location. ProgramDatabase then creates the file
 * if it is missing and allowed, and opens it through a read-only connection. ReadStoredPlace reads
 * one place from that connection and checks it. Every failure ends the command through
 * CommandLine::Fail, with status 1 for bad input or 2 for bad usage.
 */
#include "cli/database.h"

#include "cli/text_io.h"
#include "store/data_store.h"
#include "store/data_table.h"
#include "store/db_fault.h"
#include "store/file_paths.h"
#include "store/place_record.h"
#include "store/schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QStandardPaths>
#include <QStringList>
#include <algorithm>
#include <cstdio>

namespace tavlenor::cli
{
namespace
{

// Qt's database drivers and standard paths want an application object; the tool makes
// one only when it reads the database.
void EnsureApplication()
{
    // An application that already exists is kept, because a second QCoreApplication must not be
    // made.
    if (QCoreApplication::instance())
        return;
    // These are static because QCoreApplication keeps references to argc and argv for its whole
    // life, so they must outlive this call; the static app is built once.
    static int argc = 1;
    static char name[] = "tavlenor-cli";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    // The desktop program's name, so that its data folder is found.
    QCoreApplication::setApplicationName(QStringLiteral("tavlenor"));
}

std::string Utf8(const QString &text)
{
    return text.toStdString();
}

} // namespace

std::string DefaultDatabasePath()
{
    EnsureApplication();
    // The file path named "tavlenor" in this tool's own folder, paired with the writable data
    // folder; the data folder depends on the application name set above.
    const QString program = QDir(QCoreApplication::applicationDirPath()).filePath("tavlenor");
    const QString fallback = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return store::ResolveProgramFiles(program, fallback).database.toStdString();
}

std::string DatabasePath(const CommandLine &c)
{
    // Has tells an absent --db from one given empty: absent falls back to the program's database,
    // while empty ends the command with status 2.
    if (!c.Has("--db"))
        return DefaultDatabasePath();
    if (c.Option("--db").empty())
        c.Fail("--db needs a file name, not an empty one", kExitBadUsage);
    return c.Option("--db");
}

namespace
{

// The store's own sentences are Hebrew, meant for the program's windows, and not the
// tool's language; SQLite's texts are English.
bool InHebrew(const QString &text)
{
    // True when any character is in the Unicode Hebrew block, U+0590..U+05FF.
    return std::any_of(text.begin(), text.end(),
        [](QChar c) { return c.unicode() >= 0x0590 && c.unicode() <= 0x05FF; });
}

// A cause only the store's text says.
std::string OtherReason(const QString &text)
{
    return InHebrew(text) ? std::string("the database refused it") : OneField(Utf8(text));
}

} // namespace

std::string DatabaseReason(store::DbFault fault, const QString &text)
{
    // Each named fault gets a fixed English sentence; only Other falls through to the store's own
    // text.
    switch (fault) {
    case store::DbFault::ReadOnly:
        return "the database or its folder cannot be written";
    case store::DbFault::DiskFull:
        return "no space left on the device";
    case store::DbFault::Locked:
        return "another program holds the database; try again in a moment";
    case store::DbFault::Damaged:
        return "the database is damaged";
    case store::DbFault::CannotOpen:
        return "the database cannot be opened (check that it exists and may be read)";
    case store::DbFault::Other:
        break;
    }
    return OtherReason(text);
}

std::string DatabaseReason(const store::StoreError &error)
{
    return DatabaseReason(error.Fault(), error.FullText());
}

std::string BackupFileReason(const store::StoreError &error)
{
    // For an unnamed fault the Detail is preferred and Text is used when Detail is empty; a Hebrew
    // cause is dropped, leaving just the generic sentence.
    if (error.Fault() == store::DbFault::Other) {
        const QString cause = error.Detail().isEmpty() ? error.Text() : error.Detail();
        return InHebrew(cause)
            ? std::string("it is not a database of the calendar")
            : "it is not a database of the calendar (" + OneField(Utf8(cause)) + ")";
    }
    return DatabaseReason(error);
}

ProgramDatabase::ProgramDatabase(const CommandLine &c, WhenMissing missing)
{
    EnsureApplication();
    // This is read before the path is resolved, because both the message and the mkpath step
    // depend on whether --db was typed.
    const bool given = c.Has("--db");
    path_ = QString::fromStdString(DatabasePath(c));
    const QFileInfo file(path_);
    if (!file.exists()) {
        // With Refuse the command ends here with status 1; with Create the code goes on to make
        // the file.
        if (missing == WhenMissing::Refuse)
            c.Fail("there is no database at " + Quoted(Utf8(path_))
                    + (given ? "" : " (the desktop program has not run here yet); give --db FILE"),
                kExitBadInput);
        // The desktop program's own folder may not exist yet when it never ran; a folder
        // named by --db must.
        if (!given)
            QDir().mkpath(file.absolutePath());
        try {
            store::CreateDatabaseFile(file.absoluteFilePath());
        } catch (const store::StoreError &error) {
            c.Fail(
                "cannot create the database " + Quoted(Utf8(path_)) + ": " + DatabaseReason(error),
                kExitBadInput);
        }
        // This is only a note on standard error; the command goes on with the new file.
        Error(c.Name(),
            "there was no database at " + Quoted(Utf8(path_))
                + "; created it with the starter places, as the desktop program's first run "
                  "does");
    } else if (!file.isFile()) {
        c.Fail(Quoted(Utf8(path_)) + " is not a database file", kExitBadInput);
    }
    connection_ = std::make_unique<store::ReadOnlyConnection>(file.absoluteFilePath());
    QSqlDatabase con = connection_->Db();
    // A failed open is classified by DbFaultOf, so a lock or a damaged file gets its own sentence
    // through FailDatabase.
    if (!con.open())
        FailDatabase(
            c, *this, store::StoreError(con.lastError().text(), store::DbFaultOf(con.lastError())));
}

void FailDatabase(const CommandLine &c, const ProgramDatabase &db, const store::StoreError &error)
{
    c.Fail("cannot read the database " + Quoted(Utf8(db.Path())) + ": " + DatabaseReason(error),
        kExitBadInput);
}

StoredPlace ReadStoredPlace(
    const CommandLine &c, const ProgramDatabase &db, const std::string &name)
{
    store::DataTable places(
        store::PlacessTableDef(), store::TableAccess::ReadOnly, store::TableCache::Filtered);
    try {
        places.Open(db.Con());
    } catch (const store::StoreError &error) {
        FailDatabase(c, db, error);
    }
    // Locate matches the PLACE column against the exact name. On a miss, every row is visited with
    // SetRecNo to list the known names, and the command then ends.
    if (!places.Locate(QStringLiteral("PLACE"), QString::fromStdString(name))) {
        QStringList known;
        for (int row = 0; row < places.RecordCount(); ++row) {
            places.SetRecNo(row);
            known << places.Field(QStringLiteral("PLACE")).toString();
        }
        c.Fail("no place named " + Quoted(name) + " in " + Quoted(Utf8(db.Path()))
                + "; the places are: " + Utf8(known.join(QStringLiteral(", "))),
            kExitBadInput);
    }

    // A value the day times cannot use is refused as a bad --lat is, naming the place, the
    // field and what it accepts; the window and the print read the record the same way.
    const store::PlaceRecord record = store::CurrentPlaceRecord(places);
    // The fault carries the column, its meaning, the refused value and the accepted form; an empty
    // value is shown as the word "empty".
    if (const auto fault = store::PlaceRecordFault(record)) {
        const std::string shown = fault->value.isEmpty() ? "empty" : Quoted(Utf8(fault->value));
        c.Fail("place " + Quoted(name) + " in " + Quoted(Utf8(db.Path())) + " has a "
                + Utf8(fault->meaning) + " (" + Utf8(fault->column) + ") that is " + shown
                + "; it must be " + Utf8(fault->accepted),
            kExitBadInput);
    }
    // Both the place's info and its optional summer days come from the same record that passed the
    // check.
    return {*store::PlaceFromRecord(record), store::PlaceSummerDays(record)};
}

} // namespace tavlenor::cli
