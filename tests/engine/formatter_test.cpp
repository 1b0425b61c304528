/*
 * Tests FormatHDate, which renders a Hebrew date (month counted from Nisan) through a format of
 * tokens, quoted or escaped literals and spacing rules. It also tests the DateValue wrappers built
 * on it. FormatHDate keeps one cached description of the last date. DateArrayFills counts how
 * often that description is rebuilt, TokenValue reads a part of it, and SetFormatMarks takes
 * effect only for dates described after the change. The wrappers send problems to the reporter
 * installed by SetReporter, which the RecordingReporter fixture captures and later restores.
 * Because this state is global, the order of calls within a test decides what each check sees.
 */
#include "engine/daf_yomi.h"
#include "engine/formatter.h"
#include "engine/reporter.h"

#include <gtest/gtest.h>
#include <vector>

namespace tavlenor
{
namespace
{

// The field why is passed to SCOPED_TRACE, so a failing case in the table names the rule it pins.
struct FormatCase {
    THebDate date;
    std::u16string_view format;
    std::u16string_view expected;
    const char *why;
};
constexpr THebDate kPesach5784{5784, 1, 15}; // Tuesday 23 April 2024
constexpr THebDate kPlainDay{5785, 8, 10}; // Monday 11 November 2024, no holiday
constexpr THebDate kSabbath{5785, 7, 3}; // Sabbath 5 October 2024
// Tokens match longest first. "N" gives year, month and day as 5784, 01 and 15. "MT" counts from
// Tishri, so "NN" yields 57840915. "YYYx" finds no YYY token and splits into YY (24), then Y
// (5784), then x. In "daf", only d is a token.
constexpr FormatCase kFormats[] = {
    {kPesach5784, u"dd mm yy", u"ט\"ו ניסן תשפ\"ד", "the default format"},
    {kPesach5784, u"d m y", u"טו ניסן תשפד", "forms without marks"},
    {kPesach5784, u"N", u"57840115", "digits with the Nisan-based month"},
    {kPesach5784, u"MT", u"09", "Nisan is the ninth month of a leap year from Tishri"},
    {kPesach5784, u"NN", u"57840915", "sortable key"},
    {kPesach5784, u"ddmm", u"ט\"וניסן", "tokens side by side"},
    {kPesach5784, u"mmmm", u"ניסןניסן", "mmm then m"},
    {kPesach5784, u"YYYY", u"2024", "Gregorian year"},
    {kPesach5784, u"YY", u"24", "its last two digits"},
    {kPesach5784, u"Y", u"5784", "Hebrew year in digits"},
    {kPesach5784, u"YYYx", u"245784x", "a lone YYY is YY then Y"},
    {kPesach5784, u"DD/MM/YYYY", u"23/04/2024", "Gregorian date"},
    {kPesach5784, u"t tt ttt tttt", u"ה ה\"א ה אלפים ה' אלפים", "thousands"},
    {kPesach5784, u"yyy yyyy", u"פד פ\"ד", "short years"},
    {kPesach5784, u"www wwy wwwy W", u"שלישי יום ג' יום שלישי 3", "weekday forms"},
    {kPlainDay, u"c dd", u" י'", "an empty part leaves its space"},
    {kPlainDay, u"dd c mm", u"י' חשון", "spaces around an empty part collapse"},
    {kPlainDay, u"dd s mm", u"י' חשון", "hard space"},
    {kPlainDay, u"dd\\ mm", u"י' חשון", "escaped space"},
    {kPlainDay, u"dd 'of the' mm", u"י' of the חשון", "quoted literal"},
    {kPlainDay, u"dd \"of the\" mm", u"י' of the חשון", "double-quoted literal"},
    {kPlainDay, u"dd 'of the", u"י' of the", "an unclosed literal ends with the format"},
    {kPlainDay, u"\\d\\", u"d", "backslash takes the next character; a final one nothing"},
    {kPlainDay, u"daf", u"יaf", "daf is reached only through the array"},
    {kPlainDay, u"פרשת x", u"פרשת x", "text that starts no token passes through"},
    {kSabbath, u"d w wy ww", u"ג שבת שבת שבת", "the Sabbath has no numeral"},
    {kPesach5784, u"", u"", "empty format"},
    {{5784, 15, 1}, u"m|mm|mmm", u"||", "a month beyond the calendar has no name"},
};

TEST(FormatHDate, Tokens)
{
    for (const auto &c : kFormats) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(FormatHDate(c.date.HYear, c.date.HMonth, c.date.HDay, c.format), c.expected);
    }
}

// The spacing rules over long texts: the result must come in time linear in the length
// (400,000 hard spaces took seconds when each rule rescanned the text after every change).
// Long runs of spaces and empty parts collapse right (the formatter's one-pass spacing;
// its speed is for the benchmarks to show, not for a timed test).
TEST(FormatHDate, SpacingOfLongTexts)
{
    // Each 's' becomes one hard space, so the output is exactly as long as the input.
    constexpr std::size_t kCount = 400000;
    EXPECT_EQ(FormatHDate(5785, 8, 10, std::u16string(kCount, u's')), std::u16string(kCount, u' '));
    std::u16string spaced;
    for (std::size_t k = 0; k < kCount / 2; ++k)
        spaced += u" s";
    // In every " s" pair the plain space beside the hard space collapses, so 200,000 pairs leave
    // 200,000 spaces.
    EXPECT_EQ(FormatHDate(5785, 8, 10, spaced), std::u16string(kCount / 2, u' '));
    // 400,000 plain spaces between two tokens collapse to one.
    EXPECT_EQ(FormatHDate(5785, 8, 10, u"dd" + std::u16string(kCount, u' ') + u"mm"), u"י' חשון");
}

TEST(FormatHDate, AnnotationsComeThroughTheirTokens)
{
    // 15 Nisan is Pesach; 16 Nisan is the first day of the omer; the week of Sunday
    // 20 Nisan 5784 (28 April 2024) ends with the Sabbath of "אחרי מות" (4 May 2024).
    EXPECT_EQ(FormatHDate(5784, 1, 15, u"c"), u"א' דפסח");
    EXPECT_EQ(FormatHDate(5784, 1, 16, u"o"), u"א' לעומר");
    EXPECT_EQ(FormatHDate(5784, 1, 20, u"pp"), u"אחרי מות");
    // The week of Shabbat Shekalim 5784 (29 Adar I) joins the portion and the special Sabbath.
    const std::u16string special = FormatHDate(5784, 13, 26, u"pd");
    EXPECT_EQ(special, u"שקלים");
    EXPECT_EQ(
        FormatHDate(5784, 13, 26, u"pdpp"), FormatHDate(5784, 13, 26, u"pp") + u" - " + special);
    EXPECT_EQ(FormatHDate(5784, 1, 22, u"pdpp"), FormatHDate(5784, 1, 22, u"pp"));
}

TEST(FormatHDate, OneDateIsDescribedOnce)
{
    // Formatting another date first ensures 15 Nisan is not already cached. After that, three
    // formats of 15 Nisan cost one fill and 16 Nisan costs a second. TokenValue then reads the
    // parts of 16 Nisan, and it returns empty for an unknown token.
    FormatHDate(5700, 1, 1, u"d");
    const auto before = DateArrayFills();
    FormatHDate(5784, 1, 15, u"d");
    FormatHDate(5784, 1, 15, u"pp c");
    FormatHDate(5784, 1, 15, u"DD");
    EXPECT_EQ(DateArrayFills(), before + 1);
    FormatHDate(5784, 1, 16, u"d");
    EXPECT_EQ(DateArrayFills(), before + 2);
    EXPECT_EQ(TokenValue(u"d"), u"טז");
    EXPECT_EQ(TokenValue(u"c"), u"ב' דפסח");
    EXPECT_EQ(TokenValue(u"xyz"), u"");
}

TEST(FormatHDate, OneDateFollowsOneMarksSetting)
{
    // This call caches 15 Nisan with marks on. With marks off, the later call reuses that cached
    // description and keeps its marks, while 16 Nisan is described anew without them. Marks are
    // turned back on for the tests that follow.
    FormatHDate(5784, 1, 15, u"dd");
    SetFormatMarks(false);
    const std::u16string later = FormatHDate(5784, 1, 15, u"dd yy");
    const std::u16string fresh = FormatHDate(5784, 1, 16, u"dd yy");
    SetFormatMarks(true);
    EXPECT_EQ(later, u"ט\"ו תשפ\"ד") << "parts of the cached date keep its setting";
    EXPECT_EQ(fresh, u"טז תשפד");
}

// The formatter works out only the parts its formats ask for; every one of them must be
// what FillDateArray computes for the date.
TEST(FormatHDate, CachedPartsEqualTheFullArray)
{
    // The list includes dates whose month or day lies beyond the calendar, so the parts are
    // compared there too.
    const THebDate dates[] = {{5784, 1, 15}, {5784, 13, 26}, {5785, 7, 3}, {5785, 12, 14},
        {5786, 3, 6}, {5785, 13, 1}, {5784, 15, 40}, {4635, 7, 1}};
    for (const auto &d : dates) {
        TDateArray all;
        FillDateArray(d.HYear, d.HMonth, d.HDay, all);
        // An empty format still describes the date, which is what TokenValue reads.
        FormatHDate(d.HYear, d.HMonth, d.HDay, u"");
        for (std::size_t part = 0; part < kDatePartCount; ++part) {
            // Where FillDateArray leaves a part empty, TokenValue is expected to give a single
            // space, as "c dd" kept a space for an empty holiday part.
            const std::u16string_view expected
                = all[part].empty() ? std::u16string_view(u" ") : std::u16string_view(all[part]);
            EXPECT_EQ(TokenValue(FormatTokens[part]), expected)
                << d.HYear << '/' << d.HMonth << '/' << d.HDay << " part " << part;
        }
    }
}

class RecordingReporter : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // SetReporter returns the reporter it replaces, which is kept so TearDown can reinstate
        // it. The lambda keeps only each message's text.
        previous_ = SetReporter([this](std::u16string_view, std::u16string_view message) {
            messages.emplace_back(message);
        });
    }
    void TearDown() override { SetReporter(previous_); }
    std::vector<std::u16string> messages;

private:
    Reporter previous_;
};

TEST_F(RecordingReporter, HDFormatAndHDFormatEx)
{
    // An empty format falls back to the default "dd mm yy", and an empty DateValue formats to
    // empty text.
    EXPECT_EQ(HDFormat(DateValue(u"ט\"ו ניסן תשפ\"ד"), u""), u"ט\"ו ניסן תשפ\"ד");
    EXPECT_EQ(HDFormat(DateValue(), u"dd"), u"");
    EXPECT_EQ(HDFormat(DateValue(u"כ\"ג אדר תשפ\"ד"), u"N"), u"57841223")
        << "an invalid date is formatted as read";
    EXPECT_TRUE(messages.empty());
    // HDFormatEx formats the same Adar date as HDFormat, but it also sends exactly one message to
    // the reporter.
    EXPECT_EQ(HDFormatEx(DateValue(u"כ\"ג אדר תשפ\"ד"), u"N"), u"57841223");
    ASSERT_EQ(messages.size(), 1u);
}

TEST_F(RecordingReporter, FirstAndLastDayOfMonth)
{
    // Heshvan has 30 days in 5785 and 29 in 5784.
    EXPECT_EQ(HDFirstDayOfMonth(DateValue(u"י' חשון תשפ\"ה"), u"dd mm"), u"א' חשון");
    EXPECT_EQ(HDLastDayOfMonth(DateValue(u"י' חשון תשפ\"ה"), u"dd mm"), u"ל' חשון");
    EXPECT_EQ(HDLastDayOfMonth(DateValue(u"י' חשון תשפ\"ד"), u"dd mm"), u"כ\"ט חשון");
    // With an empty format this wrapper returns empty text, unlike HDFormat, which falls back to
    // its default.
    EXPECT_EQ(HDLastDayOfMonth(DateValue(u"י' חשון תשפ\"ד"), u""), u"");
    EXPECT_EQ(HDLastDayOfMonth(DateValue(u"כ\"ג אדר תשפ\"ד"), u"dd mm"), u"כ\"ט אדר")
        << "a plain Adar of a leap year is Adar II";
    EXPECT_TRUE(messages.empty());
}

TEST_F(RecordingReporter, AddToHDate)
{
    // M1 adds one month, and D1 adds one day, here crossing from 29 Elul 5784 into 5785.
    EXPECT_EQ(AddToHDate(DateValue(u"ט\"ו ניסן תשפ\"ה"), u"M1", u"dd mm yy"), u"ט\"ו אייר תשפ\"ה");
    EXPECT_EQ(AddToHDate(DateValue(u"כ\"ט אלול תשפ\"ד"), u"D1", u"dd mm yy"), u"א' תשרי תשפ\"ה");
    EXPECT_TRUE(messages.empty());
}

TEST_F(RecordingReporter, SetDatesFillsTheCallersArray)
{
    TDateArray parts;
    // SetDates writes every part into the array the caller passes. The daf part equals DafYomiText
    // for the Gregorian day, 23 April 2024, and contains the hdDafM part.
    SetDates(DateValue(u"ט\"ו ניסן תשפ\"ד"), parts);
    EXPECT_EQ(parts[hdHDay], u"ט\"ו");
    EXPECT_EQ(parts[hdGYear], u"2024");
    EXPECT_EQ(parts[hdSpace], std::u16string(1, HardSpace));
    EXPECT_EQ(parts[hdDaf], DafYomiText(GregDate{2024, 4, 23}).full);
    EXPECT_NE(parts[hdDaf].find(parts[hdDafM]), std::u16string::npos);
    EXPECT_TRUE(messages.empty());
}

} // namespace
} // namespace tavlenor
