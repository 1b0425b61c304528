// Reads arbitrary input as every kind of date value. Conversion errors of the engine are
// expected outcomes; anything else escaping, a crash or a sanitizer report is a fault.
#include "engine/date_arithmetic.h"
#include "engine/date_reading.h"
#include "engine/errors.h"
#include "fuzz_text.h"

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

// The text of the input: UTF-8 (what the dictionary's words are), pairs of bytes as
// UTF-16 code units, or bytes as letters of the alphabet.
enum class TextForm { Utf8, Raw, Alphabet };

std::u16string TextOf(const std::uint8_t *data, std::size_t size, TextForm form)
{
    if (form == TextForm::Utf8)
        return fuzz::LenientUtf8(data, size);
    std::u16string s;
    if (form == TextForm::Raw) {
        for (std::size_t i = 0; i + 1 < size; i += 2)
            s += static_cast<char16_t>(data[i] | (data[i + 1] << 8));
    } else {
        constexpr std::size_t n = sizeof kAlphabet / sizeof kAlphabet[0] - 1;
        for (std::size_t i = 0; i < size; ++i)
            s += kAlphabet[data[i] % n];
    }
    return s;
}

using fuzz::Check;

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
    if (size == 0 || size > 257)
        return 0;
    const std::uint8_t mode = data[0];
    ++data;
    --size;
    switch (mode % 5) {
    case 0:
    case 1:
    case 4: {
        const std::u16string text = TextOf(data, size,
            mode % 5 == 4       ? TextForm::Utf8
                : mode % 5 == 1 ? TextForm::Raw
                                : TextForm::Alphabet);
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
    case 3: {
        double d = 0;
        std::memcpy(&d, data, std::min(size, sizeof d));
        Exercise(DateValue(d));
        break;
    }
    }
    return 0;
}
