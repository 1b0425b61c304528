// Values in the form their column keeps (see ColumnType in schema.h), from a caller or
// from the database, and back into the form SQLite stores.
#pragma once

#include "store/schema.h"

#include <QString>
#include <QVariant>

namespace tavlenor::store
{

// The empty text of a text column. Never a null QString, which SQLite would bind as NULL.
inline QString EmptyText()
{
    return QStringLiteral("");
}

// A value in the form its column keeps: a text as it is; an integer, a real or a date
// from a number or a text (reals in the C or the user's locale, dates as yyyy-MM-dd,
// d/M/yyyy or the user's short date). A blank text or a null gives an empty value.
// Throws StoreError naming the value and the column when it does not fit:
// ColumnValue({"LAT", ColumnType::Real}, "abc") throws; ColumnValue({"HIGHT",
// ColumnType::Integer}, " 754 ") == 754.
QVariant ColumnValue(const ColumnDef &column, const QVariant &value);

// A kept value as SQLite stores it: texts never NULL, dates as "yyyy-MM-dd".
QVariant ToStorage(ColumnType type, const QVariant &value);

} // namespace tavlenor::store
