// The table layer the windows work on: one cursor over one table of the database, with
// the operations a data-bound window needs (filter, count, locate, append, edit, post,
// cancel, delete, refresh, a "modified" flag) and a table model of its rows for views
// and QDataWidgetMapper.
//
// A cursor keeps its own copy of rows, read lazily, in one of two ways:
// - TableCache::Filtered keeps the rows under the filter, read when the filter is set or
//   the cursor is refreshed: a count costs one COUNT query, and the rows themselves are
//   read on first use.
// - TableCache::WholeTable keeps every row of the table, read on first use and again at
//   each refresh, and evaluates filters on that copy through an in-memory index of the
//   filtered columns: a count costs two hash look-ups. For the grid's many counts.
// Either way a change posted through another cursor over the same table shows here only
// after this cursor re-reads.
//
// Every value reaches SQLite as a bound parameter; statements are built only from the
// fixed table and column names of the table definitions.
#pragma once

#include "store/store_error.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <optional>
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
};

// One table as the program uses it: its name, its integer key column and the columns
// the program reads and writes, in order. The key is not one of the columns.
struct TableDef {
    QString name;
    QString key;
    std::vector<ColumnDef> columns;
};

// "Events": Day, Month, Year, Event, all texts.
const TableDef &EventsTableDef();
// "Placess": PLACE, LAT, LONG, HIGHT, TDFG, HDLN, DST_BEGIN, DST_END.
const TableDef &PlacessTableDef();
// "CalSettings": FixedFont, BodyFont, ChagFont, EventFont, FixedColor, BodyColor,
// ChagColor, EventColor.
const TableDef &CalSettingsTableDef();

// Rows in which every listed text column equals one of its listed texts (exact,
// case-sensitive). A filter without conditions takes every row.
struct RowFilter {
    struct Condition {
        QString column;
        QStringList values;
    };
    std::vector<Condition> conditions;
};

// The event matching rule: an event belongs to a Hebrew date when its Day is the date's
// day text, its Month the month text, and its Year the year text or empty (an event of
// every year). The texts are those of the formatter's tokens "d", "m" and "y", for 8
// Nisan 5779: EventFilter(u"ח", u"ניסן", u"תשעט").
RowFilter EventFilter(const QString &day, const QString &month, const QString &year);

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

    const TableDef &Def() const { return def_; }
    TableAccess Access() const { return access_; }
    TableState State() const { return state_; }
    bool Active() const { return state_ != TableState::Inactive; }

    // Opens the cursor on a connection: checks that the table and its columns exist and
    // positions on the first row. Throws StoreError when they do not.
    void Open(const QSqlDatabase &con);
    // Closes the cursor, dropping an unposted row.
    void Close();

    // Sets the filter (repeated values count once) and re-reads; the current row becomes
    // the first. Allowed on a closed table (it applies when the table opens).
    void SetFilter(RowFilter filter);
    const RowFilter &Filter() const { return filter_; }
    // Re-reads the rows under the filter, staying on the current row's key when it is
    // still there.
    void Refresh();

    // The number of rows under the filter, including a row being inserted; 0 when the
    // table is closed. Throws StoreError when the database cannot be read.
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
    // Browse state. A row that no longer matches the filter leaves the cursor.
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
    int ColumnIndex(const QString &column) const;
    // The header title of a column in views; the column name until set.
    void SetColumnTitle(const QString &column, const QString &title);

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
    void CurrentRowChanged(int row);
    void StateChanged(tavlenor::store::TableState state);

private:
    struct Row {
        qint64 key = 0;
        std::vector<QVariant> values;
    };

    void RequireActive() const;
    void RequireWritable(const char16_t *operation) const;
    int RequireColumn(const QString &column) const;
    void EnsureRows() const;
    void FetchRows() const;
    std::vector<Row> ReadRows(bool filtered) const;
    void EnsureWholeTable() const;
    template <typename Visit> void ForEachMatchInCache(Visit visit) const;
    QString SelectSql(const QString &what) const;
    QString ConditionSql() const;
    void BindFilter(QSqlQuery &query) const;
    bool MatchesFilter(const std::vector<QVariant> &values) const;
    void SetFieldAt(int column, const QVariant &value);
    void ExecInTransaction(QSqlQuery &query, const QString &sql);
    void SetState(TableState state);
    void SetCurrent(int row);
    int ModelRowCount() const;
    const std::vector<QVariant> *RowValues(int row) const;

    TableDef def_;
    TableAccess access_;
    TableCache cache_;
    QSqlDatabase con_;
    TableState state_ = TableState::Inactive;
    RowFilter filter_;
    std::vector<QString> titles_;

    // The cached rows under the filter; valid when fetched_.
    mutable std::vector<Row> rows_;
    mutable bool fetched_ = false;
    mutable std::optional<int> count_; // from COUNT, until the rows are read
    mutable int recNo_ = 0; // before the rows are read: 0 stands for "the first"
    mutable QSqlQuery countQuery_;
    mutable QString countSql_;
    mutable QSqlQuery selectQuery_;
    mutable QString selectSql_;

    // TableCache::WholeTable: every row of the table, and an index from the filtered
    // columns' values (joined by U+001F) to positions in it, built for the columns
    // indexColumns_ on first use.
    mutable std::vector<Row> allRows_;
    mutable bool allFetched_ = false;
    mutable QStringList indexColumns_;
    mutable QHash<QString, std::vector<std::size_t>> index_;

    // The row being edited or inserted.
    std::vector<QVariant> buffer_;
    bool modified_ = false;
    int recNoBeforeInsert_ = -1;
    mutable QString lastModelError_;
};

} // namespace tavlenor::store
