// Hebrew numerals (letters as numbers), gematria and numbers spelled in Hebrew words.
// Geresh and gershayim are the ASCII ' and ".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tavlenor
{

// Sum of the letter values of a text. mode 2 sums each value reduced mod 9 (0 counts 9);
// mode 3 adds the decimal digits of that sum once; any other mode is the plain sum.
// Gematria(u"תשפה", 1) == 785.
int Gematria(std::u16string_view s, std::uint8_t mode) noexcept;

// A number in Hebrew letters; empty for n < 1. With geresh set, the marks are added;
// with nekiya set, the "clean" spellings that avoid unseemly words are used.
// NumToHeb(15, 1, 0) == u"ט\"ו"; NumToHeb(5785, 1, 0) == u"ה' אלפים תשפ\"ה".
std::u16string NumToHeb(int n, std::uint8_t geresh, std::uint8_t nekiya);

// The value of a numeral below 1000 in canonical letters (marks and a final letter at
// the end allowed, ordinary or clean spelling, "טוב" and "חי" for 17 and 18); 0 when
// the text is not such a numeral. HebToNum(u"תש\"ף") == 780.
int HebToNum(std::u16string_view s);

// A number (with a fraction of two places) in Hebrew words, masculine when zachar is set;
// major and minor name the units of the whole part and the fraction.
// NumToHebWords(1020.5, u"שקלים", u"אגורות", true) == u"אלף ועשרים שקלים חמשים אגורות".
// Empty for a magnitude of a thousand millions or more, and for NaN.
std::u16string NumToHebWords(
    double num, std::u16string_view major, std::u16string_view minor, bool zachar);

// Removes every occurrence of each character of chars from s.
std::u16string StripChars(std::u16string_view s, std::u16string_view chars);

// Replaces `from` by `to`, again from the start, until `from` no longer occurs.
// `to` must not contain `from`.
std::u16string ReplaceAll(std::u16string_view s, std::u16string_view from, std::u16string_view to);

} // namespace tavlenor
