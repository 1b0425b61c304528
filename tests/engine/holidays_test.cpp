#include "engine/formatter.h"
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

// The festival days of each schedule, written out from the calendar's rules: Israel keeps
// one day of Shavuot, the first and seventh of Pesach and the first of Sukkot with
// Shemini Atzeret; the diaspora adds a second day to each, Simchat Torah on 23 Tishri,
// and "isru chag" moves to the day after. Every year of 5600-6000 must show these texts
// on these days and no festival text on any other.
TEST(ChagText, FestivalDaysOfBothSchedules)
{
    struct FestivalDay {
        int month, day;
        std::u16string_view israel, diaspora;
    };
    constexpr FestivalDay kDays[] = {
        {1, 15, u"א' דפסח", u"א' דפסח"},
        {1, 16, u"ב' דפסח", u"ב' דפסח"},
        {1, 17, u"ג' דפסח", u"ג' דפסח"},
        {1, 18, u"ד' דפסח", u"ד' דפסח"},
        {1, 19, u"ה' דפסח", u"ה' דפסח"},
        {1, 20, u"ו' דפסח", u"ו' דפסח"},
        {1, 21, u"ז' דפסח", u"ז' דפסח"},
        {1, 22, u"איסרו חג", u"אחרון של פסח"},
        {1, 23, u"", u"איסרו חג"},
        {3, 6, u"שבועות", u"א' דשבועות"},
        {3, 7, u"איסרו חג", u"ב' דשבועות"},
        {3, 8, u"", u"איסרו חג"},
        {7, 1, u"א' דראש השנה", u"א' דראש השנה"},
        {7, 2, u"ב' דראש השנה", u"ב' דראש השנה"},
        {7, 10, u"יום הכיפורים", u"יום הכיפורים"},
        {7, 15, u"א' דסוכות", u"א' דסוכות"},
        {7, 16, u"ב' דסוכות", u"ב' דסוכות"},
        {7, 17, u"ג' דסוכות", u"ג' דסוכות"},
        {7, 18, u"ד' דסוכות", u"ד' דסוכות"},
        {7, 19, u"ה' דסוכות", u"ה' דסוכות"},
        {7, 20, u"ו' דסוכות", u"ו' דסוכות"},
        {7, 21, u"הושענא רבה", u"הושענא רבה"},
        {7, 22, u"שמיני עצרת", u"שמיני עצרת"},
        {7, 23, u"איסרו חג", u"שמחת תורה"},
        {7, 24, u"", u"איסרו חג"},
    };
    constexpr std::u16string_view kFestivalWords[]
        = {u"פסח", u"שבועות", u"סוכות", u"עצרת", u"תורה", u"איסרו חג", u"הכיפורים"};
    const auto isFestivalText = [&](std::u16string_view text) {
        if (text.starts_with(u"ערב "))
            return false; // the eves are no festival days
        for (const auto word : kFestivalWords)
            if (text.find(word) != std::u16string_view::npos)
                return true;
        return text.ends_with(u"דראש השנה");
    };
    for (const auto &d : ref::HebrewDays(5600, 6000)) {
        const FestivalDay *day = nullptr;
        for (const FestivalDay &f : kDays)
            if (f.month == d.month && f.day == d.day)
                day = &f;
        for (const FestivalSchedule schedule :
            {FestivalSchedule::Israel, FestivalSchedule::Diaspora}) {
            const std::u16string_view text = ChagText(static_cast<std::uint16_t>(d.year),
                static_cast<std::uint16_t>(d.month), static_cast<std::uint16_t>(d.day),
                static_cast<std::uint8_t>(d.weekday), schedule);
            const bool diaspora = schedule == FestivalSchedule::Diaspora;
            if (day) {
                ASSERT_EQ(text, diaspora ? day->diaspora : day->israel)
                    << d.year << '/' << d.month << '/' << d.day << (diaspora ? " diaspora" : "");
            } else {
                ASSERT_FALSE(isFestivalText(text))
                    << d.year << '/' << d.month << '/' << d.day << (diaspora ? " diaspora" : "");
            }
        }
    }
}

// Which evenings light candles, over 5600-6000, from the rules: every Friday before
// sunset; the eve of a festival before sunset, or after nightfall when the eve is a
// Sabbath; the first night of Rosh Hashanah's two days after nightfall in both
// schedules; and in the diaspora the nights between a festival's first and second day
// after nightfall, unless the first is a Friday (the second is then a Sabbath, lit
// before sunset).
TEST(Holidays, CandleLightingEveningsOfBothSchedules)
{
    struct MonthDay {
        int month, day;
    };
    constexpr MonthDay kEves[] = {{6, 29}, {7, 9}, {7, 14}, {7, 21}, {1, 14}, {1, 20}, {3, 5}};
    constexpr MonthDay kFirstOfTwo[] = {{7, 15}, {7, 22}, {1, 15}, {1, 21}, {3, 6}};
    const auto in = [](auto &days, int month, int day) {
        for (const MonthDay &m : days)
            if (m.month == month && m.day == day)
                return true;
        return false;
    };
    const auto expected = [&](const ref::HebrewDay &d, bool diaspora) {
        if (in(kEves, d.month, d.day))
            return d.weekday == 7 ? CandleTime::AfterNightfall : CandleTime::BeforeSunset;
        if (d.weekday == 6)
            return CandleTime::BeforeSunset;
        if (d.month == 7 && d.day == 1)
            return CandleTime::AfterNightfall;
        if (diaspora && in(kFirstOfTwo, d.month, d.day))
            return CandleTime::AfterNightfall;
        return CandleTime::None;
    };
    for (const auto &d : ref::HebrewDays(5600, 6000)) {
        for (const bool diaspora : {false, true}) {
            const CandleTime got = CandleLightingOn(static_cast<std::uint16_t>(d.month),
                static_cast<std::uint16_t>(d.day), static_cast<std::uint8_t>(d.weekday),
                diaspora ? FestivalSchedule::Diaspora : FestivalSchedule::Israel);
            ASSERT_EQ(got, expected(d, diaspora))
                << d.year << '/' << d.month << '/' << d.day << " weekday " << d.weekday
                << (diaspora ? " diaspora" : "");
        }
    }
}

TEST(Holidays, FestivalEnds)
{
    struct Case {
        std::uint16_t month, day;
        std::uint8_t weekday;
        FestivalSchedule schedule;
        bool ends;
    };
    constexpr auto kIsrael = FestivalSchedule::Israel;
    constexpr auto kDiaspora = FestivalSchedule::Diaspora;
    const Case cases[] = {
        {1, 15, 1, kIsrael, true}, {1, 15, 1, kDiaspora, false}, // the second day follows
        {1, 16, 2, kDiaspora, true}, {1, 22, 1, kDiaspora, true}, // the eighth day
        {3, 6, 4, kIsrael, true},
        {3, 6, 6, kIsrael, false}, // Shavuot on a Friday: the Sabbath follows
        {3, 7, 5, kDiaspora, true},
        {7, 1, 2, kIsrael, false}, // Rosh Hashanah has two days everywhere
        {7, 2, 3, kIsrael, true}, {7, 10, 2, kIsrael, true},
        {7, 22, 7, kIsrael, false}, // ends with the Sabbath
        {7, 23, 5, kDiaspora, true}, {7, 23, 5, kIsrael, false}, // isru chag
        {1, 17, 3, kDiaspora, false}, // an intermediate day
    };
    for (const Case &c : cases)
        EXPECT_EQ(FestivalEndsOn(c.month, c.day, c.weekday, c.schedule), c.ends)
            << c.month << "/" << c.day << " weekday " << int{c.weekday}
            << (c.schedule == kDiaspora ? " diaspora" : "");
}

// The formatter's holiday token follows the schedule in force, also for the date it
// holds already.
TEST(Holidays, TheHolidayTokenFollowsTheSchedule)
{
    EXPECT_EQ(FormatHDate(5785, 1, 22, u"c"), u"איסרו חג");
    {
        const HolidayScheduleScope diaspora(FestivalSchedule::Diaspora);
        EXPECT_EQ(FormatHDate(5785, 1, 22, u"c"), u"אחרון של פסח");
    }
    EXPECT_EQ(HolidaySchedule(), FestivalSchedule::Israel);
    EXPECT_EQ(FormatHDate(5785, 1, 22, u"c"), u"איסרו חג");
}

} // namespace
} // namespace tavlenor
