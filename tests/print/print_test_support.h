// Helpers of the print tests: the starter places without a database, and filled tables.
#pragma once

#include "engine/formatter.h"
#include "print/month_dataset.h"
#include "print/places_source.h"
#include "store/data_store.h"

#include <string>

namespace tavlenor::print::testing
{

using print::StarterPrintPlaces;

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
