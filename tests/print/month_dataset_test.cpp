/*
 * Fills month calendar tables through FilledTable and reads them back field by field. Each row is
 * one week, and each day's own fields are named by a weekday letter, a for Sunday to g for the
 * Sabbath, put in front of the field name, so "fHeb" is Friday's Hebrew day numeral. The tests
 * find a day by its numeral, then compare its holiday lines, times and city fields with values
 * worked out directly from the calendar and zmanim functions. FindMonth searches Hebrew years for
 * the month shape a test needs, so the checks do not rest on one fixed year.
 */
#include "engine/calendar.h"
#include "engine/holidays.h"
#include "engine/month_texts.h"
#include "engine/national_days.h"
#include "print/month_dataset.h"
#include "print/places_source.h"
#include "print_test_support.h"
#include "zmanim/time_text.h"

#include <QDate>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <regex>
#include <stdexcept>

namespace tavlenor::print
{
namespace
{

using testing::FilledTable;
using testing::HebText;
using testing::StarterPrintPlaces;

// Indexed by weekday - 1: weekday 1, Sunday, gives 'a', and weekday 6, Friday, gives 'f'.
constexpr std::u16string_view kDayLetters = u"abcdefg";

// Reads a field by row position; at() throws if the row is past the table's end, so a wrong row
// index fails the test instead of reading beyond the rows.
std::u16string Field(const MemTable &t, std::size_t row, std::u16string_view name)
{
    return std::u16string(t.Value(t.Rows().at(row), name));
}

// Joins the day's letter to the field name: weekday 6 and "Heb" give "fHeb". The weekday must be 1
// to 7.
std::u16string DayField(const MemTable &t, std::size_t row, int weekday, std::u16string_view name)
{
    return Field(t, row,
        std::u16string(1, kDayLetters[static_cast<std::size_t>(weekday - 1)])
            + std::u16string(name));
}

// The row and weekday whose Hebrew day numeral is heb, in the table's first month.
struct DayAt {
    std::size_t row;
    int weekday;
};
// Scans rows top to bottom and, within each row, Sunday to Sabbath, returning the first cell that
// matches. Cells of days outside the month hold "", so a non-empty numeral never matches them, and
// in a table of two months the first month's rows are reached first.
std::optional<DayAt> FindDay(const MemTable &t, std::u16string_view heb)
{
    for (std::size_t row = 0; row < t.Rows().size(); ++row)
        for (int weekday = 1; weekday <= 7; ++weekday)
            if (DayField(t, row, weekday, u"Heb") == heb)
                return DayAt{row, weekday};
    return std::nullopt;
}

// The first month from Tishri 5780 on that fits a test.
struct MonthAt {
    std::uint16_t year;
    std::uint16_t month;
};
// Walks the months by slot, so a leap year offers both Adars, and hands fits the month's length
// and the weekday of its first day, 1 for Sunday to 7 for the Sabbath.
MonthAt FindMonth(const std::function<bool(int length, int firstWeekday)> &fits)
{
    for (std::uint16_t year = 5780; year < 5800; ++year)
        for (std::uint16_t slot = 1; slot <= MonthsInYear(year); ++slot) {
            // The slot is the month's place in the year; SlotToMonth turns it into the month
            // number that HebMonthLength and HebToGreg take.
            const std::uint16_t month = SlotToMonth(slot);
            const int length = HebMonthLength(year, month, true);
            // A zero length is skipped and never passed to fits.
            if (length && fits(length, HebToGreg(year, month, 1).weekday))
                return {year, month};
        }
    // Reaching here fails the test, but a month is still returned so the caller can go on; 5785
    // month 7 is Tishri 5785.
    ADD_FAILURE() << "no such month";
    return {5785, 7};
}

zmanim::TZmanim JerusalemTimes(int y, int m, int d)
{
    // Times for the starter list's first place, taken as year, month, day; callers pass the summer
    // flag to ZmanToStr themselves.
    return zmanim::ZmanimFor(StarterPrintPlaces().places[0].info, y, m, d);
}

TEST(SetCalMonthDS, WeekRowsOfAMonth)
{
    const PrintPlaces places = StarterPrintPlaces();
    {
        SCOPED_TRACE("a 30-day month that begins on a Friday");
        const auto m
            = FindMonth([](int length, int weekday) { return length == 30 && weekday == 6; });
        // A 30-day month that starts on a Friday needs five rows: days 1 and 2, then 3 to 9, 10 to
        // 16, 17 to 23, and 24 to 30 from Sunday to the Sabbath.
        const MemTable t = FilledTable(HebText(m.year, m.month, 1), u"", places);
        ASSERT_EQ(t.Rows().size(), 5u);
        for (int weekday = 1; weekday <= 5; ++weekday)
            EXPECT_EQ(DayField(t, 0, weekday, u"Heb"), u"");
        EXPECT_EQ(DayField(t, 0, 6, u"Heb"), u"א");
        EXPECT_EQ(DayField(t, 0, 7, u"Heb"), u"ב");
        EXPECT_EQ(DayField(t, 4, 7, u"Heb"), u"ל");
        EXPECT_EQ(Field(t, 0, u"ID"), u"") << "ID is the row number, not a text field";
        EXPECT_EQ(t.Rows()[4].id, 5);
        EXPECT_NE(Field(t, 0, u"HdnYM"), u"") << "the first row holds a Friday";
    }
    {
        SCOPED_TRACE("a 29-day month that begins on a Sunday");
        const auto m
            = FindMonth([](int length, int weekday) { return length == 29 && weekday == 1; });
        // The 15th is passed to show that any day of the month selects the whole month.
        const MemTable t = FilledTable(HebText(m.year, m.month, 15), u"", places);
        // Starting on a Sunday, 29 days fill four whole weeks and leave the 29th alone on the
        // fifth row's Sunday.
        ASSERT_EQ(t.Rows().size(), 5u);
        EXPECT_EQ(DayField(t, 0, 1, u"Heb"), u"א");
        EXPECT_EQ(DayField(t, 4, 1, u"Heb"), u"כט");
        for (int weekday = 2; weekday <= 7; ++weekday)
            EXPECT_EQ(DayField(t, 4, weekday, u"Heb"), u"");
        // The last row is the 29th alone: both ends of its ranges are that day, it has
        // no city times, and it still belongs to the month's page.
        EXPECT_EQ(Field(t, 4, u"Alot1"), Field(t, 4, u"Alot2"));
        EXPECT_NE(Field(t, 4, u"Alot1"), u"");
        EXPECT_EQ(Field(t, 4, u"HdnYM"), u"");
        EXPECT_EQ(Field(t, 4, u"HMonth"), Field(t, 0, u"HMonth"));
    }
    {
        SCOPED_TRACE("a month whose last day is a Friday: its row ends on that Friday");
        const auto m
            = FindMonth([](int length, int weekday) { return (weekday + length - 1) % 7 == 6; });
        const MemTable t = FilledTable(HebText(m.year, m.month, 1), u"", places);
        const std::size_t last = t.Rows().size() - 1;
        // The Sabbath after the month's last Friday stays empty: the row is not carried into the
        // next month.
        EXPECT_EQ(DayField(t, last, 7, u"Heb"), u"");
        // g is the Gregorian date of the month's last day, the Friday that ends the row.
        const auto g = HebToGreg(m.year, m.month, HebMonthLength(m.year, m.month, true)).date;
        const auto z = JerusalemTimes(g.year, g.month, g.day);
        // Israel's summer-time days of that Gregorian year decide whether the expected texts are
        // an hour later.
        const bool summer
            = zmanim::InSummerTime({g.year, g.month, g.day}, zmanim::IsraelDSTDates(g.year));
        // The fields ending in 2 hold the row's last day, so they must match that Friday's times.
        EXPECT_EQ(Field(t, last, u"Alot2"), zmanim::ZmanToStr(0, z.Alot, summer));
        EXPECT_EQ(Field(t, last, u"Yakir2"), zmanim::ZmanToStr(2, z.Misheyakir, summer));
        EXPECT_EQ(Field(t, last, u"Mng2"), zmanim::ZmanToStr(2, z.MinchaGedolaGra, summer));
        EXPECT_EQ(Field(t, last, u"Hatzot2"), zmanim::ZmanToStr(0, z.Hatzot, summer));
        EXPECT_EQ(Field(t, last, u"Tfila2"), zmanim::ZmanToStr(0, z.TfilaGra, summer));
    }
}

// Holiday lines around Rosh Hashana 5785 (Thursday 3 October 2024), so that 2 Tishri is
// a Friday, 3 Tishri a Sabbath and Yom Kippur a Sabbath; all in summer time.
TEST(SetCalMonthDS, HolidayLinesOfTishriAfterAThursdayRoshHashana)
{
    const PrintPlaces places = StarterPrintPlaces();
    const MemTable elul = FilledTable(HebText(5784, 6, 1), u"", places);
    // 29 Elul 5784, the eve of Rosh Hashana, falls on Wednesday 2 October 2024, weekday 4.
    const auto eve = FindDay(elul, u"כט");
    ASSERT_TRUE(eve);
    EXPECT_EQ(eve->weekday, 4);
    const auto oct2 = JerusalemTimes(2024, 10, 2);
    // Candles are lit 40 minutes before that day's sunset, on the summer clock: Shkia - 40.
    EXPECT_EQ(DayField(elul, eve->row, 4, u"EHag"),
        u"הדל\"נ: " + zmanim::ZmanToStr(1, oct2.Shkia - 40, true));

    const MemTable tishri = FilledTable(HebText(5785, 7, 1), u"", places);
    struct Line {
        std::u16string_view day;
        int weekday;
        std::u16string_view prefix; // of the EHag field; empty: the field is empty
    };
    // Each line names a day numeral, the weekday it must fall on, and how EHag starts; only a
    // prefix is compared where the rest is a time.
    constexpr Line kLines[] = {
        {u"א", 5, u"הדל\"נ: אחרי "}, // the second night's candles, after nightfall
        {u"ב", 6, u""}, // the second is a Friday: the cities' candle lighting serves
        {u"ד", 1, u"סיום הצום: "}, // the fast of Gedaliah, put off from the Sabbath
        {u"ט", 6, u""}, // Yom Kippur's eve is a Friday
        {u"יד", 4, u"הדל\"נ: "},
        {u"טו", 5, u"מוציו\"ט: "},
        {u"כא", 4, u"הדל\"נ: "},
        {u"כב", 5, u"מוציו\"ט: "},
    };
    for (const Line &line : kLines) {
        // The numeral is turned into a narrow string for the trace, so a failure names the day.
        SCOPED_TRACE(QString::fromUtf16(line.day.data(), static_cast<qsizetype>(line.day.size()))
                         .toStdString());
        const auto at = FindDay(tishri, line.day);
        ASSERT_TRUE(at);
        EXPECT_EQ(at->weekday, line.weekday);
        const std::u16string eHag = DayField(tishri, at->row, at->weekday, u"EHag");
        if (line.prefix.empty())
            EXPECT_EQ(eHag, u"");
        else
            EXPECT_EQ(eHag.substr(0, line.prefix.size()), line.prefix);
    }
    // The fast of Gedaliah, 4 Tishri, ends at nightfall of Sunday 6 October 2024, still summer
    // time.
    const auto oct6 = JerusalemTimes(2024, 10, 6);
    EXPECT_EQ(DayField(tishri, FindDay(tishri, u"ד")->row, 1, u"EHag"),
        u"סיום הצום: " + zmanim::ZmanToStr(2, oct6.Tzeit, true));
}

TEST(SetCalMonthDS, FastOfEstherOnASabbathMovesToThursday)
{
    // 13 Adar II 5784 was Sabbath 23 March 2024, before summer time.
    const MemTable t = FilledTable(HebText(5784, 14, 1), u"", StarterPrintPlaces());
    // 13 Adar II falls on weekday 7, the Sabbath, so the fast is brought forward to 11 Adar II,
    // the Thursday of the same row.
    const auto sabbath = FindDay(t, u"יג");
    ASSERT_TRUE(sabbath);
    ASSERT_EQ(sabbath->weekday, 7);
    const auto thursday = FindDay(t, u"יא");
    ASSERT_EQ(thursday->row, sabbath->row);
    const auto mar21 = JerusalemTimes(2024, 3, 21);
    // Every day of that row but the Sabbath is checked: only Thursday (5) carries the fast's end,
    // at nightfall of 21 March 2024, on standard time (false).
    for (int weekday = 1; weekday <= 6; ++weekday)
        EXPECT_EQ(DayField(t, sabbath->row, weekday, u"EHag"),
            weekday == 5 ? u"סיום הצום: " + zmanim::ZmanToStr(2, mar21.Tzeit, false) : u"");
}

TEST(SetCalMonthDS, SpecialTextsReplaceTheHolidayLine)
{
    const PrintPlaces places = StarterPrintPlaces();
    struct Case {
        std::u16string month; // any date of the month
        std::u16string_view day;
        int weekday;
        std::u16string_view hag;
        const char *why;
    };
    // Each case gives a month, a day numeral, its weekday and the Hag text expected there; the
    // last case shows that an ordinary day has none.
    const Case kCases[] = {
        {HebText(5785, 8, 1), u"ז", 6, u"מתחילין ותן טל ומטר", "7 Cheshvan"},
        {HebText(5785, 12, 1), u"כח", 6, u"עוברים לשעון קיץ",
            "summer time starts on Friday 28 March 2025"},
        {HebText(5786, 8, 1), u"ג", 7, u"חוזרים לשעון חורף",
            "its last day, Sabbath 25 October 2025, has no second line"},
        {HebText(5785, 8, 1), u"כג", 1, u"", "Sunday 24 November 2024 is an ordinary day"},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.why);
        const MemTable t = FilledTable(c.month, u"", places);
        const auto at = FindDay(t, c.day);
        ASSERT_TRUE(at);
        EXPECT_EQ(at->weekday, c.weekday);
        // The special text is the whole Hag field: it stands in place of the day's holiday line,
        // not beside it.
        EXPECT_EQ(DayField(t, at->row, at->weekday, u"Hag"), c.hag);
    }
}

TEST(SetCalMonthDS, NationalDaysJoinTheHolidayLineOnlyWhenChosen)
{
    // Iyar 5785: Memorial Day Wednesday 30 April (2 Iyar), Independence Day Thursday 1 May
    // (3 Iyar), since 5 Iyar was a Sabbath; Jerusalem Day Monday 26 May (28 Iyar).
    const PrintPlaces places = StarterPrintPlaces();
    struct Case {
        std::u16string_view day;
        std::u16string_view hag;
    };
    const Case kCases[]
        = {{u"ב", u"יום הזיכרון"}, {u"ג", u"יום העצמאות"}, {u"כח", u"יום ירושלים"}, {u"ה", u""}};
    for (const bool on : {false, true}) {
        // The national-days choice is global, so it is set only for the fill and put back to false
        // before any check, and a failing check cannot leave it on for later tests.
        SetNationalDays(on);
        const MemTable t = FilledTable(HebText(5785, 2, 1), u"", places);
        SetNationalDays(false);
        for (const Case &c : kCases) {
            const auto at = FindDay(t, c.day);
            ASSERT_TRUE(at);
            EXPECT_EQ(DayField(t, at->row, at->weekday, u"Hag"), on ? c.hag : u"");
        }
    }
}

// "h:mm" at the end of a field, in minutes on the 12-hour dial.
int DialMinutes(std::u16string_view text)
{
    // Reads the text after the last space, so "ש. 7:05" is read as "7:05"; a text with no space is
    // read whole.
    const auto space = text.rfind(u' ');
    const std::u16string_view clock
        = space == std::u16string_view::npos ? text : text.substr(space + 1);
    const auto colon = clock.find(u':');
    int hours = 0, minutes = 0;
    // Only digits are expected before and after the colon; the digits are summed into hours and
    // minutes.
    for (const char16_t c : clock.substr(0, colon))
        hours = hours * 10 + (c - u'0');
    for (const char16_t c : clock.substr(colon + 1))
        minutes = minutes * 10 + (c - u'0');
    // hours % 12 puts 12:xx at zero, so "12:30" gives 30 and "7:05" gives 7 * 60 + 5 = 425.
    return (hours % 12) * 60 + minutes;
}

TEST(SetCalMonthDS, SummerDaysShowEveryTimeOneHourLater)
{
    PrintPlaces israel = StarterPrintPlaces();
    // The places without their zones, and the chosen one with summer-time days of its own
    // long past: standard time always, for the cities too, which follow it.
    PrintPlaces standard = israel;
    // With its zone cleared, each place falls back to its whole-hour difference and its summer-day
    // rule.
    for (PrintPlace &place : standard.places)
        place.info.TimeZone.clear();
    // Summer days of 1 to 2 January 1901 leave every day of 2025 outside the chosen place's
    // summer.
    standard.places[0].dstBegin = zmanim::CivilDate{1901, 1, 1};
    standard.places[0].dstEnd = zmanim::CivilDate{1901, 1, 2};
    // The week of Friday 28 March 2025, whose Friday and Sabbath are summer days.
    const MemTable summer = FilledTable(HebText(5785, 12, 1), u"", israel);
    const MemTable winter = FilledTable(HebText(5785, 12, 1), u"", standard);
    const auto friday = FindDay(summer, u"כח");
    ASSERT_TRUE(friday);
    const std::size_t row = friday->row;
    int compared = 0;
    // The f and g fields are Friday's and the Sabbath's own cells; the others belong to the row as
    // a whole.
    for (const char16_t *name :
        {u"fK1", u"fK2", u"fZ", u"fS", u"gK1", u"gK2", u"gZ", u"gS", u"Alot2", u"Yakir2", u"Mng2",
            u"Hatzot2", u"Tfila2", u"HdnYM", u"HdnTA", u"HdnHF", u"HdnBS", u"MtsYM", u"MtsTA",
            u"MtsHF", u"MtsBS", u"RatYM", u"RatTA", u"RatHF", u"RatBS"}) {
        SCOPED_TRACE(QString::fromUtf16(name).toStdString());
        ASSERT_NE(Field(summer, row, name), u"");
        // Summer reads one hour later on the 12-hour dial: 11:30 is 690 in winter, and (690 + 60)
        // % 720 = 30, the reading of 12:30.
        EXPECT_EQ(DialMinutes(Field(summer, row, name)),
            (DialMinutes(Field(winter, row, name)) + 60) % 720);
        ++compared;
    }
    // Thursday 27 March is still in standard time.
    EXPECT_EQ(Field(summer, row, u"eK1"), Field(winter, row, u"eK1"));
    // The count keeps the name list above from shrinking unnoticed: 8 day fields, 5 range ends and
    // 12 city fields.
    EXPECT_EQ(compared, 25);
}

TEST(SetCalMonthDS, ACityMissingFromThePlacesLeavesItsFieldsEmpty)
{
    PrintPlaces places = StarterPrintPlaces();
    // Removes the place named חיפה; every field ending in HF must then be empty on every row.
    std::erase_if(places.places, [](const PrintPlace &p) { return p.name == u"חיפה"; });
    const MemTable t = FilledTable(HebText(5785, 7, 1), u"", places);
    for (std::size_t row = 0; row < t.Rows().size(); ++row) {
        EXPECT_EQ(Field(t, row, u"HdnHF") + Field(t, row, u"MtsHF") + Field(t, row, u"RatHF"), u"");
        // Only a row holding a Friday carries the cities' times, so the other cities are checked
        // on those rows alone.
        if (DayField(t, row, 6, u"Heb") != u"") {
            EXPECT_NE(Field(t, row, u"HdnTA"), u"") << "the other cities still have theirs";
        }
    }
}

TEST(SetCalMonthDS, AChosenPlaceWithALongNameIsFoundByItsWholeName)
{
    PrintPlaces places = StarterPrintPlaces();
    PrintPlace eilat = places.places[0];
    eilat.name = u"אילת, העיר הדרומית ביותר של מדינת ישראל";
    // The place's own Name is cut to 30 characters, while name keeps the whole text that the
    // lookup must use.
    eilat.info.Name = eilat.name.substr(0, 30);
    eilat.info.Latitude = 29.5577;
    // Negative means east here, since the places table counts longitude west positive.
    eilat.info.Longitude = -34.9519;
    eilat.info.Height = 0;
    places.places.push_back(eilat);
    // A place whose name is the cut one must not be taken for it.
    PrintPlace decoy = places.places[0];
    decoy.name = eilat.info.Name;
    // The decoy goes first, so a lookup by the cut name would reach it before Eilat.
    places.places.insert(places.places.begin(), decoy);

    const MemTable t = FilledTable(HebText(5785, 7, 1), u"", places, eilat.name);
    EXPECT_EQ(zmanim::CurPlace.Latitude, eilat.info.Latitude) << "left at the chosen place";
    const MemTable jerusalem = FilledTable(HebText(5785, 7, 1), u"", places);
    // The Place field is 25 wide, so the long name appears cut to its first 25 characters.
    EXPECT_EQ(Field(t, 1, u"Place"), eilat.name.substr(0, 25));
    EXPECT_NE(Field(t, 1, u"aZ"), Field(jerusalem, 1, u"aZ")) << "Eilat's sunrise, not Jerusalem's";
    EXPECT_EQ(Field(t, 1, u"HdnYM"), Field(jerusalem, 1, u"HdnYM")) << "the cities stay the cities";

    // A chosen name absent from the places throws std::invalid_argument; no other place is taken
    // in its stead.
    EXPECT_THROW(FilledTable(HebText(5785, 7, 1), u"", places, u"נצרת"), std::invalid_argument);
}

TEST(SetCalMonthDS, AMonthRangeSplitsTheWeekWhereAMonthBegins)
{
    // Tishri and Cheshvan 5785: 1 Cheshvan is a Sabbath (2 November 2024).
    const MemTable t = FilledTable(HebText(5785, 7, 10), HebText(5785, 8, 3), StarterPrintPlaces());
    // Counts Tishri's rows; split ends as the index of the first Cheshvan row.
    std::size_t split = 0;
    while (split < t.Rows().size() && Field(t, split, u"HMonth") == u"תשרי")
        ++split;
    ASSERT_LT(split, t.Rows().size());
    // The week is split in two: Tishri's last row stops at Friday 30 Tishri, and Cheshvan's first
    // row holds only Sabbath 1 Cheshvan.
    EXPECT_EQ(DayField(t, split - 1, 7, u"Heb"), u"")
        << "Tishri's last row ends on Friday 30 Tishri";
    EXPECT_EQ(DayField(t, split - 1, 6, u"Heb"), u"ל");
    EXPECT_EQ(DayField(t, split, 7, u"Heb"), u"א");
    EXPECT_EQ(Field(t, split, u"HFull"), u"חשון תשפ\"ה");
    EXPECT_EQ(Field(t, split, u"GFull"), u"נובמבר - דצמבר 2024");
    EXPECT_EQ(Field(t, split, u"Place"), u"ירושלים") << "the new month's first row names the place";
    EXPECT_EQ(Field(t, t.Rows().size() - 1, u"HMonth"), u"חשון");
    EXPECT_EQ(DayField(t, t.Rows().size() - 1, 1, u"Heb"), u"ל")
        << "the range runs to the last day of Cheshvan, Sunday 1 December 2024";
}

TEST(SetCalMonthDS, BlessingSabbathCarriesTheMoladOfTheComingMonth)
{
    // The blessing of Iyar 5785 on Sabbath 26 Nisan (24 April 2025).
    const MemTable t = FilledTable(HebText(5785, 1, 1), u"", StarterPrintPlaces());
    // 26 Nisan 5785 is the Sabbath before Iyar begins; its row carries the blessing, the molad
    // text and the weekly portion.
    const auto sabbath = FindDay(t, u"כו");
    ASSERT_TRUE(sabbath);
    EXPECT_EQ(Field(t, sabbath->row, u"Mevorchin"), u"מברכים חודש אייר");
    EXPECT_EQ(Field(t, sabbath->row, u"Molad"), u"המולד: " + MoladText(5785, 2));
    EXPECT_EQ(Field(t, sabbath->row, u"Parsha"), u"שמיני");
    // The month's first row has no blessing Sabbath, so both of these fields are empty.
    EXPECT_EQ(Field(t, 0, u"Mevorchin") + Field(t, 0, u"Molad"), u"");
    EXPECT_EQ(Field(t, 0, u"GFull"), u"מרץ - אפריל 2025");
    EXPECT_EQ(Field(t, 0, u"HFull"), u"ניסן תשפ\"ה");
}

// New York on its zone (the places table counts longitude west positive).
PrintPlace NewYorkOnItsZone()
{
    PrintPlace newYork;
    newYork.name = u"ניו יורק";
    newYork.info.Name = newYork.name;
    newYork.info.Latitude = 40.71;
    newYork.info.Longitude = 74.01;
    // The whole-hour difference is kept, but with TimeZone set each day is printed on the zone's
    // own clock.
    newYork.info.TimeDiff = -5;
    newYork.info.CandleMinutes = 18;
    newYork.info.TimeZone = "America/New_York";
    return newYork;
}

// A place on a zone is printed on the zone's clock of each day: New York's clocks went
// forward on Sunday 10 March 2024 (30 Adar I 5784).
TEST(SetCalMonthDS, APlaceOnAZoneFollowsItsClock)
{
    PrintPlaces places = StarterPrintPlaces();
    const PrintPlace newYork = NewYorkOnItsZone();
    places.places.push_back(newYork);

    // 30 Adar I 5784 is Sunday 10 March 2024, so the Saturday before it is the last cell of the
    // previous row.
    const MemTable t = FilledTable(HebText(5784, 13, 1), u"", places, u"ניו יורק");
    const auto sunday = FindDay(t, u"ל");
    ASSERT_TRUE(sunday);
    ASSERT_EQ(sunday->weekday, 1);
    // Works out the expected sunset at a given offset in minutes from Greenwich; the summer flag
    // stays false because the offset already carries any summer hour.
    const auto sunset = [&](int day, double offsetMinutes) {
        const auto z = zmanim::ZmanimAtOffset(newYork.info, 2024, 3, day, offsetMinutes);
        return u"ש. " + zmanim::ZmanToStr(0, z.Shkia, false);
    };
    EXPECT_EQ(DayField(t, sunday->row - 1, 7, u"S"), sunset(9, -300)); // Eastern Standard Time
    EXPECT_EQ(DayField(t, sunday->row, 1, u"S"), sunset(10, -240)); // Eastern Daylight Time
    // The switch line follows New York's own change on its Sunday, and the Saturday before has
    // none.
    EXPECT_EQ(DayField(t, sunday->row, 1, u"Hag"), u"עוברים לשעון קיץ");
    EXPECT_EQ(DayField(t, sunday->row - 1, 7, u"Hag"), u"");
}

// Pesach 5785 began as the Sabbath ended, on 12 April 2025. Both schedules light after
// nightfall that evening; a place outside Israel keeps the diaspora's days by its zone:
// the second night's candles after nightfall too, the festival ending a day later, and
// the eighth day.
TEST(SetCalMonthDS, FestivalLinesFollowTheScheduleOfThePlace)
{
    PrintPlaces places = StarterPrintPlaces();
    const PrintPlace newYork = NewYorkOnItsZone();
    places.places.push_back(newYork);
    const MemTable israel = FilledTable(HebText(5785, 1, 1), u"", places);
    // The same places filled twice: once for the default place, Jerusalem, and once for New York,
    // which keeps the diaspora's days.
    const MemTable diaspora = FilledTable(HebText(5785, 1, 1), u"", places, u"ניו יורק");

    struct Line {
        bool diaspora;
        std::u16string_view day;
        int weekday;
        std::u16string_view hag;
        std::u16string_view eHagPrefix; // empty: the second line is empty
    };
    // Each line says which table to read, the day numeral, its weekday, the Hag text and how EHag
    // starts.
    constexpr Line kLines[] = {
        {false, u"יד", 7, u"ערב פסח", u"הדל\"נ: אחרי "},
        {false, u"טו", 1, u"א' דפסח", u"מוציו\"ט: "},
        {false, u"טז", 2, u"ב' דפסח", u""},
        {false, u"כ", 6, u"ו' דפסח", u""}, // Friday: the cities' candle lighting serves
        {false, u"כא", 7, u"ז' דפסח", u""},
        {false, u"כב", 1, u"איסרו חג", u""},
        {true, u"יד", 7, u"ערב פסח", u"הדל\"נ: אחרי "},
        {true, u"טו", 1, u"א' דפסח", u"הדל\"נ: אחרי "},
        {true, u"טז", 2, u"ב' דפסח", u"מוציו\"ט: "},
        {true, u"כא", 7, u"ז' דפסח", u"הדל\"נ: אחרי "},
        {true, u"כב", 1, u"אחרון של פסח", u"מוציו\"ט: "},
        {true, u"כג", 2, u"איסרו חג", u""},
    };
    for (const Line &line : kLines) {
        const MemTable &t = line.diaspora ? diaspora : israel;
        SCOPED_TRACE(QString::fromUtf16(line.day.data(), static_cast<qsizetype>(line.day.size()))
                         .toStdString()
            + (line.diaspora ? " New York" : " Jerusalem"));
        const auto at = FindDay(t, line.day);
        ASSERT_TRUE(at);
        EXPECT_EQ(at->weekday, line.weekday);
        EXPECT_EQ(DayField(t, at->row, at->weekday, u"Hag"), line.hag);
        const std::u16string eHag = DayField(t, at->row, at->weekday, u"EHag");
        if (line.eHagPrefix.empty())
            EXPECT_EQ(eHag, u"");
        else
            EXPECT_EQ(eHag.substr(0, line.eHagPrefix.size()), line.eHagPrefix);
    }
    // After nightfall is the time the Sabbath ends, on New York's summer clock.
    const auto nightfall = [&](int day) {
        // -240 minutes is New York's summer offset in April 2025; the expected text uses
        // TzeitStrict, with the summer flag false because the offset holds the hour.
        const auto z = zmanim::ZmanimAtOffset(newYork.info, 2025, 4, day, -240);
        return u"הדל\"נ: אחרי " + zmanim::ZmanToStr(2, z.TzeitStrict, false);
    };
    const auto sabbath = FindDay(diaspora, u"יד");
    // The Sabbath of 14 Nisan (12 April) and Sunday 15 Nisan (13 April) both light after nightfall
    // in New York.
    EXPECT_EQ(DayField(diaspora, sabbath->row, 7, u"EHag"), nightfall(12));
    // Sunday starts a new week, so 15 Nisan sits on the row after the Sabbath's.
    EXPECT_EQ(DayField(diaspora, sabbath->row + 1, 1, u"EHag"), nightfall(13));

    // The schedule named in the request wins over the place's.
    MemTable israelAtNewYork;
    // SetCalMonths is called directly so that a schedule can be passed; with both ends on 1 Nisan
    // it fills that single month.
    DefineMonthCalFields(israelAtNewYork);
    SetCalMonths(israelAtNewYork, THebDate{5785, 1, 1}, THebDate{5785, 1, 1}, places, u"ניו יורק",
        FestivalSchedule::Israel);
    const auto eighth = FindDay(israelAtNewYork, u"כב");
    // Under Israel's schedule 22 Nisan is Isru Chag even for New York, where the diaspora's
    // schedule would make it the eighth day.
    EXPECT_EQ(DayField(israelAtNewYork, eighth->row, 1, u"Hag"), u"איסרו חג");
}

// A labelled time keeps its label, its space and every digit of its time: "גרא 10:10" in
// New York's March, and the long days of the far north.
TEST(SetCalMonthDS, LabelledTimesKeepEveryDigit)
{
    PrintPlaces places = StarterPrintPlaces();
    const struct {
        const char16_t *name;
        double latitude, longitude;
        int timeDiff;
        const char *zone;
    } kPlaces[] = {{u"ניו יורק", 40.71, 74.01, -5, "America/New_York"},
        {u"טרומסו", 69.65, -18.96, 1, "Europe/Oslo"}};
    for (const auto &p : kPlaces) {
        PrintPlace place;
        place.name = p.name;
        place.info.Name = place.name;
        place.info.Latitude = p.latitude;
        place.info.Longitude = p.longitude;
        place.info.TimeDiff = static_cast<std::int8_t>(p.timeDiff);
        place.info.CandleMinutes = 18;
        place.info.TimeZone = p.zone;
        places.places.push_back(place);
    }
    // Each time field must be one of four labels, a single space, then h:mm or hh:mm, and nothing
    // more.
    const std::regex labelled(R"(^(ק"ש|גרא|ז\.|ש\.) \d{1,2}:\d\d$)");
    const struct {
        const char16_t *place;
        std::uint16_t month;
    } cases[] = {{u"ניו יורק", 13}, {u"ניו יורק", 1}, {u"טרומסו", 3}, {u"טרומסו", 4}};
    int twoDigitHours = 0;
    for (const auto &c : cases) {
        const MemTable t = FilledTable(HebText(5784, c.month, 1), u"", places, c.place);
        for (std::size_t row = 0; row < t.Rows().size(); ++row)
            for (int weekday = 1; weekday <= 7; ++weekday)
                for (const char16_t *name : {u"K1", u"K2", u"Z", u"S"}) {
                    const std::u16string value = DayField(t, row, weekday, name);
                    if (value.empty())
                        continue;
                    const std::string text = QString::fromStdU16String(value).toStdString();
                    EXPECT_TRUE(std::regex_match(text, labelled)) << text;
                    // The tail of the text is ASCII, so counting bytes back from the end works on
                    // the UTF-8 string: the fifth byte from the end is the one before "h:mm", and
                    // it is no space when the hour has two digits, as in "גרא 10:10".
                    twoDigitHours += text.size() > 3 && text[text.size() - 5] != ' ';
                }
    }
    EXPECT_GT(twoDigitHours, 0) << "no time of two hour digits was tried";
}

TEST(ReadPrintPlaces, ReadsThePlacesTableWithItsSummerDays)
{
    QTemporaryDir dir;
    // A store on a new file in a temporary directory; its message callback does nothing.
    store::DataStore data([](const QString &) {});
    ASSERT_TRUE(data.Open(dir.filePath(QStringLiteral("places.db"))));
    auto &table = data.tblPlacess;
    table.Append();
    table.SetField(QStringLiteral("PLACE"), QStringLiteral("ניו יורק"));
    table.SetField(QStringLiteral("LAT"), 40.71);
    table.SetField(QStringLiteral("LONG"), 74.01);
    table.SetField(QStringLiteral("HIGHT"), 10);
    table.SetField(QStringLiteral("TDFG"), -5);
    table.SetField(QStringLiteral("HDLN"), 18);
    table.SetField(QStringLiteral("DST_BEGIN"), QDate(2025, 3, 9));
    table.SetField(QStringLiteral("DST_END"), QDate(2025, 11, 1));
    table.Post();

    const PrintPlaces places = ReadPrintPlaces(data.Con());
    // Five rows: the New York row appended here and the places already in the store.
    ASSERT_EQ(places.places.size(), 5u);
    const PrintPlace *jerusalem = places.Find(u"ירושלים");
    ASSERT_TRUE(jerusalem);
    EXPECT_EQ(jerusalem->info.CandleMinutes, 40);
    // Jerusalem has no summer days of its own in the table.
    EXPECT_FALSE(jerusalem->dstBegin);
    const PrintPlace *newYork = places.Find(u"ניו יורק");
    ASSERT_TRUE(newYork);
    EXPECT_EQ(newYork->info.TimeDiff, -5);
    EXPECT_EQ(newYork->info.Longitude, 74.01);
    EXPECT_EQ(newYork->dstBegin, (zmanim::CivilDate{2025, 3, 9}));
    EXPECT_EQ(newYork->dstEnd, (zmanim::CivilDate{2025, 11, 1}));

    // Its own summer days: 1 November 2025 is a summer day there, 2 November is not.
    const MemTable t = FilledTable(HebText(5786, 8, 1), u"", places, u"ניו יורק");
    const auto last = FindDay(t, u"י");
    ASSERT_TRUE(last);
    const auto z = zmanim::ZmanimFor(newYork->info, 2025, 11, 1);
    // The DST_END day still counts as summer there, so sunset is shown with the summer flag.
    EXPECT_EQ(DayField(t, last->row, 7, u"S"), u"ש. " + zmanim::ZmanToStr(0, z.Shkia, true));
    // The cities are on Israel's clock, which is back on standard time by then.
    const MemTable israeli = FilledTable(HebText(5786, 8, 1), u"", places);
    EXPECT_EQ(Field(t, last->row, u"HdnYM"), Field(israeli, last->row, u"HdnYM"));
    // Cities without a zone, on the page of a place without one, take its summer hour.
    PrintPlaces zoneless = places;
    for (PrintPlace &place : zoneless.places)
        place.info.TimeZone.clear();
    const MemTable old = FilledTable(HebText(5786, 8, 1), u"", zoneless, u"ניו יורק");
    // With every zone cleared, the cities follow the chosen place's summer days and read 60
    // minutes later than on Israel's standard clock that day.
    EXPECT_EQ(DialMinutes(Field(old, last->row, u"HdnYM")),
        DialMinutes(Field(israeli, last->row, u"HdnYM")) + 60);
}

} // namespace
} // namespace tavlenor::print
