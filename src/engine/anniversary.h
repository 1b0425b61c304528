// Days that come back every year: the kinds of the user's events, the Hebrew birthday and
// the yahrzeit (the customary rules as Reingold and Dershowitz publish them in
// "Calendrical Calculations"), and whether an event kept in the events table falls on a
// Hebrew date.
//
// The events table keeps an event's date as texts: the day in letters ("טו"), the month
// name without marks ("אדר א") and the year letters without the thousands ("תשעט"). A
// one-time or yearly event matches those texts exactly, so it never moves: a yearly event
// on 30 Cheshvan shows only in years whose Cheshvan has 30 days. A birthday or a yahrzeit
// follows its rule instead, which moves it to a day the year has.
#pragma once

#include "engine/calendar.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tavlenor
{

// The kinds of event, by the number the events table keeps in its column Kind.
enum class EventKind : std::uint8_t {
    OneTime = 0, // "חד פעמי": the day, month and year texts
    Yearly = 1, // "קבוע": the day and month texts, in every year
    Birthday = 2, // "יום הולדת": the Hebrew birthday rule, from the year of the date on
    Yahrzeit = 3, // "יום זיכרון": the yahrzeit rule, from the year of the date on
};
inline constexpr int kEventKindCount = 4;

// The kind of a stored number; a row without one (a table written before kinds were
// kept), or with a number that is no kind, is yearly when its year text is empty, else
// one-time, as before kinds were kept. EventKindOf(std::nullopt, true) == EventKind::Yearly.
EventKind EventKindOf(std::optional<long long> stored, bool emptyYear) noexcept;

// The day on which a birthday (or any anniversary kept like one) of `birth` falls in
// Hebrew year `year`:
// - born in the last month of the year (Adar of a common year, Adar II of a leap year):
//   the same day of the last month of `year`;
// - otherwise the same day of the same month, Adar I being Adar in a common year; a 30th
//   the month lacks in `year` (Cheshvan, Kislev, Adar I) is the 1st of the next month.
// HebrewBirthday({5784, 13, 30}, 5785) == THebDate{5785, 1, 1}: 30 Adar I of a leap year
// is 1 Nisan in the common year 5785.
THebDate HebrewBirthday(const THebDate &birth, std::uint16_t year) noexcept;

// The day on which the yahrzeit of a death on `death` falls in Hebrew year `year`:
// - died on 30 Cheshvan or 30 Kislev and the first anniversary (year of death + 1) lacks
//   that day: the last day of that month, in every year;
// - died in Adar II: the same day of the last month of `year` (Adar in a common year);
// - died on 30 Adar I: 30 Shevat in a common year;
// - otherwise the same day of the same month (a common year's Adar is Adar I in a leap
//   year, Adar I is Adar in a common year); a 30th the month lacks is the 1st of the next.
// Yahrzeit({5783, 8, 30}, 5786) == THebDate{5786, 8, 29}: Cheshvan 5784 has 29 days.
THebDate Yahrzeit(const THebDate &death, std::uint16_t year) noexcept;

// The Hebrew date a birth or death known by its Gregorian day stands for. A Hebrew day
// runs from sunset to sunset, beginning on the evening before the Gregorian day it is
// paired with, so what happened after sunset belongs to the Hebrew date of the next
// Gregorian day. {0, 0, 0} when that day lies outside the calendar's range, or `day` is
// no real date.
// HebrewDateOfDay({2024, 12, 31}, false) == THebDate{5785, 9, 30};
// HebrewDateOfDay({2024, 12, 31}, true) == THebDate{5785, 10, 1}.
THebDate HebrewDateOfDay(const GregDate &day, bool afterSunset) noexcept;

// The day and month texts the events table keeps (the formatter's "d" and "m"), and the
// year letters ("y"). DayText(15) == u"טו"; MonthText(13) == u"אדר א".
// Empty outside 1..30 and 1..14.
std::u16string_view DayText(std::uint16_t day);
std::u16string_view MonthText(std::uint16_t month);

// An event as the events table keeps it, read into numbers once, so that it can be tested
// against many dates.
struct StoredEvent {
    EventKind kind = EventKind::OneTime;
    std::uint16_t day = 0; // 1..30; 0 when the text is not a day of any month
    std::uint16_t month = 0; // 1..14; 0 when the text is no month name
    // The year the letters stand for, 5001..5999 (the letters carry no thousands; this
    // is the millennium of the calendar's users); 0 for an empty text.
    std::uint16_t year = 0;
    bool readable = false; // false: some text is none of the above, and nothing matches
};

// Reads the stored texts. ReadStoredEvent(EventKind::Birthday, u"ל", u"חשון", u"תשפג")
// == {Birthday, 30, 8, 5783, true}.
StoredEvent ReadStoredEvent(
    EventKind kind, std::u16string_view day, std::u16string_view month, std::u16string_view year);

// True when the event falls on the (valid) date. One-time and yearly: the same day and
// month texts, and year letters that are the date's or empty; birthday and yahrzeit: in the year of
// their date on that date itself, in each later year on the day their rule gives, never before
// (with no year, in every year by the rule, a yahrzeit on the 30th of Cheshvan or Kislev
// then taking the 30th or, in a year without it, the 1st of the next month).
bool EventFallsOn(const StoredEvent &event, const THebDate &date) noexcept;

// The day and month of every stored event that can fall on a date by any kind's rule: the
// date's own day and month first, then the few others whose birthday or yahrzeit lands
// there (30 Cheshvan on 1 Kislev or 29 Cheshvan, 14 Adar I on 14 Adar, ...). A search
// keyed by day and month looks these up instead of testing every event.
struct DayMonth {
    std::uint16_t day = 0;
    std::uint16_t month = 0;
    friend constexpr bool operator==(const DayMonth &, const DayMonth &) = default;
};
struct EventSources {
    std::array<DayMonth, 8> keys{};
    std::size_t count = 0;
    const DayMonth *begin() const { return keys.data(); }
    const DayMonth *end() const { return keys.data() + count; }
};
EventSources EventSourcesOf(const THebDate &date) noexcept;

// Many stored events, grouped by day, month, rule and year, so that the events of a date
// are found with a few look-ups (EventSourcesOf) and binary searches, whatever their
// number. On(date) gives exactly the positions for which EventFallsOn is true.
class StoredEventIndex
{
public:
    explicit StoredEventIndex(const std::vector<StoredEvent> &events);

    // The positions (in the vector given) of the events that fall on the date, in order.
    std::vector<std::size_t> On(const THebDate &date) const;

private:
    struct Entry {
        std::uint16_t year = 0;
        std::size_t position = 0;
        friend bool operator<(const Entry &a, const Entry &b)
        {
            return a.year != b.year ? a.year < b.year : a.position < b.position;
        }
    };
    // The rules a group follows: the texts (one-time and yearly), the birthday, the
    // yahrzeit, and the yahrzeit of a 30th whose first anniversary lacked it.
    enum Rule : std::size_t { kTextRule, kBirthdayRule, kYahrzeitRule, kShortYahrzeitRule, kRules };
    static std::size_t Group(std::uint16_t day, std::uint16_t month, std::size_t rule)
    {
        return (std::size_t{day} * 15 + month) * kRules + rule;
    }
    std::vector<std::vector<Entry>> groups_; // each in year order
};

} // namespace tavlenor
