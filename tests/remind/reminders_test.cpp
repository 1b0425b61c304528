// Which days and events are told, with what words, and never twice.
#include "remind/reminders.h"

#include <gtest/gtest.h>

namespace tavlenor::remind
{
namespace
{

// Friday 11 April 2025 is 13 Nisan 5785; the Sabbath after it is 14 Nisan, the eve of
// Pesach (public calendar facts).
constexpr civil::CivilDate kFriday{2025, 4, 11};

// Builds a user event from its stored texts: ReadStoredEvent reads the day, month and year words
// for the given kind, and the tests pass an empty year for yearly events.
UserEvent Event(EventKind kind, std::u16string_view day, std::u16string_view month,
    std::u16string_view year, std::u16string text)
{
    return {ReadStoredEvent(kind, day, month, year), std::move(text)};
}

// On Friday 13 Nisan, events of 13 Nisan are told as today's and events of 14 Nisan as tomorrow's.
// The yearly event of 15 Nisan is two days away and gives no reminder.
TEST(Reminders, TodayAndTomorrowWithTheEveningRule)
{
    const std::vector<UserEvent> events{
        Event(EventKind::OneTime, u"יג", u"ניסן", u"תשפה", u"רופא שיניים"),
        Event(EventKind::Yahrzeit, u"יד", u"ניסן", u"תשפג", u"יארצייט סבא"),
        Event(EventKind::Birthday, u"יד", u"ניסן", u"תשנ", u"יום הולדת לדינה"),
        Event(EventKind::Yearly, u"טו", u"ניסן", u"", u"ליל הסדר אצל ההורים"),
    };
    // The eve of Pesach is not among the events passed in, yet it comes back: RemindersOf adds
    // tomorrow's calendar holiday itself.
    const std::vector<Reminder> reminders = RemindersOf(kFriday, events);
    struct Expected {
        DayOf day;
        bool evening;
        std::u16string_view text;
        std::u16string_view date;
    };
    // The order expected is today's first, then tomorrow's holiday before tomorrow's events.
    // Holidays and yahrzeits begin the evening before, so they carry fromThisEvening; a birthday
    // does not.
    const Expected expected[] = {
        {DayOf::Today, false, u"רופא שיניים", u"י\"ג ניסן תשפ\"ה"},
        {DayOf::Tomorrow, true, u"ערב פסח", u"י\"ד ניסן תשפ\"ה"}, // a holiday: from tonight
        {DayOf::Tomorrow, true, u"יארצייט סבא", u"י\"ד ניסן תשפ\"ה"}, // a yahrzeit: from tonight
        {DayOf::Tomorrow, false, u"יום הולדת לדינה", u"י\"ד ניסן תשפ\"ה"},
    };
    ASSERT_EQ(reminders.size(), std::size(expected));
    for (std::size_t i = 0; i < reminders.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(reminders[i].day, expected[i].day);
        EXPECT_EQ(reminders[i].fromThisEvening, expected[i].evening);
        EXPECT_EQ(reminders[i].text, expected[i].text);
        EXPECT_EQ(reminders[i].hebrewDate, expected[i].date);
    }

    const std::vector<Notice> notices = NoticesOf(reminders);
    // Three reminders of one day fold into one notice. Its title counts them, and its body has a
    // line for each with "(מהערב)" after the evening ones. The notice keeps all three keys, so
    // each reminder can be marked as shown.
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0].title, u"היום: רופא שיניים");
    EXPECT_EQ(notices[0].body, u"י\"ג ניסן תשפ\"ה");
    EXPECT_EQ(notices[1].title, u"3 ארועים מחר"); // three of one day are one notice
    EXPECT_EQ(notices[1].body, u"ערב פסח (מהערב)\nיארצייט סבא (מהערב)\nיום הולדת לדינה");
    EXPECT_EQ(notices[1].keys.size(), 3u);
}

// Each case passes a single event, so with the eve of Pesach there are always two notices, one
// apiece. A bare name is wrapped in the kind's words ("יום הזיכרון של", "יום ההולדת של"). A text
// that already names the kind is kept as it stands, and so is any yearly text.
TEST(Reminders, OneNoticeEachBelowThreeSaysWhatAndWhen)
{
    // Friday 13 Nisan: 14 Nisan (tomorrow, the eve of Pesach) begins this evening.
    struct Case {
        EventKind kind;
        std::u16string_view day;
        std::u16string text;
        std::u16string_view title;
        std::u16string_view body;
    };
    const Case cases[] = {
        {EventKind::Yahrzeit, u"יד", u"אבא", u"מחר: יום הזיכרון של אבא, מתחיל הערב",
            u"י\"ד ניסן תשפ\"ה"},
        {EventKind::Yahrzeit, u"יד", u"יארצייט סבא", u"מחר: יארצייט סבא, מתחיל הערב",
            u"י\"ד ניסן תשפ\"ה"},
        {EventKind::Birthday, u"יד", u"דינה", u"מחר: יום ההולדת של דינה", u"י\"ד ניסן תשפ\"ה"},
        {EventKind::Birthday, u"יג", u"דינה", u"היום: יום ההולדת של דינה", u"י\"ג ניסן תשפ\"ה"},
        {EventKind::Birthday, u"יד", u"יום הולדת לדינה", u"מחר: יום הולדת לדינה",
            u"י\"ד ניסן תשפ\"ה"},
        {EventKind::Yearly, u"יד", u"יארצייט", u"מחר: יארצייט", u"י\"ד ניסן תשפ\"ה"},
    };
    for (const Case &c : cases) {
        // The pointer difference gives the case's index for the trace.
        SCOPED_TRACE(&c - cases);
        const std::vector<Notice> notices = NoticesOf(RemindersOf(kFriday,
            {Event(c.kind, c.day, u"ניסן", c.kind == EventKind::Yearly ? u"" : u"תשנ", c.text)}));
        ASSERT_EQ(notices.size(), 2u);
        // Today's notice first; tomorrow's holiday before tomorrow's events.
        const bool today = c.day == u"יג";
        EXPECT_EQ(notices[today ? 1 : 0].title, u"מחר: ערב פסח, מתחיל הערב");
        EXPECT_EQ(notices[today ? 0 : 1].title, c.title);
        EXPECT_EQ(notices[today ? 0 : 1].body, c.body);
    }
}

// The yearly event on 13 Nisan gives two reminders: itself today and tomorrow's eve of Pesach.
TEST(Reminders, NeverTwiceOnOneDay)
{
    const std::vector<UserEvent> events{
        Event(EventKind::Yearly, u"יג", u"ניסן", u"", u"חידוש המנוי"),
    };
    const std::vector<Reminder> first = RemindersOf(kFriday, events);
    ASSERT_EQ(first.size(), 2u);
    // The set holds the keys already told. NotShown keeps only reminders whose key is not in it.
    std::set<std::string> shown;
    for (const Reminder &r : first)
        shown.insert(r.key);
    // A restart on the same day computes the same keys, and nothing is left to tell.
    EXPECT_TRUE(NotShown(RemindersOf(kFriday, events), shown).empty());
    // The next day, what is told (today's eve of Pesach, told yesterday as tomorrow's) is
    // told again: the keys are of one day.
    const std::vector<Reminder> next = RemindersOf({2025, 4, 12}, events);
    // On 14 Nisan the eve of Pesach is today's, under a key of that day, so nothing told on Friday
    // hides it.
    ASSERT_FALSE(next.empty());
    EXPECT_EQ(NotShown(next, shown).size(), next.size());
}

TEST(Reminders, CandleLightingDays)
{
    // Each case builds its own HolidayScheduleScope inside the loop, so the Israel and diaspora
    // cases differ only in the schedule.
    constexpr auto kIsrael = FestivalSchedule::Israel;
    constexpr auto kDiaspora = FestivalSchedule::Diaspora;
    struct Case {
        civil::CivilDate day;
        FestivalSchedule schedule;
        CandleTime candles;
        const char *why;
    };
    const Case cases[] = {
        {{2025, 4, 11}, kIsrael, CandleTime::BeforeSunset, "a Friday"},
        {{2025, 4, 12}, kIsrael, CandleTime::AfterNightfall,
            "the eve of Pesach on a Sabbath: candles after it ends"},
        {{2025, 4, 13}, kIsrael, CandleTime::None, "15 Nisan in Israel: one festival day"},
        {{2025, 4, 13}, kDiaspora, CandleTime::AfterNightfall, "the second night of Pesach"},
        {{2025, 9, 23}, kIsrael, CandleTime::AfterNightfall, "the second night of Rosh Hashanah"},
        {{2025, 10, 1}, kIsrael, CandleTime::BeforeSunset,
            "9 Tishri 5786, Wednesday: the eve of Yom Kippur"},
        {{2025, 10, 6}, kIsrael, CandleTime::BeforeSunset, "14 Tishri, Monday: the eve of Sukkot"},
        {{2025, 10, 7}, kIsrael, CandleTime::None, "15 Tishri, Sukkot itself"},
        {{2025, 10, 8}, kDiaspora, CandleTime::None, "16 Tishri, the second day of Sukkot"},
        {{2025, 2, 30}, kIsrael, CandleTime::None, "no such day"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        const HolidayScheduleScope schedule(c.schedule);
        EXPECT_EQ(CandleTimeOn(c.day), c.candles);
        // IsCandleLightingDay must agree with CandleTimeOn on every case: true exactly when the
        // time is not None.
        EXPECT_EQ(IsCandleLightingDay(c.day), c.candles != CandleTime::None);
    }
}

} // namespace
} // namespace tavlenor::remind
