#include "engine/holidays.h"
#include "support/annotation_reference.h"
#include "support/hebrew_reference.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace tavlenor
{
namespace
{

namespace ref = tavlenor::reference;

int WeekdayOf(long year, int month, int day)
{
    return ref::WeekdayOfFixed(ref::FixedFromHebrew(year, month, day));
}

std::u16string_view ChagOf(long year, int month, int day)
{
    return ChagText(static_cast<std::uint16_t>(year), static_cast<std::uint16_t>(month),
        static_cast<std::uint16_t>(day), static_cast<std::uint8_t>(WeekdayOf(year, month, day)));
}

struct ChagCase {
    int year, month, day;
    std::u16string_view text;
    const char *why;
};
// The weekday of each date comes from the reference calendar; the years are picked for it.
constexpr ChagCase kChagCases[] = {
    {5784, 1, 14, u"ערב פסח, תענית בכורות", "14 Nisan on a Monday"},
    {5784, 1, 12, u"", "no early fast when 14 Nisan is a weekday"},
    {5785, 1, 14, u"ערב פסח", "14 Nisan on a Sabbath: no fast"},
    {5785, 1, 12, u"תענית בכורות מוקדם", "the fast moves to the Thursday before"},
    {5785, 1, 21, u"ז' דפסח", "last day of Pesach in Israel"},
    {5785, 1, 22, u"איסרו חג", "the day after Pesach"},
    {5772, 4, 17, u"", "17 Tammuz on a Sabbath"},
    {5772, 4, 18, u"שבעה עשר בתמוז נדחה", "the fast put off to Sunday"},
    {5784, 4, 17, u"י\"ז בתמוז", "17 Tammuz on a weekday"},
    {5784, 4, 18, u"", "no postponed fast after a weekday 17 Tammuz"},
    {5772, 5, 9, u"שבת חזון", "9 Av on a Sabbath"},
    {5772, 5, 10, u"תשעה באב נדחה", "9 Av put off to Sunday"},
    {5772, 5, 2, u"", "a Sabbath of Av outside 3..9"},
    {5785, 5, 15, u"שבת נחמו", "15 Av on a Sabbath gives way to Nachamu"},
    {5784, 5, 15, u"ט\"ו באב", "15 Av on a weekday"},
    {5785, 7, 3, u"שבת שובה", "3 Tishri on a Sabbath"},
    {5785, 7, 4, u"צום גדליה", "Gedaliah put off to Sunday"},
    {5785, 7, 5, u"עשרת ימי תשובה", "a weekday of the ten days"},
    {5784, 7, 3, u"צום גדליה", "3 Tishri on a Monday"},
    {5784, 7, 4, u"עשרת ימי תשובה", "4 Tishri on a Tuesday"},
    {5784, 7, 8, u"שבת שובה", "8 Tishri on a Sabbath"},
    {5784, 7, 9, u"ערב יום הכיפורים", "9 Tishri on a Sunday"},
    {5785, 7, 22, u"שמיני עצרת", "no second festival days"},
    {5785, 7, 23, u"איסרו חג", "the day after Sukkot"},
    {5785, 8, 30, u"א' דר\"ח כסלו", "complete year: Cheshvan has 30 days"},
    {5785, 9, 1, u"ב' דר\"ח כסלו", "complete year: two days of Rosh Chodesh Kislev"},
    {5786, 9, 1, u"ר\"ח כסלו", "regular year: one day"},
    {5781, 10, 1, u"ו' דחנוכה, ר\"ח טבת", "deficient year: Kislev has 29 days"},
    {5781, 10, 3, u"ח' דחנוכה", "deficient year: Chanukah ends on 3 Tevet"},
    {5785, 9, 30, u"ו' דחנוכה, א' דר\"ח טבת", "30 Kislev"},
    {5785, 10, 1, u"ז' דחנוכה, ב' דר\"ח טבת", "1 Tevet after a 30-day Kislev"},
    {5785, 10, 3, u"", "Chanukah over by 3 Tevet"},
    {5784, 11, 30, u"א' דר\"ח אדר ראשון", "leap year"},
    {5784, 13, 14, u"פורים קטן", "Adar I"},
    {5784, 13, 30, u"א' דר\"ח אדר שני", "end of Adar I"},
    {5784, 14, 1, u"ב' דר\"ח אדר שני", "Adar II"},
    {5784, 14, 11, u"תענית אסתר מוקדם", "13 Adar II on a Sabbath: fast on Thursday"},
    {5784, 14, 13, u"", "no fast on the Sabbath"},
    {5784, 14, 14, u"פורים", "Purim in Adar II"},
    {5785, 11, 30, u"א' דר\"ח אדר", "common year"},
    {5785, 12, 13, u"תענית אסתר", "13 Adar on a Thursday"},
    {5781, 12, 15, u"שושן פורים", "15 Adar on a Sabbath"},
    {5781, 12, 16, u"פורים המשולש", "the three-day Purim of Jerusalem"},
    {5785, 2, 18, u"ל\"ג בעומר", "Lag BaOmer"},
    {5785, 3, 4, u"ב' שלשת ימי הגבלה", "days of preparation"},
    {5785, 3, 7, u"איסרו חג", "the day after Shavuot"},
    {5785, 6, 29, u"ערב ראש השנה", "end of the year"},
};

TEST(ChagText, KnownDays)
{
    for (const auto &c : kChagCases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(ChagOf(c.year, c.month, c.day), c.text)
            << c.year << '/' << c.month << '/' << c.day;
    }
}

TEST(ChagText, NoTextForImpossibleDays)
{
    EXPECT_EQ(ChagText(5785, 10, 30, 1), u"");
    EXPECT_EQ(ChagText(5785, 0, 1, 1), u"");
    EXPECT_EQ(ChagText(5785, 15, 14, 1), u"");
}

// Over six centuries: each fast is kept exactly once a year and never on a Sabbath,
// Chanukah has its eight days in order, and Rosh Chodesh is on every 30th and every
// 1st but 1 Tishri, and nowhere else.
TEST(ChagText, WholeCalendar)
{
    const std::u16string_view fastNames[][2] = {
        {u"צום גדליה", u"צום גדליה"},
        {u"עשרה בטבת", u"עשרה בטבת"},
        {u"תענית אסתר", u"תענית אסתר מוקדם"},
        {u"ערב פסח, תענית בכורות", u"תענית בכורות מוקדם"},
        {u"י\"ז בתמוז", u"שבעה עשר בתמוז נדחה"},
        {u"תשעה באב", u"תשעה באב נדחה"},
    };
    constexpr std::u16string_view kChanukah[] = {u"א' דחנוכה", u"ב' דחנוכה", u"ג' דחנוכה",
        u"ד' דחנוכה", u"ה' דחנוכה", u"ו' דחנוכה", u"ז' דחנוכה", u"ח' דחנוכה"};
    std::map<long, std::map<std::size_t, int>> fastsByYear;
    int chanukahDay = -1; // index into kChanukah of the next day expected, -1 outside
    for (const auto &d : ref::HebrewDays(5600, 6200)) {
        const std::u16string_view text
            = ChagText(static_cast<std::uint16_t>(d.year), static_cast<std::uint16_t>(d.month),
                static_cast<std::uint16_t>(d.day), static_cast<std::uint8_t>(d.weekday));
        for (std::size_t f = 0; f < std::size(fastNames); ++f) {
            if (text == fastNames[f][0] || text == fastNames[f][1]) {
                ++fastsByYear[d.year][f];
                EXPECT_NE(d.weekday, 7) << "fast on a Sabbath, " << d.year << '/' << d.month;
            }
        }
        if (chanukahDay >= 0) {
            ASSERT_EQ(text.substr(0, kChanukah[chanukahDay].size()), kChanukah[chanukahDay])
                << d.year << '/' << d.month << '/' << d.day;
            chanukahDay = chanukahDay == 7 ? -1 : chanukahDay + 1;
        } else if (text == u"ערב חנוכה") {
            chanukahDay = 0;
        }
        const bool roshChodesh = text.find(u"ר\"ח") != std::u16string_view::npos;
        EXPECT_EQ(roshChodesh, d.day == 30 || (d.day == 1 && d.month != 7))
            << d.year << '/' << d.month << '/' << d.day;
    }
    for (long year = 5600; year <= 6200; ++year)
        for (std::size_t f = 0; f < std::size(fastNames); ++f)
            EXPECT_EQ(fastsByYear[year][f], 1) << year << ", fast " << f;
}

TEST(Holidays, FestivalEvesOfCandleLighting)
{
    struct Case {
        std::uint16_t month, day;
        std::uint8_t weekday;
        bool eve;
    };
    const Case cases[] = {
        {6, 29, 2, true}, // Rosh Hashanah eve
        {7, 9, 4, true}, // Yom Kippur eve
        {7, 14, 4, true},
        {7, 21, 4, true},
        {1, 14, 5, true},
        {1, 14, 7, false}, // Pesach eve on a Sabbath: lit after it ends
        {1, 20, 1, true},
        {3, 5, 7, false}, // Shavuot on a Sunday
        {3, 5, 4, true},
        {7, 22, 4, false}, // Shemini Atzeret itself: no second day in Israel
        {1, 15, 4, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IsFestivalEve(c.month, c.day, c.weekday), c.eve)
            << c.month << "/" << c.day << " weekday " << int{c.weekday};
}

} // namespace
} // namespace tavlenor
