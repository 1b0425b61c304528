/*
 * Lists the kinds of page the preview can print, each paired with a function that turns the
 * preview's PrintSelection into laid-out pages. ChosenPlace and ScheduleAt take the place and the
 * festival schedule from the request. The month calendar passes the request on whole, while the
 * other kinds pick the fields they need. The anniversary list filters events by kind.
 */
#include "print/print_choice.h"

#include "print/day_table.h"
#include "print/sabbath_sheet.h"

#include <stdexcept>

namespace tavlenor::print
{
namespace
{

const PrintPlace &ChosenPlace(const PrintSelection &selection, const PrintPlaces &places)
{
    // A place that is missing or cannot be used ends the layout with invalid_argument, one of the
    // throws the page functions are documented to make.
    const PrintPlace *place = places.FindUsable(selection.request.place);
    if (!place)
        throw std::invalid_argument("the chosen place cannot be used");
    return *place;
}

FestivalSchedule ScheduleAt(const PrintSelection &selection, const PrintPlace &place)
{
    // With no schedule in the request, the pages keep the festival schedule of the place's time
    // zone.
    return selection.request.schedule.value_or(
        ChosenSchedule(ScheduleChoice::ByPlace, place.info.TimeZone));
}

std::vector<PrintPage> MonthCalendar(const PrintSelection &selection, const PrintPlaces &places)
{
    // The place is not looked up here, because the month calendar resolves it from the request
    // itself.
    return MonthCalendarPages(selection.request, places);
}

std::vector<PrintPage> SabbathsAndFestivals(
    const PrintSelection &selection, const PrintPlaces &places)
{
    const PrintPlace &place = ChosenPlace(selection, places);
    return LayoutSabbathSheet(SabbathYearSheet(
        place, selection.hebrewYear, ScheduleAt(selection, place), selection.request.sabbathEnd));
}

std::vector<PrintPage> DayTimes(const PrintSelection &selection, const PrintPlaces &places)
{
    const PrintPlace &place = ChosenPlace(selection, places);
    return LayoutDayTable(DayTableOf(place, selection.gregorianYear, selection.gregorianMonth,
        selection.columns, ScheduleAt(selection, place)));
}

std::vector<PrintPage> Anniversaries(const PrintSelection &selection, const PrintPlaces &)
{
    std::vector<ListedAnniversary> events;
    // Without a chosen kind every event is kept; otherwise only events of that kind are kept.
    for (const ListedAnniversary &event : selection.anniversaries)
        if (!selection.anniversaryKind || event.kind == *selection.anniversaryKind)
            events.push_back(event);
    // The rows and the pages are both built from the filtered events, so the two stay in step.
    return AnniversaryListPages(events, AnniversaryRows(events, selection.from, selection.years),
        selection.from, selection.years);
}

} // namespace

const std::vector<PrintPageKind> &PrintPageKinds()
{
    // A function-local static is built once, on the first call, and its order is the order the
    // list shows.
    static const std::vector<PrintPageKind> kinds = {
        {u"לוח חודשי", PrintRangeKind::HebrewMonths, false, &MonthCalendar},
        {u"שבתות וחגים", PrintRangeKind::HebrewYear, false, &SabbathsAndFestivals},
        {u"זמני היום", PrintRangeKind::GregorianMonth, true, &DayTimes},
        {u"לוח ימי זיכרון וימי הולדת", PrintRangeKind::ComingYears, false, &Anniversaries},
    };
    return kinds;
}

} // namespace tavlenor::print
