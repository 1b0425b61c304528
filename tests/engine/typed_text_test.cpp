/*
 * Checks NormalizeTypedText, which turns Hebrew keyboard marks and word-processor quotes into the
 * plain ASCII ' and " the engine writes, drops direction, embedding and byte-order marks, and
 * trims and collapses blanks. The second test feeds normalised input through ReadHDate to show
 * that such text then reads as a date.
 */
#include "engine/date_reading.h"
#include "engine/date_value.h"
#include "engine/typed_text.h"

#include <gtest/gtest.h>
#include <string_view>

namespace tavlenor
{
namespace
{

struct TypedCase {
    std::u16string_view typed;
    std::u16string_view normal;
    const char *why;
};

// Each Hebrew geresh sign and curly quote maps to its ASCII kind, but U+05F0 and U+05F2 are
// ligature letters and pass through unchanged.
constexpr TypedCase kTyped[] = {
    {u"ט\u05F4ו ניסן תשפ\u05F4ה", u"ט\"ו ניסן תשפ\"ה", "gershayim of a Hebrew keyboard"},
    {u"ה\u05F3 אייר", u"ה' אייר", "geresh"},
    {u"ט\u201Dו ניסן", u"ט\"ו ניסן", "right double quotation mark of a word processor"},
    {u"ט\u201Cו \u201Eניסן\u201F", u"ט\"ו \"ניסן\"", "the other double quotation marks"},
    {u"ה\u2019 \u2018\u201A\u201B", u"ה' '''", "single quotation marks"},
    {u"\u200Fט\"ו\u200E ני\u061Cסן", u"ט\"ו ניסן", "right-to-left, left-to-right, Arabic marks"},
    {u"\u202Bט\"ו\u202C \u2067ניסן\u2069\uFEFF", u"ט\"ו ניסן", "embeddings, isolates, BOM"},
    {u"\u00A0 ט\"ו\t\u2003 ניסן \u202F\n", u"ט\"ו ניסן", "blanks trimmed and collapsed"},
    {u"\u200F \u00A0", u"", "nothing but marks and blanks"},
    {u"57850115", u"57850115", "digits unchanged"},
    {u"a\u05F0b\u05F2", u"a\u05F0b\u05F2", "other Hebrew ligatures are not punctuation"},
};

TEST(NormalizeTypedText, Cases)
{
    for (const auto &c : kTyped) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(NormalizeTypedText(c.typed), c.normal);
    }
}

// Typed dates read, once normalised, as the engine reads its own forms: 15 Nisan 5785.
TEST(NormalizeTypedText, MakesTypedDatesReadable)
{
    constexpr std::u16string_view kTypedDates[] = {
        u"ט\u05F4ו ניסן תשפ\u05F4ה",
        u"\u200F ט\u201Dו  ניסן תשפ\u201Dה\u00A0",
    };
    for (const auto typed : kTypedDates) {
        const auto read = ReadHDate(DateValue(NormalizeTypedText(typed)));
        // A code of 0 comes with a read date; month 1 is Nisan here.
        EXPECT_EQ(read.code, 0);
        EXPECT_EQ(read.date.HYear, 5785);
        EXPECT_EQ(read.date.HMonth, 1);
        EXPECT_EQ(read.date.HDay, 15);
    }
}

} // namespace
} // namespace tavlenor
