// A list of events brought in at once: a CSV file of names, dates and kinds, as a
// spreadsheet writes it, read into the rows the events table keeps.
//
// The file is UTF-8, with or without a byte order mark; fields are separated by commas or
// by semicolons (whichever the header row holds more of), and a field in double quotes
// may hold either, a line break, or a doubled quote. The header row names the columns, in
// Hebrew or English and in any order: "שם"/name, "תאריך"/date, "סוג"/kind and, optional,
// "אחרי השקיעה"/after_sunset. Other columns are passed over.
//
// A date is a Gregorian yyyy-mm-dd or dd/mm/yyyy, or a Hebrew date as the calendar's
// date box reads it ("ט\"ו ניסן תשפ\"ה", 57850115). A Gregorian date of a birth or a
// death after sunset (the after_sunset column "כן", yes or 1) is kept on the next Hebrew
// day. A kind is the event window's word ("חד פעמי", "קבוע", "יום הולדת", "יום זיכרון")
// or one-time, yearly, birthday, yahrzeit.
#pragma once

#include "engine/anniversary.h"
#include "engine/calendar.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tavlenor
{

// One row read, as the events table will keep it.
struct ListedEvent {
    std::size_t line = 0; // the file's line on which the row begins; the header is line 1
    std::u16string name;
    EventKind kind = EventKind::OneTime;
    THebDate date; // the Hebrew date the row stands for
    // The texts the table keeps: day and month letters ("טו", "אדר א") and year letters
    // ("תשפה"), the year empty for a yearly event.
    std::u16string day;
    std::u16string month;
    std::u16string year;
};

// A row that cannot be read, and why: in English for the tool, in Hebrew for the program.
struct ListFault {
    std::size_t line = 0;
    std::string reason;
    std::u16string hebrew;
};

struct EventList {
    bool utf8 = true; // false: the file is not UTF-8, and nothing else was read
    std::vector<ListedEvent> rows; // the rows read, in the file's order
    std::vector<ListFault> faults; // the rows (or the header, line 1) that cannot be read
};

// Reads the whole file. Blank lines are passed over; a file without a header row is one
// fault on line 1.
EventList ReadEventList(std::string_view bytes);

} // namespace tavlenor
