/*
 * Builds the SQL text for the table layer from a TableDef and a RowFilter. Identifiers are wrapped
 * in double quotes, and every value is a "?" placeholder. SelectSql and FilterValues walk the
 * filter's conditions in the same order, so the count and order of the placeholders match the
 * values bound to them. Prepare turns a statement SQLite refuses into a StoreError that carries
 * the database's fault and text.
 */
#include "store/table_sql.h"

#include "store/store_error.h"

#include <QSqlError>

namespace tavlenor::store
{

namespace
{

QString Quoted(const QString &identifier)
{
    // Double quotes make SQLite read the name as an identifier, not a string literal.
    return u'"' + identifier + u'"';
}

// "a", "b", "c" (or with a suffix after each name: "a" = ?, "b" = ?).
QString NameList(const QStringList &names, const QString &suffix = QString())
{
    QString list;
    for (const QString &name : names)
        list += (list.isEmpty() ? QString() : QStringLiteral(", ")) + Quoted(name) + suffix;
    return list;
}

QStringList ColumnNames(const TableDef &def)
{
    QStringList names;
    for (const ColumnDef &column : def.columns)
        names << column.name;
    return names;
}

// "?, ?, ?" for three values.
QString Marks(qsizetype count)
{
    QString marks;
    for (qsizetype i = 0; i < count; ++i)
        marks += i == 0 ? QStringLiteral("?") : QStringLiteral(", ?");
    return marks;
}

QString ColumnTypeSql(ColumnType type)
{
    switch (type) {
    case ColumnType::Text:
        return QStringLiteral("TEXT NOT NULL DEFAULT ''");
    case ColumnType::Integer:
        return QStringLiteral("INTEGER");
    case ColumnType::Real:
        return QStringLiteral("REAL");
    case ColumnType::Date:
        return QStringLiteral("TEXT");
    }
    // This is reached only for a value outside the four enumerators. The column is then declared
    // without a type.
    return {};
}

QString ConditionSql(const RowFilter &filter)
{
    QString sql;
    for (const RowFilter::Condition &condition : filter.conditions) {
        if (!sql.isEmpty())
            sql += QStringLiteral(" AND ");
        const QString column = Quoted(condition.column);
        // One value gives "= ?" and several give "IN (?, ?)". Each value is one placeholder, in
        // the order of condition.values.
        QString test = condition.values.size() == 1
            ? column + QStringLiteral(" = ?")
            : column + QStringLiteral(" IN (") + Marks(condition.values.size()) + u')';
        // The IS NULL test adds no placeholder, so the empty string is still bound as one ordinary
        // value and FilterValues stays in step.
        if (condition.values.contains(QString()))
            test = u'(' + test + QStringLiteral(" OR ") + column + QStringLiteral(" IS NULL)");
        sql += test;
    }
    return sql;
}

} // namespace

QStringList CreateSql(const TableDef &def)
{
    // The key column comes first, ahead of the defined columns.
    QString columns = Quoted(def.key) + QStringLiteral(" INTEGER PRIMARY KEY");
    for (const ColumnDef &column : def.columns)
        columns += QStringLiteral(", ") + Quoted(column.name) + u' ' + ColumnTypeSql(column.type);
    QStringList statements{
        QStringLiteral("CREATE TABLE ") + Quoted(def.name) + QStringLiteral(" (") + columns + u')'};
    for (const IndexDef &index : def.indexes)
        statements << QStringLiteral("CREATE INDEX ") + Quoted(index.name) + QStringLiteral(" ON ")
                + Quoted(def.name) + QStringLiteral(" (") + NameList(index.columns) + u')';
    return statements;
}

QString AddColumnSql(const TableDef &def, const ColumnDef &column)
{
    return QStringLiteral("ALTER TABLE ") + Quoted(def.name) + QStringLiteral(" ADD COLUMN ")
        + Quoted(column.name) + u' ' + ColumnTypeSql(column.type);
}

QString SelectSql(const TableDef &def, const RowFilter &filter)
{
    // The key is selected first, so a row reader finds it at index 0 and the columns after it in
    // TableDef order.
    QString sql = QStringLiteral("SELECT ") + NameList(QStringList{def.key} + ColumnNames(def))
        + QStringLiteral(" FROM ") + Quoted(def.name);
    if (const QString condition = ConditionSql(filter); !condition.isEmpty())
        sql += QStringLiteral(" WHERE ") + condition;
    // Ordering by key gives a stable row order from one read to the next.
    return sql + QStringLiteral(" ORDER BY ") + Quoted(def.key);
}

QVariantList FilterValues(const RowFilter &filter)
{
    QVariantList values;
    for (const RowFilter::Condition &condition : filter.conditions)
        for (const QString &value : condition.values)
            values << value;
    return values;
}

QString InsertSql(const TableDef &def)
{
    return QStringLiteral("INSERT INTO ") + Quoted(def.name) + QStringLiteral(" (")
        + NameList(ColumnNames(def)) + QStringLiteral(") VALUES (")
        + Marks(static_cast<qsizetype>(def.columns.size())) + u')';
}

QString UpdateSql(const TableDef &def)
{
    // Each column gets "= ?" in definition order, and the key's placeholder comes last.
    return QStringLiteral("UPDATE ") + Quoted(def.name) + QStringLiteral(" SET ")
        + NameList(ColumnNames(def), QStringLiteral(" = ?")) + QStringLiteral(" WHERE ")
        + Quoted(def.key) + QStringLiteral(" = ?");
}

QString DeleteSql(const TableDef &def)
{
    return QStringLiteral("DELETE FROM ") + Quoted(def.name) + QStringLiteral(" WHERE ")
        + Quoted(def.key) + QStringLiteral(" = ?");
}

void Prepare(QSqlQuery &query, const QString &sql, const QString &failure)
{
    if (!query.prepare(sql))
        throw StoreError(failure, DbFaultOf(query.lastError()), query.lastError().text());
}

} // namespace tavlenor::store
