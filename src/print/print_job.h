// One print of the month calendar: the range of Hebrew months and the place, turned into
// laid-out pages through the table tblMonthCal.
#pragma once

#include "print/month_dataset.h"
#include "print/page_layout.h"

#include <optional>
#include <string>
#include <vector>

// After the headers above: Qt's moc, which reads the windows' headers that include this
// one, fails on <chrono> when it meets it before <string>.
#include "engine/calendar.h"
#include "engine/holidays.h"

namespace tavlenor::print
{

struct PrintRequest {
    // The months that hold from and to are printed. No from is today; no to is from.
    std::optional<THebDate> from = std::nullopt;
    std::optional<THebDate> to = std::nullopt;
    std::u16string place = u"ירושלים";
    // Whose festival days the pages keep; none is the schedule kept at the place.
    std::optional<FestivalSchedule> schedule = std::nullopt;
    // When a festival ends (the line "מוציו\"ט").
    zmanim::SabbathEnd sabbathEnd = {};
};

// The most Hebrew months one print holds: about fifty years, some 600 pages.
inline constexpr int kMaxPrintMonths = 600;

// The Hebrew months of a request: the first and the last, as their first days.
struct PrintMonths {
    THebDate first;
    THebDate last;
};
PrintMonths MonthsOf(const PrintRequest &request);

// How many Hebrew months lie from first to last, both counted: 1 for one month, 13 from
// Tishri to Elul of a leap year.
int MonthCount(const PrintMonths &months);

// The pages of the request, one per Hebrew month. Throws as SetCalMonthDS does.
std::vector<PrintPage> MonthCalendarPages(const PrintRequest &request, const PrintPlaces &places);

// The same place, over the whole Hebrew year that holds request.from (today when there
// is none): from 1 Tishri to the last day of Elul.
PrintRequest WholeYearRequest(const PrintRequest &request);

// The request cut into its Hebrew months, one request each, in order; a long range is
// laid out month by month this way (the pages are the same as for the whole range).
std::vector<PrintRequest> MonthRequests(const PrintRequest &request);

// The document title of a print: the Hebrew month and year of its first page, and of its
// last when there are several ("ניסן תשפ\"ה - אדר תשפ\"ו"); empty without pages.
std::u16string PrintTitle(const std::vector<PrintPage> &pages);

} // namespace tavlenor::print
