// The rows a cursor keeps in memory: reading them from the database, and an index that
// answers many filters from one read of a whole table.
#pragma once

#include "store/row_filter.h"
#include "store/schema.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

namespace tavlenor::store
{

struct Row {
    qint64 key = 0;
    std::vector<QVariant> values; // in the order of TableDef::columns
};

// A stored value that does not fit its column (SQLite does not enforce column types, so
// another program may have left text in an integer column). It reads as empty.
struct BadValue {
    qint64 key = 0;
    QString column;
    QVariant value;
};

// Reads rows through one prepared statement, kept while the statement stays the same.
class RowReader
{
public:
    // The rows of a table under a filter, in key order, each value in the form its column
    // keeps; the values that do not fit are added to badValues. Throws StoreError when
    // the database cannot be read.
    std::vector<Row> Read(const QSqlDatabase &con, const TableDef &def, const RowFilter &filter,
        std::vector<BadValue> &badValues);
    // Lets go of the statement; needed before its connection closes.
    void Reset();

private:
    QSqlQuery query_;
    QString sql_;
};

// The rows of a whole table under one filter after another: an index from the values of
// the filtered columns to positions, built on first use and again when the filter tests
// other columns. For the grid's many counts: a filter costs a few hash look-ups. The
// events of a date (RowFilter::eventsOn) come from an index of the rows read as events.
class RowIndex
{
public:
    // The positions in rows (which are in key order) of the rows under the filter, in
    // key order.
    std::vector<std::size_t> Matching(
        const TableDef &def, const std::vector<Row> &rows, const RowFilter &filter);
    // Forgets the index; needed whenever the rows change.
    void Clear();

private:
    QStringList columns_;
    QHash<QString, std::vector<std::size_t>> positions_;
    std::optional<StoredEventIndex> events_; // the rows as events, at the first eventsOn
};

} // namespace tavlenor::store
