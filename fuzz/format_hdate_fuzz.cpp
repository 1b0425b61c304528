// Arbitrary format strings (and dates) through the formatter: it must never crash.
#include "engine/formatter.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 6)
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
    std::u16string format;
    for (std::size_t i = 6; i + 1 < size; i += 2)
        format += static_cast<char16_t>(data[i] | (data[i + 1] << 8));
    tavlenor::FormatHDate(year, month, day, format);
    return 0;
}
