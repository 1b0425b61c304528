#include "store/data_store.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryFile>
#include <QUrl>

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

// Removes a half-built file unless told to keep it.
struct FileGuard {
    QString path;
    bool keep = false;
    ~FileGuard()
    {
        if (keep)
            return;
        QFile::remove(path);
        QFile::remove(path + QStringLiteral("-journal"));
    }
};

// Texts are never NULL: the layer writes an empty text for "no value", and the event
// matching rule compares Year with the empty text.
constexpr const char *kSchema[] = {
    "CREATE TABLE Events (ID INTEGER PRIMARY KEY, Day TEXT NOT NULL DEFAULT '', "
    "Month TEXT NOT NULL DEFAULT '', Year TEXT NOT NULL DEFAULT '', "
    "Event TEXT NOT NULL DEFAULT '')",
    // The matching rule fixes Month and Day and allows two Year texts: SQLite answers it,
    // and the count of a day, from this index alone with two short range scans.
    "CREATE INDEX EventsByDate ON Events (Month, Day, Year)",
    // LONG is in degrees WEST of Greenwich; DST_BEGIN and DST_END are "yyyy-MM-dd" or NULL
    // (NULL: the Israeli summer-time rule applies).
    "CREATE TABLE Placess (ID INTEGER PRIMARY KEY, PLACE TEXT NOT NULL DEFAULT '', "
    "LAT REAL, LONG REAL, HIGHT INTEGER, TDFG INTEGER, HDLN INTEGER, "
    "DST_BEGIN TEXT, DST_END TEXT)",
    // Fonts in the font text format ("" keeps the built-in font); colours as 32-bit values
    // with red in the low byte (0 or less keeps the built-in colour).
    "CREATE TABLE CalSettings (ID INTEGER PRIMARY KEY, FixedFont TEXT NOT NULL DEFAULT '', "
    "BodyFont TEXT NOT NULL DEFAULT '', ChagFont TEXT NOT NULL DEFAULT '', "
    "EventFont TEXT NOT NULL DEFAULT '', FixedColor INTEGER, BodyColor INTEGER, "
    "ChagColor INTEGER, EventColor INTEGER)",
};

void FillNewDatabase(QSqlDatabase &db)
{
    if (!db.transaction())
        throw StoreError(db.lastError().text());
    QSqlQuery query(db);
    for (const char *statement : kSchema) {
        if (!query.exec(QString::fromLatin1(statement))) {
            const QString error = query.lastError().text();
            db.rollback();
            throw StoreError(error);
        }
    }
    query.prepare(QStringLiteral("INSERT INTO Placess (PLACE, LAT, LONG, HIGHT, TDFG, HDLN) "
                                 "VALUES (?, ?, ?, ?, ?, ?)"));
    for (const StarterPlace &place : StarterPlaces()) {
        query.bindValue(0, QString::fromUtf16(place.name));
        query.bindValue(1, place.latitude);
        query.bindValue(2, place.longitude);
        query.bindValue(3, place.heightMeters);
        query.bindValue(4, place.timeDiffHours);
        query.bindValue(5, place.candleMinutes);
        if (!query.exec()) {
            const QString error = query.lastError().text();
            db.rollback();
            throw StoreError(error);
        }
    }
    query.finish();
    if (!db.commit()) {
        const QString error = db.lastError().text();
        db.rollback();
        throw StoreError(error);
    }
}

// Builds a complete new database beside filePath and moves it into place. Never
// replaces a file: when one appears at filePath meanwhile, the new one is dropped.
void CreateDatabaseFile(const QString &filePath)
{
    QString tempPath;
    {
        QTemporaryFile reserve(filePath + QStringLiteral(".XXXXXX"));
        reserve.setAutoRemove(false);
        if (!reserve.open())
            throw StoreError(QStringLiteral("לא ניתן ליצור את הקובץ \"%1\": %2")
                                 .arg(filePath, reserve.errorString()));
        tempPath = reserve.fileName();
    }
    FileGuard file{tempPath};
    {
        ConnectionGuard guard{NewConnectionName()};
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), guard.name);
        db.setDatabaseName(tempPath);
        if (!db.open())
            throw StoreError(QStringLiteral("לא ניתן ליצור את הקובץ \"%1\": %2")
                                 .arg(filePath, db.lastError().text()));
        try {
            FillNewDatabase(db);
        } catch (const StoreError &error) {
            throw StoreError(
                QStringLiteral("לא ניתן ליצור את הקובץ \"%1\": %2").arg(filePath, error.Text()));
        }
    }
    if (!QFile::rename(tempPath, filePath))
        throw StoreError(QStringLiteral("לא ניתן ליצור את הקובץ \"%1\"").arg(filePath));
    file.keep = true;
}

} // namespace

QString OpenFailureText(const QString &reason)
{
    return QStringLiteral("קרתה תקלה בפתיחת הנתונים:") + u'\n' + reason;
}

const std::vector<StarterPlace> &StarterPlaces()
{
    // City centres from public gazetteers; longitudes are east of Greenwich, so they are
    // negative here. Candle lighting follows each city's custom: 40 minutes before sunset
    // in Jerusalem, 30 in Haifa, 20 elsewhere in Israel.
    static const std::vector<StarterPlace> places{
        {u"ירושלים", 31.7683, -35.2137, 754, 2, 40},
        {u"תל אביב", 32.0853, -34.7818, 5, 2, 20},
        {u"חיפה", 32.8192, -34.9992, 5, 2, 30},
        {u"באר שבע", 31.2518, -34.7913, 260, 2, 20},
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

bool DataStore::Open(const QString &filePath)
{
    Close();
    filePath_ = filePath;
    try {
        OpenSteps(filePath);
        return true;
    } catch (const StoreError &error) {
        warn_(OpenFailureText(error.Text()));
        return false;
    }
}

void DataStore::OpenSteps(const QString &filePath)
{
    const QFileInfo file(filePath);
    if (!file.exists())
        CreateDatabaseFile(file.absoluteFilePath());

    // An existing file is opened read-write but never created ("mode=rw"), and SQLite
    // writes nothing to a file it cannot read, so a damaged file stays as it was.
    connectionName_ = NewConnectionName();
    QSqlDatabase con = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName_);
    con.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
    con.setDatabaseName(QUrl::fromLocalFile(file.absoluteFilePath()).toString(QUrl::FullyEncoded)
        + QStringLiteral("?mode=rw"));
    if (!con.open())
        throw StoreError(QStringLiteral("לא ניתן לפתוח את הקובץ \"%1\": %2")
                             .arg(filePath, con.lastError().text()));
    tblPlacess.Open(con);
    tblEvents.Open(con);
    tblEventsCal.Open(con);
    tblCalSettings.Open(con);
}

void DataStore::Close()
{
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
