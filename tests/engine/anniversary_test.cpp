#include "engine/anniversary.h"
#include "engine/date_reading.h"
#include "engine/numerals.h"
#include "support/anniversary_reference.h"
#include "support/hebrew_reference.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>

namespace tavlenor
{
namespace
{

namespace ref = reference;

// Year facts used below (from the reference calendar): 5780 and 5783 have a 30-day
// Cheshvan and Kislev; 5781 has a 29-day Kislev; 5784 is a leap year of 383 days (29-day
// Cheshvan and Kislev); 5785 has 355 days; 5786 354; 5787 is a leap year of 385.
struct RuleCase {
    THebDate date; // of the birth or death
    std::uint16_t year;
    THebDate birthday;
    THebDate yahrzeit;
    const char *why;
};
constexpr RuleCase kRules[] = {
    {{5779, 8, 30}, 5781, {5781, 9, 1}, {5781, 9, 1},
        "30 Cheshvan, first anniversary (5780) of 30 days: a year without it takes 1 Kislev"},
    {{5779, 8, 30}, 5783, {5783, 8, 30}, {5783, 8, 30}, "30 Cheshvan kept in a year with it"},
    {{5783, 8, 30}, 5785, {5785, 8, 30}, {5785, 8, 30},
        "first anniversary (5784) of 29 days: the yahrzeit is Cheshvan's last day, here 30"},
    {{5783, 8, 30}, 5786, {5786, 9, 1}, {5786, 8, 29},
        "first anniversary of 29 days: 29 Cheshvan, where the birthday moves to 1 Kislev"},
    {{5782, 9, 30}, 5784, {5784, 10, 1}, {5784, 10, 1},
        "30 Kislev, first anniversary (5783) of 30 days: 1 Tevet in a year without it"},
    {{5780, 9, 30}, 5784, {5784, 10, 1}, {5784, 9, 29},
        "30 Kislev, first anniversary (5781) of 29 days: Kislev's last day"},
    {{5780, 9, 30}, 5785, {5785, 9, 30}, {5785, 9, 30}, "... which is the 30th in a long year"},
    {{5783, 12, 14}, 5784, {5784, 14, 14}, {5784, 13, 14},
        "Adar of a common year: the birthday in Adar II, the yahrzeit in Adar I"},
    {{5783, 12, 14}, 5785, {5785, 12, 14}, {5785, 12, 14}, "Adar to Adar"},
    {{5784, 13, 14}, 5785, {5785, 12, 14}, {5785, 12, 14}, "Adar I is Adar in a common year"},
    {{5784, 13, 14}, 5787, {5787, 13, 14}, {5787, 13, 14}, "Adar I to Adar I"},
    {{5784, 14, 14}, 5785, {5785, 12, 14}, {5785, 12, 14}, "Adar II is Adar in a common year"},
    {{5784, 14, 14}, 5787, {5787, 14, 14}, {5787, 14, 14}, "Adar II to Adar II"},
    {{5784, 13, 30}, 5785, {5785, 1, 1}, {5785, 11, 30},
        "30 Adar I in a common year: birthday 1 Nisan, yahrzeit 30 Shevat"},
    {{5784, 13, 30}, 5787, {5787, 13, 30}, {5787, 13, 30}, "30 Adar I in a leap year"},
    {{5783, 12, 29}, 5784, {5784, 14, 29}, {5784, 13, 29}, "the last day of a common Adar"},
    {{5784, 1, 15}, 5790, {5790, 1, 15}, {5790, 1, 15}, "any other day keeps its day"},
};

TEST(Anniversary, RulesByCase)
{
    for (const RuleCase &c : kRules) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(HebrewBirthday(c.date, c.year), c.birthday);
        EXPECT_EQ(Yahrzeit(c.date, c.year), c.yahrzeit);
    }
}

THebDate FromFixed(long fixed)
{
    const ref::Civil h = ref::HebrewFromFixed(fixed);
    return {static_cast<std::uint16_t>(h.year), static_cast<std::uint16_t>(h.month),
        static_cast<std::uint16_t>(h.day)};
}

// Every day of 27 years (all six year kinds, each several times) as a birth or death date,
// kept in each of the next ten years, against the book's rules over the reference.
TEST(Anniversary, EveryDayAgainstReference)
{
    const long first = ref::FixedFromHebrew(5775, 7, 1);
    const long last = ref::FixedFromHebrew(5802, 7, 1);
    for (long fixed = first; fixed < last; ++fixed) {
        const THebDate date = FromFixed(fixed);
        for (std::uint16_t year = date.HYear + 1; year <= date.HYear + 10; ++year) {
            const THebDate birthday = HebrewBirthday(date, year);
            const THebDate yahrzeit = Yahrzeit(date, year);
            ASSERT_EQ(birthday,
                FromFixed(ref::HebrewBirthdayFixed(date.HYear, date.HMonth, date.HDay, year)))
                << date.HYear << '-' << date.HMonth << '-' << date.HDay << " in " << year;
            ASSERT_EQ(
                yahrzeit, FromFixed(ref::YahrzeitFixed(date.HYear, date.HMonth, date.HDay, year)))
                << date.HYear << '-' << date.HMonth << '-' << date.HDay << " in " << year;
        }
    }
}

struct FallsCase {
    EventKind kind;
    std::u16string_view day, month, year;
    THebDate date;
    bool falls;
    const char *why;
};
constexpr FallsCase kFalls[] = {
    {EventKind::OneTime, u"ח", u"ניסן", u"תשעט", {5779, 1, 8}, true, "one-time in its year"},
    {EventKind::OneTime, u"ח", u"ניסן", u"תשעט", {5780, 1, 8}, false, "not in another"},
    {EventKind::Yearly, u"ח", u"ניסן", u"", {5790, 1, 8}, true, "yearly in any year"},
    {EventKind::Yearly, u"יד", u"אדר", u"", {5784, 14, 14}, false,
        "a yearly Adar event keeps its text: not in a leap year"},
    {EventKind::Yearly, u"ל", u"חשון", u"", {5784, 9, 1}, false, "nor moves off a missing 30th"},
    {EventKind::Birthday, u"יד", u"אדר", u"תשפג", {5784, 14, 14}, true, "birthday in Adar II"},
    {EventKind::Yahrzeit, u"יד", u"אדר", u"תשפג", {5784, 13, 14}, true, "yahrzeit in Adar I"},
    {EventKind::Birthday, u"ל", u"חשון", u"תשפג", {5783, 8, 30}, true, "on its own date"},
    {EventKind::Birthday, u"ל", u"חשון", u"תשפג", {5782, 8, 30}, false, "never before it"},
    {EventKind::Yahrzeit, u"ל", u"חשון", u"תשפג", {5786, 8, 29}, true,
        "the first anniversary's rule comes from the stored year"},
    {EventKind::Yahrzeit, u"ל", u"חשון", u"", {5786, 9, 1}, true,
        "without a year, a missing 30th is the next day"},
    {EventKind::Birthday, u"טו", u"ניסן", u"xyz", {5785, 1, 15}, false, "unreadable year"},
    {EventKind::Birthday, u"ל", u"טבת", u"תשפג", {5785, 11, 1}, false, "no month has that day"},
};

TEST(Anniversary, StoredEventFallsOn)
{
    for (const FallsCase &c : kFalls) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(EventFallsOn(ReadStoredEvent(c.kind, c.day, c.month, c.year), c.date), c.falls);
    }
}

TEST(Anniversary, KindOfStoredNumber)
{
    EXPECT_EQ(EventKindOf(std::nullopt, true), EventKind::Yearly);
    EXPECT_EQ(EventKindOf(std::nullopt, false), EventKind::OneTime);
    EXPECT_EQ(EventKindOf(3, false), EventKind::Yahrzeit);
    EXPECT_EQ(EventKindOf(4, false), EventKind::OneTime);
    EXPECT_EQ(EventKindOf(-1, true), EventKind::Yearly);
}

// Every stored day and month of a birthday or yahrzeit from a year with a 30-day Cheshvan
// after it (5779) and one with a 29-day one (5783), on every day of six years: it falls
// exactly where the book puts it, and only on days whose sources name its day and month.
TEST(Anniversary, FallsAndSourcesOverSixYears)
{
    for (std::uint16_t year = 5784; year <= 5789; ++year) {
        std::vector<THebDate> days;
        for (long f = ref::FixedFromHebrew(year, 7, 1); f < ref::FixedFromHebrew(year + 1, 7, 1);
             ++f)
            days.push_back(FromFixed(f));
        std::vector<EventSources> sources;
        for (const THebDate &d : days)
            sources.push_back(EventSourcesOf(d));
        for (const std::uint16_t from : {std::uint16_t{5779}, std::uint16_t{5783}})
            for (std::uint16_t month = 1; month <= 14; ++month)
                for (std::uint16_t day = 1; day <= 30; ++day) {
                    if (ValidateHDate(day, month, from) != kDateValid)
                        continue;
                    for (const EventKind kind : {EventKind::Birthday, EventKind::Yahrzeit}) {
                        const StoredEvent dated = ReadStoredEvent(
                            kind, DayText(day), MonthText(month), NumToHeb(from % 1000, 0, 0));
                        const long kept = kind == EventKind::Birthday
                            ? ref::HebrewBirthdayFixed(from, month, day, year)
                            : ref::YahrzeitFixed(from, month, day, year);
                        for (std::size_t i = 0; i < days.size(); ++i) {
                            const bool falls = EventFallsOn(dated, days[i]);
                            ASSERT_EQ(falls, days[i] == FromFixed(kept))
                                << from << '-' << month << '-' << day << " on " << days[i].HYear
                                << '-' << days[i].HMonth << '-' << days[i].HDay;
                            if (falls) {
                                ASSERT_NE(std::find(sources[i].begin(), sources[i].end(),
                                              DayMonth{day, month}),
                                    sources[i].end());
                            }
                        }
                    }
                }
    }
}

// Random events of every kind (some with texts that are no date) found through the index
// on every day of eleven years, against testing each event.
TEST(Anniversary, IndexFindsWhatTestingEachEventFinds)
{
    std::mt19937 random(5785);
    std::uniform_int_distribution<int> day(1, 31), month(1, 14), year(5770, 5795), kind(0, 3);
    std::vector<StoredEvent> events;
    for (int i = 0; i < 4000; ++i) {
        const int y = i % 7 == 0 ? 0 : year(random);
        events.push_back(ReadStoredEvent(static_cast<EventKind>(kind(random)),
            NumToHeb(day(random), 0, 0), MonthText(static_cast<std::uint16_t>(month(random))),
            y == 0 ? u"" : NumToHeb(y % 1000, 0, 0)));
    }
    const StoredEventIndex index(events);
    for (long f = ref::FixedFromHebrew(5780, 7, 1); f < ref::FixedFromHebrew(5791, 7, 1); ++f) {
        const THebDate date = FromFixed(f);
        std::vector<std::size_t> expected;
        for (std::size_t i = 0; i < events.size(); ++i)
            if (EventFallsOn(events[i], date))
                expected.push_back(i);
        ASSERT_EQ(index.On(date), expected) << date.HYear << '-' << date.HMonth << '-' << date.HDay;
    }
}

// 31 December 2024 is 30 Kislev 5785 until sunset; a birth or death that evening is on
// 1 Tevet, and is kept on 1 Tevet in the years after.
TEST(Anniversary, AfterSunsetBelongsToTheNextHebrewDay)
{
    const GregDate day{2024, 12, 31};
    EXPECT_EQ(HebrewDateOfDay(day, false), (THebDate{5785, kKislev, 30}));
    const THebDate evening = HebrewDateOfDay(day, true);
    ASSERT_EQ(evening, (THebDate{5785, kTevet, 1}));

    // 1 Tevet 5786, 5787 and 5788 on the Gregorian calendar.
    const GregDate kept[] = {{2025, 12, 21}, {2026, 12, 11}, {2027, 12, 31}};
    for (std::uint16_t i = 0; i < 3; ++i) {
        const auto year = static_cast<std::uint16_t>(5786 + i);
        SCOPED_TRACE(year);
        const THebDate birthday = HebrewBirthday(evening, year);
        const THebDate yahrzeit = Yahrzeit(evening, year);
        EXPECT_EQ(birthday, (THebDate{year, kTevet, 1}));
        EXPECT_EQ(yahrzeit, birthday);
        EXPECT_EQ(HebToGreg(birthday.HYear, birthday.HMonth, birthday.HDay).date, kept[i]);
    }

    // The evening of a month's last day and of a year's; none past the calendar's range.
    EXPECT_EQ(HebrewDateOfDay({2025, 9, 22}, true), (THebDate{5786, kTishri, 1}));
    EXPECT_EQ(HebrewDateOfDay({2024, 2, 29}, true), HebrewDateOfDay({2024, 3, 1}, false));
    EXPECT_EQ(HebrewDateOfDay({7895, 8, 31}, true), THebDate{});
    EXPECT_EQ(HebrewDateOfDay({2023, 2, 29}, true), THebDate{});
}

} // namespace
} // namespace tavlenor
