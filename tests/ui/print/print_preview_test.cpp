#include "engine/formatter.h"
#include "print/places_source.h"
#include "store/data_store.h"
#include "ui/print/print_preview.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QSpinBox>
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

// The first choice is what to print: the year's Sabbaths and festivals on one upright
// page, a month of day times on its side for the panel's sixteen and upright for a few,
// and back to the month calendar; the place list reaches every kind.
TEST(PrintPreview, WhatToPrint)
{
    const print::PrintPlaces places = print::StarterPrintPlaces();
    print::PrintRequest request;
    request.from = THebDate{5785, 1, 15};
    TfrmPrintPreview preview(request, places);
    preview.resize(700, 900);
    preview.show();
    ASSERT_TRUE(preview.SetRange(TfrmPrintPreview::Range::ThisMonth));
    ASSERT_EQ(preview.KindBox()->count(), 4);
    EXPECT_EQ(preview.KindBox()->itemText(1), QStringLiteral("שבתות וחגים"));

    preview.KindBox()->setCurrentIndex(1);
    EXPECT_EQ(preview.ShownKind(), 1);
    EXPECT_EQ(preview.PageCount(), 1);
    EXPECT_EQ(preview.DocumentTitle(), QStringLiteral("שבתות וחגים תשפ\"ה"));
    const QSize upright = preview.ShownPageSize();
    EXPECT_GT(upright.height(), upright.width());

    preview.KindBox()->setCurrentIndex(2);
    EXPECT_EQ(preview.PageCount(), 1);
    EXPECT_EQ(preview.Columns().size(), 16u);
    EXPECT_TRUE(preview.DocumentTitle().startsWith(QStringLiteral("זמני היום אפריל 2025")))
        << preview.DocumentTitle().toStdString();
    const QSize side = preview.ShownPageSize();
    EXPECT_GT(side.width(), side.height());
    preview.SetColumns({places::DayTime::Netz, places::DayTime::Shkia});
    EXPECT_GT(preview.ShownPageSize().height(), preview.ShownPageSize().width());

    preview.PlaceBox()->setCurrentIndex(preview.PlaceBox()->findText(QStringLiteral("חיפה")));
    EXPECT_EQ(preview.PlaceName(), QStringLiteral("חיפה"));
    EXPECT_EQ(preview.ShownKind(), 2);

    // The coming birthdays and memorial days: no place to choose, the years instead.
    preview.SetAnniversaries({{u"שרה", EventKind::Birthday, {5784, 13, 30}}});
    preview.KindBox()->setCurrentIndex(3);
    EXPECT_EQ(preview.ShownKind(), 3);
    EXPECT_EQ(preview.PageCount(), 1);
    EXPECT_FALSE(preview.PlaceBox()->isVisible());
    EXPECT_FALSE(preview.YearBox()->isVisible());
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("list.pdf"));
    ASSERT_TRUE(preview.SaveTo(pdf));
    EXPECT_GT(QFile(pdf).size(), 1000);

    preview.KindBox()->setCurrentIndex(0);
    EXPECT_EQ(preview.ShownKind(), 0);
    EXPECT_TRUE(preview.PlaceBox()->isVisible());
    EXPECT_EQ(preview.DocumentTitle(), QStringLiteral("ניסן תשפ\"ה"));
}

} // namespace
} // namespace tavlenor::ui
