// The birthday and yahrzeit rules over any valid date and a later year: the day they give
// is a valid date of that year, and an event kept with the date's texts falls on it, by
// the one-event test, by the index of many events and by the index's keys.
#include "engine/anniversary.h"
#include "engine/date_reading.h"
#include "fuzz_text.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

using namespace tavlenor;
using fuzz::Check;

namespace
{

constexpr std::uint16_t kFirstYear = 4635; // the calendar's range, in Hebrew years
constexpr std::uint16_t kLastYear = 11655;

std::uint16_t Word(const std::uint8_t *data)
{
    return static_cast<std::uint16_t>(data[0] | (data[1] << 8));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 7)
        return 0;
    const THebDate date{
        static_cast<std::uint16_t>(kFirstYear + Word(data) % (kLastYear - kFirstYear)),
        static_cast<std::uint16_t>(1 + data[2] % 14), static_cast<std::uint16_t>(1 + data[3] % 30)};
    if (ValidateHDate(date.HDay, date.HMonth, date.HYear) != kDateValid)
        return 0;
    const bool birthday = data[4] & 1;
    // A later year, mostly near the date's, sometimes anywhere up to the range's end.
    const std::uint16_t span = static_cast<std::uint16_t>(kLastYear - date.HYear);
    const std::uint16_t step = Word(data + 5);
    const auto year = static_cast<std::uint16_t>(
        date.HYear + (step & 0x8000 ? step % (span + 1) : step % std::min<int>(span + 1, 64)));

    const THebDate kept = birthday ? HebrewBirthday(date, year) : Yahrzeit(date, year);
    Check(kept.HYear == year);
    Check(ValidateHDate(kept.HDay, kept.HMonth, kept.HYear) == kDateValid);

    // The events table keeps years 5001..5999 only (letters without the thousands); in
    // the date's own year the event falls on the date itself, not by the rule.
    if (date.HYear < 5001 || date.HYear > 5999 || year == date.HYear)
        return 0;
    StoredEvent event;
    event.kind = birthday ? EventKind::Birthday : EventKind::Yahrzeit;
    event.day = date.HDay;
    event.month = date.HMonth;
    event.year = date.HYear;
    event.readable = true;
    const bool falls = EventFallsOn(event, kept);
    Check(falls);
    const StoredEventIndex index(std::vector<StoredEvent>{event});
    Check(index.On(kept) == std::vector<std::size_t>{0});
    const EventSources sources = EventSourcesOf(kept);
    Check(std::find(sources.begin(), sources.end(), DayMonth{date.HDay, date.HMonth})
        != sources.end());
    // Never before the date's own year.
    if (date.HYear > kFirstYear) {
        const THebDate before = birthday
            ? HebrewBirthday(date, static_cast<std::uint16_t>(date.HYear - 1))
            : Yahrzeit(date, static_cast<std::uint16_t>(date.HYear - 1));
        Check(!EventFallsOn(event, before));
        Check(index.On(before).empty());
    }
    return 0;
}
