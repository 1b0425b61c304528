/*
 * Builds row filters and tests rows against them. EventFilter and EventsOnDate produce conditions
 * on the Day, Month and Year texts. CheckedFilter validates a filter against a table once.
 * MatchesFilter then tests each row, handing event rows to StoredEventOf and EventFallsOn when
 * eventsOn is set.
 */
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
                     },
        std::nullopt};
}

namespace
{

QString FromView(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

RowFilter EventsOnDate(const THebDate &date)
{
    QStringList days, months;
    for (const DayMonth &key : EventSourcesOf(date)) {
        days << FromView(DayText(key.day));
        months << FromView(MonthText(key.month));
    }
    // Several source keys can share a day or month text, so duplicates are dropped. The two lists
    // are then crossed, every kept day with every kept month.
    days.removeDuplicates();
    months.removeDuplicates();
    return RowFilter{{{QStringLiteral("Day"), days}, {QStringLiteral("Month"), months}}, date};
}

StoredEvent StoredEventOf(const TableDef &def, const std::vector<QVariant> &values)
{
    const auto text = [&](const QString &column) {
        const int index = ColumnIndex(def, column);
        // A column the table lacks reads as empty text, so a definition without Day, Month or Year
        // still yields an event.
        return index < 0 ? QString() : values[static_cast<std::size_t>(index)].toString();
    };
    const QString year = text(QStringLiteral("Year"));
    std::optional<long long> stored;
    if (const int index = ColumnIndex(def, QStringLiteral("Kind")); index >= 0)
        if (const QVariant &kind = values[static_cast<std::size_t>(index)]; !kind.isNull())
            stored = kind.toLongLong();
    return ReadStoredEvent(EventKindOf(stored, year.isEmpty()),
        text(QStringLiteral("Day")).toStdU16String(),
        text(QStringLiteral("Month")).toStdU16String(), year.toStdU16String());
}

RowFilter CheckedFilter(const TableDef &def, RowFilter filter)
{
    for (RowFilter::Condition &condition : filter.conditions) {
        const int index = RequireColumn(def, condition.column);
        // Only text columns may be filtered, since conditions compare each stored value's text.
        if (def.columns[static_cast<std::size_t>(index)].type != ColumnType::Text)
            throw StoreError(QStringLiteral("אפשר לסנן רק לפי עמודת טקסט, ולא לפי \"%1\"")
                                 .arg(condition.column));
        for (QString &value : condition.values)
            if (value.isNull())
                value = EmptyText();
        // A repeated value would make RowIndex look up the same key twice and add that bucket's
        // rows twice.
        condition.values.removeDuplicates();
    }
    return filter;
}

bool MatchesFilter(
    const TableDef &def, const RowFilter &filter, const std::vector<QVariant> &values)
{
    for (const RowFilter::Condition &condition : filter.conditions) {
        // The index is used as found, so the column must be in def, which CheckedFilter
        // guarantees.
        const auto index = static_cast<std::size_t>(ColumnIndex(def, condition.column));
        if (!condition.values.contains(values[index].toString()))
            return false;
    }
    // The conditions are tested first, so the event is read only for a row that passes all of
    // them.
    return !filter.eventsOn || EventFallsOn(StoredEventOf(def, values), *filter.eventsOn);
}

} // namespace tavlenor::store
