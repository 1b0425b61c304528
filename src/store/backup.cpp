#include "store/backup.h"

#include "engine/anniversary.h"
#include "store/db_fault.h"
#include "store/read_only_connection.h"
#include "store/schema.h"
#include "store/store_error.h"
#include "store/table_sql.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryFile>
#include <sys/stat.h>
#include <vector>

namespace tavlenor::store
{
namespace
{

QString Quoted(const QString &name)
{
    return u'"' + name + u'"';
}

QString NotOurs(const QString &path, const QString &why)
{
    return QStringLiteral("הקובץ \"%1\" אינו קובץ נתונים של הלוח: %2").arg(path, why);
}

// The columns of a table in the file; empty when there is no such table.
QSet<QString> TableColumns(QSqlDatabase &db, const QString &table)
{
    QSqlQuery query(db);
    Prepare(query, QStringLiteral("SELECT name FROM pragma_table_info(?)"),
        QStringLiteral("קריאת הטבלאות נכשלה"));
    query.addBindValue(table);
    if (!query.exec())
        throw StoreError(query.lastError().text());
    QSet<QString> columns;
    while (query.next())
        columns.insert(query.value(0).toString());
    return columns;
}

// Throws unless the file is whole and has every table and column the program uses.
void CheckDatabase(QSqlDatabase &db, const QString &path)
{
    QSqlQuery check(db);
    // quick_check reads every page of the file: a damaged one fails here or answers with
    // what it found instead of "ok".
    if (!check.exec(QStringLiteral("PRAGMA quick_check")) || !check.next()) {
        const DbFault fault = DbFaultOf(check.lastError());
        throw StoreError(NotOurs(path, check.lastError().text()),
            fault == DbFault::Other ? DbFault::Damaged : fault);
    }
    if (check.value(0).toString() != QStringLiteral("ok"))
        throw StoreError(
            QStringLiteral("הקובץ \"%1\" פגום: %2").arg(path, check.value(0).toString()),
            DbFault::Damaged);
    check.finish();
    for (const TableDef *def : DatabaseTables()) {
        const QSet<QString> columns = TableColumns(db, def->name);
        if (columns.isEmpty())
            throw StoreError(NotOurs(path, QStringLiteral("אין בו טבלה \"%1\"").arg(def->name)));
        for (const QString &column : QStringList{def->key} + [&] {
                 QStringList names;
                 for (const ColumnDef &c : def->columns)
                     if (!c.addedLater) // a copy from before such a column is still ours
                         names << c.name;
                 return names;
             }())
            if (!columns.contains(column))
                throw StoreError(NotOurs(
                    path, QStringLiteral("אין עמודה \"%1\" בטבלה \"%2\"").arg(column, def->name)));
    }
}

int CountRows(QSqlDatabase &db, const TableDef &def)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT COUNT(*) FROM ") + Quoted(def.name)) || !query.next())
        throw StoreError(query.lastError().text());
    return query.value(0).toInt();
}

// An event row from before kinds were kept has no Kind: it keeps the rule its texts give
// (an empty year is yearly, else one-time), and it is compared as that kind, so that a
// copy from before the Kind column does not bring back an event whose kind has been
// stored since.
void SetKindsOfOlderRows(const TableDef &def, std::vector<std::vector<QVariant>> &rows)
{
    int kind = -1;
    int year = -1;
    for (std::size_t i = 0; i < def.columns.size(); ++i) {
        if (def.columns[i].name == QStringLiteral("Kind"))
            kind = static_cast<int>(i);
        else if (def.columns[i].name == QStringLiteral("Year"))
            year = static_cast<int>(i);
    }
    if (kind < 0 || year < 0)
        return;
    for (auto &row : rows) {
        QVariant &value = row[static_cast<std::size_t>(kind)];
        if (!value.isNull())
            continue;
        const bool emptyYear = row[static_cast<std::size_t>(year)].toString().trimmed().isEmpty();
        value = static_cast<qlonglong>(EventKindOf(std::nullopt, emptyYear));
    }
}

// The rows of a table in key order, each its column values as stored (a null text read as
// the empty text).
std::vector<std::vector<QVariant>> ReadRows(QSqlDatabase &db, const TableDef &def)
{
    // A column added later that an older copy lacks reads as empty.
    const QSet<QString> present = TableColumns(db, def.name);
    QStringList columns;
    for (const ColumnDef &c : def.columns)
        columns << (present.contains(c.name) ? Quoted(c.name) : QStringLiteral("NULL"));
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                        .arg(columns.join(u", "), Quoted(def.name), Quoted(def.key))))
        throw StoreError(query.lastError().text());
    std::vector<std::vector<QVariant>> rows;
    while (query.next()) {
        std::vector<QVariant> values;
        values.reserve(def.columns.size());
        for (std::size_t i = 0; i < def.columns.size(); ++i) {
            QVariant value = query.value(static_cast<int>(i));
            if (def.columns[i].type == ColumnType::Text && value.isNull())
                value = QString();
            values.push_back(std::move(value));
        }
        rows.push_back(std::move(values));
    }
    // A read that stops early (a damaged page) is a failure, not the end of the table.
    if (query.lastError().isValid())
        throw StoreError(
            QStringLiteral("קריאת הטבלה \"%1\" נכשלה: %2").arg(def.name, query.lastError().text()),
            DbFaultOf(query.lastError()));
    if (&def == &EventsTableDef())
        SetKindsOfOlderRows(def, rows);
    return rows;
}

// One text per row that two rows share exactly when their values are the same: each
// value with a mark of whether it is null, joined by a separator no stored text holds.
QString RowIdentity(const std::vector<QVariant> &values)
{
    QString identity;
    for (const QVariant &value : values) {
        if (value.isNull()) {
            identity += u'\x01';
        } else if (value.typeId() == QMetaType::Double) {
            identity += u'\x02' + QString::number(value.toDouble(), 'g', 17);
        } else {
            identity += u'\x03' + value.toString();
        }
        identity += u'\x1f';
    }
    return identity;
}

struct ForeignRows {
    const TableDef *def;
    std::vector<std::vector<QVariant>> rows;
};

} // namespace

void WriteBackup(const QSqlDatabase &con, const QString &targetPath)
{
    const QFileInfo target(targetPath);
    if (target.exists() || target.isSymLink())
        throw StoreError(QStringLiteral("הקובץ \"%1\" כבר קיים; בחר שם אחר").arg(targetPath));
    QString tempPath;
    {
        QTemporaryFile reserve(target.absoluteFilePath() + QStringLiteral(".XXXXXX"));
        reserve.setAutoRemove(false);
        if (!reserve.open())
            throw StoreError(QStringLiteral("לא ניתן לכתוב את הקובץ \"%1\": %2")
                                 .arg(targetPath, reserve.errorString()));
        tempPath = reserve.fileName();
    }
    bool done = false;
    struct Cleanup {
        const QString &path;
        const bool &done;
        ~Cleanup()
        {
            if (!done)
                QFile::remove(path);
        }
    } cleanup{tempPath, done};

    // VACUUM INTO reads the database in one read transaction, so the copy holds exactly
    // what was committed when it began, and writes a compacted file; it accepts an empty
    // file as its target, which the reservation above is.
    QSqlQuery query(con);
    Prepare(query, QStringLiteral("VACUUM INTO ?"), QStringLiteral("הגיבוי נכשל"));
    query.addBindValue(tempPath);
    if (!query.exec())
        throw StoreError(QStringLiteral("הגיבוי לקובץ \"%1\" נכשל: %2")
                             .arg(targetPath, query.lastError().text()),
            DbFaultOf(query.lastError()));
    // rename never replaces a file: a target that appeared meanwhile stays as it is.
    if (!QFile::rename(tempPath, target.absoluteFilePath()))
        throw StoreError(QStringLiteral("לא ניתן לכתוב את הקובץ \"%1\"").arg(targetPath));
    done = true;
}

BackupCounts InspectBackup(const QString &path)
{
    if (!QFileInfo(path).isFile())
        throw StoreError(QStringLiteral("הקובץ \"%1\" אינו קיים").arg(path));
    ReadOnlyConnection connection(path);
    QSqlDatabase db = connection.Db();
    if (!db.open())
        throw StoreError(NotOurs(path, db.lastError().text()), DbFaultOf(db.lastError()));
    CheckDatabase(db, path);
    return {CountRows(db, EventsTableDef()), CountRows(db, PlacessTableDef())};
}

bool SameFile(const QString &a, const QString &b)
{
    const QString canonicalA = QFileInfo(a).canonicalFilePath();
    const QString canonicalB = QFileInfo(b).canonicalFilePath();
    if (canonicalA.isEmpty() || canonicalB.isEmpty())
        return false;
    if (canonicalA == canonicalB)
        return true;
    struct stat statA {
    };
    struct stat statB {
    };
    if (stat(QFile::encodeName(canonicalA).constData(), &statA) != 0
        || stat(QFile::encodeName(canonicalB).constData(), &statB) != 0)
        return false;
    return statA.st_dev == statB.st_dev && statA.st_ino == statB.st_ino;
}

BackupCounts MergeBackup(
    const QSqlDatabase &constCon, const QString &currentPath, const QString &backupPath)
{
    if (SameFile(currentPath, backupPath))
        throw StoreError(
            QStringLiteral("הקובץ \"%1\" הוא קובץ הנתונים הפתוח עכשיו; בחר קובץ גיבוי אחר")
                .arg(backupPath));
    InspectBackup(backupPath);

    std::vector<ForeignRows> incoming;
    {
        ReadOnlyConnection connection(backupPath);
        QSqlDatabase db = connection.Db();
        if (!db.open())
            throw StoreError(NotOurs(backupPath, db.lastError().text()));
        for (const TableDef *def : {&EventsTableDef(), &PlacessTableDef()})
            incoming.push_back({def, ReadRows(db, *def)});
    }

    QSqlDatabase con = constCon;
    if (!con.transaction())
        throw StoreError(con.lastError().text());
    BackupCounts added;
    try {
        for (const ForeignRows &table : incoming) {
            QSet<QString> present;
            for (const auto &row : ReadRows(con, *table.def))
                present.insert(RowIdentity(row));
            QSqlQuery insert(con);
            Prepare(insert, InsertSql(*table.def), QStringLiteral("השחזור נכשל"));
            int &count = table.def == &EventsTableDef() ? added.events : added.places;
            for (const auto &row : table.rows) {
                if (present.contains(RowIdentity(row)))
                    continue;
                for (std::size_t i = 0; i < row.size(); ++i)
                    insert.bindValue(static_cast<int>(i), row[i]);
                if (!insert.exec())
                    throw StoreError(
                        QStringLiteral("השחזור נכשל: %1").arg(insert.lastError().text()));
                ++count;
            }
        }
    } catch (const StoreError &) {
        con.rollback();
        throw;
    }
    if (!con.commit()) {
        const QString error = con.lastError().text();
        con.rollback();
        throw StoreError(QStringLiteral("השחזור נכשל: %1").arg(error));
    }
    return added;
}

} // namespace tavlenor::store
