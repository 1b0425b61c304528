// The database's tables as the program uses them: each table's name, integer key and
// columns with the form their values are kept in, and the indexes a new database gets.
// The table layer builds its statements from these descriptions, and a new database its
// tables (CreateSql in table_sql.h).
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace tavlenor::store
{

// How a column's values are kept: Text as QString (never null: an empty value is ""),
// Integer as qlonglong, Real as double, Date as QDate (stored as "yyyy-MM-dd" text).
// The last three may be empty (a null QVariant).
enum class ColumnType { Text, Integer, Real, Date };

struct ColumnDef {
    QString name;
    ColumnType type = ColumnType::Text;
    // A column that databases written before it existed lack: opening such a database
    // adds it, and where that fails the cursors go without it. Such columns come last.
    bool addedLater = false;
};

// An index over columns, in order.
struct IndexDef {
    QString name;
    QStringList columns;
};

// One table as the program uses it: its name, its integer key column and the columns
// the program reads and writes, in order. The key is not one of the columns.
struct TableDef {
    QString name;
    QString key;
    std::vector<ColumnDef> columns;
    std::vector<IndexDef> indexes;
};

// "Events": Day, Month, Year, Event, all texts, indexed for the event matching rule, and
// Kind, the number of the event's kind (engine/anniversary.h EventKind), added later: a
// row without it is yearly when its Year is empty, else one-time.
const TableDef &EventsTableDef();
// "Placess": PLACE, LAT, LONG, HIGHT, TDFG, HDLN, DST_BEGIN, DST_END, and TZID, the
// place's time zone, added later: a row without it keeps its time difference and
// summer-time days.
const TableDef &PlacessTableDef();
// "CalSettings": FixedFont, BodyFont, ChagFont, EventFont, FixedColor, BodyColor,
// ChagColor, EventColor.
const TableDef &CalSettingsTableDef();

// The three tables in the order a new database creates them.
std::array<const TableDef *, 3> DatabaseTables();

// The column's position in def.columns; -1 when the table has no such column.
int ColumnIndex(const TableDef &def, const QString &column);
// The same, but throws StoreError naming the column and the table when there is none.
int RequireColumn(const TableDef &def, const QString &column);

} // namespace tavlenor::store
