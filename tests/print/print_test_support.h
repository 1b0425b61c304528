// Helpers of the print tests: the starter places without a database, and filled tables.
#pragma once

#include "engine/formatter.h"
#include "print/month_dataset.h"
#include "store/data_store.h"

#include <string>

namespace tavlenor::print::testing
{

// The database's starter places (the four cities), as the print reads them.
inline PrintPlaces StarterPrintPlaces()
{
    PrintPlaces result;
    for (const auto &s : store::StarterPlaces()) {
        PrintPlace p;
        p.name = s.name;
        p.info.Name = s.name;
        p.info.Latitude = s.latitude;
        p.info.Longitude = s.longitude;
        p.info.Height = s.heightMeters;
        p.info.TimeDiff = static_cast<std::int8_t>(s.timeDiffHours);
        p.info.CandleMinutes = static_cast<std::uint8_t>(s.candleMinutes);
        result.places.push_back(p);
    }
    return result;
}

// tblMonthCal filled with the months of two Hebrew dates at a place.
inline MemTable FilledTable(std::u16string_view from, std::u16string_view to,
    const PrintPlaces &places, std::u16string_view place = u"ירושלים")
{
    MemTable table;
    DefineMonthCalFields(table);
    SetCalMonthDS(table, from, to, places, place);
    return table;
}

inline std::u16string HebText(std::uint16_t y, std::uint16_t m, std::uint16_t d)
{
    return FormatHDate(y, m, d, u"dd mm yy");
}

} // namespace tavlenor::print::testing
