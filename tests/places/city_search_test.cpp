// Finding cities by name: the matching rule on a small list, and the cities of GeoNames
// with their Hebrew names and zones.
#include "places/city_search.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tavlenor::places
{
namespace
{

using namespace Qt::StringLiterals;

TEST(SearchKey, FoldsWhatPeopleTypeDifferently)
{
    const struct {
        QString text;
        QString key;
    } cases[] = {
        {u"  Tel-Aviv "_s, u"tel aviv"_s},
        {u"São Paulo"_s, u"sao paulo"_s},
        {u"ZÜRICH"_s, u"zurich"_s},
        {u"New   York"_s, u"new york"_s},
        {u"ארה״ב"_s, u"ארהב"_s}, // gershayim, as any punctuation, is not matched
        {u"ארה\"ב"_s, u"ארהב"_s},
        {u"תל אביב־יפו"_s, u"תל אביב יפו"_s}, // the Hebrew maqaf is a dash
        {u"Tromsø"_s, u"tromso"_s}, // letters of other alphabets as ASCII
        {u"Łódź"_s, u"lodz"_s},
        {u"Gießen"_s, u"giessen"_s},
        {u"Đà Nẵng"_s, u"da nang"_s},
        {u"Århus"_s, u"arhus"_s},
        {u"St. John's"_s, u"st johns"_s},
        {u"St John’s"_s, u"st johns"_s},
        {u"   "_s, u""_s},
        {u"%"_s, u""_s},
        {u".*"_s, u""_s},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SearchKey(c.text), c.key) << c.text.toStdString();
    // Something to search by: a letter or a digit.
    EXPECT_TRUE(IsSearchable(u"1"_s));
    EXPECT_TRUE(IsSearchable(u"ש"_s));
    EXPECT_FALSE(IsSearchable(u"+"_s));
    EXPECT_FALSE(IsSearchable(u""_s));
}

City Town(const char *english, const QString &hebrew, std::uint32_t population)
{
    City city;
    city.englishName = QString::fromUtf8(english);
    city.name = hebrew.isEmpty() ? city.englishName : hebrew;
    city.population = population;
    return city;
}

std::vector<QString> Names(const std::vector<City> &cities)
{
    std::vector<QString> names;
    for (const City &city : cities)
        names.push_back(city.englishName);
    return names;
}

TEST(CityIndex, WordStartsInEitherLanguageLargestFirst)
{
    const CityIndex index(
        {Town("York", u""_s, 150'000), Town("New York City", u"ניו יורק"_s, 8'000'000),
            Town("Yorktown", u""_s, 20'000), Town("Newark", u""_s, 300'000),
            Town("Cork", u""_s, 200'000), Town("Jerusalem", u"ירושלים"_s, 800'000)});
    EXPECT_EQ(Names(index.Find(u"york"_s, 10)),
        (std::vector<QString>{u"New York City"_s, u"York"_s, u"Yorktown"_s}));
    EXPECT_EQ(
        Names(index.Find(u"York"_s, 2)), (std::vector<QString>{u"New York City"_s, u"York"_s}));
    EXPECT_EQ(
        Names(index.Find(u"NEW"_s, 10)), (std::vector<QString>{u"New York City"_s, u"Newark"_s}));
    EXPECT_EQ(Names(index.Find(u"new y"_s, 10)), (std::vector<QString>{u"New York City"_s}));
    EXPECT_EQ(Names(index.Find(u"יורק"_s, 10)), (std::vector<QString>{u"New York City"_s}));
    EXPECT_EQ(Names(index.Find(u"ירו"_s, 10)), (std::vector<QString>{u"Jerusalem"_s}));
    EXPECT_TRUE(index.Find(u"ork"_s, 10).empty()); // inside a word: Cork and York stay out
    // The Danish "aa" is the letter "å": "Aarhus" is found typed either way.
    const CityIndex danish({Town("Aarhus", u""_s, 280'000), Town("Arusha", u""_s, 400'000)});
    EXPECT_EQ(Names(danish.Find(u"århus"_s, 10)), (std::vector<QString>{u"Aarhus"_s}));
    EXPECT_EQ(Names(danish.Find(u"aarh"_s, 10)), (std::vector<QString>{u"Aarhus"_s}));
    EXPECT_TRUE(index.Find(u"  "_s, 10).empty());
    EXPECT_TRUE(index.Find(u"york"_s, 0).empty());
}

const City *Largest(const QString &text)
{
    static std::vector<City> found;
    found = CityIndex::All().Find(text, 20);
    return found.empty() ? nullptr : &found.front();
}

// GeoNames through libgeonames: the coordinates (east positive) and zones of the largest
// city of each name, its Hebrew name and country from the library's catalogue.
TEST(GeonamesCities, FoundByNameWithTheirZones)
{
    EXPECT_GT(CityIndex::All().Size(), 24000u);
    const struct {
        QString typed;
        const char *english;
        QString hebrew;
        QString country;
        const char *zone;
        double latitude, longitude;
    } cases[] = {
        {u"jerus"_s, "Jerusalem", u"ירושלים"_s, u"ישראל"_s, "Asia/Jerusalem", 31.77, 35.22},
        {u"ירושלים"_s, "Jerusalem", u"ירושלים"_s, u"ישראל"_s, "Asia/Jerusalem", 31.77, 35.22},
        {u"ניו יורק"_s, "New York", u"ניו יורק"_s, u"ארצות הברית"_s, "America/New_York", 40.71,
            -74.01},
        {u"New York"_s, "New York", u"ניו יורק"_s, u"ארצות הברית"_s, "America/New_York", 40.71,
            -74.01},
        // Names and countries Hebrew readers use, from CLDR: not "ביזנטיון" and "חבר
        // המדינות הרוסיות".
        {u"istanbul"_s, "Istanbul", u"איסטנבול"_s, u"טורקיה"_s, "Europe/Istanbul", 41.01, 28.95},
        {u"moscow"_s, "Moscow", u"מוסקבה"_s, u"רוסיה"_s, "Europe/Moscow", 55.75, 37.62},
        {u"sydney"_s, "Sydney", u"סידני"_s, u"אוסטרליה"_s, "Australia/Sydney", -33.87, 151.21},
        {u"buenos"_s, "Buenos Aires", u"בואנוס איירס"_s, u"ארגנטינה"_s,
            "America/Argentina/Buenos_Aires", -34.61, -58.38},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        const City *city = Largest(c.typed);
        ASSERT_NE(city, nullptr);
        EXPECT_EQ(city->englishName.toStdString(), c.english);
        EXPECT_EQ(city->name, c.hebrew);
        EXPECT_EQ(city->country, c.country);
        EXPECT_EQ(city->zone.toStdString(), c.zone);
        EXPECT_NEAR(city->latitude, c.latitude, 0.02);
        EXPECT_NEAR(city->longitude, c.longitude, 0.02);
    }
    // London, England before London, Ontario.
    const auto londons = CityIndex::All().Find(u"london"_s, 20);
    ASSERT_GE(londons.size(), 2u);
    EXPECT_EQ(londons.front().zone, u"Europe/London"_s);
    for (std::size_t i = 1; i < londons.size(); ++i)
        EXPECT_GE(londons[i - 1].population, londons[i].population);
}

TEST(GeonamesCities, WithoutTheCatalogueTheEnglishNames)
{
    QTemporaryDir dir;
    const std::vector<City> english = GeonamesCities(dir.path());
    ASSERT_GT(english.size(), 24000u);
    // Only the cities time zones are named after keep a Hebrew name, CLDR's.
    std::size_t named = 0;
    for (const City &city : english) {
        if (city.name == city.englishName)
            continue;
        ++named;
        if (city.englishName == u"Istanbul"_s && city.zone == u"Europe/Istanbul"_s) {
            EXPECT_EQ(city.name, u"איסטנבול"_s);
        }
    }
    EXPECT_LT(named, 600u); // about one a zone

    // A catalogue cut short (a damaged file) gives what it has, or nothing.
    QFile whole(u"/usr/share/locale/he/LC_MESSAGES/geonames.mo"_s);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    ASSERT_TRUE(QDir(dir.path()).mkpath(u"he/LC_MESSAGES"_s));
    QFile cut(dir.filePath(u"he/LC_MESSAGES/geonames.mo"_s));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(whole.read(whole.size() / 2));
    cut.close();
    EXPECT_EQ(GeonamesCities(dir.path()).size(), english.size());
}

TEST(DefaultCandleMinutes, ByTheCustomOfTheCity)
{
    const struct {
        QString typed;
        int minutes;
    } cases[] = {{u"Jerusalem"_s, 40}, {u"Haifa"_s, 30}, {u"Tel Aviv"_s, 20}, {u"באר שבע"_s, 20},
        {u"New York"_s, 18}, {u"Sydney"_s, 18}};
    for (const auto &c : cases) {
        const City *city = Largest(c.typed);
        ASSERT_NE(city, nullptr) << c.typed.toStdString();
        EXPECT_EQ(DefaultCandleMinutes(*city), c.minutes) << c.typed.toStdString();
    }
}

} // namespace
} // namespace tavlenor::places
