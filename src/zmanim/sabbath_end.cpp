/*
 * Turns a SabbathEnd choice into a time among the day's times, into Hebrew heading text, and into
 * a word that ReadSabbathEnd parses back.
 */
#include "zmanim/sabbath_end.h"

#include <charconv>
#include <cmath>

namespace tavlenor::zmanim
{

double SabbathEndMinutes(const TZmanim &z, const SabbathEnd &end) noexcept
{
    // Strict needs no sunset check, since TzeitStrict is already 0 when the sun never reaches 8.5
    // degrees below the horizon.
    switch (end.kind) {
    case SabbathEndKind::Strict:
        return z.TzeitStrict;
    case SabbathEndKind::RabbeinuTam:
    case SabbathEndKind::Minutes:
        break;
    }
    // Counted from sunset: none where the sun does not set that day.
    if (z.Shkia == 0.0 || !std::isfinite(z.Shkia))
        return 0.0;
    // Rabbeinu Tam takes TzeitRT rather than end.minutes; Minutes 50 with Shkia 1070.7 gives
    // 1120.7.
    return end.kind == SabbathEndKind::RabbeinuTam ? z.TzeitRT : z.Shkia + end.minutes;
}

std::u16string SabbathEndText(const SabbathEnd &end)
{
    switch (end.kind) {
    case SabbathEndKind::Strict:
        return u"השמש 8.5° מתחת לאופק";
    case SabbathEndKind::RabbeinuTam:
        return u"רבנו תם (72 דקות אחרי השקיעה)";
    case SabbathEndKind::Minutes:
        break;
    }
    std::u16string text;
    // std::to_string gives only ASCII digits and perhaps '-', so widening each char keeps the
    // text; 50 becomes u"50".
    for (const char c : std::to_string(end.minutes))
        text += static_cast<char16_t>(c);
    return text + u" דקות אחרי השקיעה";
}

std::string SabbathEndWord(const SabbathEnd &end)
{
    switch (end.kind) {
    case SabbathEndKind::Strict:
        return "strict";
    case SabbathEndKind::RabbeinuTam:
        return "rt";
    case SabbathEndKind::Minutes:
        break;
    }
    return std::to_string(end.minutes);
}

std::optional<SabbathEnd> ReadSabbathEnd(std::string_view word)
{
    if (word == "strict")
        return SabbathEnd{};
    if (word == "rt")
        return SabbathEnd{SabbathEndKind::RabbeinuTam, 72};
    int minutes = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), minutes);
    // Trailing text fails the end check and out-of-range values fail the bounds: "50x", "0" and
    // "181" all give none.
    if (word.empty() || error != std::errc() || end != word.data() + word.size()
        || minutes < kMinSabbathEndMinutes || minutes > kMaxSabbathEndMinutes)
        return std::nullopt;
    return SabbathEnd{SabbathEndKind::Minutes, minutes};
}

} // namespace tavlenor::zmanim
