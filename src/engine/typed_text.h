// Hebrew text as people type or paste it, brought to the forms the engine reads.
#pragma once

#include <string>
#include <string_view>

namespace tavlenor
{

// The text with the marks of keyboards and web pages replaced by the engine's own: the
// Hebrew punctuation gershayim (U+05F4) and curly double quotes become '"', the geresh
// (U+05F3) and curly single quotes become '\''; direction marks and embeddings (LRM, RLM,
// ALM, U+202A..U+202E, U+2066..U+2069) and the byte-order mark are removed; blanks
// (space, tab, line breaks, no-break and other Unicode spaces) are trimmed at both ends
// and each run of them inside becomes one space. Everything else is kept as it is.
// NormalizeTypedText(u"\u200F ט\u05F4ו\u00A0 ניסן ") == u"ט\"ו ניסן".
std::u16string NormalizeTypedText(std::u16string_view text);

} // namespace tavlenor
