// The calendar of memorial days and birthdays ("לוח ימי זיכרון וימי הולדת"): for each chosen
// birthday and yahrzeit, the days it is kept over the coming years, Hebrew and Gregorian,
// with the weekday and, for a yahrzeit, the evening on which it begins (the Hebrew day
// begins at nightfall, so a yahrzeit candle is lit the evening before its Gregorian day).
// The rows are plain values; they are written as a CSV file or laid out as A4 pages in the
// fonts and margins of the printed month.
#pragma once

#include "print/page_layout.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// After the headers above: Qt's moc, which reads the windows' headers that include this
// one, fails on <chrono> when it meets it before <string>.
#include "engine/anniversary.h"
#include "engine/calendar.h"

namespace tavlenor::print
{

// One birthday or yahrzeit to list: its text and the date of the birth or death.
struct ListedAnniversary {
    std::u16string name;
    EventKind kind = EventKind::Birthday;
    THebDate date;
};

// The birthday or yahrzeit an events row stands for, from the texts the table keeps;
// nothing for another kind, or for texts that do not make a whole date with its year.
std::optional<ListedAnniversary> ListedAnniversaryOf(EventKind kind, std::u16string_view day,
    std::u16string_view month, std::u16string_view year, std::u16string_view name);

// One day an anniversary is kept.
struct AnniversaryRow {
    std::size_t event = 0; // its position in the list of events given
    THebDate hebrew; // the day the rule gives in that Hebrew year
    GregDate gregorian; // the Gregorian day that Hebrew day is paired with
    int weekday = 0; // of the Gregorian day: 1 Sunday .. 7 Sabbath
    // A yahrzeit begins at nightfall of the Gregorian day before; none for a birthday.
    std::optional<GregDate> evening;
};

inline constexpr int kDefaultAnniversaryYears = 10;
inline constexpr int kMaxAnniversaryYears = 100;

// The next `years` days on which each event is kept, from the day `from` on (included),
// event by event in the list's order and each in date order: one a Hebrew year, from the
// year after the birth or death, by the event's rule (HebrewBirthday, Yahrzeit).
std::vector<AnniversaryRow> AnniversaryRows(
    const std::vector<ListedAnniversary> &events, const GregDate &from, int years);

// The rows as a CSV file for a spreadsheet: UTF-8 with a byte order mark, a header row, one
// line per row, every field quoted ("שם","סוג","תאריך הארוע","תאריך עברי","תאריך לועזי",
// "יום","מתחיל בערב"); Gregorian days as yyyy-mm-dd, lines ended by CR LF.
std::string AnniversaryCsv(
    const std::vector<ListedAnniversary> &events, const std::vector<AnniversaryRow> &rows);

// The rows laid out on A4 portrait pages with the printed month's margins and fonts: a
// title with the first day and the number of years on the first page, then one block per
// event (a black bar with its name, kind and date, column captions, a line per year); a
// block that does not fit on what is left of a page starts the next one, and one longer
// than a page starts where it is and goes on over the next with its bar repeated. Each page is
// numbered at its foot. Texts too wide for their boxes get a smaller size (needs a
// QGuiApplication).
std::vector<PrintPage> AnniversaryListPages(const std::vector<ListedAnniversary> &events,
    const std::vector<AnniversaryRow> &rows, const GregDate &from, int years);

} // namespace tavlenor::print
