/*
 * Turns a stored record of the places table into the place the day times take. CurrentPlaceRecord
 * copies the current record's values as stored, and PlaceRecordFault checks them against the place
 * window's ranges and the time zone. PlaceFromRecord converts a record only after that check
 * passes, which is what lets it dereference Number without testing. PlaceSummerDays and StoredDate
 * read the record's own summer-time dates. StarterPlaceInfo builds the same place type from a
 * starter-list entry, field by field.
 */
#include "store/place_record.h"

#include "places/zone_clock.h"

#include <QDate>
#include <algorithm>
#include <cmath>

namespace tavlenor::store
{
namespace
{

// Returns the stored value as a finite number. Null, blank or whitespace-only text, text that is
// not a number, infinity and NaN all give none, so an empty field reads as missing rather than as
// zero.
std::optional<double> Number(const QVariant &value)
{
    if (value.isNull() || value.toString().trimmed().isEmpty())
        return std::nullopt;
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

} // namespace

PlaceRecord CurrentPlaceRecord(const DataTable &places)
{
    const auto field
        = [&](const char *column) { return places.Field(QString::fromLatin1(column)); };
    // A database whose TZID could not be added goes without it: no place has a zone.
    const QString zone = QStringLiteral("TZID");
    // The braces follow PlaceRecord's member order: name, latitude, longitude, height, timeDiff,
    // candleMinutes, dstBegin, dstEnd, timeZone. TZID is looked up first, so a database without
    // that column gives a null timeZone.
    return {field("PLACE"), field("LAT"), field("LONG"), field("HIGHT"), field("TDFG"),
        field("HDLN"), field("DST_BEGIN"), field("DST_END"),
        places.ColumnIndex(zone) >= 0 ? places.Field(zone) : QVariant()};
}

// Runs the checks in a fixed order (latitude, longitude, height, time difference, candle minutes,
// then time zone) and returns at the first failure, so a record with several faults reports only
// the first.
std::optional<PlaceFault> PlaceRecordFault(const PlaceRecord &record)
{
    // Trimmed text of the stored value; null becomes the empty text, which PlaceFaultText shows as
    // the word empty.
    const auto shown = [](const QVariant &value) {
        return value.isNull() ? QString() : value.toString().trimmed();
    };
    // The ranges of the place window: a value outside them is not one a user could have
    // meant (a byte's candle minutes taken modulo 256, a clock 200 hours off).
    const struct {
        const QVariant &value;
        const char *column;
        const char *meaning;
        const char16_t *label;
        double low, high;
        bool whole;
        const char *unit;
    } kValues[] = {
        {record.latitude, "LAT", "latitude", u"קו רוחב", -90, 90, false, ""},
        {record.longitude, "LONG", "longitude", u"קו אורך", -180, 180, false, ""},
        {record.height, "HIGHT", "height", u"גובה", -500, 9000, true, " of metres"},
        {record.timeDiff, "TDFG", "time difference", u"הפרש שעות", -12, 14, true, " of hours"},
        {record.candleMinutes, "HDLN", "candle-lighting minutes", u"הדלקת נרות", 0, 255, true,
            " of minutes"},
    };
    for (const auto &v : kValues) {
        const auto number = Number(v.value);
        // A value passes when it is a number within low..high inclusive and, for whole fields, has
        // no fraction. For TDFG, 14 passes, while 15 and 12.5 fail.
        if (number && *number >= v.low && *number <= v.high
            && (!v.whole || *number == std::floor(*number)))
            continue;
        // The accepted text is built from the table row. For HIGHT the first arg fills "whole "
        // and " of metres", then -500 and 9000, giving "a whole number of metres from -500 to
        // 9000".
        return PlaceFault{QString::fromLatin1(v.column), QString::fromLatin1(v.meaning),
            QStringLiteral("a %1number%2 from %3 to %4")
                .arg(QLatin1String(v.whole ? "whole " : ""), QLatin1String(v.unit))
                .arg(v.low)
                .arg(v.high),
            QString::fromUtf16(v.label), shown(v.value)};
    }
    const QString zone = record.timeZone.toString().trimmed();
    // An empty zone is allowed, and the place then keeps TDFG and its summer-time days; any other
    // trimmed text must be a zone IsKnownZone accepts.
    if (!zone.isEmpty() && !places::IsKnownZone(zone.toStdString()))
        return PlaceFault{QStringLiteral("TZID"), QStringLiteral("time zone"),
            QStringLiteral("a time zone of the tz database, such as Asia/Jerusalem, or empty"),
            QStringLiteral("אזור זמן"), zone};
    return std::nullopt;
}

QString PlaceFaultText(const PlaceFault &fault)
{
    const QString value
        = fault.value.isEmpty() ? QStringLiteral("empty") : u'"' + fault.value + u'"';
    return QStringLiteral("%1 (%2) is %3; it must be %4")
        .arg(fault.meaning, fault.column, value, fault.accepted);
}

std::optional<zmanim::TPlaceInfo> PlaceFromRecord(const PlaceRecord &record)
{
    // The fault check must come first: every value converted below has then already passed as a
    // finite number in range, so each Number dereference holds a value.
    if (PlaceRecordFault(record))
        return std::nullopt;
    zmanim::TPlaceInfo place;
    // At most 30 UTF-16 units, never ending on the first half of a pair (an emoji).
    const QString name = record.name.toString();
    qsizetype keep = std::min<qsizetype>(name.size(), 30);
    // For a 31-unit name whose 0-based units 29 and 30 form one emoji, keep starts at 30 and unit
    // 29 is a high surrogate. keep therefore drops to 29, and the whole emoji is left out.
    if (keep < name.size() && keep > 0 && name.at(keep - 1).isHighSurrogate())
        --keep;
    place.Name = name.left(keep).toStdU16String();
    place.Latitude = *Number(record.latitude);
    place.Longitude = *Number(record.longitude);
    // Height has passed as a whole number from -500 to 9000, so the cast drops no fraction.
    place.Height = static_cast<std::int32_t>(*Number(record.height));
    // Whole numbers in the ranges PlaceRecordFault checks: each fits its byte.
    place.TimeDiff = static_cast<std::int8_t>(*Number(record.timeDiff));
    place.CandleMinutes = static_cast<std::uint8_t>(*Number(record.candleMinutes));
    // The same trimmed text PlaceRecordFault checked; it is empty when the record has no zone.
    place.TimeZone = record.timeZone.toString().trimmed().toStdString();
    return place;
}

std::optional<zmanim::SummerTimeDays> PlaceSummerDays(const PlaceRecord &record)
{
    const auto begin = StoredDate(record.dstBegin);
    if (!begin)
        return std::nullopt;
    // Without a last day the span ends on day 0 (30 December 1899): no day is a summer day.
    const auto end = StoredDate(record.dstEnd);
    return zmanim::SummerTimeDays{*begin, end ? *end : zmanim::CivilDate{1899, 12, 30}};
}

std::optional<zmanim::CivilDate> StoredDate(const QVariant &value)
{
    // toDate gives an invalid QDate both for a null value and for one that is not a date, so both
    // come back as none.
    const QDate date = value.toDate();
    if (!date.isValid())
        return std::nullopt;
    return zmanim::CivilDate{date.year(), date.month(), date.day()};
}

// Copies the starter entry as it stands, with no range check and no cut of the name. The time
// difference and candle minutes are narrowed by cast, so the starter values must already fit their
// bytes.
zmanim::TPlaceInfo StarterPlaceInfo(const StarterPlace &place)
{
    zmanim::TPlaceInfo info;
    info.Name = place.name;
    info.Latitude = place.latitude;
    info.Longitude = place.longitude;
    info.Height = place.heightMeters;
    info.TimeDiff = static_cast<std::int8_t>(place.timeDiffHours);
    info.CandleMinutes = static_cast<std::uint8_t>(place.candleMinutes);
    info.TimeZone = place.timeZone;
    return info;
}

} // namespace tavlenor::store
