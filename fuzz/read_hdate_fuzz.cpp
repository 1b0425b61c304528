// Reads arbitrary input as every kind of date value. Conversion errors of the engine are
// expected outcomes; anything else escaping, a crash or a sanitizer report is a fault.
#include "engine/date_arithmetic.h"
#include "engine/date_reading.h"
#include "engine/errors.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{

using namespace tavlenor;

// Characters that date texts are made of, so that short inputs reach deep into the parser.
constexpr char16_t kAlphabet[] = u"אבגדהוזחטיכלמנסעפצקרשתךםןףץ\"' ?/0123456789-יוםשבתלפ\"קאלפים";

std::u16string TextOf(const std::uint8_t *data, std::size_t size, bool raw)
{
    std::u16string s;
    if (raw) {
        for (std::size_t i = 0; i + 1 < size; i += 2)
            s += static_cast<char16_t>(data[i] | (data[i + 1] << 8));
    } else {
        constexpr std::size_t n = sizeof kAlphabet / sizeof kAlphabet[0] - 1;
        for (std::size_t i = 0; i < size; ++i)
            s += kAlphabet[data[i] % n];
    }
    return s;
}

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

void Exercise(const DateValue &v)
{
    try {
        const ReadDateResult r = ReadHDate(v);
        Check(r.code <= 5);
        if (!v.IsNull())
            Check(r.code == ValidateHDate(r.date.HDay, r.date.HMonth, r.date.HYear));
        ReportHDateError(v, r.code);
        HDateToGreg(v);
        HDateToDateTime(v);
    } catch (const EngineError &) {
    }
    try {
        HDateDiff(v, u"א' תשרי תשפ\"ה", static_cast<std::uint8_t>(3));
    } catch (const EngineError &) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::uint8_t mode = data[0];
    ++data;
    --size;
    switch (mode % 4) {
    case 0:
    case 1: {
        const std::u16string text = TextOf(data, size, mode % 4 == 1);
        Exercise(DateValue(text));
        try {
            MonthLengthOf(text);
        } catch (const EngineError &) {
        }
        SplitHebText(text);
        ParseHebText(text);
        break;
    }
    case 2: {
        std::int32_t n = 0;
        std::memcpy(&n, data, std::min(size, sizeof n));
        Exercise(DateValue(n));
        break;
    }
    default: {
        double d = 0;
        std::memcpy(&d, data, std::min(size, sizeof d));
        Exercise(DateValue(d));
        break;
    }
    }
    return 0;
}
