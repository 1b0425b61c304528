// What the program shows of a list of events before adding it: every row of the file, in
// its order, with the Hebrew date it will keep and the next day it falls on, or why it
// cannot be read.
#pragma once

#include "engine/event_list.h"

#include <cstddef>
#include <string>
#include <vector>

namespace tavlenor
{

struct ListPreviewLine {
    std::size_t line = 0; // the file's line
    std::u16string name; // as read
    std::u16string kind; // the event window's word: "יום הולדת"
    // The Hebrew date kept: "א' טבת תשפ\"ה", without the year for a yearly event.
    std::u16string stored;
    // The next Gregorian day on or after today on which the event falls ("21/12/2025"),
    // "עבר" for a one-time event that is past; empty when it does not come in the next
    // twenty years.
    std::u16string next;
    std::u16string fault; // why the row cannot be read, in Hebrew; empty for a good row
};

// The preview of a list read: its rows and its faults merged in the file's order (a
// fault of the header first).
std::vector<ListPreviewLine> ListPreview(const EventList &list, const GregDate &today);

// The word of a kind in the event window: "חד פעמי", "קבוע", "יום הולדת", "יום זיכרון".
std::u16string_view EventKindWord(EventKind kind);

} // namespace tavlenor
