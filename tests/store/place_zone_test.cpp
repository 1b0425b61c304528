// The places' time zones in the database: an older file gains the column TZID without its
// rows changing (or, where it cannot, opens as before), a new one gives the starter places
// Israel's zone, and a zone the system does not know is refused by name.
#include "on_file.h"
#include "store/data_store.h"
#include "store/place_record.h"
#include "store/table_sql.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tavlenor::store
{
namespace
{

using namespace Qt::StringLiterals;

using test_files::OnFile;

// The tables as the program wrote them before places had a zone, with two places: one on
// Israel's rule and one with its own summer days.
QStringList OldFile(const QString &placesTable)
{
    TableDef oldPlaces = PlacessTableDef();
    oldPlaces.columns.pop_back();
    oldPlaces.name = placesTable;
    QStringList statements;
    statements << CreateSql(EventsTableDef()) << CreateSql(oldPlaces)
               << CreateSql(CalSettingsTableDef());
    statements
        << u"INSERT INTO %1 (PLACE, LAT, LONG, HIGHT, TDFG, HDLN) VALUES ('צפת', 32.96, -35.5, 900, 2, 20)"_s
               .arg(placesTable)
        << u"INSERT INTO %1 (PLACE, LAT, LONG, HIGHT, TDFG, HDLN, DST_BEGIN, DST_END) VALUES ('Lima', -12.05, 77.04, 150, -5, 18, '2024-10-06', '2025-04-05')"_s
               .arg(placesTable);
    return statements;
}

QStringList PlaceRows(const QSqlDatabase &con)
{
    QStringList rows;
    QSqlQuery query(con);
    EXPECT_TRUE(query.exec(u"SELECT * FROM Placess ORDER BY ID"_s));
    while (query.next()) {
        QStringList values;
        for (int i = 0; i < query.record().count(); ++i)
            values << query.record().fieldName(i) + u'='
                    + (query.value(i).isNull() ? u"NULL"_s : query.value(i).toString());
        rows << values.join(u'|');
    }
    return rows;
}

TEST(PlaceZones, AnOldDatabaseGainsTheColumnAndKeepsItsRows)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"old.db"_s);
    OnFile(path, OldFile(u"Placess"_s));
    QStringList before;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"before"_s);
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        before = PlaceRows(db);
    }
    QSqlDatabase::removeDatabase(u"before"_s);

    DataStore store([](const QString &text) { ADD_FAILURE() << text.toStdString(); });
    ASSERT_TRUE(store.Open(path));
    QStringList expected;
    for (const QString &row : before)
        expected << row + u"|TZID="_s; // an added text column reads empty
    EXPECT_EQ(PlaceRows(store.Con()).join(u'\n').toStdString(), expected.join(u'\n').toStdString());

    // The rows without a zone read as they did; a zone posted now is kept.
    DataTable &t = store.tblPlacess;
    ASSERT_GE(t.ColumnIndex(u"TZID"_s), 0);
    ASSERT_TRUE(t.Locate(u"PLACE"_s, u"Lima"_s));
    const auto lima = PlaceFromRecord(CurrentPlaceRecord(t));
    ASSERT_TRUE(lima.has_value());
    EXPECT_EQ(lima->TimeZone, "");
    EXPECT_EQ(lima->TimeDiff, -5);
    ASSERT_TRUE(PlaceSummerDays(CurrentPlaceRecord(t)).has_value());
    t.Edit();
    t.SetField(u"TZID"_s, u"America/Lima"_s);
    t.Post();
    ASSERT_TRUE(store.Open(path));
    ASSERT_TRUE(store.tblPlacess.Locate(u"PLACE"_s, u"Lima"_s));
    EXPECT_EQ(PlaceFromRecord(CurrentPlaceRecord(store.tblPlacess))->TimeZone, "America/Lima");
}

TEST(PlaceZones, WhereTheColumnCannotBeAddedThePlacesReadAsBefore)
{
    // "Placess" is a view here: ALTER TABLE fails on it.
    QTemporaryDir dir;
    const QString path = dir.filePath(u"view.db"_s);
    OnFile(path, OldFile(u"PlaceRows"_s) << u"CREATE VIEW Placess AS SELECT * FROM PlaceRows"_s);

    DataStore store([](const QString &text) { ADD_FAILURE() << text.toStdString(); });
    ASSERT_TRUE(store.Open(path));
    DataTable &t = store.tblPlacess;
    EXPECT_EQ(t.ColumnIndex(u"TZID"_s), -1);
    ASSERT_TRUE(t.Locate(u"PLACE"_s, u"צפת"_s));
    const auto safed = PlaceFromRecord(CurrentPlaceRecord(t));
    ASSERT_TRUE(safed.has_value());
    EXPECT_EQ(safed->Height, 900);
    EXPECT_EQ(safed->TimeZone, "");
}

TEST(PlaceZones, TheStarterPlacesAreOnIsraelsClock)
{
    QTemporaryDir dir;
    DataStore store([](const QString &text) { ADD_FAILURE() << text.toStdString(); });
    ASSERT_TRUE(store.Open(dir.filePath(u"new.db"_s)));
    DataTable &t = store.tblPlacess;
    ASSERT_EQ(t.RecordCount(), static_cast<int>(StarterPlaces().size()));
    for (int row = 0; row < t.RecordCount(); ++row) {
        t.SetRecNo(row);
        const auto place = PlaceFromRecord(CurrentPlaceRecord(t));
        ASSERT_TRUE(place.has_value());
        EXPECT_EQ(place->TimeZone, "Asia/Jerusalem");
        EXPECT_FALSE(PlaceSummerDays(CurrentPlaceRecord(t)).has_value());
    }
}

TEST(PlaceZones, AZoneTheSystemDoesNotKnowIsRefused)
{
    PlaceRecord record{u"x"_s, 40.7, 74.0, 10, -5, 18, QVariant(), QVariant(), QVariant()};
    const struct {
        QVariant zone;
        bool usable;
    } cases[] = {{QVariant(), true}, {u""_s, true}, {u"America/New_York"_s, true},
        {u"Mars/Olympus"_s, false}, {u"america/new_york"_s, false}, {u"EST 5"_s, false}};
    for (const auto &c : cases) {
        record.timeZone = c.zone;
        const auto fault = PlaceRecordFault(record);
        EXPECT_EQ(!fault, c.usable) << c.zone.toString().toStdString();
        EXPECT_EQ(PlaceFromRecord(record).has_value(), c.usable);
        if (fault) {
            EXPECT_EQ(fault->column, u"TZID"_s);
        }
    }
}

} // namespace
} // namespace tavlenor::store
