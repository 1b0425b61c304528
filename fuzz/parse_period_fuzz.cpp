// Reads arbitrary text as a period and moves dates by it, valid or not. An integer
// conversion error is an expected outcome; anything else escaping, a crash or a sanitizer
// report is a fault. On a valid date, a period of days moves it by exactly that many
// days, and a period of days or of months (on a day every month has) moved back by its
// opposite returns the date.
#include "engine/date_arithmetic.h"
#include "engine/date_reading.h"
#include "engine/errors.h"
#include "fuzz_text.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace
{

using namespace tavlenor;
using fuzz::Check;

constexpr char16_t kAlphabet[] = u"YMDymd0123456789-+;; xא";

bool Same(const THebDate &a, const THebDate &b)
{
    return a.HYear == b.HYear && a.HMonth == b.HMonth && a.HDay == b.HDay;
}

// Applies a period to a valid date and, where it can be undone, undoes it.
void CheckReversible(const THebDate &date, const Period &p, std::u16string_view text)
{
    if (ValidateHDate(date.HDay, date.HMonth, date.HYear) != kDateValid || date.HYear < 5000
        || date.HYear > 7000 || p.years != 0)
        return;
    const THebDate moved = AddPeriod(date.HYear, date.HMonth, date.HDay, text);
    Check(ValidateHDate(moved.HDay, moved.HMonth, moved.HYear) == kDateValid);
    if (p.months == 0) {
        const double from = HebToDateTime(date.HYear, date.HMonth, date.HDay);
        const double to = HebToDateTime(moved.HYear, moved.HMonth, moved.HDay);
        Check(to - from == p.days);
    }
    if ((p.months != 0 && (p.days != 0 || date.HDay > 29)) || p.days > 999 || p.months > 999)
        return;
    std::u16string back;
    for (const char c :
        (p.months != 0 ? "M" + std::to_string(-p.months) : "D" + std::to_string(-p.days)))
        back += static_cast<char16_t>(c);
    Check(Same(AddPeriod(moved.HYear, moved.HMonth, moved.HDay, back), date));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 7 || size > 7 + 64)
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
        text = fuzz::LenientUtf8(data, size);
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
        // The same period from a valid date near the one given.
        const THebDate near{static_cast<std::uint16_t>(5000 + date.HYear % 2000),
            static_cast<std::uint16_t>(1 + date.HMonth % 14),
            static_cast<std::uint16_t>(1 + date.HDay % 30)};
        CheckReversible(near, p, text);
    } catch (const IntegerConversionError &) {
    }
    return 0;
}
