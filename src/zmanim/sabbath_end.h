// When a Sabbath or a festival ends: the user's choice among the customs of nightfall.
// The sun 8.5 degrees below the horizon (three small stars seen together), Rabbeinu Tam's
// 72 minutes after sunset, or a fixed number of minutes after sunset kept by a community.
#pragma once

#include "zmanim/solar.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tavlenor::zmanim
{

enum class SabbathEndKind : std::uint8_t { Strict, RabbeinuTam, Minutes };

struct SabbathEnd {
    SabbathEndKind kind = SabbathEndKind::Strict;
    int minutes = 42; // after sunset, for SabbathEndKind::Minutes

    friend bool operator==(const SabbathEnd &, const SabbathEnd &) = default;
};

// The fixed spans most communities keep; the user may give any other.
inline constexpr int kSabbathEndPresets[] = {42, 50, 72};
inline constexpr int kMinSabbathEndMinutes = 1;
inline constexpr int kMaxSabbathEndMinutes = 180;

// The end among the times of the day, in their minutes; 0 when it does not occur (the
// sun does not reach 8.5 degrees below the horizon, or does not set).
double SabbathEndMinutes(const TZmanim &z, const SabbathEnd &end) noexcept;

// The choice in words, for headings: "השמש 8.5° מתחת לאופק", "רבנו תם (72 דקות אחרי
// השקיעה)", "50 דקות אחרי השקיעה".
std::u16string SabbathEndText(const SabbathEnd &end);

// The choice as the tool writes it: "strict", "rt", or the minutes ("50"); read back by
// ReadSabbathEnd, which gives none for any other text or minutes out of range.
std::string SabbathEndWord(const SabbathEnd &end);
std::optional<SabbathEnd> ReadSabbathEnd(std::string_view word);

} // namespace tavlenor::zmanim
