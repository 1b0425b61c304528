#include "engine/date_reading.h"
#include "engine/date_value.h"
#include "engine/errors.h"
#include "engine/locale.h"
#include "engine/numerals.h"
#include "engine/reporter.h"
#include "engine/typed_text.h"
#include "support/hebrew_reference.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace tavlenor
{
namespace
{

namespace ref = tavlenor::reference;

// Fixed day number (reference calendar) of day value 0, 30 December 1899.
const long kFixedOfDayZero = ref::FixedFromGregorian(1899, 12, 30);

// Narrows the reference calendar's year, month and day to 16 bits. Years across the Gregorian
// range 874 to 7895 that these tests sample fit easily.
THebDate HebOfFixed(long fixed)
{
    const ref::Civil h = ref::HebrewFromFixed(fixed);
    return {static_cast<std::uint16_t>(h.year), static_cast<std::uint16_t>(h.month),
        static_cast<std::uint16_t>(h.day)};
}

// Records what the engine would show instead of showing it.
class DateErrorBox : public ::testing::Test
{
protected:
    // One report as the reporter received it. The caption and message are copied into owned
    // strings, so the record does not depend on how long the views passed in stay alive.
    struct Shown {
        std::u16string caption, message;
    };
    void SetUp() override
    {
        // SetReporter returns the reporter it replaces
        // (ReportHDateError.DefaultReporterShowsNothing relies on the same thing). Keeping it here
        // is what lets TearDown undo the swap.
        previous_ = SetReporter([this](std::u16string_view caption, std::u16string_view message) {
            shown_.push_back({std::u16string(caption), std::u16string(message)});
        });
    }
    // Without this restore, later tests would keep calling a lambda that captured this fixture's
    // pointer after the fixture is destroyed.
    void TearDown() override { SetReporter(previous_); }

    // Reports are stored in the order they were made; tests check both the count and the entries
    // by index.
    std::vector<Shown> shown_;

private:
    Reporter previous_;
};

// Restores the locale a test changes.
class LocaleGuard
{
public:
    // Copies the locale in force when the guard is created, before the test changes anything.
    LocaleGuard()
        : saved_(CurrentLocale())
    {
    }
    // Runs even when an ASSERT returns from the test early, so the saved locale is always put
    // back.
    ~LocaleGuard() { SetLocale(saved_); }

private:
    EngineLocale saved_;
};

struct TextCase {
    std::u16string_view text;
    // The date the reader produces, which is kept even when the code is non-zero. For example,
    // plain Adar in 5784 still reads as {5784, 12, 23} together with code 5.
    THebDate date;
    // The first validation rule the text breaks, or 0 when it breaks none.
    std::uint8_t code;
    const char *why;
};
// Dates of 5784 (leap, 29-day Cheshvan) and 5785 (common, 30-day Cheshvan).
const TextCase kHebrewTexts[] = {
    {u"ט\"ו ניסן תשפ\"ה", {5785, 1, 15}, 0, "day, month, year"},
    {u"יום ג' ט\"ו ניסן תשפ\"ה", {5785, 1, 15}, 0, "weekday in front"},
    {u"שבת ט\"ו ניסן תשפ\"ה", {5785, 1, 15}, 0, "Sabbath in front"},
    {u"ט\"ו ניסן תשפ\"ה לפ\"ק", {5785, 1, 15}, 0, "era abbreviation at the end"},
    {u"ט\"ו  ניסן   תשפ\"ה", {5785, 1, 15}, 0, "runs of blanks"},
    {u"ט\"ו בניסן תשפ\"ה", {5785, 1, 15}, 0, "'in Nisan'"},
    {u"טו ניסן תשפה", {5785, 1, 15}, 0, "no marks"},
    {u"ט\"ו ניסן ה' אלפים תשפ\"ה", {5785, 1, 15}, 0, "thousands in words"},
    {u"ט\"ו ניסן ה\"א תשפ\"ה", {5785, 1, 15}, 0, "thousands as ה\"א"},
    {u"ט\"ו ניסן התשפ\"ה", {5785, 1, 15}, 0, "thousands letter joined to the year"},
    {u"ט\"ו ניסן ד' אלפים תשפ\"ה", {4785, 1, 15}, 0, "another thousand"},
    {u"כ\"ג אדר ב' תשפ\"ד", {5784, 14, 23}, 0, "two-word month"},
    {u"כ\"ג אדר ב' ה\"א תשפ\"ד", {5784, 14, 23}, 0, "two-word month, ה\"א"},
    {u"כ\"ג אדר ב' ה' אלפים תשפ\"ד", {5784, 14, 23}, 0, "six words"},
    {u"ט\"ו מנחם אב תשפ\"ה", {5785, 5, 15}, 0, "Menachem Av"},
    {u"כ\"ג אדר תשפ\"ד", {5784, 12, 23}, 5, "plain Adar in a leap year"},
    {u"כ\"ג אדר א' תשפ\"ה", {5785, 13, 23}, 4, "Adar I in a common year"},
    {u"ל' חשון תשפ\"ה", {5785, 8, 30}, 0, "30 Cheshvan in a 355-day year"},
    {u"ל' חשון תשפ\"ד", {5784, 8, 30}, 3, "Cheshvan 5784 has 29 days"},
    {u"ט\"ז מר חשון תשפ\"ה", {5785, 8, 16}, 0, "Marcheshvan in two words"},
    {u"ט\"ז מרחשוון תשפ\"ה", {5785, 8, 16}, 0, "Marcheshvan, full spelling"},
    {u"ניסן תשפ\"ה", {5785, 1, 0}, 3, "no day"},
    {u"ניסן ה\"א תשפ\"ה", {5785, 1, 1}, 0, "this form alone names the first"},
    {u"ניסן ה' אלפים תשפ\"ה", {5785, 1, 0}, 3, "month and long year, no day"},
    {u"ה' אלפים תשפ\"ה", {5785, 0, 0}, 2, "year only"},
    {u"אדר ב' תשפ\"ד", {5784, 14, 0}, 3, "two-word month and year"},
    {u"ט\"ו ? תשפ\"ה", {5785, 7, 15}, 0, "unknown month is Tishri"},
    {u"ט\"ו ניסן", {0, 0, 0}, 1, "a three-letter word with gershayim is a thousand"},
    {u"ט\"ו אדר ב'", {0, 0, 0}, 1, "day and month, no year"},
    {u"טוב ניסן תשפ\"ה", {5785, 1, 17}, 0, "טוב for 17"},
    {u"יז ניסן תשפ\"ה", {5785, 1, 17}, 0, "canonical 17"},
    {u"חי ניסן תשפ\"ה", {5785, 1, 18}, 0, "חי for 18"},
    {u"יה ניסן תשפ\"ה", {5785, 1, 0}, 3, "15 is never written יה"},
    {u"ט\"ו ניסנ תשפ\"ה", {5785, 0, 0}, 2, "unknown month"},
    {u" ט\"ו ניסן תשפ\"ה", {5785, 0, 0}, 2, "leading blank: four words"},
    {u"ט\"ו ניסן תשפ\"ה ", {0, 0, 0}, 1, "trailing blank: empty year word"},
    {u"א ב ג ד ה ו ז", {0, 0, 0}, 1, "more than six words"},
    {u"שטויות", {0, 0, 0}, 1, "not a numeral"},
    {u"", {0, 0, 0}, 1, "empty text"},
};

TEST(ReadHDate, HebrewLetters)
{
    for (const auto &c : kHebrewTexts) {
        SCOPED_TRACE(c.why);
        // Date and code are compared separately, so a failing row shows which parts were read. For
        // example, "ט\"ו ניסנ תשפ\"ה" keeps the year 5785 but loses both month and day, and gives
        // code 2.
        const ReadDateResult r = ReadHDate(c.text);
        EXPECT_EQ(r.date, c.date);
        EXPECT_EQ(r.code, c.code);
    }
}

TEST(SplitHebText, EveryShapeOfTheText)
{
    struct Case {
        std::u16string_view text;
        // The parts come in the order year, month, day, not the order they appear in the text.
        HebTextParts parts; // year, month, day
    };
    // The cases show how the splitter behaves. A leading weekday and a trailing era abbreviation
    // are dropped. Both the ה"א form and the words "ה' אלפים" are folded into the year word, as in
    // "התשפ\"ה". In "ניסן ה\"א תשפ\"ה" the א is taken as the day. Question marks inside a word are
    // removed.
    const Case cases[] = {
        {u"תשפ\"ה", {u"תשפ\"ה", u"", u""}},
        {u"ה\"א תשפ\"ה", {u"התשפ\"ה", u"", u""}},
        {u"טו ניסן", {u"", u"ניסן", u"טו"}},
        {u"ניסן תשפ\"ה", {u"תשפ\"ה", u"ניסן", u""}},
        {u"ניסן ה\"א תשפ\"ה", {u"התשפ\"ה", u"ניסן", u"א"}},
        {u"ה' אלפים תשפ\"ה", {u"התשפ\"ה", u"", u""}},
        {u"אדר ב' תשפ\"ד", {u"תשפ\"ד", u"אדר ב'", u""}},
        {u"ט\"ו אדר ב'", {u"", u"אדר ב'", u"ט\"ו"}},
        {u"ט\"ו ניסן תשפ\"ה", {u"תשפ\"ה", u"ניסן", u"ט\"ו"}},
        {u"ט\"ו ניסן ה\"א תשפ\"ה", {u"התשפ\"ה", u"ניסן", u"ט\"ו"}},
        {u"ניסן ה' אלפים תשפ\"ה", {u"התשפ\"ה", u"ניסן", u""}},
        {u"ט\"ו אדר ב' תשפ\"ד", {u"תשפ\"ד", u"אדר ב'", u"ט\"ו"}},
        {u"ט\"ו אדר ב' ה\"א תשפ\"ד", {u"התשפ\"ד", u"אדר ב'", u"ט\"ו"}},
        {u"ט\"ו ניסן ה' אלפים תשפ\"ה", {u"התשפ\"ה", u"ניסן", u"ט\"ו"}},
        {u"ט\"ו אדר ב' ה' אלפים תשפ\"ד", {u"התשפ\"ד", u"אדר ב'", u"ט\"ו"}},
        {u"יום ב' ט\"ו ניסן תשפ\"ה לפ\"ג", {u"תשפ\"ה", u"ניסן", u"ט\"ו"}},
        {u"? ניסן תשפ\"ה", {u"תשפ\"ה", u"ניסן", u""}},
        {u"ט?ו ניסן ת?שפ\"ה", {u"תשפ\"ה", u"ניסן", u"טו"}},
        {u"?", {u"", u"", u""}},
        {u"יום", {u"", u"", u""}},
        {u"לפ\"ק", {u"", u"", u""}},
        {u"א ב ג ד ה ו ז", {u"", u"", u""}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.text));
        const HebTextParts p = SplitHebText(c.text);
        // The strings are compared as UTF-8, so a failure prints readable Hebrew instead of raw
        // UTF-16 code units.
        EXPECT_EQ(Utf16ToUtf8(p.year), Utf16ToUtf8(c.parts.year));
        EXPECT_EQ(Utf16ToUtf8(p.month), Utf16ToUtf8(c.parts.month));
        EXPECT_EQ(Utf16ToUtf8(p.day), Utf16ToUtf8(c.parts.day));
    }
}

TEST(SplitHebText, WordsAreCutToTwentyCharacters)
{
    const std::u16string longYear(25, u'ת');
    // Of the 25 letters in the year word, only the first 20 are kept.
    EXPECT_EQ(SplitHebText(u"ניסן " + longYear).year, std::u16string(20, u'ת'));
}

// Dates as people type them: the month's everyday spellings, commas between the parts,
// the day or the year in digits; each read through the typed-text normaliser, as the
// tool and the window's Hebrew date box read them.
TEST(ReadHDate, DatesAsPeopleTypeThem)
{
    struct Case {
        std::u16string_view typed;
        THebDate date;
    };
    const Case cases[] = {
        {u"טו סיוון תשפה", {5785, 3, 15}},
        {u"טו סיון תשפה", {5785, 3, 15}},
        {u"א' אייר תשפה", {5785, 2, 1}},
        {u"א' איר תשפה", {5785, 2, 1}},
        {u"ה' חשון תשפה", {5785, 8, 5}},
        {u"ה' חשוון תשפה", {5785, 8, 5}},
        {u"ה' מרחשון תשפה", {5785, 8, 5}},
        {u"ה' מרחשוון תשפה", {5785, 8, 5}},
        {u"ג' כסלו תשפה", {5785, 9, 3}},
        {u"ג' כסליו תשפה", {5785, 9, 3}},
        {u"ט' אב תשפה", {5785, 5, 9}},
        {u"ט' מנחם אב תשפה", {5785, 5, 9}},
        {u"י\"ד אדר א תשפד", {5784, 13, 14}},
        {u"י\"ד אדר א' תשפד", {5784, 13, 14}},
        {u"י\"ד אדר ראשון תשפד", {5784, 13, 14}},
        {u"י\"ד אדר ב תשפד", {5784, 14, 14}},
        {u"י\"ד אדר שני תשפד", {5784, 14, 14}},
        {u"ט\"ו ניסן, תשפ\"ה", {5785, 1, 15}},
        {u"ט\"ו, ניסן, תשפ\"ה,", {5785, 1, 15}},
        {u"יום ג', ט\"ו ניסן תשפ\"ה", {5785, 1, 15}},
        {u"ט\"ו ניסן 5785", {5785, 1, 15}},
        {u"15 ניסן תשפה", {5785, 1, 15}},
        {u"15 ניסן 5785", {5785, 1, 15}},
        {u"15 בניסן, 5785", {5785, 1, 15}},
        {u"14 אדר ב' 5784", {5784, 14, 14}},
        {u"\u200F15\u00A0סיוון ה\u05F4א תשפ\u05F4ה", {5785, 3, 15}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.typed));
        // Each typed text first goes through NormalizeTypedText and is then read. The last case
        // uses a right-to-left mark, a no-break space and the Hebrew gershayim sign, and must read
        // exactly like plain typing.
        const ReadDateResult r = ReadHDate(DateValue(NormalizeTypedText(c.typed)));
        EXPECT_EQ(r.date, c.date);
        EXPECT_EQ(r.code, 0);
    }
}

// The part a validation code is about, as the reader cut the text: the tool names it.
TEST(FailedDatePart, NamesTheYearMonthOrDayThatFailed)
{
    struct Case {
        std::u16string_view text;
        std::u16string_view part;
    };
    // The part named is the one the failed rule is about. "ל' אייר" fails because Iyar has 29
    // days. For the digit forms, 57850132 names day "32" and 57851701 names month "17". For a
    // missing day the part is empty.
    const Case cases[] = {
        {u"32 ניסן תשפה", u"32"},
        {u"ל' אייר תשפה", u"ל'"},
        {u"ט\"ו ניסנ תשפה", u"ניסנ"},
        {u"ט\"ו ניסן שטויות", u"שטויות"},
        {u"ט\"ו אדר תשפד", u"אדר"},
        {u"ט\"ו אדר ב' תשפה", u"אדר ב'"},
        {u"57850132", u"32"},
        {u"57851701", u"17"},
        {u"ניסן תשפה", u""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.text));
        const ReadDateResult r = ReadHDate(DateValue(c.text));
        ASSERT_NE(r.code, 0);
        EXPECT_EQ(FailedDatePart(c.text, r.code), c.part);
    }
    // Code 0 names no part, even for a text that could be split.
    EXPECT_EQ(FailedDatePart(u"ט\"ו ניסן תשפה", 0), u"");
}

TEST(MonthFromName, EverySpellingAndNothingElse)
{
    struct Case {
        std::u16string_view name;
        std::uint16_t month;
    };
    // Matching is exact. A trailing blank, a double blank, the Hebrew geresh sign in "אדר א׳" and
    // Latin names all give 0, which means no month.
    const Case cases[] = {
        {u"איר", 2},
        {u"מנ\"א", 5},
        {u"אב", 5},
        {u"מנחם-אב", 5},
        {u"מרחשון", 8},
        {u"מר חשון", 8},
        {u"מר-חשון", 8},
        {u"מרחשוון", 8},
        {u"חשוון", 8},
        {u"כסליו", 9},
        {u"אדר א", 13},
        {u"אד\"א", 13},
        {u"אד\"ר", 13},
        {u"אדר ראשון", 13},
        {u"אדר הראשון", 13},
        {u"אדר ב", 14},
        {u"אד\"ב", 14},
        {u"אד\"ש", 14},
        {u"אדר שני", 14},
        {u"אדר השני", 14},
        {u"", 0},
        {u"ניסן ", 0},
        {u"ניסו", 0},
        {u"אדר א׳", 0},
        {u"אדר  א'", 0},
        {u"Nisan", 0},
    };
    for (std::uint16_t m = 1; m <= 14; ++m)
        EXPECT_EQ(MonthFromName(MonthNames[m]), m);
    for (const auto &c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.name));
        EXPECT_EQ(MonthFromName(c.name), c.month);
    }
}

TEST(ReadHDate, Digits)
{
    struct Case {
        DateValue value;
        THebDate date;
        std::uint8_t code;
        const char *why;
    };
    // Digits are read as a year (4), month (2) and day (2). A seven- or nine-digit text reads the
    // month but gives day 0. A month out of range is still returned, with code 2. Zero, negative
    // values and fewer than four digits give an empty date with code 1.
    const Case cases[] = {
        {57850115, {5785, 1, 15}, 0, "integer yyyymmdd"},
        {u"57850115", {5785, 1, 15}, 0, "text yyyymmdd"},
        {5785, {5785, 0, 0}, 2, "year only"},
        {578501, {5785, 1, 0}, 3, "year and month"},
        {u"5785011", {5785, 1, 0}, 3, "seven digits: no day"},
        {u"578501155", {5785, 1, 0}, 3, "nine digits: no day"},
        {u"57841330", {5784, 13, 30}, 0, "Adar I of a leap year"},
        {u"57851501", {5785, 15, 1}, 2, "no month 15"},
        {u"57849901", {5784, 99, 1}, 2, "no month 99, even in a leap year"},
        {u"578", {0, 0, 0}, 1, "too short"},
        {0, {0, 0, 0}, 1, "zero"},
        {-57850115, {0, 0, 0}, 1, "negative"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        const ReadDateResult r = ReadHDate(c.value);
        EXPECT_EQ(r.date, c.date);
        EXPECT_EQ(r.code, c.code);
    }
    // ParseDigitDate returns only the cut-up date, with no validation code. With six digits the
    // day is 0.
    EXPECT_EQ(ParseDigitDate(u"578501"), (THebDate{5785, 1, 0}));
}

TEST(ReadHDate, NonDigitsInADigitDateThrow)
{
    // A non-digit inside a digit form throws instead of returning code 1. An inner blank counts as
    // a non-digit too.
    for (const std::u16string_view text : {u"57a50115", u"5785ab15", u"578501x5", u"5785 115"}) {
        SCOPED_TRACE(Utf16ToUtf8(text));
        EXPECT_THROW(ReadHDate(text), IntegerConversionError);
    }
    try {
        ParseDigitDate(u"57a5");
        FAIL() << "no error";
    } catch (const IntegerConversionError &e) {
        // The message quotes the whole text that failed, not only the offending character.
        EXPECT_EQ(e.Message(), u"\"57a5\" אינו מספר שלם תקין");
        // The kind and the piece, for a caller that words the error in its own language.
        EXPECT_EQ(e.Kind(), EngineErrorKind::NotAnInteger);
        // Subject is the same whole text, so a caller can word the error itself from Kind and
        // Subject.
        EXPECT_EQ(e.Subject(), u"57a5");
        // what() carries the message converted to UTF-8.
        EXPECT_EQ(std::string(e.what()), Utf16ToUtf8(e.Message()));
    }
    // Three conversions are checked: a Hebrew letter pair, a character outside the Basic
    // Multilingual Plane (a surrogate pair, which must become four bytes), and a lone high
    // surrogate, which becomes the three-byte replacement character.
    EXPECT_EQ(Utf16ToUtf8(u"אב"), "\xD7\x90\xD7\x91");
    EXPECT_EQ(Utf16ToUtf8(u"\U0001F600"), "\xF0\x9F\x98\x80");
    EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t{0xD800})), "\xEF\xBF\xBD");
    {
    }
}

TEST(ReadHDate, GregorianDates)
{
    // 23 April 2024 was 15 Nisan 5784, the first day of Passover.
    const THebDate passover{5784, 1, 15};
    struct Case {
        DateValue value;
        THebDate date;
        std::uint8_t code;
        const char *why;
    };
    // A text that starts with a blank is not treated as Gregorian, so it is read as letters and
    // fails. "23/04/02024" is not a short date because its year has five digits, but it is still
    // cut at the separators. Years outside the conversions' range (874 to 7895) give code 1.
    const Case cases[] = {
        {45405.0, passover, 0, "day value"},
        {45405.75, passover, 0, "day value with a time of day"},
        {u"23/04/2024", passover, 0, "short date"},
        {u"23/4/24", passover, 0, "short date with a two-digit year"},
        {u" 23 / 4 / 2024", {}, 1, "starts with a blank, so read as letters"},
        {u"23 / 4 / 2024", passover, 0, "blanks around the numbers"},
        {u"23/04/02024", passover, 0, "not a short date; cut into day, month, year"},
        {u"23/04/2024/", {}, 1, "cut: the year part \"2024/\" is no number"},
        {u"23/4", {}, 1, "no year"},
        {u"31/02/2024", {}, 1, "no such day"},
        {u"01/01/0800", {}, 1, "before the range of the conversions"},
        {u"1/1/7896", {}, 1, "after the range of the conversions"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        const ReadDateResult r = ReadHDate(c.value);
        EXPECT_EQ(r.date, c.date);
        EXPECT_EQ(r.code, c.code);
    }
}

TEST(ReadHDate, GregorianTextFollowsTheLocale)
{
    // Must be constructed before SetLocale so the default locale comes back after the test.
    LocaleGuard guard;
    EngineLocale l = DefaultLocale();
    l.shortDateOrder = DateOrder::MonthDayYear;
    l.dateSeparator = u'.';
    SetLocale(l);
    const THebDate passover{5784, 1, 15};
    // With month-first order and "." as separator, 4.23.2024 is 23 April 2024.
    EXPECT_EQ(ReadHDate(u"4.23.2024").date, passover);
    // Not a month-first date, so cut day-first at the separator.
    EXPECT_EQ(ReadHDate(u"23.4.2024").date, passover);
    // "/" is no longer the separator: a digit date that fails as an integer.
    EXPECT_THROW(ReadHDate(u"23/4/2024"), IntegerConversionError);
    // ShortDateText follows the locale too: month first, zero-padded, dot-separated.
    EXPECT_EQ(ShortDateText({2024, 4, 3}), u"04.03.2024");
}

TEST_F(DateErrorBox, DayValueThatIsNoDateIsReportedAndReadsAsNothing)
{
    // Each value lies outside the years 1 to 9999 or is not a number. Each one is reported once
    // and reads as an empty date with code 1.
    for (const double v : {1e10, -1e9, std::numeric_limits<double>::quiet_NaN()}) {
        const ReadDateResult r = ReadHDate(v);
        EXPECT_EQ(r.date, THebDate{});
        EXPECT_EQ(r.code, 1);
    }
    ASSERT_EQ(shown_.size(), 3u);
    EXPECT_EQ(shown_[0].caption, u"שגיאת תאריך");
    // The value is shown as DateValueText shows it, which is why it appears as 1e+10.
    EXPECT_EQ(shown_[0].message, u"הערך 1e+10 אינו יום בשנים 1 עד 9999");
}

TEST(ReadHDate, NegativeDayValuesCountBackFromDayZero)
{
    // The time of day of a negative value is counted forward from its day.
    EXPECT_EQ(ReadHDate(-1.5).date, HebOfFixed(kFixedOfDayZero - 1));
    EXPECT_EQ(ReadHDate(-700.25).date, HebOfFixed(kFixedOfDayZero - 700));
}

TEST(ValidateHDate, FirstFailingRuleGivesTheCode)
{
    struct Case {
        THebDate date;
        std::uint8_t code;
    };
    // The rows fix the order in which the rules are checked. Year 0 gives 1 whatever else is
    // wrong. {5785, 14, 0} gives 4, not 3, so the Adar checks come before the day check. A 30th is
    // allowed only where the month has 30 days: Adar I 5784 and Cheshvan 5785, but not Adar II
    // 5784 or Cheshvan 5784.
    const Case cases[] = {
        {{5785, 1, 15}, 0},
        {{0, 1, 15}, 1},
        {{0, 0, 0}, 1},
        {{5785, 0, 15}, 2},
        {{5785, 15, 1}, 2},
        {{5784, 15, 1}, 2},
        {{5785, 13, 1}, 4},
        {{5785, 14, 0}, 4},
        {{5784, 12, 1}, 5},
        {{5784, 12, 0}, 5},
        {{5784, 13, 30}, 0},
        {{5784, 14, 30}, 3},
        {{5785, 12, 29}, 0},
        {{5785, 12, 30}, 3},
        {{5785, 8, 30}, 0},
        {{5784, 8, 30}, 3},
        {{5785, 1, 0}, 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(
            testing::Message() << c.date.HYear << '/' << c.date.HMonth << '/' << c.date.HDay);
        // ValidateHDate takes its arguments as day, month, year, the reverse of THebDate's field
        // order.
        EXPECT_EQ(ValidateHDate(c.date.HDay, c.date.HMonth, c.date.HYear), c.code);
    }
}

TEST_F(DateErrorBox, ReportShowsTheDateTextAndTheReason)
{
    ReportHDateError(u"כ\"ג אדר תשפ\"ד", 5);
    ReportHDateError(57850132, 3);
    ReportHDateError(DateValue(), 1);
    ReportHDateError(45405.5, 1);
    ReportHDateError(u"x", 9);
    ReportHDateError(u"כ\"ג אדר תשפ\"ד", 0);
    // Six reports are made but only five messages are expected, because code 0 reports nothing.
    // Code 9 has no reason text, so its brackets are empty. A fractional day value is shown with
    // its time of day.
    const std::u16string_view expected[] = {
        u"\"כ\"ג אדר תשפ\"ד\" אינו תאריך חוקי (אדר סתם בשנה מעוברת).",
        u"\"57850132\" אינו תאריך חוקי (יום לא תקין).",
        u"\"\" אינו תאריך חוקי (שנה לא תקינה).",
        u"\"23/04/2024 12:00:00\" אינו תאריך חוקי (שנה לא תקינה).",
        u"\"x\" אינו תאריך חוקי ().",
    };
    ASSERT_EQ(shown_.size(), std::size(expected));
    for (std::size_t i = 0; i < shown_.size(); ++i) {
        EXPECT_EQ(shown_[i].caption, u"שגיאת תאריך");
        EXPECT_EQ(Utf16ToUtf8(shown_[i].message), Utf16ToUtf8(expected[i]));
    }
}

TEST_F(DateErrorBox, ReadingNeverReportsAnInvalidDate)
{
    // Reading only returns codes. Showing an error is left to the caller through ReportHDateError,
    // so shown_ must stay empty.
    EXPECT_EQ(ReadHDate(DateValue()).code, 1);
    EXPECT_EQ(ReadHDate(u"כ\"ג אדר תשפ\"ד").code, 5);
    EXPECT_TRUE(shown_.empty());
}

TEST(ReportHDateError, DefaultReporterShowsNothing)
{
    // A counting reporter sees the message; once an empty one restores the default, the
    // same report reaches no one and goes by quietly.
    int shown = 0;
    const Reporter before
        = SetReporter([&shown](std::u16string_view, std::u16string_view) { ++shown; });
    ReportHDateError(u"x", 1);
    EXPECT_EQ(shown, 1);
    // SetReporter({}) returns the counting reporter and installs the default one. Reports under
    // the default reach nothing and throw nothing, so the count stays at 1.
    const Reporter counting = SetReporter({});
    EXPECT_TRUE(static_cast<bool>(counting));
    EXPECT_NO_THROW(ReportHDateError(u"x", 1));
    EXPECT_EQ(shown, 1);
    // Puts back whatever reporter was installed before the test.
    SetReporter(before);
}

TEST(MonthLengthOf, MonthOfTheDateRead)
{
    EXPECT_EQ(MonthLengthOf(u"ה' חשון תשפ\"ה"), 30);
    EXPECT_EQ(MonthLengthOf(u"ה' חשון תשפ\"ד"), 29);
    EXPECT_EQ(MonthLengthOf(u"כ\"ג אדר א' תשפ\"ד"), 30);
    // A month the read year lacks gives 0 instead of throwing. So does month 15 in the digit form.
    EXPECT_EQ(MonthLengthOf(u"כ\"ג אדר א' תשפ\"ה"), 0); // a month 5785 lacks
    // The text is not validated, so the missing day (0) does not stop the lookup.
    EXPECT_EQ(MonthLengthOf(u"חשון תשפ\"ה"), 30); // no validation: day 0 is fine
    EXPECT_EQ(MonthLengthOf(u"57851501"), 0); // month 15
}

TEST(HebToDateTime, ConvertsOrThrows)
{
    // 15 Nisan 5784 = 23 April 2024 = day value 45405; 1 Adar II 5784 = 11 March 2024.
    EXPECT_EQ(HebToDateTime(5784, 1, 15), 45405.0);
    EXPECT_EQ(HebToDateTime(5784, 14, 1), 45362.0);
    // Plain Adar in a leap year converts as Adar II, so it gives the same day value, 45362, as
    // month 14.
    EXPECT_EQ(HebToDateTime(5784, 12, 1), 45362.0); // plain Adar taken as Adar II
    EXPECT_EQ(HDateToDateTime(u"ט\"ו ניסן תשפ\"ד"), 45405.0);
    EXPECT_EQ(HDateToDateTime(u"23/04/2024"), 45405.0);
    // Any time of day is dropped from the result.
    EXPECT_EQ(HDateToDateTime(45405.25), 45405.0);
    EXPECT_EQ(HDateToDateTime(57850115), 45760.0); // 13 April 2025

    EXPECT_THROW(HebToDateTime(5785, 13, 1), DateEncodingError);
    EXPECT_THROW(HebToDateTime(5785, 15, 1), DateEncodingError);
    EXPECT_THROW(HebToDateTime(0, 0, 0), DateEncodingError);
    EXPECT_THROW(HebToDateTime(12000, 1, 1), DateEncodingError);
    EXPECT_THROW(HDateToDateTime(u"שטויות"), DateEncodingError);
    EXPECT_THROW(HDateToDateTime(u"א' אדר א' תשפ\"ה"), DateEncodingError);
    EXPECT_THROW(HDateToDateTime(DateValue()), DateEncodingError);
    try {
        HDateToDateTime(u"א' אדר א' תשפ\"ה");
        FAIL() << "Adar I of a common year was converted";
    } catch (const EngineError &e) {
        EXPECT_EQ(e.Message(), u"לא ניתן להמיר את התאריך \"א' אדר א' תשפ\"ה\" לתאריך לועזי");
    }
}

TEST(HDateToGreg, ReadsWithoutValidation)
{
    const HebToGregResult r = HDateToGreg(57850115);
    EXPECT_EQ(r.date, (GregDate{2025, 4, 13}));
    // 13 April 2025 was a Sunday and comes back as weekday 1, so the count starts at 1 on Sunday.
    EXPECT_EQ(r.weekday, 1);
    EXPECT_EQ(r.status, 0);
    // Day 0 of Nisan is the last day of Adar; month 15 is refused.
    EXPECT_EQ(HDateToGreg(u"ניסן תשפ\"ה").date, (GregDate{2025, 3, 29}));
    EXPECT_EQ(HDateToGreg(u"א' אדר א' תשפ\"ה").status, kHebToGregNoSuchAdar);
    // Only the sign of the status is fixed for month 15, not its value.
    EXPECT_LT(HDateToGreg(u"57851501").status, 0);
}

TEST(DayValue, AgreesWithTheFixedDayCount)
{
    struct Case {
        GregDate date;
        double dayValue;
    };
    // 1 March 1900 is day 61, which matches a true Gregorian count with no 29 February 1900. The
    // range runs from -693593 (1 January of year 1) to 2958465 (31 December 9999).
    const Case cases[] = {
        {{1899, 12, 30}, 0},
        {{2024, 4, 23}, 45405},
        {{1900, 3, 1}, 61},
        {{1, 1, 1}, -693593},
        {{9999, 12, 31}, 2958465},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(DayValueFromGreg(c.date.year, c.date.month, c.date.day), c.dayValue);
        EXPECT_EQ(GregFromDayValue(c.dayValue), c.date);
        // A fraction of 0.75 moved away from zero leaves the date unchanged, because the day is
        // taken toward zero.
        EXPECT_EQ(GregFromDayValue(c.dayValue < 0 ? c.dayValue - 0.75 : c.dayValue + 0.75), c.date);
    }
    std::mt19937 rng(874);
    std::uniform_int_distribution<int> pick(-693593, 2958465);
    for (int i = 0; i < 2000; ++i) {
        const int v = pick(rng);
        const ref::Civil g = ref::GregorianFromFixed(kFixedOfDayZero + v);
        const GregDate expected{static_cast<int>(g.year), g.month, g.day};
        // Negative samples get -0.25 and positive ones +0.75, so the fraction always points away
        // from zero.
        ASSERT_EQ(GregFromDayValue(v < 0 ? v - 0.25 : v + 0.75), expected) << v;
        ASSERT_EQ(DayValueFromGreg(expected.year, expected.month, expected.day), v);
    }
}

TEST(DayValue, OutsideTheYearsOneTo9999)
{
    EXPECT_THROW(GregFromDayValue(-693594), DayValueError);
    EXPECT_THROW(GregFromDayValue(2958466), DayValueError);
    EXPECT_THROW(GregFromDayValue(std::numeric_limits<double>::infinity()), DayValueError);
    // -693593.9 still truncates to -693593 (1 January of year 1); only a whole day past either end
    // throws.
    EXPECT_EQ(GregFromDayValue(-693593.9), (GregDate{1, 1, 1}));
    EXPECT_EQ(GregFromDayValue(2958465.9), (GregDate{9999, 12, 31}));
    // Unlike the reading functions, DayValueFromGreg throws on impossible or out-of-range dates
    // instead of returning a code.
    EXPECT_THROW(DayValueFromGreg(2024, 2, 30), DateEncodingError);
    EXPECT_THROW(DayValueFromGreg(2023, 2, 29), DateEncodingError);
    EXPECT_THROW(DayValueFromGreg(0, 12, 31), DateEncodingError);
    EXPECT_THROW(DayValueFromGreg(10000, 1, 1), DateEncodingError);
    EXPECT_THROW(DayValueFromGreg(2024, 13, 1), DateEncodingError);
}

TEST(ReadShortDate, ShapesAndWindow)
{
    struct Case {
        std::u16string_view text;
        std::optional<GregDate> date;
    };
    // The number of year digits decides the reading. One or two digits are windowed: 0 to 49
    // become 20xx and 50 to 99 become 19xx, so "1" is 2001. Four digits are taken as written, so
    // "0001" is year 1. Five digits, extra fields, signs and empty parts are rejected.
    const Case cases[] = {
        {u"23/04/2024", GregDate{2024, 4, 23}},
        {u"23/4/24", GregDate{2024, 4, 23}},
        {u"1/1/1", GregDate{2001, 1, 1}},
        {u"1/1/0001", GregDate{1, 1, 1}},
        {u"1/1/49", GregDate{2049, 1, 1}},
        {u"1/1/50", GregDate{1950, 1, 1}},
        {u"29/2/2023", std::nullopt},
        {u"23/4", std::nullopt},
        {u"23/4/2024/1", std::nullopt},
        {u"23/-4/2024", std::nullopt},
        {u"23/4/12024", std::nullopt},
        {u"//", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.text));
        EXPECT_EQ(ReadShortDate(c.text), c.date);
    }
    // The default locale writes day/month/year, zero-padded, with a four-digit year even for year
    // 800.
    EXPECT_EQ(ShortDateText({2024, 4, 3}), u"03/04/2024");
    EXPECT_EQ(ShortDateText({800, 12, 31}), u"31/12/0800");
    EXPECT_EQ(DefaultLocale().longMonthNames[0], u"ינואר");
}

TEST(DateValueText, EachKind)
{
    EXPECT_EQ(DateValueText(DateValue()), u"");
    // An integer is shown as is, text is returned unchanged, and a day value is shown as a short
    // date. A time is appended only when there is a fraction.
    EXPECT_EQ(DateValueText(-12), u"-12");
    EXPECT_EQ(DateValueText(u"ט\"ו ניסן"), u"ט\"ו ניסן");
    EXPECT_EQ(DateValueText(45405.0), u"23/04/2024");
    EXPECT_EQ(DateValueText(45405.5), u"23/04/2024 12:00:00");
    // 0.999999 of a day is 86399.91 seconds, and it shows as 23:59:59. The seconds are truncated,
    // not rounded up into the next day.
    EXPECT_EQ(DateValueText(45405.999999), u"23/04/2024 23:59:59");
    // Negative values keep the fraction as time after the day, consistent with the
    // NegativeDayValuesCountBackFromDayZero test.
    EXPECT_EQ(DateValueText(-1.25), u"29/12/1899 06:00:00");
    EXPECT_EQ(DateValueText(1e10), u"1e+10");
    EXPECT_EQ(HDateErrorMessage(u"x", 1), u"\"x\" אינו תאריך חוקי (שנה לא תקינה).");
    // Code 0 gives an empty message, which is why no report appears for it.
    EXPECT_EQ(HDateErrorMessage(u"x", 0), u"");
}

TEST(IntegerText, SignAndDigitsOnly)
{
    EXPECT_EQ(ParseInt32(u"-12"), -12);
    EXPECT_EQ(ParseInt32(u"+7"), 7);
    EXPECT_EQ(ParseInt32(u"2147483647"), 2147483647);
    EXPECT_EQ(ParseInt32(u"-2147483648"), std::numeric_limits<std::int32_t>::min());
    // Only ASCII digits with an optional sign are accepted, with no blanks. 2147483648 overflows,
    // and an Arabic-Indic digit is rejected.
    for (const std::u16string_view bad : {u"", u"-", u"1a", u" 1", u"1 ", u"2147483648", u"٣"})
        EXPECT_EQ(ParseInt32(bad), std::nullopt) << Utf16ToUtf8(bad);
}

// The texts a date is written in read back as the date: day numeral, month name and year
// numeral, with and without marks, with the thousands in words, as ה"א, or left out. The
// letters can carry thousands 1 to 6 only, a year without thousands is in the sixth, and
// a round thousand has no year letters, so each form is tried where it can name the year.
TEST(ReadHDate, WrittenDatesReadBack)
{
    const long first = ref::FixedFromGregorian(874, 9, 1);
    const long last = ref::FixedFromGregorian(7895, 8, 31);
    std::mt19937 rng(5785);
    // The same range as the conversions, so every sample can be compared against the reference
    // calendar.
    std::uniform_int_distribution<long> pick(first, last);
    int tried = 0;
    for (int i = 0; i < 3000; ++i) {
        const long fixed = pick(rng);
        const THebDate d = HebOfFixed(fixed);
        const double dayValue = static_cast<double>(fixed - kFixedOfDayZero);
        // Every sample is first checked as a day value, including the ones later skipped for the
        // letter forms.
        ASSERT_EQ(ReadHDate(dayValue).date, d) << dayValue;

        const int thousands = d.HYear / 1000;
        const int rest = d.HYear % 1000;
        // Thousands above 6 cannot be written as a letter, and a round thousand has no year
        // letters, so those samples skip the letter forms.
        if (thousands > 6 || rest == 0)
            continue;
        // 0 writes numerals without marks, 1 with geresh or gershayim. Both forms must read the
        // same.
        for (const std::uint8_t marks : {std::uint8_t{0}, std::uint8_t{1}}) {
            const std::u16string head
                = NumToHeb(d.HDay, marks, 0) + u" " + std::u16string(MonthNames[d.HMonth]) + u" ";
            // Two forms: the full year numeral, and the thousands letter followed by "\"א" (the
            // ה"א form) and the rest.
            std::vector<std::u16string> texts = {
                head + NumToHeb(d.HYear, marks, 0),
                head + NumToHeb(thousands, 0, 0) + u"\"א " + NumToHeb(rest, marks, 0),
            };
            // A year written without its thousands is read in the fifth thousand (5xxx), so the
            // short form is tried only for those years, and only when the rest is at least 10.
            if (thousands == 5 && rest >= 10)
                texts.push_back(head + NumToHeb(rest, marks, 0));
            for (const auto &text : texts) {
                SCOPED_TRACE(Utf16ToUtf8(text));
                const ReadDateResult r = ReadHDate(text);
                ASSERT_EQ(r.date, d);
                ASSERT_EQ(r.code, 0);
                // Converting the same text must also land back on the sampled day value.
                ASSERT_EQ(HDateToDateTime(text), dayValue);
                ++tried;
            }
        }
    }
    // Fewer than 1000 tries would mean the skips removed most samples and the check lost its
    // reach.
    EXPECT_GT(tried, 1000); // most samples fall where the letters can name the year
}

} // namespace
} // namespace tavlenor
