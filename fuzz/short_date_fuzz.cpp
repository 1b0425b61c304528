// The short Gregorian date text (the locale's "23/04/2024"), read in each order, with the
// separators a locale uses and any hundred-year window: a date read is a real one, and
// its own short text reads back as the same date.
#include "engine/date_reading.h"
#include "engine/date_value.h"
#include "engine/errors.h"
#include "engine/locale.h"
#include "fuzz_text.h"

#include <cstddef>
#include <cstdint>

using namespace tavlenor;
using fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 3 || size > 64)
        return 0;
    static const EngineLocale defaults = DefaultLocale();
    EngineLocale locale = defaults;
    constexpr char16_t kSeparators[] = {u'/', u'.', u'-'};
    locale.shortDateOrder = static_cast<DateOrder>(data[0] % 3);
    locale.dateSeparator = kSeparators[(data[0] / 3) % 3];
    locale.twoDigitYearStart = 1 + (data[1] | (data[2] << 8)) % 9899;
    SetLocale(locale);
    const std::u16string text = fuzz::LenientUtf8(data + 3, size - 3);

    if (const auto date = ReadShortDate(text)) {
        Check(date->year >= 1 && date->year <= 9999);
        Check(date->month >= 1 && date->month <= 12 && date->day >= 1 && date->day <= 31);
        const auto again = ReadShortDate(ShortDateText(*date));
        Check(again && again->year == date->year && again->month == date->month
            && again->day == date->day);
    }
    // The engine's readers take the same text as a date value.
    try {
        ReadHDate(DateValue(text));
    } catch (const EngineError &) {
    }
    return 0;
}
