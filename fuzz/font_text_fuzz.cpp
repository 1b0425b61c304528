// Arbitrary font texts: reading one either succeeds or throws FontTextError, and a text
// that reads writes back into a text that reads again.
#include "store/font_text.h"

#include <QGuiApplication>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text
        = QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    tavlenor::store::FontAndColor font;
    try {
        tavlenor::store::TextToFont(text, font);
    } catch (const tavlenor::store::FontTextError &) {
        return 0;
    }
    tavlenor::store::FontAndColor again;
    const QString written = tavlenor::store::FontToText(font);
    tavlenor::store::TextToFont(written, again); // must not throw
    if (tavlenor::store::FontToText(again) != written)
        std::abort();
    return 0;
}
