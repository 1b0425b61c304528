/*
 * Picks the date an event window edits: a birthday or yahrzeit whose stored Hebrew date is
 * readable, has a year and validates opens on that date with its day value; everything else opens
 * on the selected day.
 */
#include "ui/events/event_day.h"

#include "engine/date_reading.h"

namespace tavlenor::ui
{

EventDay EventDayToEdit(
    const StoredEvent &stored, const EventRowTexts &row, const EventDay &selected)
{
    const bool anniversary
        = stored.kind == EventKind::Birthday || stored.kind == EventKind::Yahrzeit;
    if (!anniversary || !stored.readable || stored.year == 0
        || ValidateHDate(stored.day, stored.month, stored.year) != kDateValid)
        return selected;
    return {row.day, row.month, row.year, HebToDateTime(stored.year, stored.month, stored.day),
        stored.day, stored.month, stored.year};
}

} // namespace tavlenor::ui
