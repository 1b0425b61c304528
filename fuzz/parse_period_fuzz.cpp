// Reads arbitrary text as a period and moves dates by it, valid or not. An integer
// conversion error is an expected outcome; anything else escaping, a crash or a sanitizer
// report is a fault.
#include "engine/date_arithmetic.h"
#include "engine/errors.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{

using namespace tavlenor;

constexpr char16_t kAlphabet[] = u"YMDymd0123456789-+;; xא";

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 7)
        return 0;
    // The first six bytes are a date, any three 16-bit values.
    const auto part
        = [&](std::size_t i) { return static_cast<std::uint16_t>(data[i] | (data[i + 1] << 8)); };
    const THebDate date{part(0), part(2), part(4)};
    const bool raw = data[6] & 1;
    data += 7;
    size -= 7;

    std::u16string text;
    if (raw) {
        for (std::size_t i = 0; i + 1 < size; i += 2)
            text += static_cast<char16_t>(data[i] | (data[i + 1] << 8));
    } else {
        constexpr std::size_t n = sizeof kAlphabet / sizeof kAlphabet[0] - 1;
        for (std::size_t i = 0; i < size; ++i)
            text += kAlphabet[data[i] % n];
    }

    try {
        const Period p = ParsePeriod(text);
        // Items are cut to five characters: a letter and at most four of amount.
        for (const std::int32_t amount : {p.years, p.months, p.days})
            Check(amount >= -999 && amount <= 9999);
        AddPeriod(date.HYear, date.HMonth, date.HDay, text);
        AddPeriod(5785, 7, 1, text);
    } catch (const IntegerConversionError &) {
    }
    return 0;
}
