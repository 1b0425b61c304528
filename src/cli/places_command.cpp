// tavlenor-cli places: the cities of GeoNames found by name.
#include "cli/command_line.h"
#include "cli/text_io.h"
#include "places/city_search.h"

#include <charconv>
#include <system_error>

namespace tavlenor::cli
{
namespace
{

// Lists the cities whose names match a text, one tab-separated line each under a header row, for
// the places command. RunPlaces checks that the first word is find, joins the other words into one
// UTF-8 text, and refuses a text whose search key is not searchable. It then prints at most
// kMostCities matches from places::CityIndex. The fields pass through OneField, and the
// coordinates pass through Degrees.
constexpr int kMostCities = 20;

constexpr const char *kPlacesHelp = R"(Usage: tavlenor-cli places find TEXT...

A header line, then one line per city of GeoNames (about 24,000 towns of 15,000
people or more) one of whose names, in Hebrew or English, has a word that starts
with TEXT (several words are one text: "new york"), largest first, at most 20:
the name (in Hebrew where there is one), the country, the latitude (north
positive) and longitude (EAST positive) in degrees, the IANA time zone, and the
population. Case, accents, other alphabets' Latin letters (ø, ł, ß, đ, and å
as a or aa: "århus") and punctuation (the gershayim marks, "st. john's") do not
matter; a TEXT needs a letter or a digit. The zone and the coordinates are what
zmanim --zone, --lat and --lon take.
City data: GeoNames (geonames.org), CC BY 4.0, through libgeonames.
Exit status: 0 done (also when no city matches), 2 bad usage.
)";

// Prints fixed notation with four decimals, so 35.2137 stays "35.2137" and 31.5 becomes "31.5000".
// If to_chars fails, the field is left empty rather than cut short.
std::string Degrees(double value)
{
    char text[32];
    const auto [end, ec]
        = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 4);
    return ec == std::errc() ? std::string(text, end) : std::string();
}

} // namespace

int RunPlaces(const Args &args)
{
    static const CommandSpec spec{
        "places", kPlacesHelp, {}, {}, 2, kAnyNumber, "the word find and a TEXT"};
    return RunCommand(args, spec, [](const CommandLine &c) {
        const std::vector<std::string> &words = c.Words();
        // The spec asks for two or more words, so front() always exists and at least one TEXT word
        // follows it.
        if (words.front() != "find")
            c.Fail("the only action is find, not " + Quoted(words.front()), kExitBadUsage);
        std::string text;
        // Joins the words with single spaces: find new york searches "new york".
        for (std::size_t i = 1; i < words.size(); ++i)
            text.append(i > 1 ? " " : "").append(words[i]);
        if (!IsUtf8(text))
            c.Fail("find takes a TEXT in UTF-8; " + Quoted(text) + " is not UTF-8", kExitBadUsage);
        const QString query = QString::fromStdString(text);
        // The check runs on the normalized search key, so text made only of punctuation, such as
        // "--", is refused with exit 2 before the header is printed.
        if (!places::IsSearchable(places::SearchKey(query)))
            c.Fail("find takes a TEXT with letters, not " + Quoted(text), kExitBadUsage);
        Output out;
        out << "name\tcountry\tlatitude\tlongitude\tzone\tpopulation";
        out.EndLine();
        // A text that matches nothing prints only the header and still exits 0.
        for (const places::City &city : places::CityIndex::All().Find(query, kMostCities)) {
            out << OneField(city.name.toStdString()) << '\t' << OneField(city.country.toStdString())
                << '\t' << Degrees(city.latitude) << '\t' << Degrees(city.longitude) << '\t'
                << OneField(city.zone.toStdString()) << '\t' << std::to_string(city.population);
            out.EndLine();
        }
        return kExitOk;
    });
}

} // namespace tavlenor::cli
