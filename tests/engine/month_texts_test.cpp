#include "engine/calendar.h"
#include "engine/month_texts.h"
#include "support/annotation_reference.h"
#include "support/hebrew_reference.h"

#include <gtest/gtest.h>
#include <string>

namespace tavlenor
{
namespace
{

namespace ref = tavlenor::reference;

// Widens each byte to one char16_t, so it suits only ASCII text such as digits and punctuation.
std::u16string Ascii(const std::string &s)
{
    return {s.begin(), s.end()};
}

TEST(MoladText, KnownMonths)
{
    // Published molad times of Tishri 5784, Cheshvan 5784 and Tishri 5785.
    EXPECT_EQ(MoladText(5784, 7), u"ליל שישי, שעה 5:49");
    EXPECT_EQ(MoladText(5784, 8), u"ליל ראשון, שעה 6:33, 1 חלק");
    EXPECT_EQ(MoladText(5785, 7), u"ליל חמישי, שעה 3:21, 13 חלקים");
    EXPECT_EQ(MoladText(5784, 12), MoladText(5784, 14)); // Adar of a leap year is Adar II
    EXPECT_NE(MoladText(5784, 13), MoladText(5784, 14));
    // 5785 is a common year, so month 13 does not exist in it.
    EXPECT_EQ(MoladText(5785, 13), u"");
    EXPECT_EQ(MoladText(0, 7), u"");
    EXPECT_EQ(MoladText(5785, 0), u"");
    EXPECT_EQ(MoladText(5785, 15), u"");
}

TEST(RoshChodeshText, KnownMonths)
{
    EXPECT_EQ(RoshChodeshText(5785, 8), u"ראש חודש חשון יהיה ביום שישי וביום שבת");
    EXPECT_EQ(RoshChodeshText(5784, 4), u"ראש חודש תמוז יהיה ביום שבת וביום ראשון");
    EXPECT_EQ(RoshChodeshText(5784, 13), u"ראש חודש אדר א' יהיה ביום שישי וביום שבת");
    EXPECT_EQ(RoshChodeshText(5784, 14), u"ראש חודש אדר ב' יהיה ביום ראשון וביום שני");
    EXPECT_EQ(RoshChodeshText(5784, 12), RoshChodeshText(5784, 14));
    // One weekday only: Elul, the month before Tishri, has 29 days, so there is no 30th.
    EXPECT_EQ(RoshChodeshText(5785, 7), u"ראש חודש תשרי יהיה ביום חמישי");
    EXPECT_EQ(RoshChodeshText(5785, 1), u"ראש חודש ניסן יהיה ביום ראשון");
    EXPECT_EQ(RoshChodeshText(5785, 13), u"");
    EXPECT_EQ(RoshChodeshText(0, 7), u"");
}

// Every month of 5600 to 6200 against the reference calendar: the molad counted in parts
// from the molad of creation, and the weekdays of Rosh Chodesh.
TEST(MonthTextsWholeCalendar, MoladAndRoshChodesh)
{
    for (long year = 5600; year <= 6200; ++year) {
        const auto y = static_cast<std::uint16_t>(year);
        // Elul always has 29 days, so the first Tishri gets a single Rosh Chodesh day.
        int previousLength = 29; // Elul of the year before
        for (const int month : ref::MonthsInOrder(year)) {
            const auto m = static_cast<std::uint16_t>(month);
            SCOPED_TRACE(std::to_string(year) + "/" + std::to_string(month));

            const long parts = ref::MoladParts(year, month);
            const long day = parts / 25920; // days from the Sunday of creation
            const long within = parts % 25920; // parts since 18:00 of the evening before
            const long hour = within / 1080; // [0, 24) from 18:00
            // Hours 0 to 12 after 18:00 run up to 06:59 and count as night. For example, Tishri
            // 5784 has hour 11, which is night and is shown as 5.
            std::u16string molad = hour <= 12 ? u"ליל " : u"יום ";
            // Day 0 is the Sunday of creation, so day % 7 + 1 gives 1 for Sunday through 7 for the
            // Sabbath.
            molad += WeekdayNames[day % 7 + 1];
            const long minutes = within % 1080 / 18;
            molad += u", שעה ";
            // Hours 0 to 6 are shown as 6 to 12 in the evening, and later hours as hour - 6. So
            // hour 11 reads 5 and hour 20 reads 14.
            molad += Ascii(std::to_string(hour <= 6 ? hour + 6 : hour - 6) + ":"
                + (minutes < 10 ? "0" : "") + std::to_string(minutes));
            // There are 18 parts to a minute, so this is what is left after the whole minutes. A
            // remainder of 0 adds nothing, and 1 takes the singular word.
            const long chalakim = within % 18;
            if (chalakim == 1)
                molad += u", 1 חלק";
            else if (chalakim > 1)
                molad += Ascii(", " + std::to_string(chalakim)) + u" חלקים";
            ASSERT_EQ(MoladText(y, m), molad);

            const int first = ref::WeekdayOfFixed(ref::FixedFromHebrew(year, month, 1));
            std::u16string roshChodesh = u"ראש חודש ";
            roshChodesh += MonthNames[month];
            roshChodesh += u" יהיה ביום ";
            // A 30-day month before makes its 30th the first day of Rosh Chodesh, the day before
            // the 1st. Sunday (1) wraps back to the Sabbath (7).
            if (previousLength == 30) {
                roshChodesh += WeekdayNames[first == 1 ? 7 : first - 1];
                roshChodesh += u" וביום ";
            }
            roshChodesh += WeekdayNames[first];
            ASSERT_EQ(RoshChodeshText(y, m), roshChodesh);
            // Feeds the next month's check, which runs in the order of MonthsInOrder.
            previousLength = ref::HebrewMonthLength(year, month);
        }
    }
}

// Takes the weekday from the reference calendar, so each case gives only the date.
std::u16string Mevorchin(std::uint8_t form, long year, int month, int day)
{
    return MevorchinText(form, static_cast<std::uint16_t>(year), static_cast<std::uint16_t>(month),
        static_cast<std::uint16_t>(day),
        static_cast<std::uint8_t>(ref::WeekdayOfFixed(ref::FixedFromHebrew(year, month, day))));
}

struct MevorchinCase {
    int year, month, day;
    std::uint8_t form;
    std::u16string_view text;
    const char *why;
};
// The form byte picks among the wordings seen below; the expected text changes with it.
constexpr MevorchinCase kMevorchinCases[] = {
    {5785, 1, 28, 4, u"מברכים חודש אייר", "the Sabbath 28 Nisan, the last before the 30th"},
    {5785, 7, 17, 4, u"", "Tishri 5785 has 30 days, Sabbaths 3..24: the week before"},
    {5785, 7, 18, 4, u"מברכים חודש חשון", "Sunday of the week of the Sabbath 24 Tishri"},
    {5785, 7, 24, 4, u"מברכים חודש חשון", "the Sabbath itself"},
    {5785, 7, 25, 4, u"", "after that Sabbath"},
    {5785, 7, 30, 4, u"", "never on a 30th"},
    {5785, 12, 28, 1, u"", "Adar 5785 has 29 days and its 29th is a Sabbath"},
    {5785, 12, 23, 1, u"", "so the days before it carry nothing"},
    {5785, 12, 29, 1, u"מברה\"ח ניסן", "but the 29th does"},
    {5785, 2, 29, 2, u"שבת מברכים", "a 29th on a Tuesday"},
    {5785, 2, 26, 2, u"שבת מברכים", "the Sabbath before it"},
    {5785, 2, 27, 2, u"", "the days between"},
    {5784, 11, 20, 4, u"מברכים חודש אדר א'", "Shevat of a leap year"},
    {5784, 13, 23, 3, u"מברכים החודש", "Adar I blesses Adar II"},
    {5784, 13, 29, 4, u"מברכים חודש אדר ב'", "the Sabbath 29 Adar I"},
    {5785, 11, 24, 4, u"מברכים חודש אדר", "Shevat of a common year"},
    {5785, 5, 29, 4, u"מברכים חודש אלול", "Av blesses Elul"},
    {5785, 6, 29, 4, u"", "Elul blesses nothing"},
    {5785, 6, 25, 2, u"", "not even on its last Sabbath"},
};

TEST(MevorchinText, KnownDays)
{
    for (const auto &c : kMevorchinCases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(Mevorchin(c.form, c.year, c.month, c.day), c.text)
            << c.year << '/' << c.month << '/' << c.day;
    }
    EXPECT_EQ(MevorchinText(5, 5785, 7, 24, 7), u"");
    EXPECT_EQ(MevorchinText(1, 5785, 7, 24, 0), u"");
    EXPECT_EQ(MevorchinText(1, 5785, 8, 31, 7), u"");
    EXPECT_EQ(MevorchinText(1, 5785, 13, 24, 7), u"");
    EXPECT_EQ(MevorchinText(1, 5784, 12, 29, 7), MevorchinText(1, 5784, 14, 29, 7));
}

// Every month of 5600 to 6200 but Elul, which has none: the blessing covers the days of the week
// whose Sabbath is the month's last Sabbath before its 30th, as long as that Sabbath is not the
// last day of the month; and the 29th of a 29-day month. It names the month that follows.
TEST(MevorchinWholeCalendar, BlessingWeeks)
{
    for (long year = 5600; year <= 6200; ++year) {
        const std::vector<int> months = ref::MonthsInOrder(year);
        for (std::size_t i = 0; i < months.size(); ++i) {
            const int month = months[i];
            const bool elul = month == 6;
            const int length = ref::HebrewMonthLength(year, month);
            const long first = ref::FixedFromHebrew(year, month, 1);
            // Steps back from the 29th to the last Sabbath on or before it, so a Sabbath on the
            // 30th is never chosen.
            int sabbath = 29;
            while (ref::WeekdayOfFixed(first + sabbath - 1) != 7)
                --sabbath;
            std::u16string expected = u"מברכים חודש ";
            // Elul is the last month in the order, so months[i + 1] would run past the end. Elul
            // is never blessed, so the name used for it never matters.
            expected += MonthNames[elul ? 7 : months[i + 1]];
            for (int day = 1; day <= length; ++day) {
                // For example, Tishri 5785 has 30 days and its Sabbath here is the 24th, so days
                // 18 to 24 are blessed. When that Sabbath is the 29th of a 29-day month, as in
                // Adar 5785, the week is dropped and only the 29th is blessed.
                const bool blessed = !elul
                    && ((sabbath < length && day > sabbath - 7 && day <= sabbath)
                        || (length == 29 && day == 29));
                ASSERT_EQ(Mevorchin(4, year, month, day), blessed ? expected : u"")
                    << year << '/' << month << '/' << day;
            }
        }
    }
}

struct OmerCase {
    int month, day;
    std::u16string_view marked, plain;
};
// Day 1 is 16 Nisan. Nisan has 30 days, so 1 Iyar is day 16. Iyar has 29 days, so 5 Sivan is day
// 49.
TEST(OmerText, CountFromSixteenNisan)
{
    // The marked form carries geresh or gershayim and the plain form has none. A 30 Iyar does not
    // exist, and 15 Nisan and 6 Sivan fall outside the count.
    constexpr OmerCase cases[] = {
        {1, 16, u"א' לעומר", u"א לעומר"},
        {1, 30, u"ט\"ו לעומר", u"טו לעומר"},
        {2, 1, u"ט\"ז לעומר", u"טז לעומר"},
        {2, 18, u"ל\"ג לעומר", u"לג לעומר"},
        {2, 29, u"מ\"ד לעומר", u"מד לעומר"},
        {3, 1, u"מ\"ה לעומר", u"מה לעומר"},
        {3, 5, u"מ\"ט לעומר", u"מט לעומר"},
        {1, 15, u"", u""},
        {3, 6, u"", u""},
        {2, 30, u"", u""},
        {7, 16, u"", u""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(
            OmerText(static_cast<std::uint16_t>(c.month), static_cast<std::uint16_t>(c.day), true),
            c.marked);
        EXPECT_EQ(
            OmerText(static_cast<std::uint16_t>(c.month), static_cast<std::uint16_t>(c.day), false),
            c.plain);
    }
}

} // namespace
} // namespace tavlenor
