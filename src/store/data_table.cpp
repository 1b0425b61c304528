#include "store/data_table.h"

#include <QDate>
#include <QLocale>
#include <QSqlError>
#include <algorithm>
#include <cmath>
#include <utility>

namespace tavlenor::store
{

namespace
{

QString EmptyText()
{
    return QStringLiteral("");
}

QString Quoted(const QString &identifier)
{
    return u'"' + identifier + u'"';
}

bool IsBlank(const QVariant &value)
{
    if (value.isNull())
        return true;
    const int type = value.typeId();
    return (type == QMetaType::QString || type == QMetaType::QByteArray)
        && value.toString().trimmed().isEmpty();
}

bool IsTextType(const QVariant &value)
{
    const int type = value.typeId();
    return type == QMetaType::QString || type == QMetaType::QByteArray;
}

[[noreturn]] void ThrowBadValue(const QVariant &value, const QString &column, const QString &what)
{
    throw StoreError(
        QStringLiteral("\"%1\" אינו %2 (עמודה %3)").arg(value.toString(), what, column));
}

QVariant IntegerValue(const QVariant &value, const QString &column)
{
    if (IsBlank(value))
        return {};
    bool ok = false;
    if (IsTextType(value)) {
        const qlonglong n = value.toString().trimmed().toLongLong(&ok, 10);
        if (ok)
            return n;
    } else if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
        const double d = value.toDouble();
        // Whole numbers only, and within the 64-bit range SQLite keeps.
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.2e18)
            return static_cast<qlonglong>(d);
    } else if (value.typeId() != QMetaType::Bool) {
        const qlonglong n = value.toLongLong(&ok);
        if (ok)
            return n;
    }
    ThrowBadValue(value, column, QStringLiteral("מספר שלם תקין"));
}

QVariant RealValue(const QVariant &value, const QString &column)
{
    if (IsBlank(value))
        return {};
    bool ok = false;
    double d = 0.0;
    if (IsTextType(value)) {
        const QString text = value.toString().trimmed();
        d = QLocale::c().toDouble(text, &ok);
        if (!ok)
            d = QLocale().toDouble(text, &ok);
    } else if (value.typeId() != QMetaType::Bool) {
        d = value.toDouble(&ok);
    }
    if (!ok || !std::isfinite(d))
        ThrowBadValue(value, column, QStringLiteral("מספר תקין"));
    return d;
}

QVariant DateValue(const QVariant &value, const QString &column)
{
    if (IsBlank(value))
        return {};
    QDate date;
    if (value.typeId() == QMetaType::QDate)
        date = value.toDate();
    else if (value.typeId() == QMetaType::QDateTime)
        date = value.toDateTime().date();
    else if (IsTextType(value)) {
        // The stored form first, then day/month/year, the short date of Hebrew locales.
        const QString text = value.toString().trimmed();
        date = QDate::fromString(text, Qt::ISODate);
        if (!date.isValid())
            date = QDate::fromString(text, QStringLiteral("d/M/yyyy"));
        if (!date.isValid())
            date = QLocale().toDate(text, QLocale::ShortFormat);
    }
    if (!date.isValid())
        ThrowBadValue(value, column, QStringLiteral("תאריך תקין"));
    return date;
}

// A value given by a caller, in the form its column keeps; throws when it does not fit.
QVariant ColumnValue(const ColumnDef &column, const QVariant &value)
{
    switch (column.type) {
    case ColumnType::Text: {
        QString text = value.isNull() ? QString() : value.toString();
        return text.isNull() ? EmptyText() : text;
    }
    case ColumnType::Integer:
        return IntegerValue(value, column.name);
    case ColumnType::Real:
        return RealValue(value, column.name);
    case ColumnType::Date:
        return DateValue(value, column.name);
    }
    return {};
}

// A value read from SQLite, in the form its column keeps. SQLite does not enforce column
// types, so a value that does not fit (text in an integer column) reads as empty.
QVariant FromStorage(ColumnType type, const QVariant &value)
{
    if (type == ColumnType::Text)
        return value.isNull() ? EmptyText() : value.toString();
    if (value.isNull())
        return {};
    bool ok = false;
    switch (type) {
    case ColumnType::Integer: {
        const qlonglong n = value.toLongLong(&ok);
        return ok ? QVariant(n) : QVariant();
    }
    case ColumnType::Real: {
        const double d = value.toDouble(&ok);
        return ok ? QVariant(d) : QVariant();
    }
    case ColumnType::Date: {
        const QDate date = QDate::fromString(value.toString(), Qt::ISODate);
        return date.isValid() ? QVariant(date) : QVariant();
    }
    case ColumnType::Text:
        break;
    }
    return {};
}

QVariant ToStorage(ColumnType type, const QVariant &value)
{
    if (type == ColumnType::Text)
        return value.isNull() ? EmptyText() : value.toString();
    if (value.isNull())
        return {};
    if (type == ColumnType::Date)
        return value.toDate().toString(Qt::ISODate);
    return value;
}

} // namespace

const TableDef &EventsTableDef()
{
    static const TableDef def{
        QStringLiteral("Events"),
        QStringLiteral("ID"),
        {{QStringLiteral("Day"), ColumnType::Text}, {QStringLiteral("Month"), ColumnType::Text},
            {QStringLiteral("Year"), ColumnType::Text},
            {QStringLiteral("Event"), ColumnType::Text}},
    };
    return def;
}

const TableDef &PlacessTableDef()
{
    static const TableDef def{
        QStringLiteral("Placess"),
        QStringLiteral("ID"),
        {{QStringLiteral("PLACE"), ColumnType::Text}, {QStringLiteral("LAT"), ColumnType::Real},
            {QStringLiteral("LONG"), ColumnType::Real},
            {QStringLiteral("HIGHT"), ColumnType::Integer},
            {QStringLiteral("TDFG"), ColumnType::Integer},
            {QStringLiteral("HDLN"), ColumnType::Integer},
            {QStringLiteral("DST_BEGIN"), ColumnType::Date},
            {QStringLiteral("DST_END"), ColumnType::Date}},
    };
    return def;
}

const TableDef &CalSettingsTableDef()
{
    static const TableDef def{
        QStringLiteral("CalSettings"),
        QStringLiteral("ID"),
        {{QStringLiteral("FixedFont"), ColumnType::Text},
            {QStringLiteral("BodyFont"), ColumnType::Text},
            {QStringLiteral("ChagFont"), ColumnType::Text},
            {QStringLiteral("EventFont"), ColumnType::Text},
            {QStringLiteral("FixedColor"), ColumnType::Integer},
            {QStringLiteral("BodyColor"), ColumnType::Integer},
            {QStringLiteral("ChagColor"), ColumnType::Integer},
            {QStringLiteral("EventColor"), ColumnType::Integer}},
    };
    return def;
}

RowFilter EventFilter(const QString &day, const QString &month, const QString &year)
{
    return RowFilter{{
        {QStringLiteral("Day"), {day}},
        {QStringLiteral("Month"), {month}},
        {QStringLiteral("Year"), {year, EmptyText()}},
    }};
}

DataTable::DataTable(TableDef def, TableAccess access, TableCache cache, QObject *parent)
    : QAbstractTableModel(parent)
    , def_(std::move(def))
    , access_(access)
    , cache_(cache)
    , titles_(def_.columns.size())
{
}

DataTable::~DataTable() = default;

void DataTable::RequireActive() const
{
    if (!Active())
        throw StoreError(QStringLiteral("הטבלה \"%1\" אינה פתוחה").arg(def_.name));
}

void DataTable::RequireWritable(const char16_t *operation) const
{
    RequireActive();
    if (access_ == TableAccess::ReadOnly)
        throw StoreError(QStringLiteral("לא ניתן %1: הטבלה \"%2\" פתוחה לקריאה בלבד")
                             .arg(QString::fromUtf16(operation), def_.name));
}

int DataTable::ColumnIndex(const QString &column) const
{
    for (std::size_t i = 0; i < def_.columns.size(); ++i)
        if (def_.columns[i].name == column)
            return static_cast<int>(i);
    return -1;
}

int DataTable::RequireColumn(const QString &column) const
{
    const int index = ColumnIndex(column);
    if (index < 0)
        throw StoreError(QStringLiteral("אין עמודה \"%1\" בטבלה \"%2\"").arg(column, def_.name));
    return index;
}

void DataTable::SetColumnTitle(const QString &column, const QString &title)
{
    const int index = RequireColumn(column);
    titles_[static_cast<std::size_t>(index)] = title;
    emit headerDataChanged(Qt::Horizontal, index, index);
}

void DataTable::SetState(TableState state)
{
    if (state_ == state)
        return;
    state_ = state;
    emit StateChanged(state_);
}

void DataTable::SetCurrent(int row)
{
    if (recNo_ == row)
        return;
    recNo_ = row;
    emit CurrentRowChanged(row);
}

void DataTable::Open(const QSqlDatabase &con)
{
    Close();
    if (!con.isOpen())
        throw StoreError(QStringLiteral("אין חיבור פתוח למסד הנתונים"));
    QString columns = Quoted(def_.key);
    for (const ColumnDef &column : def_.columns)
        columns += ", " + Quoted(column.name);
    // Reading no rows still makes SQLite check the file, the table and every column.
    QSqlQuery probe(con);
    if (!probe.exec("SELECT " + columns + " FROM " + Quoted(def_.name) + " WHERE 0"))
        throw StoreError(QStringLiteral("לא ניתן לפתוח את הטבלה \"%1\": %2")
                             .arg(def_.name, probe.lastError().text()));
    probe.finish();

    beginResetModel();
    con_ = con;
    allFetched_ = false;
    rows_.clear();
    fetched_ = false;
    count_.reset();
    recNo_ = 0;
    state_ = TableState::Browse;
    endResetModel();
    emit StateChanged(state_);
}

void DataTable::Close()
{
    if (!Active())
        return;
    beginResetModel();
    buffer_.clear();
    modified_ = false;
    countQuery_ = QSqlQuery();
    countSql_.clear();
    selectQuery_ = QSqlQuery();
    selectSql_.clear();
    con_ = QSqlDatabase();
    allRows_.clear();
    allFetched_ = false;
    index_.clear();
    indexColumns_.clear();
    rows_.clear();
    fetched_ = false;
    count_.reset();
    recNo_ = 0;
    state_ = TableState::Inactive;
    endResetModel();
    emit StateChanged(state_);
}

void DataTable::SetFilter(RowFilter filter)
{
    for (RowFilter::Condition &condition : filter.conditions) {
        const int index = RequireColumn(condition.column);
        if (def_.columns[static_cast<std::size_t>(index)].type != ColumnType::Text)
            throw StoreError(QStringLiteral("אפשר לסנן רק לפי עמודת טקסט, ולא לפי \"%1\"")
                                 .arg(condition.column));
        for (QString &value : condition.values)
            if (value.isNull())
                value = EmptyText();
        condition.values.removeDuplicates();
    }
    if (Active())
        CheckBrowseMode();
    beginResetModel();
    filter_ = std::move(filter);
    rows_.clear();
    fetched_ = false;
    count_.reset();
    recNo_ = 0;
    endResetModel();
}

QString DataTable::ConditionSql() const
{
    QString sql;
    for (const RowFilter::Condition &condition : filter_.conditions) {
        if (!sql.isEmpty())
            sql += " AND ";
        const QString column = Quoted(condition.column);
        QString test = column;
        if (condition.values.size() == 1) {
            test += " = ?";
        } else {
            test += " IN (";
            for (qsizetype i = 0; i < condition.values.size(); ++i)
                test += i == 0 ? "?" : ", ?";
            test += u')';
        }
        // A missing value reads as the empty text (a file another program wrote may hold
        // NULL there), so the empty text matches it as well.
        if (condition.values.contains(QString()))
            test = "(" + test + " OR " + column + " IS NULL)";
        sql += test;
    }
    return sql;
}

QString DataTable::SelectSql(const QString &what) const
{
    QString sql = "SELECT " + what + " FROM " + Quoted(def_.name);
    const QString condition = ConditionSql();
    if (!condition.isEmpty())
        sql += " WHERE " + condition;
    return sql;
}

void DataTable::BindFilter(QSqlQuery &query) const
{
    int position = 0;
    for (const RowFilter::Condition &condition : filter_.conditions)
        for (const QString &value : condition.values)
            query.bindValue(position++, value);
}

bool DataTable::MatchesFilter(const std::vector<QVariant> &values) const
{
    for (const RowFilter::Condition &condition : filter_.conditions) {
        const auto index = static_cast<std::size_t>(ColumnIndex(condition.column));
        if (!condition.values.contains(values[index].toString()))
            return false;
    }
    return true;
}

int DataTable::RecordCount() const
{
    if (!Active())
        return 0;
    if (fetched_)
        return ModelRowCount();
    if (!count_ && cache_ == TableCache::WholeTable) {
        int count = 0;
        ForEachMatchInCache([&count](std::size_t) { ++count; });
        count_ = count;
    }
    if (!count_) {
        const QString sql = SelectSql(QStringLiteral("COUNT(*)"));
        if (sql != countSql_) {
            countQuery_ = QSqlQuery(con_);
            countQuery_.setForwardOnly(true);
            countSql_.clear();
            if (!countQuery_.prepare(sql))
                throw StoreError(QStringLiteral("ספירת השורות בטבלה \"%1\" נכשלה: %2")
                                     .arg(def_.name, countQuery_.lastError().text()));
            countSql_ = sql;
        }
        BindFilter(countQuery_);
        if (!countQuery_.exec() || !countQuery_.next())
            throw StoreError(QStringLiteral("ספירת השורות בטבלה \"%1\" נכשלה: %2")
                                 .arg(def_.name, countQuery_.lastError().text()));
        count_ = countQuery_.value(0).toInt();
        countQuery_.finish();
    }
    return *count_;
}

std::vector<DataTable::Row> DataTable::ReadRows(bool filtered) const
{
    QString columns = Quoted(def_.key);
    for (const ColumnDef &column : def_.columns)
        columns += ", " + Quoted(column.name);
    const QString sql
        = (filtered ? SelectSql(columns) : "SELECT " + columns + " FROM " + Quoted(def_.name))
        + " ORDER BY " + Quoted(def_.key);
    if (sql != selectSql_) {
        selectQuery_ = QSqlQuery(con_);
        selectQuery_.setForwardOnly(true);
        selectSql_.clear();
        if (!selectQuery_.prepare(sql))
            throw StoreError(QStringLiteral("קריאת הטבלה \"%1\" נכשלה: %2")
                                 .arg(def_.name, selectQuery_.lastError().text()));
        selectSql_ = sql;
    }
    if (filtered)
        BindFilter(selectQuery_);
    if (!selectQuery_.exec())
        throw StoreError(QStringLiteral("קריאת הטבלה \"%1\" נכשלה: %2")
                             .arg(def_.name, selectQuery_.lastError().text()));
    std::vector<Row> rows;
    while (selectQuery_.next()) {
        Row row;
        row.key = selectQuery_.value(0).toLongLong();
        row.values.reserve(def_.columns.size());
        for (std::size_t i = 0; i < def_.columns.size(); ++i)
            row.values.push_back(
                FromStorage(def_.columns[i].type, selectQuery_.value(static_cast<int>(i) + 1)));
        rows.push_back(std::move(row));
    }
    selectQuery_.finish();
    return rows;
}

void DataTable::EnsureWholeTable() const
{
    if (allFetched_)
        return;
    allRows_ = ReadRows(false);
    allFetched_ = true;
    index_.clear();
    indexColumns_.clear();
}

// Calls visit with the position in allRows_ of every row under the filter, in key order.
template <typename Visit> void DataTable::ForEachMatchInCache(Visit visit) const
{
    EnsureWholeTable();
    QStringList columns;
    std::size_t combinations = 1;
    for (const RowFilter::Condition &condition : filter_.conditions) {
        columns << condition.column;
        combinations *= static_cast<std::size_t>(condition.values.size());
    }
    if (combinations == 0)
        return;
    // Without conditions, or with more value combinations than look-ups are worth: scan.
    if (columns.isEmpty() || combinations > 16) {
        for (std::size_t i = 0; i < allRows_.size(); ++i)
            if (MatchesFilter(allRows_[i].values))
                visit(i);
        return;
    }
    // Each value enters the key with its length, so no two rows of values share a key.
    const auto appendPart = [](QString &key, const QString &value) {
        key += QString::number(value.size()) + u':' + value;
    };
    if (columns != indexColumns_) {
        index_.clear();
        std::vector<std::size_t> positions;
        for (const QString &column : columns)
            positions.push_back(static_cast<std::size_t>(ColumnIndex(column)));
        for (std::size_t i = 0; i < allRows_.size(); ++i) {
            QString key;
            for (const std::size_t p : positions)
                appendPart(key, allRows_[i].values[p].toString());
            index_[key].push_back(i);
        }
        indexColumns_ = columns;
    }
    // One look-up per combination of the conditions' values; each bucket is in key order,
    // and the buckets of different combinations hold different rows.
    std::vector<std::size_t> found;
    std::vector<qsizetype> choice(filter_.conditions.size(), 0);
    for (std::size_t n = 0; n < combinations; ++n) {
        QString key;
        for (std::size_t c = 0; c < choice.size(); ++c)
            appendPart(key, filter_.conditions[c].values[choice[c]]);
        if (const auto bucket = index_.constFind(key); bucket != index_.cend())
            found.insert(found.end(), bucket->begin(), bucket->end());
        for (std::size_t c = 0; c < choice.size(); ++c) {
            if (++choice[c] < filter_.conditions[c].values.size())
                break;
            choice[c] = 0;
        }
    }
    if (combinations > 1)
        std::sort(found.begin(), found.end());
    for (const std::size_t i : found)
        visit(i);
}

void DataTable::FetchRows() const
{
    std::vector<Row> rows;
    if (cache_ == TableCache::WholeTable)
        ForEachMatchInCache([&rows, this](std::size_t i) { rows.push_back(allRows_[i]); });
    else
        rows = ReadRows(true);
    rows_ = std::move(rows);
    fetched_ = true;
    count_.reset();
    const int last = static_cast<int>(rows_.size()) - 1;
    recNo_ = last < 0 ? -1 : std::clamp(recNo_, 0, last);
}

void DataTable::EnsureRows() const
{
    RequireActive();
    if (!fetched_)
        FetchRows();
}

int DataTable::ModelRowCount() const
{
    return static_cast<int>(rows_.size()) + (state_ == TableState::Insert ? 1 : 0);
}

const std::vector<QVariant> *DataTable::RowValues(int row) const
{
    const int posted = static_cast<int>(rows_.size());
    if ((state_ == TableState::Insert && row == posted)
        || (state_ == TableState::Edit && row == recNo_))
        return &buffer_;
    if (row >= 0 && row < posted)
        return &rows_[static_cast<std::size_t>(row)].values;
    return nullptr;
}

void DataTable::Refresh()
{
    RequireActive();
    CheckBrowseMode();
    allFetched_ = false;
    if (!fetched_) {
        count_.reset();
        return;
    }
    const qint64 key = Key();
    beginResetModel();
    try {
        FetchRows();
    } catch (...) {
        rows_.clear();
        fetched_ = false;
        recNo_ = 0;
        endResetModel();
        throw;
    }
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].key == key)
            recNo_ = static_cast<int>(i);
    endResetModel();
    emit CurrentRowChanged(recNo_);
}

int DataTable::RecNo() const
{
    if (!Active())
        return -1;
    EnsureRows();
    return recNo_;
}

bool DataTable::SetRecNo(int row)
{
    RequireActive();
    EnsureRows();
    if (state_ != TableState::Browse && row == recNo_)
        return true;
    CheckBrowseMode();
    if (row < 0 || row >= static_cast<int>(rows_.size()))
        return false;
    SetCurrent(row);
    return true;
}

bool DataTable::Locate(const QString &column, const QVariant &value)
{
    RequireActive();
    const int index = RequireColumn(column);
    QVariant wanted;
    try {
        wanted = ColumnValue(def_.columns[static_cast<std::size_t>(index)], value);
    } catch (const StoreError &) {
        return false; // a value the column cannot hold is in no row
    }
    CheckBrowseMode();
    EnsureRows();
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i].values[static_cast<std::size_t>(index)] == wanted) {
            SetCurrent(static_cast<int>(i));
            return true;
        }
    }
    return false;
}

bool DataTable::LocatePrefix(const QString &column, const QString &prefix)
{
    RequireActive();
    const auto index = static_cast<std::size_t>(RequireColumn(column));
    CheckBrowseMode();
    EnsureRows();
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i].values[index].toString().startsWith(prefix, Qt::CaseSensitive)) {
            SetCurrent(static_cast<int>(i));
            return true;
        }
    }
    return false;
}

qint64 DataTable::Key() const
{
    if (!Active() || state_ == TableState::Insert)
        return 0;
    EnsureRows();
    if (recNo_ < 0 || recNo_ >= static_cast<int>(rows_.size()))
        return 0;
    return rows_[static_cast<std::size_t>(recNo_)].key;
}

QVariant DataTable::Field(const QString &column) const
{
    RequireActive();
    const auto index = static_cast<std::size_t>(RequireColumn(column));
    EnsureRows();
    const std::vector<QVariant> *values = RowValues(recNo_);
    return values ? (*values)[index] : QVariant();
}

void DataTable::SetField(const QString &column, const QVariant &value)
{
    RequireActive();
    const int index = RequireColumn(column);
    if (state_ != TableState::Edit && state_ != TableState::Insert)
        throw StoreError(
            QStringLiteral("לא ניתן לשנות את \"%1\": הטבלה \"%2\" אינה במצב עריכה או הוספה")
                .arg(column, def_.name));
    SetFieldAt(index, value);
}

void DataTable::SetFieldAt(int column, const QVariant &value)
{
    const auto index = static_cast<std::size_t>(column);
    QVariant stored = ColumnValue(def_.columns[index], value);
    if (buffer_[index] == stored && buffer_[index].isNull() == stored.isNull())
        return;
    buffer_[index] = std::move(stored);
    modified_ = true;
    const QModelIndex cell = this->index(recNo_, column);
    emit dataChanged(cell, cell);
}

void DataTable::CheckBrowseMode()
{
    if (state_ != TableState::Edit && state_ != TableState::Insert)
        return;
    if (modified_)
        Post();
    else
        Cancel();
}

void DataTable::Append()
{
    RequireWritable(u"להוסיף רשומה");
    CheckBrowseMode();
    EnsureRows();
    recNoBeforeInsert_ = recNo_;
    buffer_.clear();
    for (const ColumnDef &column : def_.columns)
        buffer_.push_back(column.type == ColumnType::Text ? QVariant(EmptyText()) : QVariant());
    modified_ = false;
    const int row = static_cast<int>(rows_.size());
    beginInsertRows(QModelIndex(), row, row);
    state_ = TableState::Insert;
    endInsertRows();
    SetCurrent(row);
    emit StateChanged(state_);
}

void DataTable::Edit()
{
    RequireWritable(u"לעדכן רשומה");
    if (state_ == TableState::Edit || state_ == TableState::Insert)
        return;
    EnsureRows();
    if (rows_.empty()) {
        Append();
        return;
    }
    buffer_ = rows_[static_cast<std::size_t>(recNo_)].values;
    modified_ = false;
    SetState(TableState::Edit);
}

void DataTable::ExecInTransaction(QSqlQuery &query, const QString &what)
{
    if (!con_.transaction())
        throw StoreError(QStringLiteral("%1 בטבלה \"%2\" נכשלה: %3")
                             .arg(what, def_.name, con_.lastError().text()));
    if (!query.exec()) {
        const QString error = query.lastError().text();
        query.finish();
        con_.rollback();
        throw StoreError(QStringLiteral("%1 בטבלה \"%2\" נכשלה: %3").arg(what, def_.name, error));
    }
    if (!con_.commit()) {
        const QString error = con_.lastError().text();
        con_.rollback();
        throw StoreError(QStringLiteral("%1 בטבלה \"%2\" נכשלה: %3").arg(what, def_.name, error));
    }
    // A whole-table copy re-reads at its next use, with this change.
    allFetched_ = false;
}

void DataTable::Post()
{
    RequireActive();
    if (state_ != TableState::Edit && state_ != TableState::Insert)
        return;
    QSqlQuery query(con_);
    QString names;
    for (const ColumnDef &column : def_.columns)
        names += QString(names.isEmpty() ? "" : ", ") + Quoted(column.name);
    const int columnCount = static_cast<int>(def_.columns.size());

    if (state_ == TableState::Insert) {
        QString marks;
        for (int i = 0; i < columnCount; ++i)
            marks += i == 0 ? "?" : ", ?";
        query.prepare(
            "INSERT INTO " + Quoted(def_.name) + " (" + names + ") VALUES (" + marks + u')');
        for (int i = 0; i < columnCount; ++i)
            query.bindValue(i,
                ToStorage(def_.columns[static_cast<std::size_t>(i)].type,
                    buffer_[static_cast<std::size_t>(i)]));
        ExecInTransaction(query, QStringLiteral("הוספת רשומה"));
        const qint64 key = query.lastInsertId().toLongLong();

        // The new row, last in the model already, becomes a posted row.
        const int row = static_cast<int>(rows_.size());
        rows_.push_back({key, std::move(buffer_)});
        buffer_.clear();
        modified_ = false;
        SetState(TableState::Browse);
        if (MatchesFilter(rows_.back().values)) {
            emit dataChanged(index(row, 0), index(row, columnCount - 1));
        } else {
            beginRemoveRows(QModelIndex(), row, row);
            rows_.pop_back();
            endRemoveRows();
            SetCurrent(rows_.empty() ? -1 : std::clamp(recNoBeforeInsert_, 0, row - 1));
        }
        return;
    }

    QString assignments;
    for (const ColumnDef &column : def_.columns)
        assignments += QString(assignments.isEmpty() ? "" : ", ") + Quoted(column.name) + " = ?";
    query.prepare("UPDATE " + Quoted(def_.name) + " SET " + assignments + " WHERE "
        + Quoted(def_.key) + " = ?");
    for (int i = 0; i < columnCount; ++i)
        query.bindValue(i,
            ToStorage(def_.columns[static_cast<std::size_t>(i)].type,
                buffer_[static_cast<std::size_t>(i)]));
    const int row = recNo_;
    Row &current = rows_[static_cast<std::size_t>(row)];
    query.bindValue(columnCount, current.key);
    ExecInTransaction(query, QStringLiteral("עדכון רשומה"));

    current.values = std::move(buffer_);
    buffer_.clear();
    modified_ = false;
    SetState(TableState::Browse);
    if (MatchesFilter(current.values)) {
        emit dataChanged(index(row, 0), index(row, columnCount - 1));
    } else {
        beginRemoveRows(QModelIndex(), row, row);
        rows_.erase(rows_.begin() + row);
        endRemoveRows();
        const int last = static_cast<int>(rows_.size()) - 1;
        recNo_ = last < 0 ? -1 : std::min(row, last);
        emit CurrentRowChanged(recNo_);
    }
}

void DataTable::Cancel()
{
    if (state_ == TableState::Insert) {
        const int row = static_cast<int>(rows_.size());
        beginRemoveRows(QModelIndex(), row, row);
        state_ = TableState::Browse;
        endRemoveRows();
        buffer_.clear();
        modified_ = false;
        SetCurrent(rows_.empty() ? -1 : std::clamp(recNoBeforeInsert_, 0, row - 1));
        emit StateChanged(state_);
    } else if (state_ == TableState::Edit) {
        buffer_.clear();
        modified_ = false;
        SetState(TableState::Browse);
        emit dataChanged(index(recNo_, 0), index(recNo_, columnCount() - 1));
    }
}

void DataTable::Delete()
{
    RequireWritable(u"למחוק רשומה");
    if (state_ == TableState::Insert) {
        Cancel();
        return;
    }
    Cancel();
    EnsureRows();
    if (rows_.empty())
        throw StoreError(QStringLiteral("אין רשומה למחיקה: הטבלה \"%1\" ריקה").arg(def_.name));
    const int row = recNo_;
    QSqlQuery query(con_);
    query.prepare("DELETE FROM " + Quoted(def_.name) + " WHERE " + Quoted(def_.key) + " = ?");
    query.bindValue(0, rows_[static_cast<std::size_t>(row)].key);
    ExecInTransaction(query, QStringLiteral("מחיקת רשומה"));

    beginRemoveRows(QModelIndex(), row, row);
    rows_.erase(rows_.begin() + row);
    endRemoveRows();
    const int last = static_cast<int>(rows_.size()) - 1;
    recNo_ = last < 0 ? -1 : std::min(row, last);
    emit CurrentRowChanged(recNo_);
}

int DataTable::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !Active())
        return 0;
    if (!fetched_) {
        try {
            FetchRows();
        } catch (const StoreError &error) {
            // Show no rows until the next reset rather than let the error into the view.
            lastModelError_ = error.Text();
            rows_.clear();
            fetched_ = true;
            recNo_ = -1;
        }
    }
    return ModelRowCount();
}

int DataTable::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(def_.columns.size());
}

QVariant DataTable::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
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
        return titles_[i].isEmpty() ? def_.columns[i].name : titles_[i];
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags DataTable::flags(const QModelIndex &index) const
{
    Qt::ItemFlags result = QAbstractTableModel::flags(index);
    if (index.isValid() && access_ == TableAccess::ReadWrite)
        result |= Qt::ItemIsEditable;
    return result;
}

bool DataTable::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole
        || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return false;
    try {
        const int row = index.row();
        const bool editingThisRow
            = (state_ == TableState::Insert && row == static_cast<int>(rows_.size()))
            || (state_ == TableState::Edit && row == recNo_);
        if (editingThisRow) {
            SetFieldAt(index.column(), value);
            return true;
        }
        if (state_ != TableState::Browse) {
            lastModelError_ = QStringLiteral("שורה אחרת בטבלה \"%1\" נמצאת בעריכה").arg(def_.name);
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
