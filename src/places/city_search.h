// The cities of GeoNames (libgeonames: about 24,000 towns of 15,000 people or more, with
// their coordinates, country, population and time zone), with their Hebrew names from the
// library's catalogue, found by a few letters of their name in Hebrew or English.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

namespace tavlenor::places
{

struct City {
    QString name; // Hebrew where the catalogue has one ("ירושלים"), else the English name
    QString englishName; // "Jerusalem"
    QString country; // Hebrew where the catalogue has one ("ישראל"), else English
    QString countryCode; // ISO 3166 two letters, "IL"
    double latitude = 0; // degrees, north positive
    double longitude = 0; // degrees, EAST positive, as maps write it
    QString zone; // IANA time zone, "Asia/Jerusalem"
    std::uint32_t population = 0;
};

// The text a name is matched by: Latin letters as ASCII by ICU's Latin-ASCII rules (ø o,
// ł l, ß ss, đ d), case folded, accents and Hebrew points removed (São Paulo is "sao
// paulo"), dashes and runs of blanks as one blank, other punctuation (the gershayim and
// geresh marks included) dropped, blanks trimmed. SearchKey(u"  St. John's-Town ") ==
// u"st johns town".
QString SearchKey(const QString &text);

// True when a text has something to search by: a letter or a digit.
bool IsSearchable(const QString &text);

// Every city of GeoNames with its Hebrew names: a country's from ICU's CLDR data, else the
// catalogue's under localeDir (<localeDir>/he/LC_MESSAGES/geonames.mo); a city's from the
// catalogue, except the city a time zone is named after, which takes CLDR's Hebrew name of
// it ("איסטנבול" for Istanbul in Europe/Istanbul). Hebrew texts carry ASCII " and '
// for the gershayim and geresh: the United States is "ארה"ב".
std::vector<City> GeonamesCities(const QString &localeDir = QStringLiteral("/usr/share/locale"));

// Cities found by the start of a word of their name, in either language.
class CityIndex
{
public:
    // An index of the cities given, kept largest first.
    explicit CityIndex(std::vector<City> cities);

    // The index of every city of GeoNames, built on first use.
    static const CityIndex &All();

    // At most maxResults cities, largest first, one of whose names, English or Hebrew, has
    // a word that starts with the text (as SearchKey reads both): "york" and "new y" find
    // New York, "ירוש" Jerusalem, "tromso" Tromsø; none for a text without a letter or a
    // digit.
    std::vector<City> Find(const QString &text, int maxResults) const;

    std::size_t Size() const { return cities_.size(); }

private:
    struct Keys {
        QString english;
        QString hebrew; // empty without a Hebrew name
        // The English name with the Danish and Norwegian "aa" written as the letter it
        // stands for, folded as "å" is: "Aarhus" is found as "århus" ("arhus") too. Empty
        // for a name without "aa".
        QString aa;
    };
    std::vector<City> cities_;
    std::vector<Keys> keys_; // one a city, in the same order
};

// Candle lighting before sunset by the common customs: 40 minutes in Jerusalem, 30 in
// Haifa, 20 elsewhere in Israel and 18 outside it.
int DefaultCandleMinutes(const City &city);

} // namespace tavlenor::places
