// Opening the database: the first run creates it, later runs open it as it is, and a
// file that cannot be read is reported once and never touched.
#include "file_bytes.h"
#include "store/data_store.h"
#include "store/file_paths.h"
#include "store/table_sql.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tavlenor::store
{
namespace
{

QStringList FolderEntries(const QString &folder)
{
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

struct Recorder {
    QStringList warnings;
    WarningFunction Function()
    {
        return [this](const QString &text) { warnings << text; };
    }
};

TEST(Database, FirstRunCreatesTablesAndStarterPlaces)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tavlenor.db"));
    Recorder recorder;
    DataStore store(recorder.Function());
    ASSERT_TRUE(store.Open(path));
    EXPECT_TRUE(recorder.warnings.isEmpty());
    EXPECT_TRUE(store.IsOpen());
    EXPECT_EQ(FolderEntries(dir.path()), QStringList{QStringLiteral("tavlenor.db")});

    EXPECT_EQ(store.tblEvents.RecordCount(), 0);
    EXPECT_EQ(store.tblCalSettings.RecordCount(), 0);
    ASSERT_EQ(store.tblPlacess.RecordCount(), 4);
    EXPECT_EQ(
        store.tblPlacess.Field(QStringLiteral("PLACE")).toString(), QStringLiteral("ירושלים"));

    // Public facts: city centres (latitude north, longitude east of Greenwich, which the
    // table keeps as negative degrees west), Israel standard time UTC+2, and the candle
    // lighting customs (40 minutes in Jerusalem, 30 in Haifa, 20 in the other cities).
    struct City {
        const char16_t *name;
        double lat, eastLong;
        int minHeight, maxHeight, candle;
    };
    const City cities[] = {
        {u"ירושלים", 31.77, 35.21, 700, 850, 40},
        {u"תל אביב", 32.08, 34.78, 0, 40, 20},
        {u"חיפה", 32.80, 34.99, 0, 300, 30},
        {u"באר שבע", 31.25, 34.79, 240, 300, 20},
    };
    for (const City &city : cities) {
        const QString name = QString::fromUtf16(city.name);
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(store.tblPlacess.Locate(QStringLiteral("PLACE"), name));
        EXPECT_NEAR(store.tblPlacess.Field(QStringLiteral("LAT")).toDouble(), city.lat, 0.05);
        EXPECT_NEAR(
            store.tblPlacess.Field(QStringLiteral("LONG")).toDouble(), -city.eastLong, 0.05);
        const qlonglong height = store.tblPlacess.Field(QStringLiteral("HIGHT")).toLongLong();
        EXPECT_GE(height, city.minHeight);
        EXPECT_LE(height, city.maxHeight);
        EXPECT_EQ(store.tblPlacess.Field(QStringLiteral("TDFG")).toInt(), 2);
        EXPECT_EQ(store.tblPlacess.Field(QStringLiteral("HDLN")).toInt(), city.candle);
        EXPECT_TRUE(store.tblPlacess.Field(QStringLiteral("DST_BEGIN")).isNull());
    }

    // Texts another program leaves out are empty, never NULL, in every table.
    QSqlQuery query(store.Con());
    for (const TableDef *def : DatabaseTables()) {
        SCOPED_TRACE(def->name.toStdString());
        ASSERT_TRUE(query.exec(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(def->name)));
        for (const ColumnDef &column : def->columns) {
            ASSERT_TRUE(query.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3 DESC LIMIT 1")
                                       .arg(column.name, def->name, def->key)));
            ASSERT_TRUE(query.next());
            EXPECT_EQ(query.value(0).isNull(), column.type != ColumnType::Text)
                << column.name.toStdString();
        }
    }
}

TEST(Database, SecondRunOpensTheFileUnchanged)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tavlenor.db"));
    {
        DataStore first([](const QString &) { FAIL(); });
        ASSERT_TRUE(first.Open(path));
        first.tblEvents.Append();
        first.tblEvents.SetField(QStringLiteral("Event"), QStringLiteral("יום הולדת"));
        first.tblEvents.Post();
    }
    const QByteArray before = ReadBytes(path);
    {
        DataStore second([](const QString &) { FAIL(); });
        ASSERT_TRUE(second.Open(path));
        EXPECT_EQ(second.tblPlacess.RecordCount(), 4); // no second set of starter places
        EXPECT_EQ(second.tblEvents.RecordCount(), 1);
        EXPECT_EQ(second.tblEventsCal.RecordCount(), 1);
    }
    EXPECT_EQ(ReadBytes(path), before);
    EXPECT_EQ(FolderEntries(dir.path()), QStringList{QStringLiteral("tavlenor.db")});
}

// Files that exist but are not a usable calendar database.
QByteArray NotADatabase()
{
    QByteArray bytes("This is a letter, not a database.\r\n");
    for (int i = 0; i < 5000; ++i)
        bytes.append(static_cast<char>((i * 131 + 7) % 256));
    return bytes;
}

QByteArray DatabaseWithDamagedPages()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("good.db"));
    {
        DataStore store([](const QString &) {});
        EXPECT_TRUE(store.Open(path));
    }
    // Keep SQLite's 100-byte header so the file still looks like a database, and
    // scribble over the schema page behind it.
    QByteArray bytes = ReadBytes(path);
    for (qsizetype i = 100; i < 1500 && i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(0xA5);
    return bytes;
}

QByteArray DatabaseWithoutOurTables()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("other.db"));
    {
        QSqlDatabase db
            = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        db.setDatabaseName(path);
        EXPECT_TRUE(db.open());
        QSqlQuery(db).exec(QStringLiteral("CREATE TABLE Notes (Text TEXT)"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
    return ReadBytes(path);
}

TEST(Database, UnreadableFileIsReportedOnceAndLeftAsItWas)
{
    const struct {
        const char *why;
        QByteArray bytes;
    } cases[] = {
        {"not SQLite at all", NotADatabase()},
        {"SQLite header over damaged pages", DatabaseWithDamagedPages()},
        {"a database of another program", DatabaseWithoutOurTables()},
        {"an empty file", QByteArray()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("tavlenor.db"));
        WriteBytes(path, c.bytes);

        Recorder recorder;
        {
            DataStore store(recorder.Function());
            EXPECT_FALSE(store.Open(path));
            EXPECT_FALSE(store.IsOpen());
            // What the windows then see: closed tables with no rows and no event marks.
            EXPECT_FALSE(store.tblEventsCal.Active());
            EXPECT_EQ(store.tblEventsCal.RecordCount(), 0);
            EXPECT_THROW(store.tblEvents.Append(), StoreError);
        }
        ASSERT_EQ(recorder.warnings.size(), 1);
        const QString prefix = QStringLiteral("קרתה תקלה בפתיחת הנתונים:\n");
        EXPECT_TRUE(recorder.warnings[0].startsWith(prefix)) << recorder.warnings[0].toStdString();
        EXPECT_GT(recorder.warnings[0].size(), prefix.size()); // the reason follows
        EXPECT_EQ(ReadBytes(path), c.bytes);
        EXPECT_EQ(FolderEntries(dir.path()), QStringList{QStringLiteral("tavlenor.db")});
    }
}

TEST(Database, FolderThatDoesNotExistIsReportedAndNothingIsCreated)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("missing/tavlenor.db"));
    Recorder recorder;
    DataStore store(recorder.Function());
    EXPECT_FALSE(store.Open(path));
    ASSERT_EQ(recorder.warnings.size(), 1);
    EXPECT_TRUE(recorder.warnings[0].startsWith(QStringLiteral("קרתה תקלה בפתיחת הנתונים:\n")));
    EXPECT_TRUE(FolderEntries(dir.path()).isEmpty());
}

TEST(Database, ADaysEventsAreFoundThroughTheIndex)
{
    QTemporaryDir dir;
    DataStore store([](const QString &) {});
    ASSERT_TRUE(store.Open(dir.filePath(QStringLiteral("tavlenor.db"))));
    // The statement the events cursor runs for a day. Its Year test also accepts NULL,
    // which keeps SQLite from searching the index by Year: it searches by Month and Day
    // and tests Year on each of that day's rows.
    const RowFilter filter
        = EventFilter(QStringLiteral("ח"), QStringLiteral("ניסן"), QStringLiteral("תשעט"));
    QSqlQuery plan(store.Con());
    ASSERT_TRUE(
        plan.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + SelectSql(EventsTableDef(), filter)));
    const QVariantList values = FilterValues(filter);
    for (qsizetype i = 0; i < values.size(); ++i)
        plan.bindValue(static_cast<int>(i), values[i]);
    ASSERT_TRUE(plan.exec());
    QString details;
    while (plan.next())
        details += plan.value(3).toString() + u'\n';
    EXPECT_TRUE(details.contains(QStringLiteral("USING INDEX EventsByDate (Month=? AND Day=?)")))
        << details.toStdString();
    EXPECT_FALSE(details.contains(QStringLiteral("SCAN"))) << details.toStdString();
}

TEST(FilePaths, NamedAfterTheExecutableBesideItOrInTheFallback)
{
    QTemporaryDir dir;
    const QString fallback = dir.filePath(QStringLiteral("data"));
    const struct {
        QString executable;
        QString folder;
        QString stem;
    } cases[] = {
        {dir.filePath(QStringLiteral("tavlenor")), dir.path(), QStringLiteral("tavlenor")},
        {dir.filePath(QStringLiteral("luach.exe")), dir.path(), QStringLiteral("luach")},
        {dir.filePath(QStringLiteral("my.cal.exe")), dir.path(), QStringLiteral("my.cal")},
        // A folder that is not there cannot be written: the files go to the fallback.
        {dir.filePath(QStringLiteral("gone/tavlenor")), fallback, QStringLiteral("tavlenor")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.executable.toStdString());
        const ProgramFiles files = ResolveProgramFiles(c.executable, fallback);
        EXPECT_EQ(files.database, QDir(c.folder).filePath(c.stem + QStringLiteral(".db")));
        EXPECT_EQ(files.settings, QDir(c.folder).filePath(c.stem + QStringLiteral(".ini")));
        EXPECT_EQ(files.besideExecutable, c.folder == dir.path());
    }
}

} // namespace
} // namespace tavlenor::store
