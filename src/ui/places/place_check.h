// The checks of a place before it is stored: each value must fit its column and be one the
// day times can use. A refusal names the field in the user's words.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace tavlenor::ui
{

// The texts of the place window's edits, as typed. The longitude is typed east of
// Greenwich positive, as maps write it; the time zone is an IANA name, empty for none.
struct PlaceInput {
    QString name, latitude, longitude, height, timeDiff, candleMinutes, dstBegin, dstEnd;
    QString timeZone{};
};

// The values to store, each as its column keeps it: the longitude west positive, a null
// QVariant for an empty optional date, an empty zone for none.
struct PlaceValues {
    QString name;
    double latitude = 0, longitude = 0;
    int height = 0, timeDiff = 0, candleMinutes = 0;
    QVariant dstBegin, dstEnd;
    QString timeZone;
};

struct PlaceCheck {
    std::optional<PlaceValues> values; // set when the input is accepted
    QString error; // otherwise: what is wrong, in Hebrew, naming the field
};

// Checks a place. otherNames are the names of the other places (a name must be unique).
// Dates are written day/month/year; numbers with a dot or comma for the fraction. A zone
// must be one the system's tz database knows, named as it names it. A place on a zone
// keeps its clock from the zone, so its time difference and summer days are not asked
// for: the typed ones are kept when they read well, else the difference is the zone's
// whole hours (ZoneWholeHours) and the summer days are left empty.
PlaceCheck CheckPlace(const PlaceInput &input, const QStringList &otherNames);

// The longitude in the other convention: the window and maps write it east of Greenwich
// positive, the places table keeps it west positive. The one change of sign serves both
// ways: EastWestLongitude(35.2) == -35.2 (Jerusalem as stored), and back. 0 stays 0.
double EastWestLongitude(double degrees);

// The whole hours, nearest, of a zone's standard time ahead of Greenwich today, in
// [-12, 14]: -5 for America/New_York, 6 for Asia/Kathmandu (5:45); 0 for an unknown zone.
int ZoneWholeHours(const QString &zone);

// The four cities whose day times the printed calendar needs.
bool IsPrintCity(const QString &name);

} // namespace tavlenor::ui
