// A Hebrew date as people type it into the date box or give it to the tool: the typed
// text normalised, then read. Normalising is idempotent, and a date in the years the
// letters name without their thousands reads back from its "dd mm yy" text: 5007..5999,
// since the years 5001..5006 are written "א'" .. "ו'", which read as a thousands digit.
#include "engine/date_reading.h"
#include "engine/errors.h"
#include "engine/formatter.h"
#include "engine/typed_text.h"
#include "fuzz_text.h"

#include <cstddef>
#include <cstdint>

using namespace tavlenor;
using fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > 256) // a date box's worth of text
        return 0;
    const std::u16string typed = fuzz::LenientUtf8(data, size);
    const std::u16string text = NormalizeTypedText(typed);
    Check(NormalizeTypedText(text) == text);
    Check(text.size() <= typed.size());

    ReadDateResult read;
    try {
        read = ReadHDate(DateValue(text));
    } catch (const EngineError &) {
        return 0; // a digit text that is no number: the box and the tool say so
    }
    Check(read.code == ValidateHDate(read.date.HDay, read.date.HMonth, read.date.HYear));
    try {
        HDateToDateTime(DateValue(text)); // what the date box does with the text
    } catch (const EngineError &) {
    }
    if (read.code != kDateValid || read.date.HYear < 5007 || read.date.HYear > 5999)
        return 0;
    const THebDate date = read.date;
    const std::u16string written = FormatHDate(date.HYear, date.HMonth, date.HDay, u"dd mm yy");
    Check(fuzz::SurrogatesPaired(written));
    const ReadDateResult again = ReadHDate(DateValue(written));
    Check(again.code == kDateValid);
    Check(again.date.HYear == date.HYear && again.date.HMonth == date.HMonth
        && again.date.HDay == date.HDay);
    return 0;
}
