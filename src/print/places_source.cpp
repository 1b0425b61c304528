#include "print/places_source.h"

#include "store/data_store.h"
#include "store/data_table.h"
#include "store/place_record.h"

namespace tavlenor::print
{

PrintPlaces ReadPrintPlaces(const QSqlDatabase &con)
{
    store::DataTable table(
        store::PlacessTableDef(), store::TableAccess::ReadOnly, store::TableCache::Filtered);
    table.Open(con);
    PrintPlaces result;
    const int count = table.RecordCount();
    result.places.reserve(static_cast<std::size_t>(count));
    for (int row = 0; row < count; ++row) {
        table.SetRecNo(row);
        const store::PlaceRecord record = store::CurrentPlaceRecord(table);
        PrintPlace place;
        place.name = record.name.toString().toStdU16String();
        // The day-times place keeps 30 characters of the name; an empty value reads as 0.
        place.info.Name = place.name.substr(0, 30);
        place.info.Latitude = record.latitude.toDouble();
        place.info.Longitude = record.longitude.toDouble();
        place.info.Height = record.height.toInt();
        place.info.TimeDiff = static_cast<std::int8_t>(record.timeDiff.toInt());
        place.info.CandleMinutes = static_cast<std::uint8_t>(record.candleMinutes.toInt());
        place.dstBegin = store::StoredDate(record.dstBegin);
        place.dstEnd = store::StoredDate(record.dstEnd);
        // The one reading of a place that the window and the tool share decides whether
        // the day times can use the record.
        if (const auto fault = store::PlaceRecordFault(record)) {
            place.fault = store::PlaceFaultText(*fault).toStdU16String();
        } else {
            place.info = *store::PlaceFromRecord(record);
        }
        result.places.push_back(std::move(place));
    }
    table.Close();
    return result;
}

PrintPlaces StarterPrintPlaces()
{
    PrintPlaces result;
    for (const auto &s : store::StarterPlaces()) {
        PrintPlace p;
        p.name = s.name;
        p.info = store::StarterPlaceInfo(s);
        result.places.push_back(p);
    }
    return result;
}

} // namespace tavlenor::print
