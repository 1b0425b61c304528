// Arbitrary format strings (and dates) through the formatter: it must never crash, and a
// format without a broken surrogate pair gives a text without one.
#include "engine/formatter.h"
#include "fuzz_text.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace tavlenor;
    if (size < 6 || size > 6 + 256)
        return 0;
    const auto word = [data](std::size_t i) {
        return static_cast<std::uint16_t>(data[i] | (data[i + 1] << 8));
    };
    // Mostly dates near the calendar's range, sometimes anything at all.
    std::uint16_t year = word(0);
    if (year & 1)
        year = static_cast<std::uint16_t>(4600 + year % 7100);
    const std::uint16_t month = static_cast<std::uint16_t>(word(2) % 17);
    const std::uint16_t day = static_cast<std::uint16_t>(word(4) % 33);
    const std::u16string format = fuzz::LenientUtf8(data + 6, size - 6);
    const std::u16string text = FormatHDate(year, month, day, format);
    if (fuzz::SurrogatesPaired(format))
        fuzz::Check(fuzz::SurrogatesPaired(text));
    return 0;
}
