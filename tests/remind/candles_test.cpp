// The candle-lighting reminder: on which days, when it is due, and what it says.
#include "remind/candles.h"

#include <gtest/gtest.h>

namespace tavlenor::remind
{
namespace
{

TEST(CandleReminder, ClockTextRoundsToTheMinuteOnA24HourDial)
{
    struct Case {
        double minutes;
        std::u16string_view text;
    };
    const Case cases[] = {
        {1036.6, u"17:17"},
        {1036.4, u"17:16"},
        {59.5, u"01:00"}, // a half rounds up
        {1439.6, u"00:00"}, // past midnight wraps
        {-30, u"23:30"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.minutes);
        EXPECT_EQ(ClockText(c.minutes), c.text);
    }
}

TEST(CandleReminder, FridaysAndFestivalEvesOnly)
{
    // Friday 11 April 2025; Monday 22 September 2025 is the eve of Rosh Hashanah 5786;
    // Thursday 10 April 2025 is neither (public calendar facts).
    const auto friday = CandleReminderOf({2025, 4, 11}, 1110.4, 30, u"ירושלים");
    ASSERT_TRUE(friday);
    EXPECT_DOUBLE_EQ(friday->dueMinutes, 1080.4);
    EXPECT_EQ(friday->notice.title, u"הדלקת נרות בעוד 30 דקות");
    EXPECT_EQ(friday->notice.body, u"הדלקת נרות 18:30, ירושלים");
    ASSERT_EQ(friday->notice.keys.size(), 1u);
    EXPECT_EQ(friday->notice.keys[0], "2025-04-11|candles");

    EXPECT_TRUE(CandleReminderOf({2025, 9, 22}, 1080, 20, u""));
    EXPECT_FALSE(CandleReminderOf({2025, 4, 10}, 1080, 30, u"ירושלים"));
}

// Pesach 5785 began as the Sabbath ended, and outside Israel its second night followed:
// both evenings light at nightfall, and the notice says so.
TEST(CandleReminder, AfterNightfallOnAHolyEvening)
{
    const HolidayScheduleScope diaspora(FestivalSchedule::Diaspora);
    for (const civil::CivilDate day :
        {civil::CivilDate{2025, 4, 12}, civil::CivilDate{2025, 4, 13}}) {
        const auto late = CandleReminderOf(day, 1205, 30, u"ניו יורק");
        ASSERT_TRUE(late);
        EXPECT_EQ(late->notice.body, u"הדלקת נרות אחרי 20:05, ניו יורק");
    }
}

TEST(CandleReminder, NoneWithoutALightingTimeAndNeverBeforeMidnight)
{
    // A place without sunset that day has no lighting time (0).
    EXPECT_FALSE(CandleReminderOf({2025, 4, 11}, 0, 30, u"טרומסו"));
    // More minutes ahead than the day has had: due at midnight, not the day before.
    const auto early = CandleReminderOf({2025, 4, 11}, 100, 180, u"");
    ASSERT_TRUE(early);
    EXPECT_DOUBLE_EQ(early->dueMinutes, 0);
    EXPECT_EQ(early->notice.body, u"הדלקת נרות 01:40");
}

} // namespace
} // namespace tavlenor::remind
