// One print of the month calendar: the range of Hebrew months and the place, turned into
// laid-out pages through the table tblMonthCal.
#pragma once

#include "print/month_dataset.h"
#include "print/page_layout.h"

#include <string>
#include <vector>

namespace tavlenor::print
{

struct PrintRequest {
    // Hebrew date texts the engine reads ("ט\"ו ניסן תשפ\"ה"): the months that hold them
    // are printed. An empty from is today; an empty to is from.
    std::u16string from;
    std::u16string to;
    std::u16string place = u"ירושלים";
};

// The pages of the request, one per Hebrew month. Throws as SetCalMonthDS does.
std::vector<PrintPage> MonthCalendarPages(const PrintRequest &request, const PrintPlaces &places);

// The same place, over the whole Hebrew year that holds request.from (today when it is
// empty): from 1 Tishri to the last day of Elul.
PrintRequest WholeYearRequest(const PrintRequest &request);

// The request cut into its Hebrew months, one request each, in order; a long range is
// laid out month by month this way (the pages are the same as for the whole range).
std::vector<PrintRequest> MonthRequests(const PrintRequest &request);

// The document title of a print: the Hebrew month and year of its first page, and of its
// last when there are several ("ניסן תשפ\"ה - אדר תשפ\"ו"); empty without pages.
std::u16string PrintTitle(const std::vector<PrintPage> &pages);

} // namespace tavlenor::print
