// Which rows a cursor shows: conditions on text columns, and the event matching rule.
#pragma once

#include "store/schema.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace tavlenor::store
{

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

// The filter as a cursor keeps it: a null text becomes the empty text and a repeated
// value counts once. Throws StoreError for a column the table does not have or one that
// is not a text column.
RowFilter CheckedFilter(const TableDef &def, RowFilter filter);

// True when a row's values (in the order of def.columns) pass the filter.
bool MatchesFilter(
    const TableDef &def, const RowFilter &filter, const std::vector<QVariant> &values);

} // namespace tavlenor::store
