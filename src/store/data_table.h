// The table layer the windows work on: one cursor over one table of the database, with
// the operations a data-bound window needs (filter, count, locate, append, edit, post,
// cancel, delete, refresh, a "modified" flag) and a table model of its rows for views
// and QDataWidgetMapper.
//
// A cursor keeps its own copy of rows, read when it opens, when its filter is set and
// when it is refreshed; everything else (counts, moves, fields, the model) works on that
// copy and never reads the database. It keeps them in one of two ways:
// - TableCache::Filtered reads the rows under the filter at each of those reads.
// - TableCache::WholeTable keeps every row of the table, read when it opens, at each
//   refresh and at the first filter after a change posted through it, and evaluates
//   filters on that copy through an in-memory index of the filtered columns: a filter
//   and its count cost a few hash look-ups. For the grid's many counts.
// Either way a change posted through another cursor over the same table shows here only
// after this cursor re-reads.
#pragma once

#include "store/row_cache.h"
#include "store/row_filter.h"
#include "store/schema.h"
#include "store/store_error.h"
#include "store/warning.h"

#include <QAbstractTableModel>
#include <QSqlDatabase>
#include <QVariant>
#include <optional>
#include <vector>

namespace tavlenor::store
{

enum class TableState {
    Inactive, // closed
    Browse, // open, no unposted row
    Edit, // the current row is being changed
    Insert, // a new row, the last one of the model, is being filled
};

enum class TableAccess { ReadWrite, ReadOnly };
enum class TableCache { Filtered, WholeTable };

class DataTable : public QAbstractTableModel
{
    Q_OBJECT

public:
    DataTable(TableDef def, TableAccess access, TableCache cache = TableCache::Filtered,
        QObject *parent = nullptr);
    ~DataTable() override;

    // The table as this cursor uses it: the definition given, without the columns added
    // later (ColumnDef::addedLater) that the open database lacks.
    const TableDef &Def() const { return def_; }
    TableAccess Access() const { return access_; }
    TableState State() const { return state_; }
    bool Active() const { return state_ != TableState::Inactive; }

    // Opens the cursor on a connection: reads the rows under the filter and positions on
    // the first. Throws StoreError, and stays closed, when the table or one of its columns
    // (other than one added later) is missing or the rows cannot be read.
    void Open(const QSqlDatabase &con);
    // Closes the cursor, dropping an unposted row.
    void Close();

    // Sets the filter (repeated values count once) and re-reads; the current row becomes
    // the first. Allowed on a closed table (it applies when the table opens). Throws
    // StoreError when the rows cannot be read: the cursor then holds no rows until it
    // reads again.
    void SetFilter(RowFilter filter);
    const RowFilter &Filter() const { return filter_; }
    // Re-reads the rows under the filter, staying on the current row's key when it is
    // still there. Throws StoreError as SetFilter does.
    void Refresh();

    // The number of rows under the filter, including a row being inserted; 0 when the
    // table is closed.
    int RecordCount() const;
    bool IsEmpty() const { return RecordCount() == 0; }

    // The current row, 0-based; -1 when there is none.
    int RecNo() const;
    // Moves to a row; false (and no move) when the row does not exist.
    bool SetRecNo(int row);
    // Moves to the first row whose column equals value exactly; false (and no move)
    // when there is none.
    bool Locate(const QString &column, const QVariant &value);
    // Moves to the first row whose text column begins with prefix (case-sensitive);
    // false (and no move) when there is none.
    bool LocatePrefix(const QString &column, const QString &prefix);

    // The key of the current row; 0 when there is none or it is not yet posted.
    qint64 Key() const;
    // The value of a column in the current row (with its unposted changes); a null
    // QVariant when there is no current row.
    QVariant Field(const QString &column) const;
    // Changes a column of the row being edited or inserted. Throws StoreError when not
    // editing, or when the value does not fit the column ("abc" for LAT).
    void SetField(const QString &column, const QVariant &value);

    // Starts a new row at the end, all texts empty and the rest null.
    void Append();
    // Starts changing the current row; on an empty table, starts a new row instead.
    void Edit();
    // Writes the row being edited or inserted in one committed transaction; nothing in
    // Browse state. A row that no longer matches the filter leaves the cursor. When the
    // database refuses the row (read-only, full, locked), the row is cancelled as by
    // Cancel and the StoreError, with its Fault, is thrown.
    void Post();
    // Drops the unposted changes; after an insert, returns to the row current before.
    void Cancel();
    // Deletes the current row in one committed transaction (drops a row being inserted).
    // Throws StoreError on an empty table.
    void Delete();
    // True when a value of the row being edited or inserted differs from its start.
    bool Modified() const { return modified_; }

    // Posts a modified row and drops an unmodified one, so that the cursor can move.
    void CheckBrowseMode();

    // The column's position in the model, -1 when the table has no such column.
    int ColumnIndex(const QString &column) const { return store::ColumnIndex(def_, column); }
    // The header title of a column in views; the column name until set.
    void SetColumnTitle(const QString &column, const QString &title);

    // Where the warning goes that a stored value does not fit its column (it reads as
    // empty); the default is TellUnreadableValue. The warning comes at every read that
    // meets the value.
    void SetWarnings(WarningFunction warn);

    // The table model: one row per row under the filter, one column per column of the
    // definition. Editing a cell of the row being edited or inserted changes that row;
    // editing a cell of another row in Browse state edits and posts it at once. The
    // model never throws: a refused change returns false and leaves LastModelError.
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(
        int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QString LastModelError() const { return lastModelError_; }

signals:
    // The current row moved (RecNo); views follow it.
    void CurrentRowChanged(int row);

private:
    void RequireActive() const;
    void RequireWritable(const char16_t *operation) const;
    void Read(std::optional<qint64> stayOnKey);
    void DropRows();
    void ReportBadValues(const std::vector<BadValue> &badValues) const;
    QString Failure(const QString &what) const;
    void ExecInTransaction(QSqlQuery &query, const QString &what);
    void WriteRow();
    void SetFieldAt(int column, const QVariant &value);
    void SetState(TableState state);
    void SetCurrent(int row);
    void LeaveView(int row);
    int PostedCount() const { return static_cast<int>(view_.size()); }
    Row &PostedRow(int row) { return rows_[view_[static_cast<std::size_t>(row)]]; }
    const Row &PostedRow(int row) const { return rows_[view_[static_cast<std::size_t>(row)]]; }
    int ModelRowCount() const;
    const std::vector<QVariant> *RowValues(int row) const;

    TableDef declared_;
    TableDef def_;
    TableAccess access_;
    TableCache cache_;
    QSqlDatabase con_;
    TableState state_ = TableState::Inactive;
    RowFilter filter_;
    std::vector<QString> titles_;
    WarningFunction warn_;

    RowReader reader_;
    // Filtered: the rows under the filter as last read. WholeTable: every row of the
    // table, which is what the database holds while wholeTableCurrent_.
    std::vector<Row> rows_;
    bool wholeTableCurrent_ = false;
    RowIndex index_; // WholeTable: the index of rows_ by the filtered columns
    // The rows under the filter, as positions in rows_, in key order. Rows deleted or
    // moved out of the filter through this cursor leave this list, not rows_.
    std::vector<std::size_t> view_;
    int recNo_ = -1;

    // The row being edited or inserted.
    std::vector<QVariant> buffer_;
    bool modified_ = false;
    int recNoBeforeInsert_ = -1;
    QString lastModelError_;
};

} // namespace tavlenor::store
