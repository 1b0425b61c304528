// The kinds of event in the database: a file written before the column Kind existed gains
// it without its rows changing (or, where it cannot, opens as before), and the grid's
// counts and the day's list find birthdays and yahrzeits where their rules put them.
#include "engine/anniversary.h"
#include "engine/calendar.h"
#include "engine/numerals.h"
#include "on_file.h"
#include "store/data_store.h"
#include "store/table_sql.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>

namespace tavlenor::store
{
namespace
{

using namespace Qt::StringLiterals;

QString Text(std::u16string_view s)
{
    return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size()));
}

using test_files::OnFile;

// The tables as the program wrote them before events had a kind.
QStringList OldSchema()
{
    QStringList statements{
        uR"(CREATE TABLE "Events" ("ID" INTEGER PRIMARY KEY, "Day" TEXT NOT NULL DEFAULT '', "Month" TEXT NOT NULL DEFAULT '', "Year" TEXT NOT NULL DEFAULT '', "Event" TEXT NOT NULL DEFAULT ''))"_s,
        uR"(CREATE INDEX "EventsByDate" ON "Events" ("Month", "Day", "Year"))"_s};
    statements << CreateSql(PlacessTableDef()) << CreateSql(CalSettingsTableDef());
    return statements;
}

const QStringList kOldRows{
    uR"(INSERT INTO Events (Day, Month, Year, Event) VALUES ('ח', 'ניסן', 'תשעט', 'once'))"_s,
    uR"(INSERT INTO Events (Day, Month, Year, Event) VALUES ('ל', 'חשון', '', 'yearly'))"_s,
    uR"(INSERT INTO Events (Day, Month, Year, Event) VALUES ('יד', 'אדר', '', 'purim'))"_s,
};

// Every row's values, the key first, as text.
QStringList Rows(const QSqlDatabase &con, const QString &columns)
{
    QStringList rows;
    QSqlQuery query(con);
    EXPECT_TRUE(query.exec(u"SELECT "_s + columns + u" FROM Events ORDER BY ID"_s));
    while (query.next()) {
        QStringList values;
        for (int i = 0; i < query.record().count(); ++i)
            values << (query.value(i).isNull() ? u"NULL"_s : query.value(i).toString());
        rows << values.join(u'|');
    }
    return rows;
}

int Count(DataTable &table, const THebDate &date)
{
    table.SetFilter(EventsOnDate(date));
    return table.RecordCount();
}

TEST(EventKinds, AnOldDatabaseGainsTheColumnAndKeepsItsRows)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"old.db"_s);
    OnFile(path, OldSchema() + kOldRows);

    DataStore store([](const QString &text) { ADD_FAILURE() << text.toStdString(); });
    ASSERT_TRUE(store.Open(path));
    EXPECT_EQ(Rows(store.Con(), u"ID, Day, Month, Year, Event, Kind"_s),
        (QStringList{
            u"1|ח|ניסן|תשעט|once|NULL"_s, u"2|ל|חשון||yearly|NULL"_s, u"3|יד|אדר||purim|NULL"_s}));
    EXPECT_GE(store.tblEvents.ColumnIndex(u"Kind"_s), 0);

    // Rows without a kind keep the text rule: a yearly 30 Cheshvan shows only where
    // Cheshvan has 30 days, a yearly 14 Adar not in a leap year.
    EXPECT_EQ(Count(store.tblEventsCal, {5779, 1, 8}), 1);
    EXPECT_EQ(Count(store.tblEventsCal, {5780, 1, 8}), 0);
    EXPECT_EQ(Count(store.tblEventsCal, {5785, 8, 30}), 1);
    EXPECT_EQ(Count(store.tblEventsCal, {5784, 9, 1}), 0);
    EXPECT_EQ(Count(store.tblEventsCal, {5784, 14, 14}), 0);

    // A birthday posted now keeps its kind across a reopening.
    DataTable &t = store.tblEvents;
    t.Append();
    t.SetField(u"Day"_s, u"יד"_s);
    t.SetField(u"Month"_s, u"אדר"_s);
    t.SetField(u"Year"_s, u"תשפג"_s);
    t.SetField(u"Kind"_s, static_cast<int>(EventKind::Birthday));
    t.SetField(u"Event"_s, u"birthday"_s);
    t.Post();
    store.tblEventsCal.Refresh();
    EXPECT_EQ(Count(store.tblEventsCal, {5784, 14, 14}), 1);
    ASSERT_TRUE(store.Open(path));
    EXPECT_EQ(Count(store.tblEventsCal, {5784, 14, 14}), 1);
    EXPECT_EQ(Count(store.tblEvents, {5784, 14, 14}), 1);
}

TEST(EventKinds, WhereTheColumnCannotBeAddedTheDatabaseWorksAsBefore)
{
    // "Events" is a view here, as another program may leave it: ALTER TABLE fails on it.
    QTemporaryDir dir;
    const QString path = dir.filePath(u"view.db"_s);
    QStringList statements = OldSchema();
    statements[0].replace(u"\"Events\""_s, u"\"EventRows\""_s);
    statements.removeAt(1);
    statements << u"CREATE VIEW Events AS SELECT * FROM EventRows"_s;
    for (QString row : kOldRows)
        statements << row.replace(u"INTO Events"_s, u"INTO EventRows"_s);
    OnFile(path, statements);

    DataStore store([](const QString &text) { ADD_FAILURE() << text.toStdString(); });
    ASSERT_TRUE(store.Open(path));
    EXPECT_EQ(store.tblEvents.ColumnIndex(u"Kind"_s), -1);
    EXPECT_EQ(store.tblEventsCal.Def().columns.size(), 4u);
    EXPECT_EQ(Count(store.tblEventsCal, {5779, 1, 8}), 1);
    EXPECT_EQ(Count(store.tblEventsCal, {5785, 8, 30}), 1);
    EXPECT_EQ(Count(store.tblEvents, {5785, 8, 30}), 1);
    EXPECT_EQ(Count(store.tblEventsCal, {5784, 9, 1}), 0);
}

class EventKindsTable : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(store_.Open(dir_.filePath(u"tavlenor.db"_s))); }

    void Add(const QString &day, const QString &month, const QString &year, EventKind kind,
        const QString &text)
    {
        DataTable &t = store_.tblEvents;
        t.Append();
        t.SetField(u"Day"_s, day);
        t.SetField(u"Month"_s, month);
        t.SetField(u"Year"_s, year);
        t.SetField(u"Kind"_s, static_cast<int>(kind));
        t.SetField(u"Event"_s, text);
        t.Post();
    }

    QStringList List(const THebDate &date)
    {
        DataTable &t = store_.tblEvents;
        t.SetFilter(EventsOnDate(date));
        QStringList texts;
        for (int row = 0; row < t.RecordCount(); ++row) {
            t.SetRecNo(row);
            texts << t.Field(u"Event"_s).toString();
        }
        return texts;
    }

    QTemporaryDir dir_;
    DataStore store_{[](const QString &text) { ADD_FAILURE() << text.toStdString(); }};
};

TEST_F(EventKindsTable, TheDaysListFollowsEachKind)
{
    // 5783 has a 30-day Cheshvan, 5784 (a leap year) a 29-day one.
    Add(u"ל"_s, u"חשון"_s, u"תשפג"_s, EventKind::Birthday, u"birthday"_s);
    Add(u"ל"_s, u"חשון"_s, u"תשפג"_s, EventKind::Yahrzeit, u"yahrzeit"_s);
    Add(u"ל"_s, u"חשון"_s, u""_s, EventKind::Yearly, u"yearly"_s);
    Add(u"יד"_s, u"אדר"_s, u"תשפג"_s, EventKind::Birthday, u"adar birthday"_s);
    Add(u"יד"_s, u"אדר"_s, u"תשפג"_s, EventKind::Yahrzeit, u"adar yahrzeit"_s);

    EXPECT_EQ(List({5783, 8, 30}), (QStringList{u"birthday"_s, u"yahrzeit"_s, u"yearly"_s}));
    EXPECT_EQ(List({5784, 9, 1}), QStringList{u"birthday"_s});
    EXPECT_EQ(List({5784, 8, 29}), QStringList{u"yahrzeit"_s});
    EXPECT_EQ(List({5785, 8, 30}), (QStringList{u"birthday"_s, u"yahrzeit"_s, u"yearly"_s}));
    EXPECT_EQ(List({5786, 8, 29}), QStringList{u"yahrzeit"_s});
    EXPECT_EQ(List({5784, 14, 14}), QStringList{u"adar birthday"_s});
    EXPECT_EQ(List({5784, 13, 14}), QStringList{u"adar yahrzeit"_s});
    EXPECT_EQ(List({5782, 13, 14}), QStringList{});
}

// Random events of all four kinds (and rows whose texts are no date), counted by the
// grid's cursor and listed by the day's cursor on every day of four years, against a
// count that tests every row.
TEST_F(EventKindsTable, CountsAgreeWithTestingEveryRow)
{
    std::mt19937 random(5785);
    std::uniform_int_distribution<int> day(1, 30), month(1, 14), year(5770, 5790), kind(0, 3);
    std::vector<StoredEvent> events;
    {
        QSqlQuery insert(store_.Con());
        ASSERT_TRUE(insert.prepare(
            u"INSERT INTO Events (Day, Month, Year, Event, Kind) VALUES (?, ?, ?, '', ?)"_s));
        store_.Con().transaction();
        for (int i = 0; i < 3000; ++i) {
            const auto k = static_cast<EventKind>(kind(random));
            const QString d = Text(DayText(static_cast<std::uint16_t>(day(random))));
            const QString m = i % 100 == 0
                ? u"אדר ג"_s
                : Text(MonthText(static_cast<std::uint16_t>(month(random))));
            const QString y = k == EventKind::Yearly || i % 10 == 0
                ? QString(u""_s)
                : Text(NumToHeb(year(random) % 1000, 0, 0));
            insert.bindValue(0, d);
            insert.bindValue(1, m);
            insert.bindValue(2, y);
            insert.bindValue(3, static_cast<int>(k));
            ASSERT_TRUE(insert.exec());
            events.push_back(
                ReadStoredEvent(k, d.toStdU16String(), m.toStdU16String(), y.toStdU16String()));
        }
        store_.Con().commit();
    }
    store_.tblEventsCal.Refresh();
    int days = 0;
    for (std::uint16_t y = 5783; y <= 5786; ++y)
        for (std::uint16_t m = 1; m <= 14; ++m)
            for (std::uint16_t d = 1; d <= HebMonthLength(y, m, true); ++d) {
                const THebDate date{y, m, d};
                const auto expected = static_cast<int>(std::count_if(events.begin(), events.end(),
                    [&](const StoredEvent &e) { return EventFallsOn(e, date); }));
                ASSERT_EQ(Count(store_.tblEventsCal, date), expected) << y << '-' << m << '-' << d;
                if (++days % 5 == 0) {
                    ASSERT_EQ(Count(store_.tblEvents, date), expected) << y << '-' << m << '-' << d;
                }
            }
}

} // namespace
} // namespace tavlenor::store
