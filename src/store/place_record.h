// A record of the places table as a place of the day times: the one reading of a stored
// place that the main window, the print and the command-line tool share.
#pragma once

#include "store/data_store.h"
#include "store/data_table.h"
#include "zmanim/solar.h"
#include "zmanim/summer_time.h"

#include <QString>
#include <QVariant>
#include <optional>

namespace tavlenor::store
{

// One record of the places table, its values as stored. timeZone is null where the
// database has no TZID column.
struct PlaceRecord {
    QVariant name, latitude, longitude, height, timeDiff, candleMinutes, dstBegin, dstEnd;
    QVariant timeZone{};
};

// The current record of a cursor over the places table.
PlaceRecord CurrentPlaceRecord(const DataTable &places);

// The first value of a record that the day times cannot use: its column ("LAT"), what it
// means ("latitude"), what it accepts ("a number from -90 to 90"), the field's name in
// the place window ("קו רוחב") and the stored value as text (empty for an empty value).
struct PlaceFault {
    QString column;
    QString meaning;
    QString accepted;
    QString label;
    QString value;
};

// The fault of a record whose coordinate, height, time difference or candle-lighting
// minutes is empty, not a number or out of the range the place window accepts (latitude
// -90..90, longitude -180..180, a whole height -500..9000 m, a whole time difference
// -12..14 hours, whole candle-lighting minutes 0..255), or whose time zone is not one the
// system knows (an empty one is none); none for a usable record.
std::optional<PlaceFault> PlaceRecordFault(const PlaceRecord &record);

// The fault in English words, naming the field and its value:
// "latitude (LAT) is \"abc\"; it must be a number from -90 to 90".
QString PlaceFaultText(const PlaceFault &fault);

// The place of a record, with its time zone; none when PlaceRecordFault finds a fault.
// The name is cut to 30 UTF-16 units, a character of two units (an emoji) on the cut left
// out whole.
std::optional<zmanim::TPlaceInfo> PlaceFromRecord(const PlaceRecord &record);

// The record's own summer-time days: none when it has no first day (Israel's rule then
// applies); a first day without a last one gives a span no day falls in.
std::optional<zmanim::SummerTimeDays> PlaceSummerDays(const PlaceRecord &record);

// The civil date of a stored date value; none when it is empty or not a date.
std::optional<zmanim::CivilDate> StoredDate(const QVariant &value);

// A place of the starter list, as the day times take it.
zmanim::TPlaceInfo StarterPlaceInfo(const StarterPlace &place);

} // namespace tavlenor::store
