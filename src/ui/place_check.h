// The checks of a place before it is stored: each value must fit its column and be one the
// day times can use. A refusal names the field in the user's words.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace tavlenor::ui
{

// The texts of the place window's edits, as typed.
struct PlaceInput {
    QString name, latitude, longitude, height, timeDiff, candleMinutes, dstBegin, dstEnd;
};

// The values to store, each as its column keeps it (a null QVariant for an empty
// optional date).
struct PlaceValues {
    QString name;
    double latitude = 0, longitude = 0;
    int height = 0, timeDiff = 0, candleMinutes = 0;
    QVariant dstBegin, dstEnd;
};

struct PlaceCheck {
    std::optional<PlaceValues> values; // set when the input is accepted
    QString error; // otherwise: what is wrong, in Hebrew, naming the field
};

// Checks a place. otherNames are the names of the other places (a name must be unique).
// Dates are written day/month/year; numbers with a dot or comma for the fraction.
PlaceCheck CheckPlace(const PlaceInput &input, const QStringList &otherNames);

// The four cities whose day times the printed calendar needs.
bool IsPrintCity(const QString &name);

} // namespace tavlenor::ui
