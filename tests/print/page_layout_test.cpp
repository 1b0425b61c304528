#include "golden_page.h"
#include "print/page_layout.h"
#include "print/print_job.h"
#include "print_test_support.h"

#include <QFile>
#include <QTextStream>
#include <gtest/gtest.h>

namespace tavlenor::print
{
namespace
{

using testing::StarterPrintPlaces;

std::vector<PrintPage> Pages(THebDate from, std::optional<THebDate> to = std::nullopt)
{
    PrintRequest request;
    request.from = from;
    request.to = to;
    return MonthCalendarPages(request, StarterPrintPlaces());
}

QString ReadFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// Every element of the Nisan 5785 page at Jerusalem: its kind, box in millimetres, font,
// alignment and text. The times in it are regression values of our own day times. A
// change of the layout shows as a diff of this file; to accept one, rewrite it with
// `cmake --build build --target update-print-golden` and review the file's diff.
TEST(PageLayout, NisanPageMatchesItsReviewedElementList)
{
    const auto pages = testing::GoldenPages();
    ASSERT_EQ(pages.size(), 1u);
    const QString actual = QString::fromStdString(PageElementsText(pages[0]));
    const QString path = QStringLiteral(TAVLENOR_PRINT_GOLDEN_DIR "/nisan_5785_jerusalem.txt");
    const QStringList expected = ReadFile(path).split(u'\n');
    const QStringList lines = actual.split(u'\n');
    ASSERT_FALSE(expected.size() <= 1) << "missing golden file " << path.toStdString();
    for (qsizetype i = 0; i < std::min(expected.size(), lines.size()); ++i)
        ASSERT_EQ(lines[i].toStdString(), expected[i].toStdString()) << "line " << i + 1;
    EXPECT_EQ(lines.size(), expected.size());
}

// The lowest bottom edge of a page's elements, in millimetres from the sheet's top.
double Bottom(const PrintPage &page)
{
    double bottom = 0;
    for (const PageElement &e : page.elements)
        bottom = std::max(bottom, e.box.top + e.box.height);
    return bottom;
}

bool Inside(const BoxMm &box, double left, double right)
{
    const double centre = box.left + box.width / 2;
    return centre > left && centre < right;
}

TEST(PageLayout, EveryMonthOfAYearIsOnePageWithinThePrintableArea)
{
    // 5784 is a leap year of 13 months; some have six week rows.
    const auto pages = Pages(THebDate{5784, 7, 1}, THebDate{5784, 6, 29});
    ASSERT_EQ(pages.size(), 13u);
    EXPECT_EQ(pages.front().title, u"תשרי תשפ\"ד");
    EXPECT_EQ(pages[5].title, u"אדר א' תשפ\"ד");
    EXPECT_EQ(pages.back().title, u"אלול תשפ\"ד");
    bool sixRows = false;
    for (const PrintPage &page : pages) {
        const auto weeks = std::count_if(page.elements.begin(), page.elements.end(),
            [](const PageElement &e) { return e.kind == ElementKind::Text && e.text == u"עד"; });
        sixRows |= weeks == 6 * 5;
        EXPECT_LE(Bottom(page), kPaperHeightMm - kMarginBottomMm) << "the closing picture fits";
        EXPECT_EQ(page.elements.back().kind, ElementKind::ClosingPicture);
    }
    EXPECT_TRUE(sixRows);
}

TEST(PageLayout, MissingDaysLeaveTheirBoxesEmpty)
{
    // Kislev 5785 begins on a Monday (2 December 2024); Sunday's box of the first week
    // is empty, while the ranges and the cities of that week are printed.
    const auto pages = Pages(THebDate{5785, 9, 1});
    ASSERT_EQ(pages.size(), 1u);
    const double top = kMarginTopMm + kHeaderBandMm;
    int sundayTexts = 0, rangeTexts = 0, cityTexts = 0;
    for (const PageElement &e : pages[0].elements) {
        if (e.kind != ElementKind::Text || e.box.top < top || e.box.top > top + kWeekBandMm)
            continue;
        sundayTexts += Inside(e.box, kMarginLeftMm + 149.490, kMarginLeftMm + 167.482);
        rangeTexts += Inside(e.box, kMarginLeftMm + 167.746, kMarginLeftMm + 198.173);
        cityTexts += Inside(e.box, kMarginLeftMm + 0.529, kMarginLeftMm + 18.700);
    }
    EXPECT_EQ(sundayTexts, 0);
    EXPECT_EQ(rangeTexts, 20) << "five columns of four lines";
    EXPECT_EQ(cityTexts, 12) << "three times of four cities";
}

} // namespace
} // namespace tavlenor::print

namespace tavlenor::print
{
namespace
{

TEST(PrintRequests, AYearIsCutIntoItsMonthsInOrder)
{
    PrintRequest request;
    request.from = THebDate{5784, 12, 20}; // the plain Adar of a leap year is Adar II
    const PrintRequest year = WholeYearRequest(request);
    EXPECT_EQ(year.from, (THebDate{5784, 7, 1}));
    EXPECT_EQ(year.to, (THebDate{5784, 6, 1}));
    const auto months = MonthRequests(year);
    ASSERT_EQ(months.size(), 13u);
    EXPECT_EQ(months[5].from, (THebDate{5784, 13, 1})); // Adar I
    EXPECT_EQ(months[6].from, (THebDate{5784, 14, 1})); // Adar II
    EXPECT_EQ(months[12].from, (THebDate{5784, 6, 1})); // Elul
    // Month by month gives the same pages as the whole range at once.
    std::vector<PrintPage> byMonth;
    for (const PrintRequest &m : months)
        for (auto &page : MonthCalendarPages(m, StarterPrintPlaces()))
            byMonth.push_back(std::move(page));
    const auto whole = MonthCalendarPages(year, StarterPrintPlaces());
    ASSERT_EQ(byMonth.size(), whole.size());
    for (std::size_t i = 0; i < whole.size(); ++i) {
        const QStringList a = QString::fromStdString(PageElementsText(byMonth[i])).split(u'\n');
        const QStringList b = QString::fromStdString(PageElementsText(whole[i])).split(u'\n');
        ASSERT_EQ(a.size(), b.size()) << "page " << i + 1;
        for (qsizetype line = 0; line < a.size(); ++line)
            ASSERT_EQ(a[line].toStdString(), b[line].toStdString()) << "page " << i + 1;
    }
}

// Dates given as values print every month of the calendar's range as itself: across the
// sixth thousand each month has one page, titled with its year and that year's thousands,
// and the first months of the range start on its first day.
TEST(PrintRequests, ValuesPrintEveryThousandAsItself)
{
    PrintRequest request;
    request.from = THebDate{5999, 6, 10}; // Elul 5999
    request.to = THebDate{6001, 7, 24}; // Tishri 6001
    const int months = MonthCount(MonthsOf(request));
    EXPECT_EQ(months, 2 + MonthsInYear(6000));
    const auto pages = MonthCalendarPages(request, StarterPrintPlaces());
    ASSERT_EQ(pages.size(), static_cast<std::size_t>(months));
    EXPECT_EQ(pages.front().title, u"אלול תתקצ\"ט");
    EXPECT_EQ(pages[1].title, u"תשרי ו'");
    EXPECT_EQ(pages.back().title, u"תשרי ו' א'");

    PrintRequest first;
    first.from = THebDate{4634, 6, 20}; // the range opens on 11 Elul 4634, 1 September 874
    const auto firstPages = MonthCalendarPages(first, StarterPrintPlaces());
    ASSERT_EQ(firstPages.size(), 1u);
    EXPECT_EQ(firstPages.front().title, u"אלול ד' תרל\"ד");
    PrintRequest last;
    last.from = THebDate{11655, 4, 28};
    const auto lastPages = MonthCalendarPages(last, StarterPrintPlaces());
    ASSERT_EQ(lastPages.size(), 1u);
    EXPECT_EQ(lastPages.front().title, u"תמוז י\"א תרנ\"ה");
}

} // namespace
} // namespace tavlenor::print
