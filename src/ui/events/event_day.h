// The date an event window is for, and which date that is when an event is edited.
#pragma once

#include "engine/anniversary.h"

#include <QString>
#include <cstdint>

namespace tavlenor::ui
{

// The date of an event as the event window shows it.
struct EventDay {
    QString hebday, hebmonth, hebyear; // the formatter's "d", "m" and "y"
    double dayValue = 0;
    std::uint16_t hDay = 0, hMonth = 0, hYear = 0;
};

// The texts of an events row: "ח", "ניסן", "תשעט" (an empty year for a yearly event).
struct EventRowTexts {
    QString day, month, year;
};

// The date an event is edited for. A birthday or yahrzeit is listed on the day its rule
// moves it to in the selected year, but it keeps the date of the birth or death: it is
// edited for that date when its row holds a whole, valid date. Every other event, and a
// birthday or yahrzeit whose row has no year or a date that does not exist, is edited for
// the selected date.
EventDay EventDayToEdit(
    const StoredEvent &stored, const EventRowTexts &row, const EventDay &selected);

} // namespace tavlenor::ui
