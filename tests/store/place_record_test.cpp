// The one reading of a stored place: what it keeps of the record's name.
#include "store/place_record.h"

#include <QString>
#include <gtest/gtest.h>

namespace
{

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

} // namespace
