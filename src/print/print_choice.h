// What the print preview can print, as a table with one entry per kind of page: its
// name in the list, the range it is asked for, and the function that lays it out. A new
// kind of page is one more entry.
#pragma once

#include "print/anniversary_list.h"
#include "print/print_job.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// After the headers above (see print_job.h).
#include "places/zone_clock.h"

namespace tavlenor::print
{

// The range a kind of page is asked for.
enum class PrintRangeKind : std::uint8_t {
    HebrewMonths, // a Hebrew month, months from one date to another, or a Hebrew year
    HebrewYear, // one Hebrew year
    GregorianMonth, // one Gregorian month
    ComingYears, // a number of years from today
};

// What the preview's controls say.
struct PrintSelection {
    PrintRequest request; // the place, the schedule, the end of the Sabbath; the months
    std::uint16_t hebrewYear = 0; // for a HebrewYear page
    int gregorianYear = 0; // for a GregorianMonth page
    int gregorianMonth = 0;
    std::vector<places::DayTime> columns; // for a page whose columns are chosen
    // For the list of the coming birthdays and memorial days: the user's events, those of
    // one kind only or all, and the years from the first day on.
    std::vector<ListedAnniversary> anniversaries;
    std::optional<EventKind> anniversaryKind;
    GregDate from{};
    int years = kDefaultAnniversaryYears;
};

struct PrintPageKind {
    std::u16string_view name; // as the list shows it: "לוח חודשי"
    PrintRangeKind range;
    bool chosenColumns; // the day times are ticked by the user
    // The pages of the selection, with the places the database has. Throws as the
    // layouts do (an unusable place, a range outside the calendar).
    std::vector<PrintPage> (*pages)(const PrintSelection &selection, const PrintPlaces &places);
};

// "לוח חודשי" (the month calendar), "שבתות וחגים", "זמני היום", "לוח ימי זיכרון וימי
// הולדת", in this order.
const std::vector<PrintPageKind> &PrintPageKinds();

} // namespace tavlenor::print
