#include "store/data_store.h"

#include "store/table_sql.h"
#include "store/warning.h"
#include "store/whole_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>
#include <sqlite3.h>

namespace tavlenor::store
{

namespace
{

QString NewConnectionName()
{
    static int counter = 0;
    return QStringLiteral("tavlenor-store-%1").arg(++counter);
}

// Closes and forgets a named connection when it goes out of scope; every QSqlQuery on
// it must be gone by then.
struct ConnectionGuard {
    QString name;
    ~ConnectionGuard()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
};

// Removes what SQLite may leave of a half-built file: its journal.
struct JournalGuard {
    QString path;
    ~JournalGuard() { QFile::remove(path); }
};

void FillNewDatabase(QSqlDatabase &db)
{
    if (!db.transaction())
        throw StoreError(db.lastError().text(), DbFaultOf(db.lastError()));
    try {
        QSqlQuery query(db);
        for (const TableDef *def : DatabaseTables())
            for (const QString &statement : CreateSql(*def))
                if (!query.exec(statement))
                    throw StoreError(query.lastError().text(), DbFaultOf(query.lastError()));
        Prepare(query, InsertSql(PlacessTableDef()), QStringLiteral("הוספת המקומות נכשלה"));
        for (const StarterPlace &place : StarterPlaces()) {
            // PLACE, LAT, LONG, HIGHT, TDFG, HDLN; DST_BEGIN and DST_END stay empty (the
            // Israeli rule, for a program that reads the file without TZID); TZID.
            const QVariant values[] = {QString::fromUtf16(place.name), place.latitude,
                place.longitude, place.heightMeters, place.timeDiffHours, place.candleMinutes,
                QVariant(), QVariant(), QString::fromLatin1(place.timeZone)};
            for (int i = 0; i < static_cast<int>(std::size(values)); ++i)
                query.bindValue(i, values[i]);
            if (!query.exec())
                throw StoreError(query.lastError().text(), DbFaultOf(query.lastError()));
        }
    } catch (const StoreError &) {
        db.rollback();
        throw;
    }
    if (!db.commit()) {
        const QSqlError error = db.lastError();
        db.rollback();
        throw StoreError(error.text(), DbFaultOf(error));
    }
}

// Adds to an existing database the columns added later (such as the events' Kind) that
// it lacks, all in one transaction, leaving every row as it was (the new columns read
// NULL). Where that fails (a file opened read-only, a table another program made a view)
// nothing changes, and the cursors go without those columns.
void AddLaterColumns(QSqlDatabase &con)
{
    QStringList statements;
    for (const TableDef *def : DatabaseTables()) {
        const QSqlRecord present = con.record(def->name);
        if (present.isEmpty())
            continue;
        for (const ColumnDef &column : def->columns)
            if (column.addedLater && !present.contains(column.name))
                statements << AddColumnSql(*def, column);
    }
    if (statements.isEmpty() || !con.transaction())
        return;
    QSqlQuery query(con);
    for (const QString &statement : statements) {
        if (!query.exec(statement)) {
            query.finish();
            con.rollback();
            return;
        }
    }
    if (!con.commit())
        con.rollback();
}

} // namespace

QString OpenFailureText(const QString &reason)
{
    return QStringLiteral("קרתה תקלה בפתיחת הנתונים:") + u'\n' + reason;
}

void CreateDatabaseFile(const QString &filePath)
{
    // The new database is built whole under a temporary name and then takes its own.
    WholeFile file(filePath);
    if (file.Error() != 0)
        throw FileWriteError(
            QStringLiteral("לא ניתן ליצור את הקובץ \"%1\"").arg(Ltr(filePath)), file.Error());
    const JournalGuard journal{file.TempPath() + QStringLiteral("-journal")};
    {
        ConnectionGuard guard{NewConnectionName()};
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), guard.name);
        db.setDatabaseName(file.TempPath());
        if (!db.open())
            throw StoreError(QStringLiteral("לא ניתן ליצור את הקובץ \"%1\"").arg(Ltr(filePath)),
                DbFaultOf(db.lastError()), db.lastError().text());
        try {
            FillNewDatabase(db);
        } catch (const StoreError &error) {
            throw StoreError(QStringLiteral("לא ניתן ליצור את הקובץ \"%1\"").arg(Ltr(filePath)),
                error.Fault(), error.FullText());
        }
    }
    // The temporary file never replaces a file. When another run made the database
    // meanwhile, that one is the database (the temporary file is removed) and this
    // creation has still done its work.
    if (const int error = file.Commit(false)) {
        if (QFileInfo(filePath).isFile())
            return;
        throw FileWriteError(
            QStringLiteral("לא ניתן ליצור את הקובץ \"%1\"").arg(Ltr(filePath)), error);
    }
}

const std::vector<StarterPlace> &StarterPlaces()
{
    // City centres from public gazetteers; longitudes are east of Greenwich, so they are
    // negative here. Candle lighting follows each city's custom: 40 minutes before sunset
    // in Jerusalem, 30 in Haifa, 20 elsewhere in Israel. All keep Israel's clock.
    static const std::vector<StarterPlace> places{
        {u"ירושלים", 31.7683, -35.2137, 754, 2, 40, "Asia/Jerusalem"},
        {u"תל אביב", 32.0853, -34.7818, 5, 2, 20, "Asia/Jerusalem"},
        {u"חיפה", 32.8192, -34.9992, 5, 2, 30, "Asia/Jerusalem"},
        {u"באר שבע", 31.2518, -34.7913, 260, 2, 20, "Asia/Jerusalem"},
    };
    return places;
}

DataStore::DataStore(WarningFunction warn)
    : tblPlacess(PlacessTableDef(), TableAccess::ReadWrite)
    , tblEvents(EventsTableDef(), TableAccess::ReadWrite)
    , tblEventsCal(EventsTableDef(), TableAccess::ReadOnly, TableCache::WholeTable)
    , tblCalSettings(CalSettingsTableDef(), TableAccess::ReadWrite)
    , warn_(warn ? std::move(warn) : WarningFunction(&Warn))
{
    // A stored value that does not fit its column is told once while the file is open,
    // however many cursors read it and however often.
    const WarningFunction once = [this](const QString &text) {
        if (reported_.contains(text))
            return;
        reported_.insert(text);
        warn_(text);
    };
    for (DataTable *table : {&tblPlacess, &tblEvents, &tblEventsCal, &tblCalSettings})
        table->SetWarnings(once);
}

DataStore::~DataStore()
{
    Close();
}

QSqlDatabase DataStore::Con() const
{
    return connectionName_.isEmpty() ? QSqlDatabase()
                                     : QSqlDatabase::database(connectionName_, false);
}

bool DataStore::IsOpen() const
{
    return Con().isOpen() && tblPlacess.Active() && tblEvents.Active() && tblEventsCal.Active()
        && tblCalSettings.Active();
}

bool DataStore::ReadOnly() const
{
    const QSqlDatabase con = Con();
    if (!con.isOpen() || con.driver() == nullptr)
        return false;
    const QVariant handle = con.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return false;
    sqlite3 *db = *static_cast<sqlite3 *const *>(handle.constData());
    return db != nullptr && sqlite3_db_readonly(db, "main") == 1;
}

bool DataStore::Open(const QString &filePath)
{
    Close();
    filePath_ = filePath;
    try {
        OpenSteps(filePath);
        return true;
    } catch (const StoreError &error) {
        warn_(OpenFailureText(error.FullText()));
        return false;
    }
}

void DataStore::OpenSteps(const QString &filePath)
{
    const QFileInfo file(filePath);
    if (!file.exists())
        CreateDatabaseFile(file.absoluteFilePath());

    // An existing file is opened read-write but never created ("mode=rw"), and SQLite
    // writes nothing to a file it cannot read, so a damaged file stays as it was. A file
    // or folder that cannot be written opens read-only without a word (ReadOnly tells).
    // While another program writes, a statement waits for it up to the busy timeout.
    connectionName_ = NewConnectionName();
    QSqlDatabase con = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName_);
    con.setConnectOptions(
        QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs_));
    con.setDatabaseName(QUrl::fromLocalFile(file.absoluteFilePath()).toString(QUrl::FullyEncoded)
        + (openMode_ == OpenMode::ReadOnly ? QStringLiteral("?mode=ro")
                                           : QStringLiteral("?mode=rw")));
    if (!con.open())
        throw StoreError(QStringLiteral("לא ניתן לפתוח את הקובץ \"%1\"").arg(Ltr(filePath)),
            DbFaultOf(con.lastError()), con.lastError().text());
    AddLaterColumns(con);
    tblPlacess.Open(con);
    tblEvents.Open(con);
    tblEventsCal.Open(con);
    tblCalSettings.Open(con);
}

void DataStore::Close()
{
    reported_.clear();
    tblCalSettings.Close();
    tblEventsCal.Close();
    tblEvents.Close();
    tblPlacess.Close();
    if (connectionName_.isEmpty())
        return;
    ConnectionGuard guard{connectionName_};
    connectionName_.clear();
}

} // namespace tavlenor::store
