#include "engine/daf_yomi.h"

#include "engine/numerals.h"

#include <cmath>

namespace tavlenor
{

namespace
{

constexpr int CycleDays()
{
    int sum = 0;
    for (const Tractate &t : TractateNames)
        sum += t.days;
    return sum;
}
static_assert(CycleDays() == kDafYomiCycleDays);
static_assert(
    kDafYomiCycleDays - TractateNames[4].days + kShekalimEarlyDays == kDafYomiEarlyCycleDays);

// Tractate and page of day dayOfCycle (0..2710, or 0..2701 in an early cycle) of a cycle.
DafYomiPage PageOfCycleDay(std::int32_t dayOfCycle, bool early) noexcept
{
    constexpr std::uint8_t kShekalim = 4;
    const auto daysOf = [early](std::uint8_t i) -> std::int32_t {
        return early && i == kShekalim ? kShekalimEarlyDays : TractateNames[i].days;
    };
    std::int32_t before = 0; // days of the tractates ahead of this one
    std::uint8_t i = 0;
    while (i < 39 && before + daysOf(i) <= dayOfCycle) {
        before += daysOf(i);
        ++i;
    }
    // dayOfCycle - before is the 0-based day within the tractate.
    const auto page = static_cast<std::uint16_t>(TractateNames[i].firstPage + dayOfCycle - before);
    return {i, page};
}

DafYomiTexts TextsOf(DafYomiPage p)
{
    if (p.page == 0)
        return {};
    DafYomiTexts texts;
    texts.tractate = TractateNames[p.tractate].name;
    texts.page = NumToHeb(p.page, 0, 0);
    texts.full.reserve(texts.tractate.size() + texts.page.size() + 9);
    texts.full = u"מסכת ";
    texts.full += texts.tractate;
    texts.full += u" דף ";
    texts.full += texts.page;
    return texts;
}

} // namespace

DafYomiPage DafYomiPageOf(std::int32_t dayValue) noexcept
{
    if (dayValue < kDafYomiFirstCycle)
        return {};
    if (dayValue < kDafYomiEpoch)
        return PageOfCycleDay((dayValue - kDafYomiFirstCycle) % kDafYomiEarlyCycleDays, true);
    return PageOfCycleDay((dayValue - kDafYomiEpoch) % kDafYomiCycleDays, false);
}

DafYomiTexts DafYomiText(double dayValue)
{
    // The platform's day values cover years 1 to 9999; anything not a number, or beyond
    // the 32-bit day count, has no page.
    if (!(dayValue >= kDafYomiFirstCycle && dayValue < 2147483647.0))
        return {};
    return TextsOf(DafYomiPageOf(static_cast<std::int32_t>(dayValue)));
}

DafYomiTexts DafYomiText(const GregDate &date)
{
    if (!civil::IsValid(date))
        return {};
    return TextsOf(DafYomiPageOf(civil::DayNumber(date)));
}

} // namespace tavlenor
