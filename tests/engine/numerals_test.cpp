/*
 * Checks the Hebrew-letter numeral routines against fixed expectations: Gematria sums letter
 * values in several modes, NumToHeb writes a number as letters, HebToNum reads such letters back,
 * NumToHebWords spells an amount out in words, and two string helpers strip and replace text.
 * Every value below a thousand written by NumToHeb must also come back unchanged through HebToNum,
 * in all four flag settings. Table cases carry a short reason that SCOPED_TRACE prints when a
 * check fails.
 */
#include "engine/numerals.h"

#include <gtest/gtest.h>
#include <limits>

namespace tavlenor
{
namespace
{

TEST(Gematria, Modes)
{
    // Mode 1 adds full letter values: 400 + 300 + 80 + 5 = 785.
    EXPECT_EQ(Gematria(u"תשפה", 1), 785);
    EXPECT_EQ(Gematria(u"תשפה", 2), 20); // 4 + 3 + 8 + 5
    // Mode 3 reduces the mode 2 sum once more: 20 gives 2 + 0 = 2, and 14 below gives 1 + 4 = 5.
    EXPECT_EQ(Gematria(u"תשפה", 3), 2);
    EXPECT_EQ(Gematria(u"צדק", 2), 14); // 9 + 4 + 1: ק reduces to 1
    EXPECT_EQ(Gematria(u"צדק", 3), 5);
    // In mode 0 the five final forms count as their ordinary letters: 20 + 40 + 50 + 80 + 90 =
    // 280.
    EXPECT_EQ(Gematria(u"ךםןףץ", 0), 280);
    // Latin letters, digits, blanks and quote marks add nothing.
    EXPECT_EQ(Gematria(u"abc 123 \"'", 1), 0);
    EXPECT_EQ(Gematria(u"", 3), 0);
    // Long texts are summed whole.
    EXPECT_EQ(Gematria(std::u16string(300, u'א'), 1), 300);
}

struct NumeralCase {
    int n;
    // Passed to NumToHeb as its flags: geresh adds the ' or " marks, and nekiya picks the other
    // spelling where the table shows one (270, 744) while 644 and 704 stay as they are.
    std::uint8_t geresh;
    std::uint8_t nekiya;
    std::u16string_view text;
    const char *why;
};
// Zero and negative numbers give an empty text.
constexpr NumeralCase kNumerals[] = {
    {5785, 1, 0, u"ה' אלפים תשפ\"ה", "year with thousands and marks"},
    {5785, 0, 0, u"ה אלפים תשפה", "no marks"},
    {1000, 1, 0, u"אלף", "a single thousand"},
    {5000, 1, 0, u"ה' אלפים", "round thousands"},
    {5001, 1, 0, u"ה' אלפים א'", "one letter after the thousands"},
    {15, 1, 0, u"ט\"ו", "15 is 9 + 6"},
    {16, 0, 0, u"טז", "16 is 9 + 7"},
    {115, 1, 0, u"קט\"ו", "15 after hundreds"},
    {300, 1, 0, u"ש'", "single letter"},
    {1, 1, 0, u"א'", "one"},
    {270, 1, 1, u"ע\"ר", "clean spelling"},
    {270, 1, 0, u"ר\"ע", "ordinary spelling"},
    {5744, 1, 1, u"ה' אלפים תשד\"מ", "clean spelling with thousands"},
    {5744, 1, 0, u"ה' אלפים תשמ\"ד", "ordinary spelling with thousands"},
    {644, 0, 1, u"תרמד", "no clean spelling for 644"},
    {704, 0, 1, u"תשד", "no clean spelling for 704"},
    {999, 1, 0, u"תתקצ\"ט", "largest below a thousand"},
    {0, 1, 0, u"", "zero"},
    {-5, 1, 0, u"", "negative"},
};

TEST(NumToHeb, KnownForms)
{
    for (const auto &c : kNumerals) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(NumToHeb(c.n, c.geresh, c.nekiya), c.text);
    }
}

TEST(HebToNum, KnownTexts)
{
    const struct {
        std::u16string_view text;
        int value;
    } cases[] = {
        {u"ט\"ו", 15},
        {u"טוב", 17},
        {u"חי", 18},
        {u"יה", 0},
        {u"תש\"ף", 780},
        {u"שדמ", 344},
        {u"תשד\"מ", 744},
        {u"התשפה", 0},
        {u"", 0},
        {u"abc", 0},
        {u"יז", 17},
        {u"ךך", 0},
        {u"תתקצט", 999},
        {u"ק'", 100},
        {u"כ'ף", 0},
    };
    // Texts the reader refuses give 0: יה, a doubled final letter, a geresh inside a word, or ה
    // before a larger letter as in התשפה.
    for (const auto &c : cases)
        EXPECT_EQ(HebToNum(c.text), c.value) << "expected " << c.value;
}

TEST(HebToNum, ReadsBackEveryNumeralBelowAThousand)
{
    // ASSERT_EQ stops at the first failure, so one wrong value cannot flood the output across 999
    // × 4 = 3996 checks.
    for (int n = 1; n <= 999; ++n)
        for (int geresh : {0, 1})
            for (int nekiya : {0, 1})
                ASSERT_EQ(HebToNum(NumToHeb(n, static_cast<std::uint8_t>(geresh),
                              static_cast<std::uint8_t>(nekiya))),
                    n)
                    << n << " geresh " << geresh << " nekiya " << nekiya;
}

TEST(NumToHebWords, KnownTexts)
{
    const struct {
        double num;
        std::u16string_view major, minor;
        // zachar picks the gender of the number words: 11 reads אחד עשר when true and אחת עשרה
        // when false.
        bool zachar;
        std::u16string_view text;
    } cases[] = {
        {11, u"", u"", true, u"אחד עשר"},
        {11, u"", u"", false, u"אחת עשרה"},
        {10, u"", u"", true, u"עשרה"},
        {10, u"", u"", false, u"עשר"},
        {1020.5, u"שקלים", u"אגורות", true, u"אלף ועשרים שקלים חמשים אגורות"},
        {2000000, u"שקלים", u"", true, u"שני מליון שקלים"},
        {0.75, u"שקלים", u"אגורות", true, u"שבעים וחמש אגורות"},
        {-3, u"שקלים", u"", true, u"שלשה שקלים מינוס"},
        {0.999, u"שקלים", u"אגורות", true, u"מאה אגורות"},
        {0.125, u"", u"אגורות", true, u"שתים עשרה אגורות"},
        {115, u"", u"", false, u"מאה וחמש עשרה"},
        {3000, u"", u"", true, u"שלשת אלפים"},
        {2002, u"", u"", true, u"אלפיים ושנים"},
        {12345, u"", u"", true, u"שנים עשר אלף שלש מאות ארבעים וחמשה"},
        {3500000, u"", u"", true, u"שלשה מליון חמש מאות אלף"},
        {0, u"שקלים", u"", true, u""},
        {1e9, u"שקלים", u"", true, u""},
        {-2e9, u"שקלים", u"", true, u""},
        {std::numeric_limits<double>::infinity(), u"", u"", true, u""},
        {std::numeric_limits<double>::quiet_NaN(), u"", u"", true, u""},
        {999999999, u"", u"", true,
            u"תשע מאות תשעים ותשעה מליון תשע מאות תשעים ותשעה אלף תשע מאות תשעים ותשעה"},
    };
    // Fractions become minor units (0.999 gives מאה אגורות), a negative amount ends in מינוס, and
    // zero, 1e9, -2e9, infinity and NaN all give an empty text.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.num);
        EXPECT_EQ(NumToHebWords(c.num, c.major, c.minor, c.zachar), c.text);
    }
}

TEST(TextHelpers, StripAndReplace)
{
    EXPECT_EQ(StripChars(u"תש\"פ'ה", u"\"'"), u"תשפה");
    // Four blanks must end as one, but a single left-to-right pass that swaps each pair would
    // leave two, so the expected result needs more than one such pass; the last case shows that a
    // growing replacement still stops.
    EXPECT_EQ(ReplaceAll(u"a    b  c", u"  ", u" "), u"a b c");
    // An empty pattern leaves the text as it is.
    EXPECT_EQ(ReplaceAll(u"abc", u"", u"x"), u"abc");
    // A replacement that contains what it replaces is done once, not forever.
    EXPECT_EQ(ReplaceAll(u"a-b", u"-", u"--"), u"a--b");
}

} // namespace
} // namespace tavlenor
