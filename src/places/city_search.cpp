#include "places/city_search.h"

#include "places/message_catalog.h"

#include <algorithm>
#include <geonames.h>

namespace tavlenor::places
{
namespace
{

// Hebrew texts of the program write the gershayim and the geresh as ASCII marks.
QString AsciiMarks(QString text)
{
    text.replace(QChar(0x05F4), QLatin1Char('"'));
    text.replace(QChar(0x05F3), QLatin1Char('\''));
    return text;
}

// True when key holds text at its start or just after a blank.
bool HasWordStartingWith(const QString &key, const QString &text)
{
    for (qsizetype at = key.indexOf(text); at >= 0; at = key.indexOf(text, at + 1))
        if (at == 0 || key.at(at - 1) == QLatin1Char(' '))
            return true;
    return false;
}

} // namespace

QString SearchKey(const QString &text)
{
    const QString decomposed = AsciiMarks(text).normalized(QString::NormalizationForm_KD);
    QString key;
    key.reserve(decomposed.size());
    bool blank = true; // drops blanks at the start and runs of them
    for (const QChar c : decomposed) {
        // Accents and Hebrew points are combining marks after their letter.
        if (c.category() == QChar::Mark_NonSpacing || c.category() == QChar::Mark_Enclosing)
            continue;
        if (c.isSpace() || c.category() == QChar::Punctuation_Dash) {
            if (!blank)
                key += QLatin1Char(' ');
            blank = true;
            continue;
        }
        key += c;
        blank = false;
    }
    if (key.endsWith(QLatin1Char(' ')))
        key.chop(1);
    return key.toCaseFolded();
}

std::vector<City> GeonamesCities(const QString &localeDir)
{
    const QHash<QByteArray, QString> hebrew
        = ReadMessageCatalog(localeDir + QStringLiteral("/he/LC_MESSAGES/geonames.mo"));
    const auto inHebrew = [&hebrew](const char *message, const char *english) {
        const auto found = hebrew.constFind(QByteArray(message));
        return found != hebrew.constEnd() && !found->isEmpty() ? AsciiMarks(*found)
                                                               : QString::fromUtf8(english);
    };
    const gint count = geonames_get_n_cities();
    std::vector<City> cities;
    cities.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (gint i = 0; i < count; ++i) {
        GeonamesCity *record = geonames_get_city(i);
        if (!record)
            continue;
        // The library's record: (GeoNames id, name, first-level division code and name,
        // country code and name, time zone, population, latitude, longitude). The
        // catalogue translates a city by its id and a country by its code. The names are
        // read from the record itself: the library's getters translate them into the
        // language of the process's environment, which is not ours to rely on.
        const gchar *id = nullptr, *name = nullptr, *admin1 = nullptr, *state = nullptr,
                    *code = nullptr, *country = nullptr, *zone = nullptr;
        guint32 population = 0;
        gdouble latitude = 0, longitude = 0;
        if (g_variant_is_of_type(record, G_VARIANT_TYPE("(sssssssudd)"))) {
            g_variant_get(record, "(&s&s&s&s&s&s&sudd)", &id, &name, &admin1, &state, &code,
                &country, &zone, &population, &latitude, &longitude);
            City city;
            city.englishName = QString::fromUtf8(name);
            city.name = inHebrew(id, name);
            city.country = inHebrew(code, country);
            city.countryCode = QString::fromUtf8(code);
            city.latitude = latitude;
            city.longitude = longitude;
            city.zone = QString::fromUtf8(zone);
            city.population = population;
            cities.push_back(std::move(city));
        }
        geonames_city_free(record);
    }
    return cities;
}

CityIndex::CityIndex(std::vector<City> cities)
    : cities_(std::move(cities))
{
    std::stable_sort(cities_.begin(), cities_.end(),
        [](const City &a, const City &b) { return a.population > b.population; });
    keys_.reserve(cities_.size());
    for (const City &city : cities_) {
        Keys keys{SearchKey(city.englishName), SearchKey(city.name)};
        if (keys.hebrew == keys.english)
            keys.hebrew.clear();
        keys_.push_back(std::move(keys));
    }
}

const CityIndex &CityIndex::All()
{
    static const CityIndex index(GeonamesCities());
    return index;
}

std::vector<City> CityIndex::Find(const QString &text, int maxResults) const
{
    std::vector<City> found;
    const QString key = SearchKey(text);
    if (key.isEmpty() || maxResults <= 0)
        return found;
    for (std::size_t i = 0; i < cities_.size(); ++i) {
        const Keys &k = keys_[i];
        if (HasWordStartingWith(k.english, key)
            || (!k.hebrew.isEmpty() && HasWordStartingWith(k.hebrew, key))) {
            found.push_back(cities_[i]);
            if (static_cast<int>(found.size()) == maxResults)
                break;
        }
    }
    return found;
}

int DefaultCandleMinutes(const City &city)
{
    if (city.countryCode != QLatin1String("IL"))
        return 18;
    if (city.englishName == QLatin1String("Jerusalem"))
        return 40;
    if (city.englishName == QLatin1String("Haifa"))
        return 30;
    return 20;
}

} // namespace tavlenor::places
