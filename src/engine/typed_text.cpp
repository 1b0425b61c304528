#include "engine/typed_text.h"

namespace tavlenor
{
namespace
{

bool IsBlank(char16_t c) noexcept
{
    return c == u' ' || (c >= u'\t' && c <= u'\r') || c == 0x00A0 || c == 0x1680
        || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F
        || c == 0x3000;
}

// Marks that only steer the direction of the text around them, and the byte-order mark.
bool IsDirectionMark(char16_t c) noexcept
{
    return c == 0x200E || c == 0x200F || c == 0x061C || (c >= 0x202A && c <= 0x202E)
        || (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF;
}

char16_t Straightened(char16_t c) noexcept
{
    switch (c) {
    case 0x05F4: // Hebrew punctuation gershayim
    case 0x201C: // left and right double quotation marks, low and reversed ones
    case 0x201D:
    case 0x201E:
    case 0x201F:
        return u'"';
    case 0x05F3: // Hebrew punctuation geresh
    case 0x2018: // left and right single quotation marks, low and reversed ones
    case 0x2019:
    case 0x201A:
    case 0x201B:
        return u'\'';
    default:
        return c;
    }
}

} // namespace

std::u16string NormalizeTypedText(std::u16string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    bool blankPending = false; // a run of blanks after something kept
    for (const char16_t c : text) {
        if (IsDirectionMark(c))
            continue;
        if (IsBlank(c)) {
            blankPending = !out.empty();
            continue;
        }
        if (blankPending)
            out += u' ';
        blankPending = false;
        out += Straightened(c);
    }
    return out;
}

} // namespace tavlenor
