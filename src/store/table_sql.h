// The SQL of the table layer, built only from the fixed table and column names of the
// table definitions (schema.h); every value reaches SQLite as a bound parameter.
#pragma once

#include "store/row_filter.h"
#include "store/schema.h"

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace tavlenor::store
{

// The statements that create a table in a new database: CREATE TABLE, then one CREATE
// INDEX for each index. The key is an INTEGER PRIMARY KEY; a text column is NOT NULL
// with the empty text as its default, since the event matching rule compares Year with
// the empty text; a date column is TEXT ("yyyy-MM-dd").
QStringList CreateSql(const TableDef &def);

// The statement that adds a column to an existing table: ALTER TABLE ... ADD COLUMN, with
// the column's type as CreateSql gives it.
QString AddColumnSql(const TableDef &def, const ColumnDef &column);

// The statement that reads the key and the columns of the rows under a filter, in key
// order. A condition that accepts the empty text also accepts NULL, which a file another
// program wrote may hold and which reads as the empty text. For EventFilter:
//   SELECT "ID", "Day", "Month", "Year", "Event" FROM "Events" WHERE "Day" = ? AND
//   "Month" = ? AND ("Year" IN (?, ?) OR "Year" IS NULL) ORDER BY "ID"
QString SelectSql(const TableDef &def, const RowFilter &filter);
// The parameters of SelectSql, in order.
QVariantList FilterValues(const RowFilter &filter);

// Parameters: the columns in order.
QString InsertSql(const TableDef &def);
// Parameters: the columns in order, then the key.
QString UpdateSql(const TableDef &def);
// Parameter: the key.
QString DeleteSql(const TableDef &def);

// Prepares a statement; throws StoreError("<failure>: <SQLite's reason>") when SQLite
// refuses it.
void Prepare(QSqlQuery &query, const QString &sql, const QString &failure);

} // namespace tavlenor::store
