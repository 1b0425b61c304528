#include "store/row_filter.h"

#include "store/column_value.h"
#include "store/store_error.h"

namespace tavlenor::store
{

RowFilter EventFilter(const QString &day, const QString &month, const QString &year)
{
    return RowFilter{{
        {QStringLiteral("Day"), {day}},
        {QStringLiteral("Month"), {month}},
        {QStringLiteral("Year"), {year, EmptyText()}},
    }};
}

RowFilter CheckedFilter(const TableDef &def, RowFilter filter)
{
    for (RowFilter::Condition &condition : filter.conditions) {
        const int index = RequireColumn(def, condition.column);
        if (def.columns[static_cast<std::size_t>(index)].type != ColumnType::Text)
            throw StoreError(QStringLiteral("אפשר לסנן רק לפי עמודת טקסט, ולא לפי \"%1\"")
                                 .arg(condition.column));
        for (QString &value : condition.values)
            if (value.isNull())
                value = EmptyText();
        condition.values.removeDuplicates();
    }
    return filter;
}

bool MatchesFilter(
    const TableDef &def, const RowFilter &filter, const std::vector<QVariant> &values)
{
    for (const RowFilter::Condition &condition : filter.conditions) {
        const auto index = static_cast<std::size_t>(ColumnIndex(def, condition.column));
        if (!condition.values.contains(values[index].toString()))
            return false;
    }
    return true;
}

} // namespace tavlenor::store
