/*
 * Checks HebrewYearText, which leaves out the thousand only for years of the fifth thousand, and
 * HebrewDateText, whose output for such a year reads back through ReadHDate.
 */
#include "engine/date_reading.h"
#include "engine/year_text.h"

#include <gtest/gtest.h>

namespace tavlenor
{
namespace
{

struct YearCase {
    std::uint16_t year;
    std::u16string_view text;
    const char *why;
};
// A whole thousand is written as its letter alone (5000, 6000), and thousands past nine take a
// numeral of their own, as 11655 shows.
constexpr YearCase kYears[] = {
    {5785, u"תשפ\"ה", "the fifth thousand is left out, as usual"},
    {5001, u"א'", "the first year of the fifth thousand"},
    {5000, u"ה'", "a whole thousand names it"},
    {6000, u"ו'", "the first year of the sixth thousand"},
    {6001, u"ו' א'", "the sixth thousand is written"},
    {4760, u"ד' תש\"ס", "before the fifth thousand"},
    {11655, u"י\"א תרנ\"ה", "the calendar's last year"},
};

TEST(HebrewYearText, NamesTheThousandWhereItIsNotTheFifth)
{
    for (const auto &c : kYears) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(HebrewYearText(c.year), c.text);
    }
}

// The date text of a year in the fifth thousand reads back as that date.
TEST(HebrewDateText, ReadsBackInTheFifthThousand)
{
    const THebDate date{5785, 1, 15};
    EXPECT_EQ(HebrewDateText(date), u"ט\"ו ניסן תשפ\"ה");
    const auto read = ReadHDate(DateValue(HebrewDateText(date)));
    EXPECT_EQ(read.code, 0);
    EXPECT_EQ(read.date.HYear, 5785);
    // Outside the fifth thousand the date text ends with the thousand before the year's own
    // letters.
    EXPECT_EQ(HebrewDateText({6001, 7, 1}), u"א' תשרי ו' א'");
}

} // namespace
} // namespace tavlenor
