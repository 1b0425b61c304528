// Helpers the fuzz targets share: input bytes as text, and a check that aborts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace tavlenor::fuzz
{

// A broken invariant: abort, so that libFuzzer keeps the input that did it.
inline void Check(bool ok)
{
    if (!ok)
        std::abort();
}

// Bytes read as UTF-8, leniently, so that a dictionary of UTF-8 words reaches the
// parsers: a malformed byte becomes U+FFFD, and an encoded surrogate (ED A0..BF xx) is
// kept as that code unit, so that unpaired surrogates can be made too.
inline std::u16string LenientUtf8(const std::uint8_t *data, std::size_t size)
{
    std::u16string out;
    out.reserve(size);
    std::size_t i = 0;
    while (i < size) {
        const std::uint8_t b = data[i];
        std::size_t length = b < 0x80 ? 1
            : b >= 0xC2 && b < 0xE0   ? 2
            : b >= 0xE0 && b < 0xF0   ? 3
            : b >= 0xF0 && b < 0xF5   ? 4
                                      : 0;
        char32_t c = length == 1 ? b : 0;
        if (length > 1) {
            c = b & (0x7Fu >> length);
            for (std::size_t k = 1; k < length; ++k) {
                if (i + k >= size || (data[i + k] & 0xC0) != 0x80) {
                    length = 0;
                    break;
                }
                c = (c << 6) | (data[i + k] & 0x3Fu);
            }
        }
        const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (length == 0 || c < least[length] || c > 0x10FFFF) {
            out += u'\uFFFD';
            ++i;
            continue;
        }
        if (c >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
        i += length;
    }
    return out;
}

// True when every surrogate of the text is half of a pair.
inline bool SurrogatesPaired(std::u16string_view s)
{
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char16_t c = s[i];
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 1 >= s.size() || s[i + 1] < 0xDC00 || s[i + 1] > 0xDFFF)
                return false;
            ++i;
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            return false;
        }
    }
    return true;
}

// True when the bytes are well-formed UTF-8 (no surrogates, no overlong forms).
inline bool ValidUtf8(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        std::size_t length = b < 0x80 ? 1
            : b >= 0xC2 && b < 0xE0   ? 2
            : b >= 0xE0 && b < 0xF0   ? 3
            : b >= 0xF0 && b < 0xF5   ? 4
                                      : 0;
        if (length == 0 || i + length > s.size())
            return false;
        char32_t c = length == 1 ? b : b & (0x7Fu >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(s[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            c = (c << 6) | (next & 0x3Fu);
        }
        const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (c < least[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

} // namespace tavlenor::fuzz
