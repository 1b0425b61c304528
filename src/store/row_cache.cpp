/*
 * Reads a table's rows through one reusable prepared statement and answers filters over rows held
 * in memory. RowReader::Read prepares a new statement only when the filter's SQL changes, binds
 * the filter's values, and converts each stored value to its column's form, recording the values
 * that do not fit. RowIndex::Matching answers an event filter from a lazily built event index, and
 * any other filter by a scan or by hash look-ups on the filtered columns. Clear must run whenever
 * the rows change, since neither index notices.
 */
#include "store/row_cache.h"

#include "store/column_value.h"
#include "store/store_error.h"
#include "store/table_sql.h"
#include "store/warning.h"

#include <QSqlError>
#include <algorithm>

namespace tavlenor::store
{

std::vector<Row> RowReader::Read(const QSqlDatabase &con, const TableDef &def,
    const RowFilter &filter, std::vector<BadValue> &badValues)
{
    const QString failure = QStringLiteral("קריאת הטבלה \"%1\" נכשלה").arg(Ltr(def.name));
    const QString sql = SelectSql(def, filter);
    if (sql != sql_) {
        // sql_ is cleared before Prepare so that, should Prepare throw, the next Read prepares
        // again instead of taking the statement as ready.
        sql_.clear();
        query_ = QSqlQuery(con);
        query_.setForwardOnly(true);
        Prepare(query_, sql, failure);
        sql_ = sql;
    }
    const QVariantList values = FilterValues(filter);
    // Binding is positional, so the order of FilterValues must match the placeholders SelectSql
    // wrote.
    for (qsizetype i = 0; i < values.size(); ++i)
        query_.bindValue(static_cast<int>(i), values[i]);
    if (!query_.exec())
        throw StoreError(failure, DbFaultOf(query_.lastError()), query_.lastError().text());

    std::vector<Row> rows;
    while (query_.next()) {
        Row row;
        // Column 0 of the select is the key; the table's columns follow from index 1, in
        // def.columns order.
        row.key = query_.value(0).toLongLong();
        row.values.reserve(def.columns.size());
        for (std::size_t i = 0; i < def.columns.size(); ++i) {
            const QVariant stored = query_.value(static_cast<int>(i) + 1);
            try {
                row.values.push_back(ColumnValue(def.columns[i], stored));
            } catch (const StoreError &) {
                // A rejected value becomes an empty QVariant in its slot, so every row keeps one
                // value per column, and the bad value is reported with its row key.
                badValues.push_back({row.key, def.columns[i].name, stored});
                row.values.emplace_back();
            }
        }
        rows.push_back(std::move(row));
    }
    // A read that stops early (a damaged page) is a failure, not the end of the table.
    if (query_.lastError().isValid())
        throw StoreError(failure, DbFaultOf(query_.lastError()), query_.lastError().text());
    // finish releases the result set so that the same statement can run again on the next Read.
    query_.finish();
    return rows;
}

void RowReader::Reset()
{
    // Assigning an empty query drops the prepared statement, and clearing sql_ makes the next Read
    // prepare anew.
    query_ = QSqlQuery();
    sql_.clear();
}

std::vector<std::size_t> RowIndex::Matching(
    const TableDef &def, const std::vector<Row> &rows, const RowFilter &filter)
{
    // The event index is built once from all rows and answers by date alone; the conditions are
    // not tested on this path.
    if (filter.eventsOn) {
        if (!events_) {
            std::vector<StoredEvent> events;
            events.reserve(rows.size());
            for (const Row &row : rows)
                events.push_back(StoredEventOf(def, row.values));
            events_.emplace(events);
        }
        return events_->On(*filter.eventsOn);
    }
    QStringList columns;
    // combinations is the product of the value counts: conditions with 2 and 3 values give 6 keys.
    // A condition with no values makes it 0, so nothing matches.
    std::size_t combinations = 1;
    for (const RowFilter::Condition &condition : filter.conditions) {
        columns << condition.column;
        combinations *= static_cast<std::size_t>(condition.values.size());
    }
    std::vector<std::size_t> found;
    if (combinations == 0)
        return found;
    // Without conditions, or with more value combinations than look-ups are worth: scan.
    if (columns.isEmpty() || combinations > 16) {
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (MatchesFilter(def, filter, rows[i].values))
                found.push_back(i);
        return found;
    }
    // Each value enters the key with its length, so no two rows of values share a key.
    const auto appendPart = [](QString &key, const QString &value) {
        // The length prefixes keep keys apart: ("ab","c") gives "2:ab1:c", while ("a","bc") gives
        // "1:a2:bc".
        key += QString::number(value.size()) + u':' + value;
    };
    // The index depends only on which columns are filtered, not on their values, so it is rebuilt
    // only when the column list changes.
    if (columns != columns_) {
        positions_.clear();
        std::vector<std::size_t> indexes;
        for (const QString &column : columns)
            indexes.push_back(static_cast<std::size_t>(ColumnIndex(def, column)));
        for (std::size_t i = 0; i < rows.size(); ++i) {
            QString key;
            for (const std::size_t c : indexes)
                appendPart(key, rows[i].values[c].toString());
            // Rows are visited in order, so each bucket lists its positions in ascending order.
            positions_[key].push_back(i);
        }
        columns_ = columns;
    }
    // One look-up per combination of the conditions' values; each bucket is in key order,
    // and the buckets of different combinations hold different rows.
    std::vector<qsizetype> choice(filter.conditions.size(), 0);
    for (std::size_t n = 0; n < combinations; ++n) {
        QString key;
        for (std::size_t c = 0; c < choice.size(); ++c)
            appendPart(key, filter.conditions[c].values[choice[c]]);
        if (const auto bucket = positions_.constFind(key); bucket != positions_.cend())
            found.insert(found.end(), bucket->begin(), bucket->end());
        // Advances choice like an odometer, the first condition fastest. With counts 2 and 3 the
        // order is (0,0), (1,0), (0,1), (1,1), (0,2), (1,2).
        for (std::size_t c = 0; c < choice.size(); ++c) {
            if (++choice[c] < filter.conditions[c].values.size())
                break;
            choice[c] = 0;
        }
    }
    // Each bucket is sorted, but the buckets are appended one after another, so only several
    // look-ups need a sort to restore key order.
    if (combinations > 1)
        std::sort(found.begin(), found.end());
    return found;
}

void RowIndex::Clear()
{
    columns_.clear();
    positions_.clear();
    events_.reset();
}

} // namespace tavlenor::store
