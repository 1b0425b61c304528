#include "engine/numerals.h"

#include <cmath>

namespace tavlenor
{
namespace
{

constexpr char16_t kAlef = u'א';
constexpr char16_t kTav = u'ת';

// Values of the 27 letters from alef to tav, final forms included.
constexpr int kLetterValues[27] = {
    1, 2, 3, 4, 5, 6, 7, 8, 9, // א .. ט
    10, 20, 20, 30, 40, 40, 50, 50, 60, 70, // י ך כ ל ם מ ן נ ס ע
    80, 80, 90, 90, 100, 200, 300, 400, // ף פ ץ צ ק ר ש ת
};

constexpr int LetterValue(char16_t c) noexcept
{
    return c >= kAlef && c <= kTav ? kLetterValues[c - kAlef] : 0;
}

constexpr std::u16string_view kHundreds[10]
    = {u"", u"ק", u"ר", u"ש", u"ת", u"תק", u"תר", u"תש", u"תת", u"תתק"};
constexpr std::u16string_view kTens[10]
    = {u"", u"י", u"כ", u"ל", u"מ", u"נ", u"ס", u"ע", u"פ", u"צ"};
constexpr std::u16string_view kUnits[10]
    = {u"", u"א", u"ב", u"ג", u"ד", u"ה", u"ו", u"ז", u"ח", u"ט"};

// Spellings that avoid letter sequences read as unseemly words; each holds the same
// letters as the ordinary spelling in another order.
struct CleanSpelling {
    int value;
    std::u16string_view letters;
};
constexpr CleanSpelling kCleanSpellings[] = {
    {270, u"ער"},
    {272, u"ערב"},
    {274, u"עדר"},
    {275, u"ערה"},
    {298, u"רחצ"},
    {304, u"דש"},
    {344, u"שדמ"},
    {672, u"תערב"},
    {674, u"תעדר"},
    {698, u"תרחצ"},
    {744, u"תשדמ"},
};

constexpr std::u16string_view kUnitsMasculine[10]
    = {u"", u"אחד", u"שנים", u"שלשה", u"ארבעה", u"חמשה", u"ששה", u"שבעה", u"שמונה", u"תשעה"};
constexpr std::u16string_view kUnitsFeminine[10]
    = {u"", u"אחת", u"שתים", u"שלש", u"ארבע", u"חמש", u"שש", u"שבע", u"שמונה", u"תשע"};
constexpr std::u16string_view kTensWords[10] = {
    u"", u"עשרה", u"עשרים", u"שלשים", u"ארבעים", u"חמשים", u"ששים", u"שבעים", u"שמונים", u"תשעים"};
constexpr std::u16string_view kThousandsWords[11] = {u"", u"אלף", u"אלפיים", u"שלשת", u"ארבעת",
    u"חמשת", u"ששת", u"שבעת", u"שמונת", u"תשעת", u"עשרת"};

std::u16string Concat(std::initializer_list<std::u16string_view> parts)
{
    std::u16string out;
    for (auto p : parts)
        out += p;
    return out;
}

// 0 <= n <= 999 in words; blanks stand around empty words and are removed by the caller.
std::u16string NumberWords(int n, bool masculine)
{
    const int u = n % 10;
    const int d = n / 10 % 10;
    const int h = n / 100;
    std::u16string unit(masculine ? kUnitsMasculine[u] : kUnitsFeminine[u]);
    std::u16string tens(kTensWords[d]);
    if (d == 1 && ((u == 0 && !masculine) || (u != 0 && masculine)))
        tens = u"עשר"; // masculine 11 "אחד עשר", feminine 10 "עשר"

    std::u16string hundreds;
    if (h == 1)
        hundreds = u"מאה";
    else if (h == 2)
        hundreds = u"מאתיים";
    else if (h > 2)
        hundreds = Concat({kUnitsFeminine[h], u" מאות"});

    if (n > 20) {
        if (u != 0 && (h != 0 || d != 0))
            unit = u"ו" + unit;
        else if (u == 0 && h != 0 && d != 0)
            tens = u"ו" + tens;
    }
    if (d == 1 && u != 0) // the teens put the unit first: "מאה וחמש עשרה"
        return Concat({hundreds, u" ", unit, u" ", tens});
    return Concat({hundreds, u" ", tens, u" ", unit});
}

// Trims blanks and control characters at both ends.
std::u16string_view Trim(std::u16string_view s) noexcept
{
    while (!s.empty() && s.front() <= u' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() <= u' ')
        s.remove_suffix(1);
    return s;
}

} // namespace

int Gematria(std::u16string_view s, std::uint8_t mode) noexcept
{
    // Every character counts, however long the text.
    int sum = 0;
    for (char16_t c : s) {
        const int v = LetterValue(c);
        if (v == 0)
            continue;
        if (mode == 2 || mode == 3) {
            const int reduced = v % 9; // the "small" value: ק counts 1, ת 4
            sum += reduced == 0 ? 9 : reduced;
        } else {
            sum += v;
        }
    }
    if (mode == 3) {
        int digits = 0;
        for (int rest = sum; rest > 0; rest /= 10)
            digits += rest % 10;
        return digits;
    }
    return sum;
}

std::u16string NumToHeb(int n, std::uint8_t geresh, std::uint8_t nekiya)
{
    if (n < 1)
        return {};
    std::u16string text;
    const int thousands = n / 1000;
    if (thousands == 1)
        text = u"אלף";
    else if (thousands > 1)
        text = NumToHeb(thousands, geresh, nekiya) + u" אלפים";
    const int below = n % 1000;
    if (n >= 1000 && below > 0)
        text += u' ';

    int h = below / 100;
    int d = n % 100 / 10;
    int u = n % 10;
    bool clean = false;
    if (nekiya) {
        for (const auto &c : kCleanSpellings) {
            if (c.value == below) {
                text += c.letters;
                h = d = u = 0;
                clean = true;
                break;
            }
        }
    }
    if (h > 0)
        text += kHundreds[h];
    if (d == 1 && (u == 5 || u == 6)) {
        // 15 and 16 are written 9+6 and 9+7, never with the letters of the divine name.
        text += u'ט';
        ++u;
    } else if (d > 0) {
        text += kTens[d];
    }
    if (u > 0)
        text += kUnits[u];

    if (geresh) {
        const std::size_t len = text.size();
        if (len == 1 || (len >= 2 && text[len - 2] == u' '))
            text += u'\'';
        else if (h != 0 || d != 0 || u != 0 || clean)
            text.insert(len - 1, 1, u'"');
    }
    return text;
}

int HebToNum(std::u16string_view s)
{
    std::u16string letters = StripChars(s, u"\"'");
    const int v = Gematria(letters, 1);
    // A final letter at the end stands for its regular form, one code point above it.
    if (!letters.empty()) {
        char16_t &last = letters.back();
        if (last == u'ך' || last == u'ם' || last == u'ן' || last == u'ף' || last == u'ץ')
            ++last;
    }
    if (letters == u"טוב" || letters == u"חי")
        return v;
    if (letters == NumToHeb(v, 0, 0) || letters == NumToHeb(v, 0, 1))
        return v;
    return 0;
}

std::u16string NumToHebWords(
    double num, std::u16string_view major, std::u16string_view minor, bool zachar)
{
    // The word tables end below a thousand millions; larger magnitudes (and values that
    // are not numbers) have no words.
    if (!(std::fabs(num) < 1e9))
        return {};
    const bool negative = num < 0;
    if (negative)
        num = -num;
    const double whole = std::trunc(num);
    const auto integer = static_cast<long long>(whole);
    // Hundredths, halves rounded to even (0.125 gives 12).
    const auto cents = static_cast<int>(std::nearbyint((num - whole) * 100));

    const auto millions = static_cast<int>(integer / 1000000);
    const auto thousands = static_cast<int>(integer / 1000 % 1000);
    const auto low = static_cast<int>(integer % 1000);

    std::u16string millionsText;
    if (millions == 1)
        millionsText = u"מליון";
    else if (millions == 2)
        millionsText = u"שני מליון";
    else if (millions > 2)
        millionsText = NumberWords(millions, true) + u" מליון";

    std::u16string thousandsText;
    if (thousands <= 10) {
        thousandsText = kThousandsWords[thousands];
        if (thousands > 2)
            thousandsText += u" אלפים";
    } else {
        thousandsText = NumberWords(thousands, true) + u" אלף";
    }

    std::u16string text;
    if (integer != 0) {
        std::u16string units = NumberWords(low, zachar);
        if ((millions > 0 || thousands > 0) && low != 0
            && units.find(u" ו") == std::u16string::npos)
            units = Concat({u"ו", Trim(units)}); // "אלף ועשרים"
        text = Concat({millionsText, u" ", thousandsText, u" ", units, u" ", major});
    }
    if (cents > 0)
        text += Concat({u" ", NumberWords(cents, false), u" ", minor});

    for (auto pos = text.find(u"  "); pos != std::u16string::npos; pos = text.find(u"  "))
        text.erase(pos, 1);
    if (negative)
        text += u" מינוס";
    return std::u16string(Trim(text));
}

std::u16string StripChars(std::u16string_view s, std::u16string_view chars)
{
    std::u16string out;
    out.reserve(s.size());
    for (char16_t c : s)
        if (chars.find(c) == std::u16string_view::npos)
            out += c;
    return out;
}

std::u16string ReplaceAll(std::u16string_view s, std::u16string_view from, std::u16string_view to)
{
    std::u16string out(s);
    if (from.empty())
        return out;
    // Repeating from the start would never end if the replacement brought `from` back.
    const bool repeat = to.find(from) == std::u16string_view::npos;
    std::size_t start = 0;
    for (auto pos = out.find(from); pos != std::u16string::npos; pos = out.find(from, start)) {
        out.replace(pos, from.size(), to);
        start = repeat ? 0 : pos + to.size();
    }
    return out;
}

} // namespace tavlenor
