/*
 * Computes the sixteen time texts of one date at one place and turns a stored place record into
 * the calculator's place type. ComputeDayTimes takes a place from PlaceFromRecord or
 * BuiltInJerusalem and a summer span from PlaceSummerDays, chooses the summer rule through
 * SummerDaysFor, and formats every row from a single ZmanimFor result. Record values arrive as
 * QVariants; a missing, blank, non-numeric or out-of-range value makes the whole record unusable
 * instead of taking a default.
 */
#include "ui/day_times.h"

#include "store/data_store.h"
#include "zmanim/time_text.h"

#include <QDate>
#include <cmath>

namespace tavlenor::ui
{

// Row i of this array names rows.morning[i], and row i of kEveningNames names rows.evening[i], so
// both orders must match ComputeDayTimes.
const std::array<QString, kDayTimesRows> kMorningNames = {
    QStringLiteral("עלות השחר"),
    QStringLiteral("זמן ציצית ותפילין"),
    QStringLiteral("נץ החמה"),
    QStringLiteral("זמן ק\"ש מג\"א"),
    QStringLiteral("זמן ק\"ש גר\"א"),
    QStringLiteral("זמן תפלה מג\"א"),
    QStringLiteral("זמן תפלה גר\"א"),
    QStringLiteral("חצות היום והלילה"),
};

const std::array<QString, kDayTimesRows> kEveningNames = {
    QStringLiteral("מנחה גדולה"),
    QStringLiteral("מנחה קטנה"),
    QStringLiteral("פלג המנחה"),
    QStringLiteral("שקיעת החמה"),
    QStringLiteral("צאת הכוכבים"),
    QStringLiteral("צאה\"כ לחומרא"),
    QStringLiteral("צאה\"כ ר\"ת"),
    QStringLiteral("זמן הדלקת נרות"),
};

zmanim::SummerTimeDays SummerDaysFor(
    const std::optional<zmanim::SummerTimeDays> &placeSummer, int gYear)
{
    // A place with its own span uses it whatever the year; otherwise Israel's dates are reckoned
    // for gYear.
    return placeSummer ? *placeSummer : zmanim::IsraelDSTDates(gYear);
}

DayTimesRows ComputeDayTimes(const zmanim::TPlaceInfo &place, const zmanim::CivilDate &date,
    DawnRule rule, const std::optional<zmanim::SummerTimeDays> &placeSummer)
{
    // One calculation serves all sixteen rows.
    const zmanim::TZmanim z = zmanim::ZmanimFor(place, date.year, date.month, date.day);
    DayTimesRows rows;
    // Set before any row is made, because the text lambda reads rows.inSummer through its capture.
    rows.inSummer = zmanim::InSummerTime(date, SummerDaysFor(placeSummer, date.year));
    auto text = [&rows](double minutes) {
        return QString::fromStdU16String(zmanim::ZmanText(1, minutes, rows.inSummer));
    };
    // Every rule other than Alot72 takes the degree-based dawn times.
    const bool alot72 = rule == DawnRule::Alot72;
    rows.morning = {
        text(alot72 ? z.Alot72 : z.Alot),
        text(z.Misheyakir),
        text(z.Netz),
        text(alot72 ? z.ShemaMga72 : z.ShemaMga),
        text(z.ShemaGra),
        text(alot72 ? z.TfilaMga72 : z.TfilaMga),
        text(z.TfilaGra),
        text(z.Hatzot),
    };
    rows.evening = {
        text(alot72 ? z.MinchaGedolaMga72 : z.MinchaGedolaGra),
        text(alot72 ? z.MinchaKetanaMga72 : z.MinchaKetanaGra),
        text(z.PlagGra),
        text(z.Shkia),
        text(z.Tzeit),
        text(z.TzeitStrict),
        text(z.TzeitRT),
        text(zmanim::CandleLighting(z, place.CandleMinutes)),
    };
    return rows;
}

namespace
{

// A null, blank or whitespace-only value, or one that does not convert, counts as missing.
std::optional<double> Number(const QVariant &value)
{
    if (value.isNull() || value.toString().trimmed().isEmpty())
        return std::nullopt;
    bool ok = false;
    const double number = value.toDouble(&ok);
    // isfinite also refuses NaN and infinity, which a double field can hold.
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

// A null or unparseable value gives an invalid QDate and so no date.
std::optional<zmanim::CivilDate> DateOf(const QVariant &value)
{
    const QDate date = value.toDate();
    if (!date.isValid())
        return std::nullopt;
    return zmanim::CivilDate{date.year(), date.month(), date.day()};
}

} // namespace

std::optional<zmanim::TPlaceInfo> PlaceFromRecord(const PlaceRecord &record)
{
    const auto latitude = Number(record.latitude);
    const auto longitude = Number(record.longitude);
    const auto height = Number(record.height);
    const auto timeDiff = Number(record.timeDiff);
    const auto candle = Number(record.candleMinutes);
    // Every numeric field is required: one missing value refuses the whole record.
    if (!latitude || !longitude || !height || !timeDiff || !candle)
        return std::nullopt;
    // The bounds themselves are allowed; latitude 91 or longitude -181 refuses the record.
    if (std::abs(*latitude) > 90 || std::abs(*longitude) > 180)
        return std::nullopt;
    zmanim::TPlaceInfo place;
    // Only the first 30 characters of the name are kept.
    place.Name = record.name.toString().left(30).toStdU16String();
    place.Latitude = *latitude;
    place.Longitude = *longitude;
    // lround rounds half away from zero: 754.5 metres becomes 755.
    place.Height = static_cast<std::int32_t>(std::lround(*height));
    // The table's time difference and candle minutes are kept in a byte each.
    place.TimeDiff = static_cast<std::int8_t>(std::lround(*timeDiff));
    // Rounded before narrowing: a difference of 2.4 stores 2, and 40 candle minutes stays 40.
    place.CandleMinutes = static_cast<std::uint8_t>(std::lround(*candle));
    return place;
}

std::optional<zmanim::SummerTimeDays> PlaceSummerDays(const PlaceRecord &record)
{
    // Without a first day the place has no span of its own, and SummerDaysFor falls back to
    // Israel's rule.
    const auto begin = DateOf(record.dstBegin);
    if (!begin)
        return std::nullopt;
    // Without a last day the span ends on day 0 (30 December 1899): no day is a summer day.
    const auto end = DateOf(record.dstEnd);
    return zmanim::SummerTimeDays{*begin, end ? *end : zmanim::CivilDate{1899, 12, 30}};
}

zmanim::TPlaceInfo BuiltInJerusalem()
{
    // The first starter place is taken as Jerusalem; StarterPlaces has to be non-empty for
    // front().
    const store::StarterPlace &j = store::StarterPlaces().front();
    zmanim::TPlaceInfo place;
    place.Name = j.name;
    place.Latitude = j.latitude;
    place.Longitude = j.longitude;
    place.Height = j.heightMeters;
    // Narrowed to the same byte types as in PlaceFromRecord, without rounding.
    place.TimeDiff = static_cast<std::int8_t>(j.timeDiffHours);
    place.CandleMinutes = static_cast<std::uint8_t>(j.candleMinutes);
    return place;
}

} // namespace tavlenor::ui
