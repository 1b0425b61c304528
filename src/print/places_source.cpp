#include "print/places_source.h"

#include "store/data_store.h"
#include "store/data_table.h"
#include "store/place_record.h"

#include <QDate>

namespace tavlenor::print
{
namespace
{

std::optional<zmanim::CivilDate> CivilOf(const QVariant &value)
{
    const QDate date = value.toDate();
    if (!date.isValid())
        return std::nullopt;
    return zmanim::CivilDate{date.year(), date.month(), date.day()};
}

} // namespace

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
        PrintPlace place;
        place.name = table.Field(QStringLiteral("PLACE")).toString().toStdU16String();
        // The day-times place keeps 30 characters of the name.
        place.info.Name = place.name.substr(0, 30);
        place.info.Latitude = table.Field(QStringLiteral("LAT")).toDouble();
        place.info.Longitude = table.Field(QStringLiteral("LONG")).toDouble();
        place.info.Height = table.Field(QStringLiteral("HIGHT")).toInt();
        place.info.TimeDiff = static_cast<std::int8_t>(table.Field(QStringLiteral("TDFG")).toInt());
        place.info.CandleMinutes
            = static_cast<std::uint8_t>(table.Field(QStringLiteral("HDLN")).toInt());
        place.dstBegin = CivilOf(table.Field(QStringLiteral("DST_BEGIN")));
        place.dstEnd = CivilOf(table.Field(QStringLiteral("DST_END")));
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
