// The calendar of memorial days and birthdays: its rows, its CSV file and its pages.
#include "print/anniversary_list.h"
#include "print/page_painter.h"
#include "print/print_choice.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace tavlenor::print
{
namespace
{

// A birthday on 30 Adar I of a leap year, a yahrzeit on 30 Cheshvan whose first
// anniversary lacks that day, and a yahrzeit on 14 Adar II.
const std::vector<ListedAnniversary> kEvents = {
    {u"שרה", EventKind::Birthday, {5784, 13, 30}},
    {u"יעקב", EventKind::Yahrzeit, {5783, 8, 30}},
    {u"רחל", EventKind::Yahrzeit, {5784, 14, 14}},
};

TEST(AnniversaryList, TenYearsOfThreeEventsFollowTheirRules)
{
    const std::vector<AnniversaryRow> rows = AnniversaryRows(kEvents, {2025, 1, 1}, 10);
    ASSERT_EQ(rows.size(), 30u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Event by event, one a Hebrew year in order.
        EXPECT_EQ(rows[i].event, i / 10);
        if (i % 10 > 0) {
            EXPECT_EQ(rows[i].hebrew.HYear, rows[i - 1].hebrew.HYear + 1) << i;
        }
        EXPECT_EQ(rows[i].evening.has_value(), rows[i].event != 0) << i;
    }
    struct Case {
        std::size_t row;
        THebDate hebrew;
        GregDate gregorian;
        int weekday;
    };
    const Case cases[] = {
        // 1 Nisan in the common years, 30 Adar I in the leap year 5787.
        {0, {5785, 1, 1}, {2025, 3, 30}, 1},
        {1, {5786, 1, 1}, {2026, 3, 19}, 5},
        {2, {5787, 13, 30}, {2027, 3, 9}, 3},
        // 29 Cheshvan where Cheshvan is short, its 30th where it is long.
        {10, {5786, 8, 29}, {2025, 11, 20}, 5},
        {11, {5787, 8, 30}, {2026, 11, 10}, 3},
        // Purim: 14 Adar, and 14 Adar II in the leap year.
        {20, {5785, 12, 14}, {2025, 3, 14}, 6},
        {21, {5786, 12, 14}, {2026, 3, 3}, 3},
        {22, {5787, 14, 14}, {2027, 3, 23}, 3},
    };
    for (const Case &c : cases) {
        const AnniversaryRow &row = rows[c.row];
        EXPECT_EQ(row.hebrew, c.hebrew) << c.row;
        EXPECT_EQ(row.gregorian, c.gregorian) << c.row;
        EXPECT_EQ(row.weekday, c.weekday) << c.row;
    }
    // A yahrzeit begins the evening before: Purim 5785 on Thursday 13 March 2025.
    EXPECT_EQ(rows[20].evening, (GregDate{2025, 3, 13}));

    // From the day after Purim 5785 the list starts with Purim 5786, and still has ten.
    const auto later = AnniversaryRows({kEvents[2]}, {2025, 3, 15}, 10);
    ASSERT_EQ(later.size(), 10u);
    EXPECT_EQ(later.front().gregorian, (GregDate{2026, 3, 3}));
}

TEST(AnniversaryList, OnlyWholeBirthdaysAndYahrzeitsAreListed)
{
    const auto sarah = ListedAnniversaryOf(EventKind::Birthday, u"ל", u"אדר א", u"תשפד", u"שרה");
    ASSERT_TRUE(sarah.has_value());
    EXPECT_EQ(sarah->date, (THebDate{5784, 13, 30}));
    EXPECT_FALSE(ListedAnniversaryOf(EventKind::Yearly, u"ח", u"ניסן", u"", u"x"));
    EXPECT_FALSE(ListedAnniversaryOf(EventKind::Yahrzeit, u"ח", u"ניסן", u"", u"x"));
    EXPECT_FALSE(ListedAnniversaryOf(EventKind::Yahrzeit, u"ל", u"אדר א", u"תשפה", u"x"));
}

TEST(AnniversaryList, TheCsvFileIsUtf8WithAMarkAndOneLinePerDay)
{
    const std::vector<ListedAnniversary> events
        = {{u"רחל \"אמא\"", EventKind::Yahrzeit, {5784, 14, 14}}};
    const std::string csv = AnniversaryCsv(events, AnniversaryRows(events, {2025, 1, 1}, 3));
    const std::string expected = "\xEF\xBB\xBF"
                                 "\"שם\",\"סוג\",\"תאריך הארוע\",\"תאריך עברי\",\"תאריך "
                                 "לועזי\",\"יום\",\"מתחיל בערב\"\r\n"
                                 "\"רחל \"\"אמא\"\"\",\"יום זיכרון\",\"י\"\"ד אדר ב' "
                                 "תשפ\"\"ד\",\"י\"\"ד אדר תשפ\"\"ה\",\"2025-03-14\",\"שישי\","
                                 "\"2025-03-13\"\r\n";
    EXPECT_EQ(csv.substr(0, expected.size()), expected);
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 4);
}

std::string AllText(const std::vector<PrintPage> &pages)
{
    std::string text;
    for (const PrintPage &page : pages)
        text += PageElementsText(page);
    return text;
}

TEST(AnniversaryList, BlocksStartOnANewPageAndALongOneGoesOn)
{
    const GregDate from{2025, 1, 1};
    // Three blocks of ten years fit on one page, with the page's number at its foot.
    const auto one = AnniversaryListPages(kEvents, AnniversaryRows(kEvents, from, 10), from, 10);
    ASSERT_EQ(one.size(), 1u);
    const std::string text = AllText(one);
    for (const char *expected : {"לוח ימי זיכרון וימי הולדת", "יום זיכרון · י\"ד אדר ב' תשפ\"ד",
             "חמישי 13/03/2025", "14/03/2025", "עמוד 1 מתוך 1"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;

    // Eighty years of each: every block is longer than a page and goes on with its bar.
    const auto many = AnniversaryListPages(kEvents, AnniversaryRows(kEvents, from, 80), from, 80);
    EXPECT_GE(many.size(), 5u);
    const std::string all = AllText(many);
    for (const char *name : {"שרה (המשך)", "יעקב (המשך)", "רחל (המשך)"})
        EXPECT_NE(all.find(name), std::string::npos) << name;
    for (const PrintPage &page : many)
        for (const PageElement &e : page.elements)
            EXPECT_LE(e.box.top + e.box.height, kPaperHeightMm - kMarginBottomMm + 1e-9);

    // The list as a PDF file, as the tool writes it.
    EXPECT_TRUE(PdfBytes(one, QStringLiteral("לוח ימי זיכרון וימי הולדת")).startsWith("%PDF"));
}

// The print preview's entry: the events of the chosen kind, or both kinds.
TEST(AnniversaryList, ThePreviewsEntryListsTheChosenKind)
{
    const auto &kinds = PrintPageKinds();
    const auto entry = std::find_if(kinds.begin(), kinds.end(),
        [](const PrintPageKind &kind) { return kind.range == PrintRangeKind::ComingYears; });
    ASSERT_NE(entry, kinds.end());
    EXPECT_EQ(entry->name, u"לוח ימי זיכרון וימי הולדת");
    PrintSelection selection;
    selection.anniversaries = kEvents;
    selection.from = {2025, 1, 1};
    selection.years = 3;
    const std::pair<std::optional<EventKind>, std::vector<bool>> cases[] = {
        {std::nullopt, {true, true, true}},
        {EventKind::Birthday, {true, false, false}},
        {EventKind::Yahrzeit, {false, true, true}},
    };
    for (const auto &[kind, listed] : cases) {
        selection.anniversaryKind = kind;
        const std::string text = AllText(entry->pages(selection, PrintPlaces{}));
        for (std::size_t i = 0; i < kEvents.size(); ++i) {
            const QString name = QString::fromStdU16String(kEvents[i].name) + QStringLiteral("\n");
            EXPECT_EQ(text.find(name.toStdString()) != std::string::npos, listed[i])
                << name.toStdString() << " kind " << (kind ? static_cast<int>(*kind) : -1);
        }
    }
}

} // namespace
} // namespace tavlenor::print
