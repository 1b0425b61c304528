// A list of events read from a file (engine/event_list.h) added to the events table.
#pragma once

#include "engine/event_list.h"

#include <QSqlDatabase>
#include <vector>

namespace tavlenor::store
{

struct ImportCounts {
    int added = 0;
    int skipped = 0; // rows the table already held (or an earlier row of the list added)
};

// True when the events table of the database keeps the kind of each event (column Kind),
// which a birthday or a yahrzeit needs.
bool KeepsEventKinds(const QSqlDatabase &con);

// Adds the rows to the events table of the database open on con, in the list's order and
// all in one transaction, passing over each row the table already holds: one with the same
// day, month, year and event texts and the same kind (a row without a kind has the one its
// year text gives). With dryRun nothing is written, and the counts are those the adding
// would give. Throws StoreError, having changed nothing, when the database refuses.
ImportCounts AddListedEvents(
    const QSqlDatabase &con, const std::vector<ListedEvent> &rows, bool dryRun);

} // namespace tavlenor::store
