#include "engine/anniversary.h"

#include "engine/numerals.h"

#include <algorithm>
#include <string>

namespace tavlenor
{

namespace
{

// The longest each month (HMonth) is in any year: Cheshvan and Kislev have 29 or 30 days,
// Adar and Adar II always 29, Adar I always 30.
constexpr std::uint8_t kLongestMonth[15]
    = {0, 30, 29, 30, 29, 30, 29, 30, 30, 30, 29, 30, 29, 30, 29};

// The last month of a year: Adar II in a leap year, Adar in a common one.
std::uint16_t LastMonth(bool leap) noexcept
{
    return leap ? kAdarII : kAdar;
}

// The `day`th day counted from the 1st of `month` (which the year has): a day past the
// month's end is the 1st of the next month of the year. day is 1..30 and every month has
// at least 29 days, so it runs over by one day at most.
THebDate DayOfMonth(std::uint16_t year, std::uint16_t month, std::uint16_t day) noexcept
{
    const std::uint8_t length = HebMonthLength(year, month, true);
    if (day <= length)
        return {year, month, day};
    // The next slot the year has: a common year skips the slots of Adar I and Adar II.
    std::uint16_t slot = MonthToSlot(month);
    do
        ++slot;
    while (slot < 14 && HebMonthLength(year, slot, false) == 0);
    return {year, SlotToMonth(slot), static_cast<std::uint16_t>(day - length)};
}

THebDate BirthdayIn(std::uint16_t day, std::uint16_t month, std::uint16_t year) noexcept
{
    const bool leap = IsHebLeap(year);
    // Adar of a common year and Adar II of a leap year are the last month of their year.
    if (month == kAdar || month == kAdarII)
        return DayOfMonth(year, LastMonth(leap), day);
    if (month == kAdarI && !leap)
        month = kAdar;
    return DayOfMonth(year, month, day);
}

// shortFirstAnniversary: the death was on 30 Cheshvan or 30 Kislev, and the year after it
// has no such day.
THebDate YahrzeitIn(
    std::uint16_t day, std::uint16_t month, bool shortFirstAnniversary, std::uint16_t year) noexcept
{
    const bool leap = IsHebLeap(year);
    if (shortFirstAnniversary)
        return {year, month, HebMonthLength(year, month, true)};
    if (month == kAdarII)
        return {year, LastMonth(leap), day};
    if (month == kAdarI && day == 30 && !leap)
        return {year, kShevat, 30};
    if (month == kAdar && leap)
        month = kAdarI;
    else if (month == kAdarI && !leap)
        month = kAdar;
    return DayOfMonth(year, month, day);
}

bool ShortFirstAnniversary(const THebDate &death) noexcept
{
    return death.HDay == 30 && (death.HMonth == kCheshvan || death.HMonth == kKislev)
        && HebMonthLength(static_cast<std::uint16_t>(death.HYear + 1), death.HMonth, true) < 30;
}

} // namespace

EventKind EventKindOf(std::optional<long long> stored, bool emptyYear) noexcept
{
    if (!stored || *stored < 0 || *stored >= kEventKindCount)
        return emptyYear ? EventKind::Yearly : EventKind::OneTime;
    return static_cast<EventKind>(*stored);
}

THebDate HebrewBirthday(const THebDate &birth, std::uint16_t year) noexcept
{
    return BirthdayIn(birth.HDay, birth.HMonth, year);
}

THebDate HebrewDateOfDay(const GregDate &day, bool afterSunset) noexcept
{
    if (!civil::IsValid(day))
        return {};
    const GregDate kept = afterSunset ? civil::NextDay(day) : day;
    return GregToHeb(kept.year, kept.month, kept.day).date;
}

THebDate Yahrzeit(const THebDate &death, std::uint16_t year) noexcept
{
    return YahrzeitIn(death.HDay, death.HMonth, ShortFirstAnniversary(death), year);
}

std::u16string_view DayText(std::uint16_t day)
{
    static const auto texts = [] {
        std::array<std::u16string, 31> t;
        for (int d = 1; d <= 30; ++d)
            t[static_cast<std::size_t>(d)] = NumToHeb(d, 0, 0);
        return t;
    }();
    return day <= 30 ? std::u16string_view(texts[day]) : std::u16string_view();
}

std::u16string_view MonthText(std::uint16_t month)
{
    static const auto texts = [] {
        std::array<std::u16string, 15> t;
        for (std::size_t m = 1; m <= 14; ++m)
            t[m] = StripChars(MonthNames[m], u"'\"");
        return t;
    }();
    return month <= 14 ? std::u16string_view(texts[month]) : std::u16string_view();
}

StoredEvent ReadStoredEvent(
    EventKind kind, std::u16string_view day, std::u16string_view month, std::u16string_view year)
{
    StoredEvent event;
    event.kind = kind;
    for (std::uint16_t m = 1; m <= 14 && event.month == 0; ++m)
        if (month == MonthText(m))
            event.month = m;
    for (std::uint16_t d = 1; d <= 30 && event.day == 0; ++d)
        if (day == DayText(d))
            event.day = d;
    bool yearRead = year.empty();
    if (!yearRead) {
        // [0, 8000]: a short text of letters of at most 400; only 1..999 in canonical
        // letters is a year.
        const int letters = Gematria(year, 1);
        if (letters >= 1 && letters <= 999 && NumToHeb(letters, 0, 0) == year) {
            event.year = static_cast<std::uint16_t>(5000 + letters);
            yearRead = true;
        }
    }
    event.readable
        = yearRead && event.month != 0 && event.day != 0 && event.day <= kLongestMonth[event.month];
    return event;
}

bool EventFallsOn(const StoredEvent &event, const THebDate &date) noexcept
{
    if (!event.readable)
        return false;
    const bool sameDay = event.day == date.HDay && event.month == date.HMonth;
    switch (event.kind) {
    case EventKind::OneTime:
    case EventKind::Yearly:
        // The texts themselves: the year letters are those of the date (whatever its
        // thousands) or empty.
        return sameDay && (event.year == 0 || event.year % 1000 == date.HYear % 1000);
    case EventKind::Birthday:
    case EventKind::Yahrzeit:
        break;
    }
    if (event.year != 0 && date.HYear <= event.year)
        return date.HYear == event.year && sameDay;
    const THebDate kept = event.kind == EventKind::Birthday
        ? BirthdayIn(event.day, event.month, date.HYear)
        : YahrzeitIn(event.day, event.month,
            event.year != 0 && ShortFirstAnniversary({event.year, event.month, event.day}),
            date.HYear);
    return kept == date;
}

EventSources EventSourcesOf(const THebDate &date) noexcept
{
    EventSources sources;
    const auto add = [&sources](DayMonth key) {
        for (const DayMonth &known : sources)
            if (known == key)
                return;
        if (sources.count < sources.keys.size())
            sources.keys[sources.count++] = key;
    };
    add({date.HDay, date.HMonth});
    // A kept day is the stored day, or comes from a stored 30th (moved to the 1st of the
    // next month, to the 29th as the last day of a short month, or to 30 Shevat): trying
    // every month with those two days finds them all.
    for (std::uint16_t month = 1; month <= 14; ++month) {
        for (const std::uint16_t day : {date.HDay, std::uint16_t{30}}) {
            if (day > kLongestMonth[month])
                continue;
            if (BirthdayIn(day, month, date.HYear) == date
                || YahrzeitIn(day, month, false, date.HYear) == date
                || ((month == kCheshvan || month == kKislev) && day == 30
                    && YahrzeitIn(day, month, true, date.HYear) == date))
                add({day, month});
        }
    }
    return sources;
}

StoredEventIndex::StoredEventIndex(const std::vector<StoredEvent> &events)
    : groups_(Group(30, 14, kRules - 1) + 1)
{
    for (std::size_t i = 0; i < events.size(); ++i) {
        const StoredEvent &e = events[i];
        if (!e.readable)
            continue;
        std::size_t rule = kTextRule;
        if (e.kind == EventKind::Birthday)
            rule = kBirthdayRule;
        else if (e.kind == EventKind::Yahrzeit)
            rule = e.year != 0 && ShortFirstAnniversary({e.year, e.month, e.day})
                ? kShortYahrzeitRule
                : kYahrzeitRule;
        groups_[Group(e.day, e.month, rule)].push_back({e.year, i});
    }
    for (std::vector<Entry> &group : groups_)
        std::sort(group.begin(), group.end());
}

std::vector<std::size_t> StoredEventIndex::On(const THebDate &date) const
{
    std::vector<std::size_t> found;
    const auto addYears
        = [&found](const std::vector<Entry> &group, std::uint16_t from, std::uint16_t to) {
              const auto first = std::lower_bound(group.begin(), group.end(), Entry{from, 0});
              const auto last = std::lower_bound(first, group.end(), Entry{to, 0});
              for (auto it = first; it != last; ++it)
                  found.push_back(it->position);
          };
    const std::uint16_t year = date.HYear;
    const auto next = static_cast<std::uint16_t>(year + 1);
    for (const DayMonth &key : EventSourcesOf(date)) {
        const bool own = key.day == date.HDay && key.month == date.HMonth;
        if (own) {
            // The texts: no year, or the year letters of the date (5000 + its letters).
            const std::vector<Entry> &texts = groups_[Group(key.day, key.month, kTextRule)];
            addYears(texts, 0, 1);
            if (const int letters = year % 1000; letters != 0) {
                const auto stored = static_cast<std::uint16_t>(5000 + letters);
                addYears(texts, stored, static_cast<std::uint16_t>(stored + 1));
            }
        }
        const bool lands[kRules] = {false, BirthdayIn(key.day, key.month, year) == date,
            YahrzeitIn(key.day, key.month, false, year) == date,
            YahrzeitIn(key.day, key.month, true, year) == date};
        for (std::size_t rule = kBirthdayRule; rule < kRules; ++rule) {
            const std::vector<Entry> &group = groups_[Group(key.day, key.month, rule)];
            // Before their own year never; in it on their own date; later (and without a
            // year, always) where the rule lands.
            if (lands[rule])
                addYears(group, 0, year);
            if (own)
                addYears(group, year, next);
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

} // namespace tavlenor
