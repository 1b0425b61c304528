#include "print/page_painter.h"
#include "print/print_job.h"
#include "print_test_support.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tavlenor::print
{
namespace
{

constexpr double kMmPerPoint = 25.4 / 72.0;

// A word or a line of `pdftotext -bbox-layout`, its box in millimetres.
struct TextBox {
    QString text;
    double left, top, right, bottom;
};

struct PdfText {
    std::vector<TextBox> words;
    std::vector<TextBox> lines; // text: the letters of its words, in the file's order
    std::vector<std::vector<TextBox>> lineWords; // the words of each line
};

PdfText ReadBoxes(const QString &pdf)
{
    QProcess tool;
    tool.start(
        QStringLiteral("pdftotext"), {QStringLiteral("-bbox-layout"), pdf, QStringLiteral("-")});
    PdfText result;
    if (!tool.waitForFinished(30000) || tool.exitCode() != 0)
        return result;
    const QString html = QString::fromUtf8(tool.readAllStandardOutput());
    static const QRegularExpression element(QStringLiteral(
        R"re(<(line|word) xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*))re"));
    for (auto it = element.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        TextBox box{m.captured(6), m.captured(2).toDouble() * kMmPerPoint,
            m.captured(3).toDouble() * kMmPerPoint, m.captured(4).toDouble() * kMmPerPoint,
            m.captured(5).toDouble() * kMmPerPoint};
        box.text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
        if (m.captured(1) == u"line") {
            box.text.clear();
            result.lines.push_back(box);
            result.lineWords.emplace_back();
        } else {
            result.words.push_back(box);
            if (!result.lines.empty()) {
                result.lines.back().text += box.text;
                result.lineWords.back().push_back(box);
            }
        }
    }
    return result;
}

// A text without its spaces.
QString NoSpaces(QString text)
{
    text.remove(u' ');
    return text;
}

// The text of a Hebrew line as it is read: Hebrew comes out of the PDF one letter to a
// word, in the order of the page from left to right, so the words are read from the right
// edge of the line to the left. A letter out of place on the page reads wrongly here.
QString ReadingOrder(std::vector<TextBox> words)
{
    std::sort(words.begin(), words.end(),
        [](const TextBox &a, const TextBox &b) { return a.left + a.right > b.left + b.right; });
    QString text;
    for (const TextBox &w : words)
        text += w.text;
    return NoSpaces(text);
}

bool Within(const TextBox &b, const BoxMm &box, double slackMm)
{
    return b.left >= box.left - slackMm && b.right <= box.left + box.width + slackMm
        && b.top >= box.top - slackMm && b.bottom <= box.top + box.height + slackMm;
}

const PageElement &ElementWithText(const PrintPage &page, std::u16string_view text)
{
    for (const PageElement &e : page.elements)
        if (e.kind == ElementKind::Text && e.text == text)
            return e;
    throw std::runtime_error("no element with that text");
}

TEST(PdfOutput, FieldsAreSearchableTextInTheirBoxes)
{
    PrintRequest request;
    request.from = THebDate{5785, 1, 1};
    const auto pages = MonthCalendarPages(request, testing::StarterPrintPlaces());
    ASSERT_EQ(pages.size(), 1u);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("nisan.pdf"));
    ASSERT_TRUE(WritePdf(pdf, pages, QStringLiteral("ניסן תשפ\"ה")));
    const PdfText text = ReadBoxes(pdf);
    ASSERT_FALSE(text.lines.empty()) << "pdftotext (poppler-utils) read nothing";

    const PrintPage &page = pages[0];
    // Hebrew lines: the month in white on the black bar, the place, the portion.
    for (const std::u16string_view field : {u"ניסן תשפ\"ה", u"ירושלים", u"ויקרא"}) {
        const PageElement &e = ElementWithText(page, field);
        const QString wanted
            = NoSpaces(QString::fromUtf16(field.data(), static_cast<qsizetype>(field.size())));
        const auto lineWords = std::find_if(text.lineWords.begin(), text.lineWords.end(),
            [&](const std::vector<TextBox> &words) { return ReadingOrder(words) == wanted; });
        ASSERT_NE(lineWords, text.lineWords.end()) << wanted.toStdString();
        const auto line = text.lines.begin() + (lineWords - text.lineWords.begin());
        EXPECT_TRUE(Within(*line, e.box, 1.0))
            << wanted.toStdString() << " at " << line->left << ", " << line->top;
    }
    // Times are whole words: the first week's dawn range and Jerusalem's candle lighting.
    const double firstWeekTop = kMarginTopMm + kHeaderBandMm;
    int found = 0;
    for (const PageElement &e : page.elements) {
        const bool firstWeek = e.box.top > firstWeekTop && e.box.top < firstWeekTop + kWeekBandMm;
        const bool dawn = e.box.left > kMarginLeftMm + 192 && e.box.left < kMarginLeftMm + 193;
        const bool candle = e.box.left > kMarginLeftMm + 13 && e.box.left < kMarginLeftMm + 13.1;
        if (e.kind != ElementKind::Text || !firstWeek || !(dawn || candle)
            || e.text.find(u':') == std::u16string::npos)
            continue;
        const QString time = QString::fromStdU16String(e.text);
        const bool inBox = std::any_of(text.words.begin(), text.words.end(),
            [&](const TextBox &w) { return w.text == time && Within(w, e.box, 0.5); });
        EXPECT_TRUE(inBox) << time.toStdString();
        ++found;
    }
    EXPECT_EQ(found, 6) << "two dawn values and the four cities' candle lighting";
}

} // namespace
} // namespace tavlenor::print
