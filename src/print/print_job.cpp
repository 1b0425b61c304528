#include "print/print_job.h"

#include "engine/calendar.h"
#include "engine/date_arithmetic.h"

namespace tavlenor::print
{
namespace
{

THebDate Today()
{
    const civil::CivilDate today = civil::Today();
    return GregToHeb(today.year, today.month, today.day).date;
}

// The first day of the month; a plain Adar of a leap year is Adar II, as everywhere else.
THebDate MonthStart(const THebDate &d)
{
    const std::uint16_t month = MonthInYear(YearKind(d.HYear), d.HMonth);
    return {d.HYear, month != 0 ? month : std::uint16_t{12}, 1}; // Adar I or II of a common year
}

// The key that orders months: the year, then the month counted from Tishri.
long MonthKey(const THebDate &d)
{
    return static_cast<long>(d.HYear) * 16 + MonthOrdinal(d.HMonth, d.HYear);
}

} // namespace

PrintMonths MonthsOf(const PrintRequest &request)
{
    const THebDate from = request.from.value_or(Today());
    const THebDate to = request.to.value_or(from);
    return {MonthStart(from), MonthStart(to)};
}

int MonthCount(const PrintMonths &months)
{
    int count = 0;
    for (THebDate m = months.first; MonthKey(m) <= MonthKey(months.last); IncHMonth(m))
        ++count;
    return count;
}

std::vector<PrintPage> MonthCalendarPages(const PrintRequest &request, const PrintPlaces &places)
{
    const PrintMonths months = MonthsOf(request);
    MemTable tblMonthCal;
    DefineMonthCalFields(tblMonthCal);
    SetCalMonths(tblMonthCal, months.first, months.last, places, request.place, request.schedule,
        request.sabbathEnd);
    return LayoutMonthPages(tblMonthCal);
}

PrintRequest WholeYearRequest(const PrintRequest &request)
{
    const std::uint16_t year = MonthsOf(request).first.HYear;
    PrintRequest whole = request;
    whole.from = THebDate{year, 7, 1}; // 1 Tishri opens the year
    whole.to = THebDate{year, 6, 1}; // Elul closes it
    return whole;
}

std::vector<PrintRequest> MonthRequests(const PrintRequest &request)
{
    const PrintMonths months = MonthsOf(request);
    std::vector<PrintRequest> result;
    for (THebDate m = months.first; MonthKey(m) <= MonthKey(months.last); IncHMonth(m)) {
        PrintRequest one = request;
        one.from = m;
        one.to = m;
        result.push_back(std::move(one));
    }
    return result;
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
