// The calendar's database: one SQLite file with the tables "Events", "Placess" and
// "CalSettings", the connection Con and the four cursors the windows work on.
//
// A missing file is created complete (tables, the index of the event matching rule and
// the starter places) under a temporary name and then moved into place, so a file of
// that name is always either whole or absent. An existing file is only ever opened: one
// that cannot be read is reported and left exactly as it was.
#pragma once

#include "store/data_table.h"
#include "store/warning.h"

#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <vector>

namespace tavlenor::store
{

// The warning when the database cannot be opened: the fixed line, a line break, the
// reason. OpenFailureText("x") == "קרתה תקלה בפתיחת הנתונים:\nx".
QString OpenFailureText(const QString &reason);

// One place of the starter list.
struct StarterPlace {
    const char16_t *name;
    double latitude; // degrees, north positive
    double longitude; // degrees, WEST positive: Israel is negative
    int heightMeters;
    int timeDiffHours; // standard time ahead of Greenwich
    int candleMinutes; // candle lighting before sunset, by the city's custom
    const char *timeZone; // IANA time zone
};

// The places a new database starts with; the first is "ירושלים".
const std::vector<StarterPlace> &StarterPlaces();

// Builds a complete new database (tables, index, starter places) beside filePath and
// moves it into place, as Open does for a missing file. Never replaces a file: when one
// appears at filePath meanwhile, the new one is dropped. Throws StoreError.
void CreateDatabaseFile(const QString &filePath);

// How Open opens an existing file. ReadOnly opens it as SQLite opens a file or folder
// that cannot be written: the program then meets the same read-only database.
enum class OpenMode { ReadWrite, ReadOnly };

// How long a statement waits for another program that holds the database before it is
// reported as locked, in milliseconds.
constexpr int kBusyTimeoutMs = 5000;

class DataStore
{
public:
    // warn receives the one warning of a failed Open, and once each the warnings of
    // stored values that do not fit their column (they read as empty); empty means the
    // store's installed warning function (Warn).
    explicit DataStore(WarningFunction warn = {});
    ~DataStore();
    DataStore(const DataStore &) = delete;
    DataStore &operator=(const DataStore &) = delete;

    // Opens the database file, creating it first when there is no file of that name;
    // then opens tblPlacess, tblEvents, tblEventsCal and tblCalSettings in this order.
    // On the first failure the remaining steps are skipped, the warning function gets
    // OpenFailureText(reason) once, and the result is false.
    bool Open(const QString &filePath);
    // The mode of the next Open (ReadWrite until set).
    void SetOpenMode(OpenMode mode) { openMode_ = mode; }
    // The busy timeout of the next Open (kBusyTimeoutMs until set).
    void SetBusyTimeout(int milliseconds) { busyTimeoutMs_ = milliseconds; }
    // True when the open database cannot be written: SQLite opened it read-only because
    // the file or its folder is write-protected (or OpenMode::ReadOnly asked for it).
    bool ReadOnly() const;
    // Closes the four cursors and the connection.
    void Close();

    // True when the connection and all four cursors are open.
    bool IsOpen() const;
    const QString &FilePath() const { return filePath_; }
    QSqlDatabase Con() const;

    DataTable tblPlacess;
    DataTable tblEvents;
    DataTable tblEventsCal; // read-only: counts of the grid's day cells
    DataTable tblCalSettings;

private:
    void OpenSteps(const QString &filePath);

    WarningFunction warn_;
    QSet<QString> reported_; // the warnings of stored values given since Open
    QString connectionName_;
    QString filePath_;
    OpenMode openMode_ = OpenMode::ReadWrite;
    int busyTimeoutMs_ = kBusyTimeoutMs;
};

} // namespace tavlenor::store
