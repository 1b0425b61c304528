/*
 * Tests the Hebrew-date component THDate: adding to and differencing dates, validity checks, year
 * and month lengths, the date array, month-number conversion and Israeli daylight-saving bounds.
 * Each test runs on a fresh fixture that routes every report into a list, so a test can assert
 * that no error was raised, or which error was raised.
 */
#include "engine/reporter.h"
#include "hdate/hdate.h"

#include <gtest/gtest.h>
#include <vector>

namespace tavlenor
{
namespace
{

class THDateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // SetReporter returns the reporter it replaces; it is kept so TearDown can put it back.
        // Each report is stored as caption and message joined by "|".
        previous_ = SetReporter([this](std::u16string_view caption, std::u16string_view message) {
            reports.emplace_back(std::u16string(caption) + u"|" + std::u16string(message));
        });
    }
    // Restoring matters because the installed lambda captures this, and the fixture is destroyed
    // after the test.
    void TearDown() override { SetReporter(previous_); }

    THDate HDate;
    std::vector<std::u16string> reports;

private:
    Reporter previous_;
};

TEST_F(THDateTest, HDAddMovesForwardOnly)
{
    const DateValue pesach(u"ט\"ו ניסן תשפ\"ה");
    EXPECT_EQ(HDate.HDAdd(pesach, 0, 1, 0, u"dd mm yy"), u"ט\"ו אייר תשפ\"ה");
    // A negative month count leaves the date where it was.
    EXPECT_EQ(HDate.HDAdd(pesach, 0, -1, 0, u"dd mm yy"), u"ט\"ו ניסן תשפ\"ה");
    // One year, then two months, then five days: 15 Nisan 5786, 15 Sivan, 20 Sivan.
    EXPECT_EQ(HDate.HDAdd(pesach, 5, 2, 1, u"dd mm yy"), u"כ' סיון תשפ\"ו");
    EXPECT_TRUE(reports.empty());
}

TEST_F(THDateTest, HDDifUnits)
{
    const DateValue from(u"א' תשרי תשפ\"ה");
    const DateValue to(u"א' תשרי תשפ\"ו");
    const struct {
        std::u16string_view ymd;
        std::int32_t expected;
    } cases[] = {{u"D", 355}, {u"M", 12}, {u"Y", 1}, {u"", 355}, {u"m", 355}, {u"Years", 355}};
    for (const auto &c : cases)
        EXPECT_EQ(HDate.HDDif(from, to, c.ymd), c.expected);
    // Swapping the arguments gives the same count with a negative sign.
    EXPECT_EQ(HDate.HDDif(to, from, u"D"), -355);
}

TEST_F(THDateTest, ChecksAndReports)
{
    EXPECT_EQ(HDate.HDCheck(DateValue(u"כ\"ג אדר תשפ\"ד")), 5);
    // The same day given as Adar II in the leap year 5784 returns 0, unlike plain Adar above.
    EXPECT_EQ(HDate.HDCheck(DateValue(u"כ\"ג אדר ב' תשפ\"ד")), 0);
    EXPECT_TRUE(reports.empty());
    // An empty DateValue raises exactly one report rather than throwing.
    HDate.HDCheckEx(DateValue());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], u"שגיאת תאריך|\"\" אינו תאריך חוקי (שנה לא תקינה).");
}

TEST_F(THDateTest, YearAndMonthCharacteristics)
{
    EXPECT_EQ(HDate.HDYear(DateValue(u"א' תשרי תשפ\"ה"), 0), u"355");
    EXPECT_EQ(HDate.HDYear(DateValue(u"א' תשרי תשפ\"ה"), 2), u"3");
    EXPECT_EQ(HDate.HDYear(DateValue(), 0), u"");
    EXPECT_EQ(HDate.HDMonth(DateValue(u"א' חשון תשפ\"ה"), 0), u"30");
    EXPECT_EQ(HDate.HDMonth(DateValue(u"א' אדר תשפ\"ד"), 0), u"29") << "plain Adar of a leap year";
    EXPECT_EQ(HDate.HDMonth(DateValue(u"א' אדר א' תשפ\"ה"), 0), u"") << "no Adar I in 5785";
}

TEST_F(THDateTest, PropertiesAndArrays)
{
    HDate.SetDate(DateValue(u"ט\"ו ניסן תשפ\"ד"));
    EXPECT_EQ(HDate.DateArray()[hdHDay], u"ט\"ו");
    TDateArray mine;
    HDate.SetDates(DateValue(u"א' תשרי תשפ\"ה"), mine);
    EXPECT_EQ(mine[hdHDay], u"א'");
    EXPECT_EQ(HDate.DateArray()[hdHDay], u"ט\"ו") << "SetDates leaves the component's array";

    EXPECT_EQ(HDate.HDConvNtoT(5784, 13), 6);
    EXPECT_EQ(HDate.HDConvTtoN(5784, 7), 14);
    EXPECT_EQ(HDate.NumToHeb(5785, 1, 0), u"ה' אלפים תשפ\"ה");

    double start = 0, end = 0;
    HDate.SetDSTInIsrael(2024, start, end);
    EXPECT_EQ(start, 45380); // Friday 29 March 2024
    EXPECT_EQ(end, 45591); // Saturday 26 October 2024
}

} // namespace
} // namespace tavlenor
