#include "store/backup.h"

#include "engine/anniversary.h"
#include "store/db_fault.h"
#include "store/read_only_connection.h"
#include "store/schema.h"
#include "store/store_error.h"
#include "store/table_sql.h"
#include "store/warning.h"
#include "store/whole_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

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
    return QStringLiteral("הקובץ \"%1\" אינו קובץ נתונים של הלוח: %2").arg(Ltr(path), why);
}

// The columns of a table of the file, or of the database attached as schema; empty when
// there is no such table.
QSet<QString> TableColumns(
    QSqlDatabase &db, const QString &table, const QString &schema = QStringLiteral("main"))
{
    QSqlQuery query(db);
    Prepare(query, QStringLiteral("SELECT name FROM pragma_table_info(?, ?)"),
        QStringLiteral("קריאת הטבלאות נכשלה"));
    query.addBindValue(table);
    query.addBindValue(schema);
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
            QStringLiteral("הקובץ \"%1\" פגום: %2").arg(Ltr(path), check.value(0).toString()),
            DbFault::Damaged);
    check.finish();
    for (const TableDef *def : DatabaseTables()) {
        const QSet<QString> columns = TableColumns(db, def->name);
        if (columns.isEmpty())
            throw StoreError(
                NotOurs(path, QStringLiteral("אין בו טבלה \"%1\"").arg(Ltr(def->name))));
        for (const QString &column : QStringList{def->key} + [&] {
                 QStringList names;
                 for (const ColumnDef &c : def->columns)
                     if (!c.addedLater) // a copy from before such a column is still ours
                         names << c.name;
                 return names;
             }())
            if (!columns.contains(column))
                throw StoreError(NotOurs(path,
                    QStringLiteral("אין עמודה \"%1\" בטבלה \"%2\"")
                        .arg(Ltr(column), Ltr(def->name))));
    }
}

int CountRows(QSqlDatabase &db, const TableDef &def)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT COUNT(*) FROM ") + Quoted(def.name)) || !query.next())
        throw StoreError(query.lastError().text());
    return query.value(0).toInt();
}

// The characters QString::trimmed takes off a text's ends (QChar::isSpace), as code points
// for SQL's char(): the tab to the carriage return, the space, NEL, the no-break space and
// the other spaces and separators of Unicode.
constexpr const char *kWhitespace = "char(9, 10, 11, 12, 13, 32, 133, 160, 5760, 8192, 8193, "
                                    "8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, "
                                    "8232, 8233, 8239, 8287, 12288)";

// One table's columns as a row of it (alias) holds them: the quoted column, or NULL for a
// column the table lacks (a copy from before the column was added).
class RowColumns
{
public:
    RowColumns(const QString &alias, QSet<QString> present)
        : alias_(alias)
        , present_(std::move(present))
    {
    }

    QString operator()(const QString &column) const
    {
        return present_.contains(column) ? alias_ + u'.' + Quoted(column) : QStringLiteral("NULL");
    }
    bool Has(const QString &column) const { return present_.contains(column); }

private:
    QString alias_;
    QSet<QString> present_;
};

// An event's kind: the stored number, or for a row without one (written before kinds were
// kept) the kind its texts give: yearly when the year is empty or blank, else one-time,
// as EventKindOf decides. So a copy from before the Kind column does not bring back an
// event whose kind has been stored since.
QString EventKindTerm(const RowColumns &column)
{
    return QStringLiteral("COALESCE(%1, CASE WHEN TRIM(COALESCE(%2, ''), %3) = '' THEN %4 ELSE "
                          "%5 END)")
        .arg(column(QStringLiteral("Kind")), column(QStringLiteral("Year")),
            QString::fromLatin1(kWhitespace),
            QString::number(static_cast<int>(EventKindOf(std::nullopt, true))),
            QString::number(static_cast<int>(EventKindOf(std::nullopt, false))));
}

bool IsEventKind(const TableDef &def, const ColumnDef &c)
{
    return &def == &EventsTableDef() && c.name == QStringLiteral("Kind");
}

// A place's time zone is compared apart: a copy from before zones has none.
bool IsPlaceZone(const TableDef &def, const ColumnDef &c)
{
    return &def == &PlacessTableDef() && c.name == QStringLiteral("TZID");
}

// The zone of a place row as a text, empty for none.
QString ZoneTerm(const RowColumns &column)
{
    return QStringLiteral("TRIM(COALESCE(%1, ''), %2)")
        .arg(column(QStringLiteral("TZID")), QString::fromLatin1(kWhitespace));
}

// What two rows are compared by: every column of the database's table but the key (and a
// place's zone), a null text counting as the empty text and an event without a kind as
// the kind its texts give. A column that may be null is two terms, whether it is null and
// its value, so that no term is null and the rows compare as row values of SQL.
QStringList CompareTerms(const TableDef &def, const RowColumns &column, const RowColumns &target)
{
    QStringList terms;
    for (const ColumnDef &c : def.columns) {
        if (!target.Has(c.name) || IsPlaceZone(def, c))
            continue;
        const QString value = column(c.name);
        if (IsEventKind(def, c))
            terms << EventKindTerm(column);
        else if (c.type == ColumnType::Text)
            terms << QStringLiteral("COALESCE(%1, '')").arg(value);
        else
            terms << QStringLiteral("%1 IS NULL").arg(value)
                  << QStringLiteral("COALESCE(%1, 0)").arg(value);
    }
    return terms;
}

// The condition that the backup row b and the database row m are the same row. Two
// places whose other values are equal are the same place when their zones are equal or
// one of them has none (a copy from before zones).
QString SameRow(const TableDef &def, const RowColumns &backupRow, const RowColumns &currentRow)
{
    QString same = QStringLiteral("(%1) = (%2)")
                       .arg(CompareTerms(def, backupRow, currentRow).join(u", "),
                           CompareTerms(def, currentRow, currentRow).join(u", "));
    if (&def == &PlacessTableDef() && currentRow.Has(QStringLiteral("TZID"))) {
        const QString b = ZoneTerm(backupRow);
        const QString m = ZoneTerm(currentRow);
        same += QStringLiteral(" AND (%1 = %2 OR %1 = '' OR %2 = '')").arg(b, m);
    }
    return same;
}

// The statement that adds to the table of the open database the rows of the attached
// backup ("bak") that it does not hold, in the backup's key order. Two equal rows of the
// backup that the database lacks are both added. Only the columns of the database's
// table are written (an older database lacks the later ones; a column the backup lacks is
// null). A row is added as it is stored, except that a null text is added as the empty
// one (the program's texts are never null) and an event without a kind with the kind its
// texts give.
QString MergeSql(const TableDef &def, const RowColumns &backupRow, const RowColumns &currentRow)
{
    const QString table = Quoted(def.name);
    QStringList names;
    QStringList values;
    for (const ColumnDef &c : def.columns) {
        if (!currentRow.Has(c.name))
            continue;
        names << Quoted(c.name);
        if (IsEventKind(def, c))
            values << EventKindTerm(backupRow);
        else if (c.type == ColumnType::Text)
            values << QStringLiteral("COALESCE(%1, '')").arg(backupRow(c.name));
        else
            values << backupRow(c.name);
    }
    return QStringLiteral("INSERT INTO main.%1 (%2) SELECT %3 FROM bak.%1 AS b "
                          "WHERE NOT EXISTS (SELECT 1 FROM main.%1 AS m WHERE %4) ORDER BY b.%5")
        .arg(table, names.join(u", "), values.join(u", "), SameRow(def, backupRow, currentRow),
            Quoted(def.key));
}

// The statement that gives a place of the database without a zone the zone of the same
// place in the backup: of two copies of one place, the one with the zone is kept.
QString PlaceZoneSql(const RowColumns &backupRow, const RowColumns &currentRow)
{
    const TableDef &def = PlacessTableDef();
    const QString table = Quoted(def.name);
    const QString match = QStringLiteral("SELECT %1 FROM bak.%2 AS b WHERE %3 AND %1 <> '' "
                                         "ORDER BY b.%4 LIMIT 1")
                              .arg(ZoneTerm(backupRow), table, SameRow(def, backupRow, currentRow),
                                  Quoted(def.key));
    return QStringLiteral("UPDATE main.%1 AS m SET \"TZID\" = (%2) WHERE %3 = '' AND (%2) "
                          "IS NOT NULL")
        .arg(table, match, ZoneTerm(currentRow));
}

// The backup attached read-only to the connection as "bak" while it lives. The file is
// named by a URI with mode=ro, bound as a value, so SQLite neither writes nor creates it.
class AttachedBackup
{
public:
    AttachedBackup(QSqlDatabase &con, const QString &path)
        : con_(con)
    {
        // Without URI names the connection would take the URI as a file name to create.
        if (!con.connectOptions().contains(QStringLiteral("QSQLITE_OPEN_URI")))
            throw StoreError(QStringLiteral("השחזור נכשל: החיבור לקובץ הנתונים אינו מקבל כתובות"));
        const QString uri
            = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded)
            + QStringLiteral("?mode=ro");
        QSqlQuery attach(con);
        Prepare(attach, QStringLiteral("ATTACH DATABASE ? AS bak"), QStringLiteral("השחזור נכשל"));
        attach.addBindValue(uri);
        if (!attach.exec())
            throw StoreError(
                NotOurs(path, attach.lastError().text()), DbFaultOf(attach.lastError()));
    }
    ~AttachedBackup()
    {
        QSqlQuery detach(con_);
        detach.exec(QStringLiteral("DETACH DATABASE bak"));
    }
    AttachedBackup(const AttachedBackup &) = delete;
    AttachedBackup &operator=(const AttachedBackup &) = delete;

private:
    QSqlDatabase &con_;
};

} // namespace

void WriteBackup(const QSqlDatabase &con, const QString &targetPath)
{
    const QFileInfo target(targetPath);
    if (target.exists() || target.isSymLink())
        throw StoreError(QStringLiteral("הקובץ \"%1\" כבר קיים; בחר שם אחר").arg(Ltr(targetPath)));
    WholeFile file(targetPath);
    if (file.Error() != 0)
        throw FileWriteError(
            QStringLiteral("לא ניתן לכתוב את הקובץ \"%1\"").arg(Ltr(targetPath)), file.Error());

    // VACUUM INTO reads the database in one read transaction, so the copy holds exactly
    // what was committed when it began, and writes a compacted file; it accepts an empty
    // file as its target, which the temporary file is.
    QSqlQuery query(con);
    Prepare(query, QStringLiteral("VACUUM INTO ?"), QStringLiteral("הגיבוי נכשל"));
    query.addBindValue(file.TempPath());
    if (!query.exec())
        throw StoreError(QStringLiteral("הגיבוי לקובץ \"%1\" נכשל").arg(Ltr(targetPath)),
            DbFaultOf(query.lastError()), query.lastError().text());
    // A backup never replaces a file: a target that appeared meanwhile stays as it is.
    if (const int error = file.Commit(false))
        throw FileWriteError(
            QStringLiteral("לא ניתן לכתוב את הקובץ \"%1\"").arg(Ltr(targetPath)), error);
}

BackupCounts InspectBackup(const QString &path)
{
    if (!QFileInfo(path).isFile())
        throw StoreError(QStringLiteral("הקובץ \"%1\" אינו קיים").arg(Ltr(path)));
    ReadOnlyConnection connection(path);
    QSqlDatabase db = connection.Db();
    if (!db.open())
        throw StoreError(NotOurs(path, db.lastError().text()), DbFaultOf(db.lastError()));
    CheckDatabase(db, path);
    return {CountRows(db, EventsTableDef()), CountRows(db, PlacessTableDef())};
}

BackupCounts MergeBackup(
    const QSqlDatabase &constCon, const QString &currentPath, const QString &backupPath)
{
    if (SameFile(currentPath, backupPath))
        throw StoreError(
            QStringLiteral("הקובץ \"%1\" הוא קובץ הנתונים הפתוח עכשיו; בחר קובץ גיבוי אחר")
                .arg(Ltr(backupPath)));
    InspectBackup(backupPath);

    QSqlDatabase con = constCon;
    // ATTACH is refused inside a transaction, so the backup is attached first.
    const AttachedBackup attached(con, backupPath);
    if (!con.transaction())
        throw StoreError(con.lastError().text());
    BackupCounts added;
    try {
        for (const TableDef *def : {&EventsTableDef(), &PlacessTableDef()}) {
            const RowColumns backupRow(
                QStringLiteral("b"), TableColumns(con, def->name, QStringLiteral("bak")));
            const RowColumns currentRow(QStringLiteral("m"), TableColumns(con, def->name));
            QSqlQuery merge(con);
            if (!merge.exec(MergeSql(*def, backupRow, currentRow)))
                throw StoreError(QStringLiteral("השחזור נכשל"), DbFaultOf(merge.lastError()),
                    merge.lastError().text());
            (def == &EventsTableDef() ? added.events : added.places) = merge.numRowsAffected();
            if (def == &PlacessTableDef() && backupRow.Has(QStringLiteral("TZID"))
                && currentRow.Has(QStringLiteral("TZID"))) {
                QSqlQuery zones(con);
                if (!zones.exec(PlaceZoneSql(backupRow, currentRow)))
                    throw StoreError(QStringLiteral("השחזור נכשל"), DbFaultOf(zones.lastError()),
                        zones.lastError().text());
            }
        }
    } catch (const StoreError &) {
        con.rollback();
        throw;
    }
    if (!con.commit()) {
        const QString error = con.lastError().text();
        con.rollback();
        throw StoreError(QStringLiteral("השחזור נכשל"), DbFault::Other, error);
    }
    return added;
}

} // namespace tavlenor::store
