// A stored place as the store reads it: the eight values of a places record, each a text,
// a number or empty, through the one place reader. A record the reader accepts has a
// usable place, whose day times and their texts are computed for one day.
#include "fuzz_text.h"
#include "store/place_record.h"
#include "zmanim/solar.h"
#include "zmanim/time_text.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <cmath>
#include <cstddef>
#include <cstdint>

using namespace tavlenor;
using fuzz::Check;

namespace
{

// One stored value from its bytes: the first says what SQLite hands over (empty, an
// integer, a real or a text), the rest are its text.
QVariant ValueOf(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return {};
    const QString text = QString::fromStdU16String(fuzz::LenientUtf8(data + 1, size - 1));
    switch (data[0]) {
    case 'n':
        return {};
    case 'i':
        return QVariant(text.toLongLong());
    case 'f':
        return QVariant(text.toDouble());
    default:
        return QVariant(QString::fromStdU16String(fuzz::LenientUtf8(data, size)));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > 512)
        return 0;
    // The values in the record's order, separated by new lines.
    QVariant values[8];
    std::size_t field = 0, start = 0;
    for (std::size_t i = 0; i <= size && field < 8; ++i) {
        if (i == size || data[i] == '\n') {
            values[field++] = ValueOf(data + start, i - start);
            start = i + 1;
        }
    }
    const store::PlaceRecord record{
        values[0], values[1], values[2], values[3], values[4], values[5], values[6], values[7]};

    const auto fault = store::PlaceRecordFault(record);
    const auto place = store::PlaceFromRecord(record);
    Check(fault.has_value() != place.has_value());
    const auto summer = store::PlaceSummerDays(record);
    Check(summer.has_value() == store::StoredDate(record.dstBegin).has_value());
    if (!place)
        return 0;
    Check(place->Name.size() <= 30);
    const QString name = record.name.toString();
    if (fuzz::SurrogatesPaired(name.toStdU16String()))
        Check(fuzz::SurrogatesPaired(place->Name));
    Check(std::isfinite(place->Latitude) && std::abs(place->Latitude) <= 90);
    Check(std::isfinite(place->Longitude) && std::abs(place->Longitude) <= 180);

    const zmanim::TZmanim z = zmanim::ZmanimFor(*place, 2025, 6, 21);
    const bool summerDay = summer && zmanim::InSummerTime({2025, 6, 21}, *summer);
    for (const double t : {z.Alot, z.Netz, z.Hatzot, z.Shkia, z.Tzeit,
             zmanim::CandleLighting(z, place->CandleMinutes)})
        Check(fuzz::SurrogatesPaired(zmanim::ZmanToStr(1, t, summerDay)));
    return 0;
}
