#include "print/print_job.h"

namespace tavlenor::print
{
std::vector<PrintPage> MonthCalendarPages(const PrintRequest &request, const PrintPlaces &places)
{
    MemTable tblMonthCal;
    DefineMonthCalFields(tblMonthCal);
    SetCalMonthDS(tblMonthCal, request.from, request.to, places, request.place);
    return LayoutMonthPages(tblMonthCal);
}

std::u16string PrintTitle(const std::vector<PrintPage> &pages)
{
    if (pages.empty())
        return {};
    std::u16string title = pages.front().title;
    if (pages.size() > 1)
        title += u" - " + pages.back().title;
    return title;
}

} // namespace tavlenor::print
