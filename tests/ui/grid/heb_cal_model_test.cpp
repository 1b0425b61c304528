// The month grid's model without a window: what its roles say of a known month, that it
// reads the events table once for any number of months and gets the counts a filter per
// day gets, and the delegate painting a cell from the roles alone.
#include "engine/anniversary.h"
#include "engine/calendar.h"
#include "engine/date_value.h"
#include "engine/numerals.h"
#include "store/data_store.h"
#include "store/row_filter.h"
#include "ui/grid/heb_cal_delegate.h"
#include "ui/grid/heb_cal_model.h"

#include <QAbstractItemModelTester>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <random>

namespace
{

using tavlenor::DayValueFromGreg;
using tavlenor::GregFromDayValue;
using tavlenor::GregToHeb;
using tavlenor::HebMonthLength;
using tavlenor::HebToGreg;
using tavlenor::THebDate;
using tavlenor::ui::HebCalModel;
using tavlenor::ui::MonthOffset;
using tavlenor::ui::ShownMonth;

ShownMonth HebrewMonth(int year, int month)
{
    const auto y = static_cast<std::uint16_t>(year);
    const auto m = static_cast<std::uint16_t>(month);
    return {true, year, month, HebMonthLength(y, m, true),
        MonthOffset(HebToGreg(y, m, 1).weekday, 0), 0};
}

ShownMonth GregorianMonth(int year, int month)
{
    return {false, year, month, tavlenor::civil::DaysInMonth(year, month),
        MonthOffset(tavlenor::GregWeekday(year, static_cast<std::uint8_t>(month), 1), 0), 0};
}

// The model index of a day of the shown month.
QModelIndex DayIndex(const HebCalModel &model, int day)
{
    const tavlenor::ui::GridCell cell = tavlenor::ui::CellOfDay(day, model.Month().offset);
    return model.index(cell.row, cell.column);
}

TEST(HebCalModel, RolesOfAKnownMonth)
{
    HebCalModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.SetToday(DayValueFromGreg(2024, 4, 23));
    // Nisan 5784: 1 Nisan was Tuesday 9 April 2024, so day 1 stands in the third column.
    model.SetMonth(HebrewMonth(5784, 1));
    const QModelIndex pesach = DayIndex(model, 15);
    EXPECT_EQ(pesach, model.index(3, 2));
    EXPECT_EQ(pesach.data(HebCalModel::DayRole).toInt(), 15);
    EXPECT_EQ(pesach.data(HebCalModel::DayValueRole).toDouble(), DayValueFromGreg(2024, 4, 23));
    EXPECT_EQ(pesach.data(HebCalModel::HebrewTextRole).toString(), QStringLiteral("טו"));
    EXPECT_EQ(pesach.data(HebCalModel::GregorianTextRole).toString(), QStringLiteral("23"));
    EXPECT_EQ(pesach.data(HebCalModel::HolidayRole).toString(), QStringLiteral("א' דפסח"));
    EXPECT_EQ(pesach.data(Qt::ToolTipRole).toString(), QStringLiteral("א' דפסח"));
    EXPECT_TRUE(pesach.data(HebCalModel::TodayRole).toBool());
    EXPECT_FALSE(DayIndex(model, 16).data(HebCalModel::TodayRole).toBool());
    EXPECT_EQ(pesach.data(Qt::DisplayRole).toString(), QStringLiteral("טו"));
    EXPECT_TRUE(pesach.data(Qt::AccessibleTextRole)
                    .toString()
                    .startsWith(QStringLiteral("יום שלישי ט\"ו ניסן תשפ\"ד, 23/04/2024, א' דפסח")));
    EXPECT_TRUE(pesach.data(Qt::AccessibleTextRole).toString().endsWith(QStringLiteral(", היום")));

    // Before day 1 and after the 30th: no day.
    for (const QModelIndex &empty : {model.index(1, 0), model.index(6, 6)}) {
        EXPECT_FALSE(empty.data(HebCalModel::IsDayRole).toBool());
        EXPECT_EQ(empty.data(HebCalModel::DayRole).toInt(), 0);
        EXPECT_EQ(empty.data(Qt::DisplayRole).toString(), QString());
    }
    EXPECT_EQ(model.index(0, 0).data().toString(), QStringLiteral("יום א'"));
    EXPECT_FALSE(model.index(0, 0).flags().testFlag(Qt::ItemIsSelectable));

    // Both calendars: the Gregorian day as two digits after the letters.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.SetBothCalendars(true);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(pesach.data().toString(), QStringLiteral("טו / 23"));
    EXPECT_EQ(DayIndex(model, 1).data().toString(), QStringLiteral("א / 09"));

    // April 2024 as a Gregorian month: the other way round, and a day of the other
    // Hebrew month (8 April, 29 Adar II) written in its own letters.
    model.SetMonth(GregorianMonth(2024, 4));
    EXPECT_EQ(DayIndex(model, 23).data().toString(), QStringLiteral("23 / טו"));
    EXPECT_EQ(DayIndex(model, 8).data().toString(), QStringLiteral("8 / כט"));
    EXPECT_EQ(DayIndex(model, 8).data(HebCalModel::HolidayRole).toString(), QString());
    EXPECT_TRUE(DayIndex(model, 23).data(HebCalModel::TodayRole).toBool());
    model.SetToday(DayValueFromGreg(2024, 4, 24));
    EXPECT_FALSE(DayIndex(model, 23).data(HebCalModel::TodayRole).toBool());
    EXPECT_TRUE(DayIndex(model, 24).data(HebCalModel::TodayRole).toBool());
}

// A database of events of every kind, for the counts.
class HebCalModelEventsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        store_ = std::make_unique<tavlenor::store::DataStore>([](const QString &) {});
        ASSERT_TRUE(store_->Open(dir_.filePath(QStringLiteral("events.db"))));
    }

    void Insert(const QString &day, const QString &month, const QString &year, int kind)
    {
        QSqlQuery insert(store_->Con());
        insert.prepare(QStringLiteral(
            "INSERT INTO Events (Day, Month, Year, Event, Kind) VALUES (?, ?, ?, 'ארוע', ?)"));
        insert.addBindValue(day);
        insert.addBindValue(month);
        insert.addBindValue(year.isNull() ? QStringLiteral("") : year); // NOT NULL
        insert.addBindValue(kind);
        ASSERT_TRUE(insert.exec());
    }

    static QString Text(std::u16string_view text)
    {
        return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
    }

    // The count of the events on a date as a filter for that date alone gives it.
    int CountOn(const THebDate &date)
    {
        store_->tblEvents.SetFilter(tavlenor::store::EventsOnDate(date));
        return store_->tblEvents.RecordCount();
    }

    QTemporaryDir dir_;
    std::unique_ptr<tavlenor::store::DataStore> store_;
};

TEST_F(HebCalModelEventsTest, OneReadOfTheTableCountsAsAFilterADay)
{
    // Random days of all fourteen months, of every kind, in the years around the shown
    // months or of every year, and a few texts no date has.
    std::mt19937 random(24);
    std::uniform_int_distribution<int> anyDay(1, 30), anyMonth(1, 14), year(5780, 5788), kind(0, 3),
        noYear(0, 4);
    store_->Con().transaction();
    for (int i = 0; i < 1500; ++i) {
        const int y = year(random);
        Insert(Text(tavlenor::DayText(static_cast<std::uint16_t>(anyDay(random)))),
            Text(tavlenor::MonthText(static_cast<std::uint16_t>(anyMonth(random)))),
            noYear(random) == 0 ? QString() : Text(tavlenor::NumToHeb(y % 1000, 0, 0)),
            kind(random));
    }
    Insert(QStringLiteral("ט'ו"), QStringLiteral("ניסן"), QString(), 1);
    Insert(QStringLiteral("טו"), QStringLiteral("נסן"), QString(), 1);
    store_->Con().commit();
    store_->tblEventsCal.Refresh();

    HebCalModel model;
    model.SetEvents(&store_->tblEventsCal);
    QSignalSpy reads(&store_->tblEventsCal, &QAbstractItemModel::modelReset);
    const ShownMonth months[] = {
        HebrewMonth(5784, 8), // Cheshvan of 29 days
        HebrewMonth(5784, 13), // Adar I
        HebrewMonth(5784, 14), // Adar II
        HebrewMonth(5785, 1), // Nisan after a leap year: 30 Adar I's birthdays on 1 Nisan
        HebrewMonth(5785, 12), // a common year's Adar
        HebrewMonth(5786, 9), // Kislev
        GregorianMonth(2024, 3), // Adar I and Adar II
        GregorianMonth(2025, 4), // Nisan and Iyar
    };
    int total = 0;
    for (const ShownMonth &shown : months) {
        SCOPED_TRACE(shown.year * 100 + shown.month);
        model.SetMonth(shown);
        for (int day = 1; day <= shown.length; ++day) {
            const QModelIndex index = DayIndex(model, day);
            const tavlenor::GregDate g
                = GregFromDayValue(index.data(HebCalModel::DayValueRole).toDouble());
            const int count = index.data(HebCalModel::EventCountRole).toInt();
            EXPECT_EQ(count, CountOn(GregToHeb(g.year, g.month, g.day).date)) << day;
            total += count;
        }
        // Reading every role asks the table nothing.
        for (int row = 0; row < model.rowCount(); ++row)
            for (int column = 0; column < model.columnCount(); ++column)
                model.index(row, column).data(Qt::AccessibleTextRole);
    }
    EXPECT_EQ(reads.count(), 1); // one read of the table for all the months
    EXPECT_GT(total, 300); // the months hold events of every kind
}

TEST_F(HebCalModelEventsTest, ARereadOfTheTableCountsAgain)
{
    HebCalModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.SetEvents(&store_->tblEventsCal);
    model.SetMonth(HebrewMonth(5784, 1));
    const QModelIndex pesach = DayIndex(model, 15);
    EXPECT_EQ(pesach.data(HebCalModel::EventCountRole).toInt(), 0);

    // A birthday on 30 Adar I 5784 comes back on 1 Nisan in the common year 5785.
    Insert(QStringLiteral("טו"), QStringLiteral("ניסן"), QString(), 1);
    Insert(QStringLiteral("ל"), QStringLiteral("אדר א"), QStringLiteral("תשפד"), 2);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy reads(&store_->tblEventsCal, &QAbstractItemModel::modelReset);
    store_->tblEventsCal.Refresh();
    EXPECT_EQ(pesach.data(HebCalModel::EventCountRole).toInt(), 1);
    EXPECT_EQ(reads.count(), 2); // the owner's re-read and the model's one
    EXPECT_TRUE(changed.wait(1000)); // and the views hear of it
    model.SetMonth(HebrewMonth(5785, 1));
    EXPECT_EQ(DayIndex(model, 1).data(HebCalModel::EventCountRole).toInt(), 1);
    EXPECT_EQ(DayIndex(model, 15).data(HebCalModel::EventCountRole).toInt(), 1);

    // A table that is closed counts nothing, and neither does no table.
    store_->tblEventsCal.Close();
    EXPECT_EQ(DayIndex(model, 15).data(HebCalModel::EventCountRole).toInt(), 0);
    store_->tblEventsCal.Open(store_->Con());
    EXPECT_EQ(DayIndex(model, 15).data(HebCalModel::EventCountRole).toInt(), 1);
    model.SetEvents(nullptr);
    EXPECT_EQ(DayIndex(model, 15).data(HebCalModel::EventCountRole).toInt(), 0);
}

// The delegate paints what the roles say, over any model: the holiday band in the holiday
// colour at the top, the events band in the events colour at the bottom.
TEST(HebCalDelegate, PaintsTheBandsTheRolesAskFor)
{
    QStandardItemModel model(2, 1);
    model.setData(model.index(1, 0), QStringLiteral("טו"), Qt::DisplayRole);
    model.setData(model.index(1, 0), true, HebCalModel::IsDayRole);

    tavlenor::ui::HebCalDelegate delegate;
    delegate.Look().color = Qt::white;
    delegate.Look().chagColor = QColor(0xFF, 0xFF, 0x00);
    delegate.Look().eventColor = QColor(0xFF, 0x00, 0xFF);

    const auto paint = [&] {
        QImage image(80, 60, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        QStyleOptionViewItem option;
        option.rect = image.rect();
        option.direction = Qt::RightToLeft;
        delegate.paint(&painter, option, model.index(1, 0));
        return image;
    };
    QImage plain = paint();
    EXPECT_EQ(plain.pixelColor(1, 1), QColor(Qt::white));
    EXPECT_EQ(plain.pixelColor(1, 58), QColor(Qt::white));

    model.setData(model.index(1, 0), QStringLiteral("א' דפסח"), HebCalModel::HolidayRole);
    model.setData(model.index(1, 0), 3, HebCalModel::EventCountRole);
    QImage banded = paint();
    EXPECT_EQ(banded.pixelColor(1, 1), QColor(0xFF, 0xFF, 0x00));
    EXPECT_EQ(banded.pixelColor(1, 58), QColor(0xFF, 0x00, 0xFF));
    EXPECT_EQ(banded.pixelColor(1, 30), QColor(Qt::white));
}

} // namespace
