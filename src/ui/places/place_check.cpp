/*
 * Turns the texts typed in the place window into the values the places table stores, or into one
 * refusal that names the first field that fails. CheckPlace reads the fields in screen order
 * through the small readers below and fills a PlaceValues; the result carries either those values
 * or an error, never both. The time difference and summer days are required only when no zone is
 * given: on a zone a missing difference comes from ZoneWholeHours and bad summer dates are
 * dropped. The place window also uses EastWestLongitude and ZoneWholeHours to show and fill its
 * edits.
 */
#include "ui/places/place_check.h"

#include "places/zone_clock.h"
#include "ui/messages.h"

#include <QDate>
#include <QDateTime>
#include <QTimeZone>
#include <algorithm>
#include <cmath>

namespace tavlenor::ui
{
namespace
{

// Accepts a comma or a dot for the fraction, so " 31,78 " reads as 31.78; text that does not
// parse, or a non-finite result, gives none.
std::optional<double> ReadNumber(QString text)
{
    text = text.trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// A whole number in [low, high], or none.
std::optional<int> ReadWhole(const QString &text, int low, int high)
{
    const auto value = ReadNumber(text);
    // A fraction is refused, not rounded: "3.5" fails, "3.0" gives 3. The bounds are checked on
    // the double, so the cast below never sees a value outside the int range.
    if (!value || *value != std::floor(*value) || *value < low || *value > high)
        return std::nullopt;
    return static_cast<int>(*value);
}

std::optional<QDate> ReadDate(const QString &text)
{
    // The first format that gives a valid date wins, so "1/2/2024" is the first of February, and
    // "2024-02-01" reads the same day.
    for (const char *format : {"d/M/yyyy", "d.M.yyyy", "yyyy-MM-dd"}) {
        const QDate date = QDate::fromString(text.trimmed(), QLatin1String(format));
        if (date.isValid())
            return date;
    }
    return std::nullopt;
}

PlaceCheck Refuse(const QString &field, const QString &what)
{
    // A refusal carries no values and the text "field: what".
    return {std::nullopt, QStringLiteral("%1: %2").arg(field, what)};
}

} // namespace

PlaceCheck CheckPlace(const PlaceInput &input, const QStringList &otherNames)
{
    PlaceValues v;
    v.name = input.name.trimmed();
    // The name is compared trimmed and exactly, case included, with the other names.
    if (v.name.isEmpty())
        return Refuse(QStringLiteral("שם המקום"), QStringLiteral("יש להזין שם."));
    if (otherNames.contains(v.name))
        return Refuse(
            QStringLiteral("שם המקום"), QStringLiteral("כבר יש מקום בשם \"%1\".").arg(v.name));

    const auto latitude = ReadNumber(input.latitude);
    // The bounds are inclusive: 90 and -90 pass, 90.5 fails. The longitude below is checked as
    // typed, east positive, before its sign is changed.
    if (!latitude || std::abs(*latitude) > 90)
        return Refuse(QStringLiteral("קו רוחב"),
            QStringLiteral("מספר בין %1 ל-90 (צפון חיובי).").arg(Ltr(QStringLiteral("-90"))));
    const auto longitude = ReadNumber(input.longitude);
    if (!longitude || std::abs(*longitude) > 180)
        return Refuse(QStringLiteral("קו אורך"),
            QStringLiteral("מספר בין %1 ל-180 (מזרח חיובי).").arg(Ltr(QStringLiteral("-180"))));
    // A place given without a height (a city found by name) stands at sea level.
    const auto height = input.height.trimmed().isEmpty() ? std::optional<int>(0)
                                                         : ReadWhole(input.height, -500, 9000);
    if (!height)
        return Refuse(QStringLiteral("גובה"),
            QStringLiteral("מספר שלם של מטרים, בין %1 ל-9000.").arg(Ltr(QStringLiteral("-500"))));
    v.timeZone = input.timeZone.trimmed();
    // An empty zone means none and skips the lookup; a non-empty one must be known exactly as
    // typed, after trimming.
    if (!v.timeZone.isEmpty() && !places::IsKnownZone(v.timeZone.toStdString()))
        return Refuse(QStringLiteral("אזור זמן"),
            // The Latin names stand in isolates, whole, inside the Hebrew sentence.
            QStringLiteral("אין אזור זמן בשם \"%1\". יש לבחור אזור מהרשימה (כגון %2), או "
                           "להשאיר ריק.")
                .arg(Ltr(v.timeZone), Ltr(QStringLiteral("Asia/Jerusalem"))));
    const bool onZone = !v.timeZone.isEmpty();
    const auto timeDiff = ReadWhole(input.timeDiff, -12, 14);
    // On a zone an unreadable difference is not refused; it is replaced further down by the zone's
    // whole hours.
    if (!timeDiff && !onZone)
        return Refuse(QStringLiteral("הפרש שעות"),
            QStringLiteral("מספר שלם בין %1 ל-14.").arg(Ltr(QStringLiteral("-12"))));
    const auto candle = ReadWhole(input.candleMinutes, 0, 255);
    if (!candle)
        return Refuse(
            QStringLiteral("הדלקת נרות"), QStringLiteral("מספר שלם של דקות, בין 0 ל-255."));
    v.latitude = *latitude;
    // Stored west positive: a typed 35.2 becomes -35.2.
    v.longitude = EastWestLongitude(*longitude);
    v.height = *height;
    // A program that reads the file without its zone still finds a usable difference.
    v.timeDiff = timeDiff ? *timeDiff : ZoneWholeHours(v.timeZone);
    v.candleMinutes = *candle;

    // The summer days, refused when wrong on a place without a zone; on a zone, where
    // they are hidden and unused, kept only when they read well.
    const auto summer = [&input]() -> PlaceCheck {
        // The summer days are read into their own PlaceValues, so that on a zone a refusal here
        // can be dropped without losing the values already checked.
        PlaceValues days;
        if (!input.dstBegin.trimmed().isEmpty()) {
            const auto begin = ReadDate(input.dstBegin);
            if (!begin)
                return Refuse(
                    QStringLiteral("התחלת שעון קיץ"), QStringLiteral("תאריך בצורה יום/חודש/שנה."));
            days.dstBegin = *begin;
        }
        if (!input.dstEnd.trimmed().isEmpty()) {
            const auto end = ReadDate(input.dstEnd);
            if (!end)
                return Refuse(
                    QStringLiteral("סיום שעון קיץ"), QStringLiteral("תאריך בצורה יום/חודש/שנה."));
            days.dstEnd = *end;
        }
        // One date without the other is refused; the same day for both passes, as only an end
        // before the begin is refused.
        if (days.dstBegin.isNull() != days.dstEnd.isNull())
            return Refuse(QStringLiteral("שעון קיץ"),
                QStringLiteral("יש להזין גם התחלה וגם סיום, או להשאיר את שניהם ריקים."));
        if (!days.dstBegin.isNull() && days.dstEnd.toDate() < days.dstBegin.toDate())
            return Refuse(QStringLiteral("סיום שעון קיץ"), QStringLiteral("הסיום קודם להתחלה."));
        return {days, QString()};
    }();
    // On a zone a refused pair leaves both dates as null QVariants, which are stored as empty.
    if (summer.values) {
        v.dstBegin = summer.values->dstBegin;
        v.dstEnd = summer.values->dstEnd;
    } else if (!onZone) {
        return summer;
    }
    return {v, QString()};
}

double EastWestLongitude(double degrees)
{
    // The zero test keeps 0 from becoming negative zero.
    return degrees == 0 ? 0.0 : -degrees;
}

int ZoneWholeHours(const QString &zone)
{
    if (!places::IsKnownZone(zone.toStdString()))
        return 0;
    // The standard offset leaves summer time out, so the result does not change with the season;
    // Kathmandu's 20700 seconds are 5.75 hours, which lround makes 6.
    const int seconds
        = QTimeZone(zone.toUtf8()).standardTimeOffset(QDateTime::currentDateTimeUtc());
    const int hours = static_cast<int>(std::lround(seconds / 3600.0));
    // Pinned to the same range CheckPlace allows for a typed difference.
    return std::clamp(hours, -12, 14);
}

bool IsPrintCity(const QString &name)
{
    static const QStringList cities = {QStringLiteral("ירושלים"), QStringLiteral("תל אביב"),
        QStringLiteral("חיפה"), QStringLiteral("באר שבע")};
    // An exact, case-sensitive match on the name as stored.
    return cities.contains(name);
}

} // namespace tavlenor::ui
