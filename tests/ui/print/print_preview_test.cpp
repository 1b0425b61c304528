#include "engine/formatter.h"
#include "print/places_source.h"
#include "store/data_store.h"
#include "ui/print/print_preview.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tavlenor::ui
{
namespace
{

QString PageLabel(const TfrmPrintPreview &preview)
{
    for (const QLabel *label : preview.findChildren<QLabel *>())
        if (label->text().startsWith(QStringLiteral("עמוד")))
            return label->text();
    return {};
}

TEST(PrintPreview, RangesPagesAndZoom)
{
    const print::PrintPlaces places = print::StarterPrintPlaces();
    print::PrintRequest request;
    request.from = THebDate{5784, 1, 15}; // Pesach 5784, a leap year
    TfrmPrintPreview preview(request, places);
    preview.resize(700, 900);
    preview.show();

    ASSERT_TRUE(preview.SetRange(TfrmPrintPreview::Range::ThisMonth));
    EXPECT_EQ(preview.PageCount(), 1);
    EXPECT_EQ(PageLabel(preview), QStringLiteral("עמוד 1 מתוך 1"));

    ASSERT_TRUE(preview.SetRange(TfrmPrintPreview::Range::WholeYear));
    EXPECT_EQ(preview.PageCount(), 13);
    preview.ShowPage(20);
    EXPECT_EQ(preview.CurrentPage(), 12) << "past the last page stays on it";
    EXPECT_EQ(PageLabel(preview), QStringLiteral("עמוד 13 מתוך 13"));

    // Fitting the width shows a wider page than fitting the whole page in a tall window;
    // 200% shows the paper at twice its size on the screen.
    preview.SetZoom(TfrmPrintPreview::Zoom::FitPage);
    const QSize page = preview.ShownPageSize();
    preview.SetZoom(TfrmPrintPreview::Zoom::FitWidth);
    const QSize width = preview.ShownPageSize();
    EXPECT_GT(width.width(), page.width());
    EXPECT_LE(page.height(), 900);
    preview.SetZoom(TfrmPrintPreview::Zoom::Percent, 200);
    EXPECT_NEAR(preview.ShownPageSize().width(), 2 * 210 / 25.4 * preview.logicalDpiX(), 2);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("year.pdf"));
    ASSERT_TRUE(preview.SaveTo(pdf));
    EXPECT_GT(QFile(pdf).size(), 10000);
}

} // namespace
} // namespace tavlenor::ui
