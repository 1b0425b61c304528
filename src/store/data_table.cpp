/*
 * Presents one database table as an editable Qt table model with a cursor: a current row, a
 * Browse/Edit/Insert state and an edit buffer. Open fits the declared columns to the database, and
 * Read fills rows_ plus view_, the positions of rows_ under the filter, which the posted model
 * rows follow. During Insert, one extra row past the posted ones is backed by buffer_. Edits go
 * into buffer_ through SetFieldAt; Post writes it in one transaction and then updates rows_ and
 * view_ in place, while Cancel drops it. Moving, filtering and refreshing first call
 * CheckBrowseMode, which posts a modified buffer or cancels an untouched one.
 */
#include "store/data_table.h"

#include "store/column_value.h"
#include "store/table_sql.h"
#include "store/warning.h"

#include <QSqlError>
#include <QSqlRecord>
#include <algorithm>
#include <numeric>
#include <utility>

namespace tavlenor::store
{

// def_ starts as the declared definition and may be narrowed by Open. titles_ gets one slot per
// declared column, which is at least as many as def_ keeps.
DataTable::DataTable(TableDef def, TableAccess access, TableCache cache, QObject *parent)
    : QAbstractTableModel(parent)
    , declared_(std::move(def))
    , def_(declared_)
    , access_(access)
    , cache_(cache)
    , titles_(def_.columns.size())
{
}

DataTable::~DataTable() = default;

void DataTable::RequireActive() const
{
    if (!Active())
        throw StoreError(QStringLiteral("הטבלה \"%1\" אינה פתוחה").arg(Ltr(def_.name)));
}

// The open-table check comes first, so a closed table reports that rather than its access.
// operation is the verb phrase put into the message.
void DataTable::RequireWritable(const char16_t *operation) const
{
    RequireActive();
    if (access_ == TableAccess::ReadOnly)
        throw StoreError(QStringLiteral("לא ניתן %1: הטבלה \"%2\" פתוחה לקריאה בלבד")
                             .arg(QString::fromUtf16(operation), Ltr(def_.name)));
}

// The column must be in def_, or RequireColumn throws. An empty title makes headerData fall back
// to the column name.
void DataTable::SetColumnTitle(const QString &column, const QString &title)
{
    const int index = RequireColumn(def_, column);
    titles_[static_cast<std::size_t>(index)] = title;
    emit headerDataChanged(Qt::Horizontal, index, index);
}

void DataTable::SetWarnings(WarningFunction warn)
{
    warn_ = std::move(warn);
}

void DataTable::SetState(TableState state)
{
    state_ = state;
}

// Emits CurrentRowChanged only on an actual change. Read moves recNo_ without it, which is why
// Refresh emits the signal itself.
void DataTable::SetCurrent(int row)
{
    if (recNo_ == row)
        return;
    recNo_ = row;
    emit CurrentRowChanged(row);
}

void DataTable::Open(const QSqlDatabase &con)
{
    // Closing first means a reopened table starts with no rows, no buffer and no pending state.
    Close();
    if (!con.isOpen())
        throw StoreError(QStringLiteral("אין חיבור פתוח למסד הנתונים"));
    con_ = con;
    // A column added later that this database lacks is left out; one that is missing for
    // another reason fails the read below.
    const QSqlRecord present = con.record(declared_.name);
    // Replacing def_ changes the model's columns, so it happens inside a reset.
    beginResetModel();
    def_ = declared_;
    // An empty record drops no column, so a missing one fails in Read instead.
    if (!present.isEmpty())
        std::erase_if(def_.columns, [&](const ColumnDef &column) {
            return column.addedLater && !present.contains(column.name);
        });
    endResetModel();
    // Browse is set before the read. A failed read undoes it together with the reader and the
    // connection, leaving the table closed.
    state_ = TableState::Browse;
    try {
        Read(std::nullopt);
    } catch (const StoreError &) {
        reader_.Reset();
        con_ = QSqlDatabase();
        state_ = TableState::Inactive;
        throw;
    }
}

void DataTable::Close()
{
    // A closed table is left alone. On an open table, any edit buffer is discarded without being
    // posted.
    if (!Active())
        return;
    beginResetModel();
    buffer_.clear();
    modified_ = false;
    reader_.Reset();
    con_ = QSqlDatabase();
    DropRows();
    state_ = TableState::Inactive;
    endResetModel();
}

// Forgets every row read; the model must be in a reset.
void DataTable::DropRows()
{
    rows_.clear();
    wholeTableCurrent_ = false;
    index_.Clear();
    view_.clear();
    recNo_ = -1;
}

// Reads the rows under the filter (a whole-table cursor reads the table only when its
// copy is not current) and moves to the row with the given key, else to the first.
void DataTable::Read(std::optional<qint64> stayOnKey)
{
    // Values that did not fit are collected during the read and reported only after endResetModel,
    // so a warning handler meets a finished model.
    std::vector<BadValue> badValues;
    beginResetModel();
    try {
        // A filtered cursor asks the database for the filtered rows each time, and view_ is then
        // every row read, in order.
        if (cache_ == TableCache::Filtered) {
            rows_ = reader_.Read(con_, def_, filter_, badValues);
            // The statement takes the days and months that can fall on the date; each
            // event's own rule decides.
            if (filter_.eventsOn)
                std::erase_if(rows_,
                    [&](const Row &row) { return !MatchesFilter(def_, filter_, row.values); });
            view_.resize(rows_.size());
            std::iota(view_.begin(), view_.end(), std::size_t{0});
        } else {
            // A whole-table cursor keeps every row and reads again only after a write, Refresh or
            // Close clears wholeTableCurrent_. index_ is cleared before the read so it never
            // refers to old rows.
            if (!wholeTableCurrent_) {
                index_.Clear();
                rows_ = reader_.Read(con_, def_, RowFilter{}, badValues);
                wholeTableCurrent_ = true;
            }
            view_ = index_.Matching(def_, rows_, filter_);
        }
    } catch (...) {
        DropRows();
        endResetModel();
        throw;
    }
    // With several rows of the wanted key, the last one wins. With no match the cursor stays on
    // the first row, or -1 when there is none.
    recNo_ = view_.empty() ? -1 : 0;
    if (stayOnKey)
        for (int row = 0; row < PostedCount(); ++row)
            if (PostedRow(row).key == *stayOnKey)
                recNo_ = row;
    endResetModel();
    ReportBadValues(badValues);
}

void DataTable::ReportBadValues(const std::vector<BadValue> &badValues) const
{
    for (const BadValue &bad : badValues) {
        const UnreadableValue unreadable{def_.name, bad.column, bad.key, bad.value.toString()};
        // Without an installed warning function, each bad value goes to TellUnreadableValue.
        if (warn_)
            warn_(UnreadableValueText(unreadable));
        else
            TellUnreadableValue(unreadable);
    }
}

void DataTable::SetFilter(RowFilter filter)
{
    // The filter is checked against def_ before anything changes, so a rejected filter leaves the
    // old one in place. A closed table only stores it for the next Open. An open one posts or
    // cancels a pending edit, then reads again and starts at the first row.
    filter = CheckedFilter(def_, std::move(filter));
    if (!Active()) {
        filter_ = std::move(filter);
        return;
    }
    CheckBrowseMode();
    filter_ = std::move(filter);
    Read(std::nullopt);
}

void DataTable::Refresh()
{
    RequireActive();
    CheckBrowseMode();
    // The current row is found again by its key after the read. Clearing wholeTableCurrent_ makes
    // even a whole-table copy read the database. The signal goes out even when recNo_ keeps its
    // number, since a different row may now stand there.
    std::optional<qint64> key;
    if (recNo_ >= 0 && recNo_ < PostedCount())
        key = PostedRow(recNo_).key;
    wholeTableCurrent_ = false;
    Read(key);
    emit CurrentRowChanged(recNo_);
}

int DataTable::ModelRowCount() const
{
    // In Insert the model has one row past the posted rows, the row being added.
    return PostedCount() + (state_ == TableState::Insert ? 1 : 0);
}

int DataTable::RecordCount() const
{
    return Active() ? ModelRowCount() : 0;
}

const std::vector<QVariant> *DataTable::RowValues(int row) const
{
    // The row being edited or inserted shows the buffer, so views display unposted changes. Rows
    // outside the model give null.
    if ((state_ == TableState::Insert && row == PostedCount())
        || (state_ == TableState::Edit && row == recNo_))
        return &buffer_;
    if (row >= 0 && row < PostedCount())
        return &PostedRow(row).values;
    return nullptr;
}

int DataTable::RecNo() const
{
    return Active() ? recNo_ : -1;
}

bool DataTable::SetRecNo(int row)
{
    RequireActive();
    // Asking for the row already being edited keeps the edit. Any other request first posts or
    // cancels it. A row outside the posted ones then returns false without moving.
    if (state_ != TableState::Browse && row == recNo_)
        return true;
    CheckBrowseMode();
    if (row < 0 || row >= PostedCount())
        return false;
    SetCurrent(row);
    return true;
}

bool DataTable::Locate(const QString &column, const QVariant &value)
{
    RequireActive();
    const auto index = static_cast<std::size_t>(RequireColumn(def_, column));
    QVariant wanted;
    try {
        // The value is converted as the column would keep it, so Locate("HIGHT", " 754 ") finds a
        // stored 754. The scan stops at the first equal row under the filter.
        wanted = ColumnValue(def_.columns[index], value);
    } catch (const StoreError &) {
        return false; // a value the column cannot hold is in no row
    }
    CheckBrowseMode();
    for (int row = 0; row < PostedCount(); ++row) {
        if (PostedRow(row).values[index] == wanted) {
            SetCurrent(row);
            return true;
        }
    }
    return false;
}

bool DataTable::LocatePrefix(const QString &column, const QString &prefix)
{
    RequireActive();
    const auto index = static_cast<std::size_t>(RequireColumn(def_, column));
    CheckBrowseMode();
    for (int row = 0; row < PostedCount(); ++row) {
        // Values compare as text and case-sensitively, so an empty prefix matches the first row.
        if (PostedRow(row).values[index].toString().startsWith(prefix, Qt::CaseSensitive)) {
            SetCurrent(row);
            return true;
        }
    }
    return false;
}

qint64 DataTable::Key() const
{
    // Gives 0 when there is no posted current row, including during Insert.
    if (!Active() || state_ == TableState::Insert || recNo_ < 0 || recNo_ >= PostedCount())
        return 0;
    return PostedRow(recNo_).key;
}

QVariant DataTable::Field(const QString &column) const
{
    RequireActive();
    const auto index = static_cast<std::size_t>(RequireColumn(def_, column));
    // Reads through RowValues, so during Edit or Insert it returns what was put in the buffer.
    const std::vector<QVariant> *values = RowValues(recNo_);
    return values ? (*values)[index] : QVariant();
}

void DataTable::SetField(const QString &column, const QVariant &value)
{
    RequireActive();
    const int index = RequireColumn(def_, column);
    // Edit or Append must come first; in Browse this throws.
    if (state_ != TableState::Edit && state_ != TableState::Insert)
        throw StoreError(
            QStringLiteral("לא ניתן לשנות את \"%1\": הטבלה \"%2\" אינה במצב עריכה או הוספה")
                .arg(Ltr(column), Ltr(def_.name)));
    SetFieldAt(index, value);
}

void DataTable::SetFieldAt(int column, const QVariant &value)
{
    const auto index = static_cast<std::size_t>(column);
    QVariant stored = ColumnValue(def_.columns[index], value);
    // Nothing changes when the new value equals the old one. The null test still counts a change
    // where equality holds but nullness differs.
    if (buffer_[index] == stored && buffer_[index].isNull() == stored.isNull())
        return;
    buffer_[index] = std::move(stored);
    modified_ = true;
    // During Insert, recNo_ is the extra last row, so the signal names that row.
    const QModelIndex cell = this->index(recNo_, column);
    emit dataChanged(cell, cell);
}

void DataTable::CheckBrowseMode()
{
    if (state_ != TableState::Edit && state_ != TableState::Insert)
        return;
    // A modified buffer is written, which may throw. An untouched one is dropped without touching
    // the database.
    if (modified_)
        Post();
    else
        Cancel();
}

void DataTable::Append()
{
    RequireWritable(u"להוסיף רשומה");
    CheckBrowseMode();
    // The previous row is remembered so that Cancel, or a new row that fails the filter, can
    // return to it. Text columns start as empty text, the others as null.
    recNoBeforeInsert_ = recNo_;
    buffer_.clear();
    for (const ColumnDef &column : def_.columns)
        buffer_.push_back(column.type == ColumnType::Text ? QVariant(EmptyText()) : QVariant());
    modified_ = false;
    const int row = PostedCount();
    // state_ changes between beginInsertRows and endInsertRows, because ModelRowCount grows by one
    // only in Insert.
    beginInsertRows(QModelIndex(), row, row);
    state_ = TableState::Insert;
    endInsertRows();
    SetCurrent(row);
}

void DataTable::Edit()
{
    RequireWritable(u"לעדכן רשומה");
    if (state_ == TableState::Edit || state_ == TableState::Insert)
        return;
    // An empty view has no row to edit, so Edit starts a new row instead.
    if (view_.empty()) {
        Append();
        return;
    }
    buffer_ = PostedRow(recNo_).values;
    modified_ = false;
    SetState(TableState::Edit);
}

QString DataTable::Failure(const QString &what) const
{
    return QStringLiteral("%1 בטבלה \"%2\" נכשלה").arg(what, Ltr(def_.name));
}

void DataTable::ExecInTransaction(QSqlQuery &query, const QString &what)
{
    // Each write runs in its own transaction. On failure the statement is finished before the
    // rollback, and the thrown error names the operation and carries the driver text.
    const auto fail = [&](const QSqlError &error) {
        return StoreError(Failure(what), DbFaultOf(error), error.text());
    };
    if (!con_.transaction())
        throw fail(con_.lastError());
    if (!query.exec()) {
        const QSqlError error = query.lastError();
        query.finish();
        con_.rollback();
        throw fail(error);
    }
    if (!con_.commit()) {
        const QSqlError error = con_.lastError();
        con_.rollback();
        throw fail(error);
    }
    // A whole-table copy re-reads at its next filter, with this change.
    wholeTableCurrent_ = false;
}

// Takes a posted row out of the rows under the filter and moves to its neighbour.
void DataTable::LeaveView(int row)
{
    beginRemoveRows(QModelIndex(), row, row);
    view_.erase(view_.begin() + row);
    endRemoveRows();
    // The cursor keeps its position, which now holds the next row, or moves to the new last row.
    // Removing row 4 of 5 leaves 4 rows, with row 3 current. An empty view gives -1.
    const int last = PostedCount() - 1;
    recNo_ = last < 0 ? -1 : std::min(row, last);
    emit CurrentRowChanged(recNo_);
}

void DataTable::Post()
{
    RequireActive();
    if (state_ != TableState::Edit && state_ != TableState::Insert)
        return;
    // A row the database refuses is dropped, so that the cursor is back in Browse state:
    // it can move, filter and re-read, and shows no row that is not stored. Whoever
    // posted still holds what the user typed and may start the row again.
    try {
        WriteRow();
    } catch (const StoreError &) {
        Cancel();
        throw;
    }
}

void DataTable::WriteRow()
{
    QSqlQuery query(con_);
    const int columnCount = static_cast<int>(def_.columns.size());
    const auto bindColumns = [&] {
        for (int i = 0; i < columnCount; ++i) {
            const auto c = static_cast<std::size_t>(i);
            query.bindValue(i, ToStorage(def_.columns[c].type, buffer_[c]));
        }
    };

    if (state_ == TableState::Insert) {
        const QString what = QStringLiteral("הוספת רשומה");
        Prepare(query, InsertSql(def_), Failure(what));
        bindColumns();
        ExecInTransaction(query, what);
        // The key comes from lastInsertId and is kept with the values, so later updates and
        // deletes of this row can find it.
        const qint64 key = query.lastInsertId().toLongLong();

        // The new row, last in the model already, becomes a posted row.
        const int row = PostedCount();
        rows_.push_back({key, std::move(buffer_)});
        view_.push_back(rows_.size() - 1);
        buffer_.clear();
        modified_ = false;
        SetState(TableState::Browse);
        // A new row that fails the filter leaves the model again. The cursor returns to the row it
        // was on before Append, clamped into the remaining rows: a remembered -1 becomes 0.
        if (MatchesFilter(def_, filter_, rows_.back().values)) {
            emit dataChanged(index(row, 0), index(row, columnCount - 1));
        } else {
            beginRemoveRows(QModelIndex(), row, row);
            view_.pop_back();
            endRemoveRows();
            SetCurrent(view_.empty() ? -1 : std::clamp(recNoBeforeInsert_, 0, row - 1));
        }
        return;
    }

    const QString what = QStringLiteral("עדכון רשומה");
    Prepare(query, UpdateSql(def_), Failure(what));
    bindColumns();
    const int row = recNo_;
    Row &current = PostedRow(row);
    // The key binds after all the columns, as the last parameter of the update.
    query.bindValue(columnCount, current.key);
    ExecInTransaction(query, what);

    // rows_ takes the buffer only after the commit, so a failed write leaves the posted values as
    // they were.
    current.values = std::move(buffer_);
    buffer_.clear();
    modified_ = false;
    SetState(TableState::Browse);
    if (MatchesFilter(def_, filter_, current.values))
        emit dataChanged(index(row, 0), index(row, columnCount - 1));
    else
        LeaveView(row);
}

void DataTable::Cancel()
{
    if (state_ == TableState::Insert) {
        // Leaving Insert inside the removal shrinks ModelRowCount by the extra row.
        const int row = PostedCount();
        beginRemoveRows(QModelIndex(), row, row);
        state_ = TableState::Browse;
        endRemoveRows();
        buffer_.clear();
        modified_ = false;
        SetCurrent(view_.empty() ? -1 : std::clamp(recNoBeforeInsert_, 0, row - 1));
    } else if (state_ == TableState::Edit) {
        buffer_.clear();
        modified_ = false;
        SetState(TableState::Browse);
        // Views were showing the buffer for this row, so they must redraw it with the posted
        // values.
        emit dataChanged(index(recNo_, 0), index(recNo_, columnCount() - 1));
    }
}

void DataTable::Delete()
{
    RequireWritable(u"למחוק רשומה");
    // During Insert, Delete only drops the unposted row. In Edit, changes are discarded, not
    // posted, before the current posted row is deleted by its key.
    if (state_ == TableState::Insert) {
        Cancel();
        return;
    }
    Cancel();
    if (view_.empty())
        throw StoreError(QStringLiteral("אין רשומה למחיקה: הטבלה \"%1\" ריקה").arg(Ltr(def_.name)));
    const QString what = QStringLiteral("מחיקת רשומה");
    const int row = recNo_;
    QSqlQuery query(con_);
    Prepare(query, DeleteSql(def_), Failure(what));
    query.bindValue(0, PostedRow(row).key);
    ExecInTransaction(query, what);
    LeaveView(row);
}

int DataTable::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !Active() ? 0 : ModelRowCount();
}

int DataTable::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(def_.columns.size());
}

QVariant DataTable::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    // Only the display and edit roles carry values.
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const std::vector<QVariant> *values = RowValues(index.row());
    return values ? (*values)[static_cast<std::size_t>(index.column())] : QVariant();
}

QVariant DataTable::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0
        && section < columnCount()) {
        const auto i = static_cast<std::size_t>(section);
        // A column without a set title shows its database name.
        return titles_[i].isEmpty() ? def_.columns[i].name : titles_[i];
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags DataTable::flags(const QModelIndex &index) const
{
    Qt::ItemFlags result = QAbstractTableModel::flags(index);
    // Every valid cell of a read-write table is editable; edits arrive through setData.
    if (index.isValid() && access_ == TableAccess::ReadWrite)
        result |= Qt::ItemIsEditable;
    return result;
}

bool DataTable::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole
        || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return false;
    // Errors are kept in lastModelError_ and answered with false rather than thrown. A cell of the
    // row already in Edit or Insert only goes into the buffer. A cell of another row in Browse
    // moves there, edits and posts at once, cancelling if that fails.
    try {
        const int row = index.row();
        const bool editingThisRow = (state_ == TableState::Insert && row == PostedCount())
            || (state_ == TableState::Edit && row == recNo_);
        if (editingThisRow) {
            SetFieldAt(index.column(), value);
            return true;
        }
        if (state_ != TableState::Browse) {
            lastModelError_
                = QStringLiteral("שורה אחרת בטבלה \"%1\" נמצאת בעריכה").arg(Ltr(def_.name));
            return false;
        }
        RequireWritable(u"לעדכן רשומה");
        SetRecNo(row);
        Edit();
        try {
            SetFieldAt(index.column(), value);
            Post();
        } catch (...) {
            Cancel();
            throw;
        }
        return true;
    } catch (const StoreError &error) {
        lastModelError_ = error.Text();
        return false;
    }
}

} // namespace tavlenor::store
