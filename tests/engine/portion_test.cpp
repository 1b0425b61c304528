#include "engine/errors.h"
#include "engine/holidays.h"
#include "engine/month_texts.h"
#include "engine/portion.h"
#include "support/annotation_reference.h"
#include "support/hebrew_reference.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace tavlenor
{
namespace
{

namespace ref = tavlenor::reference;

// A number written in ASCII digits, as the characteristics write theirs.
std::u16string Digits(int n)
{
    const std::string text = std::to_string(n);
    return {text.begin(), text.end()};
}

std::u16string_view Parsha(long year, int month, int day, std::uint16_t mode)
{
    return ParshaText(static_cast<std::uint16_t>(year), static_cast<std::uint16_t>(month),
        static_cast<std::uint16_t>(day), mode);
}

struct ParshaCase {
    int year, month, day;
    std::uint16_t mode;
    std::u16string_view text;
    const char *why;
};
// Readings of real years (types from the reference calendar: 5775 הכ"ז, 5783 בש"ה,
// 5784 זח"ג, 5785 הש"א, 5773 בח"ג).
constexpr ParshaCase kParshaCases[] = {
    {5784, 7, 1, kParshaIsrael, u"א' דראש השנה", "Rosh Hashanah on a Sabbath"},
    {5784, 7, 1, kParshaTitle, u"", "no title word for Rosh Hashanah's own week"},
    {5784, 7, 1, kParshaSpecialSabbath, u"", "no special Sabbath then"},
    {5784, 7, 8, kParshaIsrael, u"האזינו", "the first Sabbath after it"},
    {5783, 6, 29, kParshaDiaspora, u"א' דראש השנה", "the last days of the year before"},
    {5783, 6, 29, kParshaTitle, u"שבוע של", "a festival reading takes this title"},
    {5784, 7, 2, kParshaIsrael, u"האזינו", "Sunday after a Sabbath Rosh Hashanah"},
    {5775, 1, 22, kParshaIsrael, u"שמיני", "Israel after a Sabbath Pesach"},
    {5775, 1, 22, kParshaDiaspora, u"אחרון של פסח", "the eighth day abroad"},
    {5775, 2, 20, kParshaIsrael, u"בהר", "Israel reads Behar alone"},
    {5775, 2, 27, kParshaIsrael, u"בחקותי", "and Bechukotai a week later"},
    {5775, 2, 27, kParshaDiaspora, u"בהר-בחקותי", "the diaspora joins them"},
    {5775, 2, 22, kParshaDiasporaShort, u"בהו\"ב", "short form, on a Monday"},
    {5785, 1, 21, kParshaIsrael, u"שביעי של פסח", "seventh day of Pesach on a Sabbath"},
    {5785, 1, 21, kParshaTitle, u"שבוע של", "title before a festival reading"},
    {5785, 1, 28, kParshaTitle, u"פרשת", "title before a weekly portion"},
    {5785, 11, 26, kParshaSpecialSabbath, u"שקלים", "a Monday of the week of Shekalim"},
    {5783, 3, 7, kParshaIsrael, u"נשא", "Israel after Shavuot on a Friday"},
    {5783, 3, 7, kParshaDiaspora, u"ב' דשבועות", "second day of Shavuot abroad"},
    {5783, 4, 12, kParshaDiaspora, u"חקת-בלק", "the diaspora catches up"},
    {5783, 4, 12, kParshaDiasporaShort, u"חוק\"ב", "short form"},
    {5783, 4, 12, kParshaIsrael, u"בלק", "Israel reads Balak alone"},
    {5773, 11, 29, kParshaSpecialSabbath, u"שקלים", "בח\"ג: Shekalim in week 21"},
    {5773, 12, 13, kParshaSpecialSabbath, u"זכור", "week 23, the Sabbath before a Sunday Purim"},
    {5773, 12, 6, kParshaSpecialSabbath, u"", "the week between"},
    {5785, 7, 12, 100, u"", "a mode of 100 or less"},
    {5785, 7, 12, 411, u"", "a mode that selects nothing"},
};

TEST(ParshaText, KnownReadings)
{
    for (const auto &c : kParshaCases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(Parsha(c.year, c.month, c.day, c.mode), c.text)
            << c.year << '/' << c.month << '/' << c.day << " mode " << c.mode;
    }
}

TEST(ParshaText, DatesThatCannotBePlaced)
{
    EXPECT_EQ(ParshaText(5785, 13, 1, kParshaIsrael), u""); // Adar I of a common year
    EXPECT_EQ(ParshaText(5785, 7, 0, kParshaIsrael), u"");
    EXPECT_EQ(ParshaText(0, 7, 1, kParshaIsrael), u"");
    EXPECT_EQ(ParshaText(65535, 7, 1, kParshaIsrael), u"");
    EXPECT_EQ(ParshaText(5784, 12, 13, kParshaIsrael), ParshaText(5784, 14, 13, kParshaIsrael));
}

// A pair is written as its two names joined by a hyphen, or in its short form.
TEST(PortionEntryText, Pairs)
{
    constexpr std::uint16_t kPairs[] = {122, 127, 129, 132, 139, 142, 151};
    for (const std::uint16_t entry : kPairs) {
        const std::uint16_t first = entry - kPairBase;
        std::u16string joined{PortionNames[first]};
        joined += u'-';
        joined += PortionNames[first + 1];
        EXPECT_EQ(PortionEntryText(entry, false), joined);
        EXPECT_EQ(PortionEntryText(entry, true).size(), 5u) << entry;
    }
    EXPECT_EQ(PortionEntryText(122, true), u"ויק\"פ");
    EXPECT_EQ(PortionEntryText(64, true), u"ב' דשבועות");
    EXPECT_EQ(PortionEntryText(0, false), u"");
    EXPECT_EQ(PortionEntryText(123, false), u"");
}

struct CharacteristicCase {
    THebDate date;
    std::uint8_t param;
    std::u16string_view text;
};

TEST(YearCharacteristic, EachParam)
{
    const CharacteristicCase cases[] = {
        {{5785, 7, 4}, 0, u"355"},
        {{5785, 7, 4}, 1, u"355"},
        {{5784, 7, 4}, 8, u"383"},
        {{5785, 7, 4}, 2, u"3"},
        {{5787, 1, 1}, 2, u"6"},
        {{5785, 7, 4}, 3, u"הש\"א פשוטה"},
        {{5784, 7, 4}, 3, u"זח\"ג מעוברת"},
        {{5785, 7, 4}, 4, u"לשמיטה ג שנה"},
        {{5782, 7, 4}, 4, u"שנת השמיטה"},
        {{5783, 7, 4}, 4, u"לשמיטה א שנה"},
        {{5788, 7, 4}, 4, u"לשמיטה ו שנה"},
        {{5785, 7, 4}, 5, u"1"},
        {{5785, 7, 4}, 6, u"4"},
        {{5785, 7, 4}, 7, u"2"},
        {{5785, 6, 29}, 6, u"355"},
        {{5784, 7, 1}, 7, u"1"}, // 1 Tishri 5784 was a Sabbath: no reduction here
        {{5784, 7, 2}, 7, u"2"},
        {{0, 7, 4}, 0, u""},
        {{5785, 13, 1}, 6, u""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.date.HYear * 10000 + c.date.HMonth * 100 + c.date.HDay);
        EXPECT_EQ(YearCharacteristic(c.date, c.param), c.text) << "param " << int{c.param};
    }
}

TEST(MonthCharacteristic, EachParam)
{
    EXPECT_EQ(MonthCharacteristic({5785, 8, 1}, 0), u"30");
    EXPECT_EQ(MonthCharacteristic({5784, 8, 1}, 9), u"29");
    EXPECT_EQ(MonthCharacteristic({5785, 7, 1}, 2), u"ליל חמישי, שעה 3:21, 13 חלקים");
    EXPECT_EQ(MonthCharacteristic({5785, 8, 1}, 3), u"ראש חודש חשון יהיה ביום שישי וביום שבת");
    // Plain Adar of a leap year is read as Adar II.
    EXPECT_EQ(MonthCharacteristic({5784, 12, 5}, 0), u"29");
    EXPECT_EQ(MonthCharacteristic({5784, 12, 5}, 2), MoladText(5784, 14));
    EXPECT_EQ(MonthCharacteristic({5784, 12, 5}, 3), RoshChodeshText(5784, 14));
    // Dates that are not valid give nothing.
    EXPECT_EQ(MonthCharacteristic({5785, 13, 1}, 0), u"");
    EXPECT_EQ(MonthCharacteristic({5784, 8, 30}, 0), u"");
    EXPECT_EQ(MonthCharacteristic({5785, 8, 0}, 2), u"");
    EXPECT_EQ(MonthCharacteristic({0, 8, 1}, 0), u"");
}

// The producers take any numbers: a year outside the calendar or a month it cannot have
// gives empty texts (the holiday table and the omer count go by month and day alone).
TEST(AnnotationInputs, AnyNumbers)
{
    constexpr std::uint16_t kYears[] = {0, 1, 4634, 4635, 5784, 5785, 11655, 11656, 65535};
    constexpr std::uint16_t kModes[] = {0, 100, 101, 111, 122, 199, 211, 222, 311, 399, 999, 65535};
    for (const std::uint16_t y : kYears) {
        const bool inRange = y >= 4635 && y <= 11655;
        for (std::uint16_t m = 0; m <= 16; ++m) {
            // Adar (12) of a leap year is taken as Adar II.
            const bool monthExists = inRange && m >= 1 && m <= 14 && (IsHebLeap(y) || m <= 12);
            EXPECT_EQ(RoshChodeshText(y, m).empty(), !monthExists) << y << '/' << m;
            if (!monthExists) {
                EXPECT_EQ(MonthCharacteristic({y, m, 1}, 2), u"") << y << '/' << m;
            }
            for (std::uint16_t d = 0; d <= 32; ++d) {
                for (std::uint8_t w = 0; w <= 8; ++w) {
                    // No month or day of the table: no holiday.
                    if (m == 0 || m > 14 || d == 0 || d > 30) {
                        EXPECT_EQ(ChagText(y, m, d, w), u"") << y << '/' << m << '/' << d;
                    }
                    for (std::uint8_t form = 0; form <= 5; ++form) {
                        const std::u16string text = MevorchinText(form, y, m, d, w);
                        EXPECT_TRUE(monthExists || text.empty());
                    }
                }
                for (const std::uint16_t mode : kModes) {
                    const std::u16string_view text = ParshaText(y, m, d, mode);
                    EXPECT_TRUE((monthExists && d != 0 && mode > 100) || text.empty())
                        << y << '/' << m << '/' << d << " mode " << mode;
                }
                const WeekOfYearResult week = WeekOfYear(y, m, d);
                const bool placed = monthExists && d >= 1 && d <= 29; // every month has 29
                if (!monthExists || d == 0) {
                    EXPECT_EQ(week, (WeekOfYearResult{})) << y << '/' << m << '/' << d;
                } else if (placed) {
                    EXPECT_GE(week.dayOfYear, 1) << y << '/' << m << '/' << d;
                    EXPECT_LE(week.dayOfYear, HebYearLength(y));
                    EXPECT_GE(week.week, 1);
                    EXPECT_LE(week.week, 56);
                    if (d > 1) { // the days of a month follow one another
                        EXPECT_EQ(week.dayOfYear, WeekOfYear(y, m, d - 1).dayOfYear + 1);
                    }
                }
                for (std::uint8_t param = 0; param <= 8; ++param) {
                    const std::u16string year = YearCharacteristic({y, m, d}, param);
                    const std::u16string month = MonthCharacteristic({y, m, d}, param);
                    SCOPED_TRACE(::testing::Message()
                        << y << '/' << m << '/' << d << " param " << int{param});
                    if (!monthExists) {
                        EXPECT_EQ(month, u"");
                    }
                    if (y == 0 || (!inRange && param != 4)) {
                        EXPECT_EQ(year, u"");
                    } else if (param == 4) {
                        EXPECT_EQ(year, ShmitaText(y));
                    } else if (param == 3) {
                        EXPECT_EQ(year, YearTypeText(y));
                    } else if (param == 2) {
                        EXPECT_TRUE(year.size() == 1 && year[0] >= u'1' && year[0] <= u'6');
                    } else if (param < 5 || param > 7) {
                        EXPECT_EQ(year, Digits(HebYearLength(y)));
                    } else if (placed) {
                        const int value = param == 5 ? week.week - 1
                            : param == 6             ? week.dayOfYear
                                                     : week.week;
                        EXPECT_EQ(year, Digits(value));
                    }
                    if (placed && param != 2 && param != 3) {
                        EXPECT_TRUE(month == u"29" || month == u"30") << Utf16ToUtf8(month);
                    }
                }
            }
        }
        EXPECT_EQ(YearTypeText(y).empty(), !inRange) << y;
    }
}

// ---- Whole calendar, years 5600 to 6200 -------------------------------------------

// The days of 5600 to 6200 and of the year after, whose first Sabbath the last week of
// 6200 reads.
const std::vector<ref::HebrewDay> &Days()
{
    static const std::vector<ref::HebrewDay> days = ref::HebrewDays(5600, 6201);
    return days;
}

std::u16string_view ParshaOf(const ref::HebrewDay &d, std::uint16_t mode)
{
    return Parsha(d.year, d.month, d.day, mode);
}

// The weekly portions (1..54) and festival readings (55..64) a reading text names; a pair
// "X-Y" names both.
std::vector<int> PortionsOf(std::u16string_view text)
{
    std::vector<int> numbers;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(u'-', start);
        if (end == std::u16string_view::npos)
            end = text.size();
        const std::u16string_view name = text.substr(start, end - start);
        int found = 0;
        for (int n = 1; n <= 64; ++n)
            if (PortionNames[n] == name)
                found = n;
        numbers.push_back(found);
        start = end + 1;
    }
    return numbers;
}

// Year-type key from the reference calendar: weekday letter of Rosh Hashanah, the length
// letter, weekday letter of 15 Nisan.
std::u16string ReferenceYearKey(long year)
{
    const char16_t weekdayLetters[] = u"_אבגדהוז";
    const long length = ref::HebrewYearLength(year);
    const char16_t lengthLetter = length % 10 == 3 ? u'ח' : length % 10 == 4 ? u'כ' : u'ש';
    std::u16string key;
    key += weekdayLetters[ref::WeekdayOfFixed(ref::RoshHashanahFixed(year))];
    key += lengthLetter;
    key += u'"';
    key += weekdayLetters[ref::WeekdayOfFixed(ref::FixedFromHebrew(year, 1, 15))];
    return key;
}

TEST(PortionWholeCalendar, YearTypesAndWeeks)
{
    std::set<std::u16string> keys;
    for (long year = 5600; year <= 6200; ++year) {
        const std::u16string key = ReferenceYearKey(year);
        EXPECT_EQ(YearTypeKey(static_cast<std::uint16_t>(year)), key) << year;
        keys.insert(key);
    }
    EXPECT_EQ(keys.size(), 14u);

    long roshHashanah = 0;
    long firstSunday = 0;
    for (const auto &d : Days()) {
        if (d.month == 7 && d.day == 1) {
            roshHashanah = d.fixed;
            firstSunday = d.fixed - (d.weekday - 1);
        }
        const WeekOfYearResult w = WeekOfYear(static_cast<std::uint16_t>(d.year),
            static_cast<std::uint16_t>(d.month), static_cast<std::uint16_t>(d.day));
        ASSERT_EQ(w.dayOfYear, d.fixed - roshHashanah + 1) << d.year << '/' << d.month;
        ASSERT_EQ(w.week, (d.fixed - firstSunday) / 7 + 1) << d.year << '/' << d.month;
    }
}

// Every day shows the reading, special Sabbath and title word of the Sabbath that ends
// its week, also across the turn of the year, and no Sabbath goes without a reading.
TEST(PortionWholeCalendar, EveryWeekHasOneReading)
{
    const auto &days = Days();
    constexpr std::uint16_t kModes[] = {kParshaIsrael, kParshaIsraelShort, kParshaDiaspora,
        kParshaDiasporaShort, kParshaSpecialSabbath, kParshaTitle};
    for (std::size_t i = 0; i + 7 < days.size(); ++i) {
        const auto &d = days[i];
        if (d.year > 6200)
            break;
        const auto &sabbath = days[i + static_cast<std::size_t>(7 - d.weekday)];
        for (const std::uint16_t mode : kModes) {
            const std::u16string_view reading = ParshaOf(sabbath, mode);
            if (mode != kParshaSpecialSabbath && mode != kParshaTitle) {
                ASSERT_FALSE(reading.empty()) << sabbath.year << '/' << sabbath.month << '/'
                                              << sabbath.day << " mode " << mode;
            }
            // A Rosh Hashanah Sabbath has no title word, but the days before it, in the
            // year before, take "שבוע של" for its reading.
            if (mode == kParshaTitle && sabbath.month == 7 && sabbath.day == 1 && &d != &sabbath)
                continue;
            ASSERT_EQ(ParshaOf(d, mode), reading)
                << d.year << '/' << d.month << '/' << d.day << " mode " << mode;
        }
    }
}

// Festival Sabbaths read the festival; a Sabbath between them reads a weekly portion. The
// diaspora keeps an eighth day of Pesach and a second day of Shavuot.
int ExpectedFestivalReading(const ref::HebrewDay &d, bool diaspora)
{
    if (d.month == 7) {
        if (d.day == 1)
            return 55;
        if (d.day == 10)
            return 56;
        if (d.day == 15)
            return 57;
        if (d.day >= 16 && d.day <= 21)
            return 58;
        if (d.day == 22)
            return 59;
    } else if (d.month == 1) {
        if (d.day == 15)
            return 60;
        if (d.day >= 16 && d.day <= 20)
            return 61;
        if (d.day == 21)
            return 62;
        if (d.day == 22 && diaspora)
            return 63;
    } else if (d.month == 3 && d.day == 7 && diaspora) {
        return 64;
    }
    return 0;
}

// From each Sabbath of "בראשית" to the Sabbath before the next one, the portions 1 to 53
// are read once each; festival Sabbaths fall where the festivals fall; and the fixed
// points of the year hold: "צו" before Pesach in a common year, "דברים" on the Sabbath
// before the ninth of Av, "ואתחנן" after it, "נצבים" before Rosh Hashanah.
TEST(PortionWholeCalendar, EachCycleReadsEveryPortionOnce)
{
    for (const bool diaspora : {false, true}) {
        SCOPED_TRACE(diaspora ? "diaspora" : "Israel");
        const std::uint16_t mode = diaspora ? kParshaDiaspora : kParshaIsrael;
        std::array<int, 55> readCount{};
        bool inCycle = false;
        int cycles = 0;
        std::vector<int> lastBefore; // reading of the latest Sabbath
        for (const auto &d : Days()) {
            if (d.weekday != 7 || d.year > 6200)
                continue;
            const std::vector<int> portions = PortionsOf(ParshaOf(d, mode));
            const std::string where = std::to_string(d.year) + "/" + std::to_string(d.month) + "/"
                + std::to_string(d.day);
            ASSERT_FALSE(portions.empty());
            for (const int n : portions)
                ASSERT_NE(n, 0) << where;

            const int festival = ExpectedFestivalReading(d, diaspora);
            if (festival != 0) {
                ASSERT_EQ(portions, std::vector<int>{festival}) << where;
                continue;
            }
            ASSERT_LE(portions.front(), 53) << where;

            if (portions.front() == 1) {
                if (inCycle) {
                    for (int n = 1; n <= 53; ++n)
                        ASSERT_EQ(readCount[static_cast<std::size_t>(n)], 1)
                            << "portion " << n << ", cycle ending " << where;
                    ++cycles;
                }
                inCycle = true;
                readCount.fill(0);
            }
            for (const int n : portions)
                ++readCount[static_cast<std::size_t>(n)];

            const long fixed = d.fixed;
            const auto daysBefore = [&](int month, int day) {
                return ref::FixedFromHebrew(d.year, month, day) - fixed;
            };
            const auto has = [&](int n) {
                return std::find(portions.begin(), portions.end(), n) != portions.end();
            };
            const bool beforePesach = daysBefore(1, 15) > 0 && daysBefore(1, 15) <= 7;
            EXPECT_TRUE(!beforePesach || ref::IsHebrewLeapYear(d.year) || has(25)) << where;
            EXPECT_TRUE(!(d.month == 5 && d.day >= 3 && d.day <= 9) || has(44)) << where;
            EXPECT_TRUE(!(d.month == 5 && d.day >= 10 && d.day <= 16) || has(45)) << where;
            EXPECT_TRUE(!(d.month == 6 && d.day >= 23) || has(51)) << where;
        }
        EXPECT_GE(cycles, 600);
    }
}

// "שקלים" falls on the Sabbath on or before Rosh Chodesh Adar (Adar II in a leap year),
// "זכור" on the Sabbath before Purim, "החודש" on the Sabbath on or before Rosh Chodesh
// Nisan, and "פרה" on the Sabbath before that; each once a year.
TEST(PortionWholeCalendar, SpecialSabbaths)
{
    std::map<long, std::map<std::u16string_view, long>> found; // year -> name -> Sabbath
    for (const auto &d : Days()) {
        if (d.weekday != 7 || d.year > 6200)
            continue;
        const std::u16string_view name = ParshaOf(d, kParshaSpecialSabbath);
        if (name.empty())
            continue;
        EXPECT_EQ(found[d.year].count(name), 0u) << d.year;
        found[d.year][name] = d.fixed;
    }
    for (long year = 5600; year <= 6200; ++year) {
        SCOPED_TRACE(year);
        const int adar = ref::IsHebrewLeapYear(year) ? 14 : 12;
        const long roshChodeshAdar = ref::FixedFromHebrew(year, adar, 1);
        const long purim = ref::FixedFromHebrew(year, adar, 14);
        const long roshChodeshNisan = ref::FixedFromHebrew(year, 1, 1);
        auto &names = found[year];
        ASSERT_EQ(names.size(), 4u);
        const long shekalim = names[u"שקלים"];
        EXPECT_TRUE(shekalim <= roshChodeshAdar && shekalim > roshChodeshAdar - 7);
        const long zachor = names[u"זכור"];
        EXPECT_TRUE(zachor < purim && zachor >= purim - 7);
        const long hachodesh = names[u"החודש"];
        EXPECT_TRUE(hachodesh <= roshChodeshNisan && hachodesh > roshChodeshNisan - 7);
        EXPECT_EQ(names[u"פרה"], hachodesh - 7);
    }
}

} // namespace
} // namespace tavlenor
