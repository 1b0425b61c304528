#include "places/city_search.h"

#include "places/message_catalog.h"

#include <QHash>
#include <algorithm>
#include <geonames.h>
#include <memory>
#include <unicode/locid.h>
#include <unicode/translit.h>
#include <unicode/tznames.h>
#include <unicode/unistr.h>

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

icu::UnicodeString ToIcu(const QString &text)
{
    return icu::UnicodeString(
        reinterpret_cast<const char16_t *>(text.constData()), static_cast<int32_t>(text.size()));
}

QString FromIcu(const icu::UnicodeString &text)
{
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

bool HasHebrewLetter(const QString &text)
{
    return std::any_of(text.begin(), text.end(),
        [](QChar c) { return c.unicode() >= 0x05D0 && c.unicode() <= 0x05EA; });
}

// Latin letters of other alphabets' spellings as ASCII: "Tromsø" is "Tromso", "Łódź"
// "Lodz", "Gießen" "Giessen", "Đà Nẵng" "Da Nang". Texts without such letters (ASCII and
// Hebrew, nearly every name and every keystroke) skip the transliterator.
QString LatinAsAscii(const QString &text)
{
    const bool other = std::any_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() >= 0x80 && (c.unicode() < 0x0590 || c.unicode() > 0x05FF);
    });
    if (!other)
        return text;
    // A transliterator is not to be shared between threads (the window builds the index
    // on a worker thread and searches on its own).
    thread_local const std::unique_ptr<icu::Transliterator> latinAscii = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Transliterator> made(icu::Transliterator::createInstance(
            icu::UnicodeString(u"Latin-ASCII"), UTRANS_FORWARD, status));
        return U_SUCCESS(status) ? std::move(made) : nullptr;
    }();
    if (!latinAscii)
        return text;
    icu::UnicodeString folded = ToIcu(text);
    latinAscii->transliterate(folded);
    return FromIcu(folded);
}

// CLDR's Hebrew name of a country by its ISO code ("TR": "טורקיה"); empty where CLDR
// has none.
QString CldrCountryInHebrew(const QString &code)
{
    icu::UnicodeString name;
    icu::Locale(nullptr, code.toLatin1().constData()).getDisplayCountry(icu::Locale("he"), name);
    const QString text = AsciiMarks(FromIcu(name));
    return HasHebrewLetter(text) ? text : QString();
}

// The city a time zone is named after in CLDR, in English and in Hebrew ("Europe/Istanbul":
// "Istanbul", "איסטנבול"); the Hebrew name is empty where CLDR has none.
struct ExemplarCity {
    QString english;
    QString hebrew;
};

ExemplarCity CldrExemplarCity(const QString &zone)
{
    static const auto names = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::TimeZoneNames> english(
            icu::TimeZoneNames::createInstance(icu::Locale("en"), status));
        std::unique_ptr<icu::TimeZoneNames> hebrew(
            icu::TimeZoneNames::createInstance(icu::Locale("he"), status));
        if (U_FAILURE(status))
            english.reset(), hebrew.reset();
        return std::make_pair(std::move(english), std::move(hebrew));
    }();
    ExemplarCity city;
    if (!names.first || !names.second || zone.isEmpty())
        return city;
    icu::UnicodeString text;
    names.first->getExemplarLocationName(ToIcu(zone), text);
    city.english = FromIcu(text);
    text.remove();
    names.second->getExemplarLocationName(ToIcu(zone), text);
    city.hebrew = AsciiMarks(FromIcu(text));
    if (!HasHebrewLetter(city.hebrew))
        city.hebrew.clear();
    return city;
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
    const QString decomposed
        = LatinAsAscii(AsciiMarks(text)).normalized(QString::NormalizationForm_KD);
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
        // Other punctuation is not matched at all: "st johns" is "St. John's", "ארהב" is
        // "ארה"ב".
        if (c.isPunct())
            continue;
        key += c;
        blank = false;
    }
    if (key.endsWith(QLatin1Char(' ')))
        key.chop(1);
    return key.toCaseFolded();
}

bool IsSearchable(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); });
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
    // Country names from CLDR before the catalogue's, one lookup a country.
    QHash<QString, QString> cldrCountries;
    const auto countryInHebrew = [&](const char *code, const char *english) {
        const QString key = QString::fromUtf8(code);
        auto found = cldrCountries.find(key);
        if (found == cldrCountries.end())
            found = cldrCountries.insert(key, CldrCountryInHebrew(key));
        return found->isEmpty() ? inHebrew(code, english) : *found;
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
            city.country = countryInHebrew(code, country);
            city.countryCode = QString::fromUtf8(code);
            city.latitude = latitude;
            city.longitude = longitude;
            city.zone = QString::fromUtf8(zone);
            city.population = population;
            cities.push_back(std::move(city));
        }
        geonames_city_free(record);
    }
    // The city a time zone is named after takes CLDR's Hebrew name: its largest city of
    // that English name in the zone ("Istanbul" in Europe/Istanbul).
    QHash<QString, std::size_t> exemplars; // zone: the city that takes its name
    QHash<QString, ExemplarCity> zoneCities; // zone: its city's names, one lookup a zone
    for (std::size_t i = 0; i < cities.size(); ++i) {
        const City &city = cities[i];
        const auto known = exemplars.constFind(city.zone);
        if (known != exemplars.constEnd() && cities[*known].population >= city.population)
            continue;
        auto zoneCity = zoneCities.find(city.zone);
        if (zoneCity == zoneCities.end())
            zoneCity = zoneCities.insert(city.zone, CldrExemplarCity(city.zone));
        if (!zoneCity->hebrew.isEmpty()
            && SearchKey(zoneCity->english) == SearchKey(city.englishName))
            exemplars.insert(city.zone, i);
    }
    for (auto it = exemplars.cbegin(); it != exemplars.cend(); ++it)
        cities[*it].name = zoneCities.value(it.key()).hebrew;
    return cities;
}

CityIndex::CityIndex(std::vector<City> cities)
    : cities_(std::move(cities))
{
    std::stable_sort(cities_.begin(), cities_.end(),
        [](const City &a, const City &b) { return a.population > b.population; });
    keys_.reserve(cities_.size());
    for (const City &city : cities_) {
        Keys keys{SearchKey(city.englishName), SearchKey(city.name), {}};
        if (keys.hebrew == keys.english)
            keys.hebrew.clear();
        if (keys.english.contains(QLatin1String("aa")))
            keys.aa = QString(keys.english).replace(QLatin1String("aa"), QLatin1String("a"));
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
    if (!IsSearchable(key) || maxResults <= 0)
        return found;
    for (std::size_t i = 0; i < cities_.size(); ++i) {
        const Keys &k = keys_[i];
        if (HasWordStartingWith(k.english, key)
            || (!k.hebrew.isEmpty() && HasWordStartingWith(k.hebrew, key))
            || (!k.aa.isEmpty() && HasWordStartingWith(k.aa, key))) {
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
