// The one reading of a stored place: what it keeps of the record's name, and which
// stored values it refuses.
#include "store/place_record.h"

#include <QString>
#include <gtest/gtest.h>

namespace
{

using namespace Qt::StringLiterals;
using tavlenor::store::PlaceFromRecord;
using tavlenor::store::PlaceRecord;

// The name is cut to 30 UTF-16 units, and an emoji (two units) on the cut goes whole.
TEST(PlaceRecord, NameCutToThirtyUnitsKeepsPairsWhole)
{
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // two UTF-16 units
    const struct {
        QString name;
        QString kept;
        const char *why;
    } cases[] = {
        {QString(35, u'א'), QString(30, u'א'), "a long name is cut to 30"},
        {QString(29, u'a') + emoji + u'b', QString(29, u'a'), "a pair on the cut goes whole"},
        {QString(28, u'a') + emoji + u'b', QString(28, u'a') + emoji, "a pair ending at 30 stays"},
        {QStringLiteral("ירושלים"), QStringLiteral("ירושלים"), "a short name as it is"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        const PlaceRecord record{c.name, 31.778, -35.235, 754, 2, 40, QVariant(), QVariant()};
        const auto place = PlaceFromRecord(record);
        ASSERT_TRUE(place.has_value());
        EXPECT_EQ(QString::fromStdU16String(place->Name), c.kept);
    }
}

// A value out of the range a place can have is refused, not wrapped into a byte or used
// as it is; the fault names the column and the value.
TEST(PlaceRecord, RefusesValuesOutOfRangeNamingTheFieldAndValue)
{
    using tavlenor::store::PlaceFaultText;
    using tavlenor::store::PlaceRecordFault;
    const PlaceRecord jerusalem{u"ירושלים"_s, 31.778, -35.235, 754, 2, 40, QVariant(), QVariant()};
    ASSERT_FALSE(PlaceRecordFault(jerusalem).has_value());
    const struct {
        QVariant PlaceRecord::*field;
        QVariant value;
        const char *column, *shown;
    } cases[] = {
        {&PlaceRecord::candleMinutes, 300, "HDLN", "300"},
        {&PlaceRecord::candleMinutes, -5, "HDLN", "-5"},
        {&PlaceRecord::candleMinutes, 40.5, "HDLN", "40.5"},
        {&PlaceRecord::timeDiff, 200, "TDFG", "200"},
        {&PlaceRecord::timeDiff, 2.5, "TDFG", "2.5"},
        {&PlaceRecord::timeDiff, -13, "TDFG", "-13"},
        {&PlaceRecord::height, 100000, "HIGHT", "100000"},
        {&PlaceRecord::height, -501, "HIGHT", "-501"},
        {&PlaceRecord::latitude, u"abc"_s, "LAT", "abc"},
        {&PlaceRecord::latitude, 90.5, "LAT", "90.5"},
        {&PlaceRecord::longitude, -181, "LONG", "-181"},
        {&PlaceRecord::longitude, QVariant(), "LONG", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.column) + " = " + c.shown);
        PlaceRecord record = jerusalem;
        record.*c.field = c.value;
        const auto fault = PlaceRecordFault(record);
        ASSERT_TRUE(fault.has_value());
        EXPECT_EQ(fault->column, QString::fromLatin1(c.column));
        EXPECT_EQ(fault->value, QString::fromLatin1(c.shown));
        EXPECT_FALSE(PlaceFromRecord(record).has_value());
        const QString text = PlaceFaultText(*fault);
        EXPECT_TRUE(text.contains(QString::fromLatin1(c.column))) << text.toStdString();
        EXPECT_TRUE(text.contains(
            *c.shown ? u'"' + QString::fromLatin1(c.shown) + u'"' : QStringLiteral("empty")))
            << text.toStdString();
    }
    // The edges of the ranges are places.
    PlaceRecord edge = jerusalem;
    edge.candleMinutes = 255;
    edge.timeDiff = -12;
    edge.height = 9000;
    edge.latitude = -90;
    ASSERT_TRUE(PlaceFromRecord(edge).has_value());
    EXPECT_EQ(PlaceFromRecord(edge)->CandleMinutes, 255);
    EXPECT_EQ(PlaceFromRecord(edge)->TimeDiff, -12);
}

} // namespace
