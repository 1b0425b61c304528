// Which rows a cursor shows: conditions on text columns, and the event matching rule.
#pragma once

// moc reads the headers a widget's header includes and cannot parse the standard
// library's <chrono> the calendar brings in; it needs none of these declarations.
#ifndef Q_MOC_RUN
#include "engine/anniversary.h"
#endif
#include "store/schema.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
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
    // For the table "Events": when set, the rows are the events that fall on this Hebrew
    // date by their kind's rule (EventFallsOn). The conditions then only narrow what is
    // read from the database, and must pass every such row (EventsOnDate's do).
    std::optional<THebDate> eventsOn;
};

// The event matching rule by text: an event belongs to a Hebrew date when its Day is the
// date's day text, its Month the month text, and its Year the year text or empty (an event
// of every year). The texts are those of the formatter's tokens "d", "m" and "y", for 8
// Nisan 5779: EventFilter(u"ח", u"ניסן", u"תשעט"). One-time and yearly events follow it.
RowFilter EventFilter(const QString &day, const QString &month, const QString &year);

// The events of a Hebrew date, each by its kind's rule: one-time and yearly ones by their
// texts, birthdays and yahrzeits wherever their rule puts them this year. The conditions
// take the days and months that can land on the date (EventSourcesOf), and eventsOn the
// date itself.
RowFilter EventsOnDate(const THebDate &date);

// An event row read for EventFallsOn; a row without the column Kind, or with NULL or a
// number that is no kind in it, takes its kind from Year (EventKindOf).
StoredEvent StoredEventOf(const TableDef &def, const std::vector<QVariant> &values);

// The filter as a cursor keeps it: a null text becomes the empty text and a repeated
// value counts once. Throws StoreError for a column the table does not have or one that
// is not a text column.
RowFilter CheckedFilter(const TableDef &def, RowFilter filter);

// True when a row's values (in the order of def.columns) pass the filter: its conditions
// and, when set, eventsOn.
bool MatchesFilter(
    const TableDef &def, const RowFilter &filter, const std::vector<QVariant> &values);

} // namespace tavlenor::store
