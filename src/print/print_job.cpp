#include "print/print_job.h"

#include "engine/calendar.h"
#include "engine/date_reading.h"
#include "engine/formatter.h"

#include <ctime>

namespace tavlenor::print
{
namespace
{

THebDate Today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return GregToHeb(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday).date;
}

std::u16string TodayText()
{
    const THebDate today = Today();
    return FormatHDate(today.HYear, today.HMonth, today.HDay, u"dd mm yy");
}

} // namespace

std::vector<PrintPage> MonthCalendarPages(const PrintRequest &request, const PrintPlaces &places)
{
    MemTable tblMonthCal;
    DefineMonthCalFields(tblMonthCal);
    SetCalMonthDS(tblMonthCal, request.from, request.to, places, request.place);
    return LayoutMonthPages(tblMonthCal);
}

PrintRequest WholeYearRequest(const PrintRequest &request)
{
    const std::uint16_t year
        = request.from.empty() ? Today().HYear : ReadHDate(DateValue(request.from)).date.HYear;
    PrintRequest whole = request;
    whole.from = FormatHDate(year, 7, 1, u"dd mm yy"); // 1 Tishri opens the year
    whole.to = FormatHDate(year, 6, 1, u"dd mm yy"); // Elul closes it
    return whole;
}

std::vector<PrintRequest> MonthRequests(const PrintRequest &request)
{
    const std::u16string from = request.from.empty() ? TodayText() : request.from;
    const std::u16string to = request.to.empty() ? from : request.to;
    const double last = HDateToDateTime(DateValue(HDLastDayOfMonth(DateValue(to), u"dd mm yy")));
    std::vector<PrintRequest> months;
    for (std::u16string month = HDFirstDayOfMonth(DateValue(from), u"dd mm yy");
         HDateToDateTime(DateValue(month)) <= last;
         month = AddToHDate(DateValue(month), u"M1", u"dd mm yy")) {
        PrintRequest one = request;
        one.from = month;
        one.to = month;
        months.push_back(std::move(one));
    }
    return months;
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
