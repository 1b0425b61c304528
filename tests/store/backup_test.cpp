// Backup and restore: the copy holds what was posted, a restore adds only what is
// missing, and a file that is not a good backup changes nothing.
#include "file_bytes.h"
#include "on_file.h"
#include "store/backup.h"
#include "store/data_store.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <unistd.h>

namespace tavlenor::store
{
namespace
{

struct EventRow {
    QString day, month, year, text;
};

// Events that differ in one column each, so that a merge matching on fewer columns than
// all of them would drop some.
std::vector<EventRow> SampleEvents()
{
    return {
        {"א", "ניסן", "", "ראש חודש"},
        {"א", "ניסן", "תשפה", "ראש חודש"},
        {"ב", "ניסן", "", "ראש חודש"},
        {"א", "אייר", "", "ראש חודש"},
        {"א", "ניסן", "", "יום הולדת, \"שמחה\"; נר"},
        {"ל", "חשון", "", "אזכרה"},
        {"ל", "חשון", "", ""},
        {"טו", "שבט", "תשפו", "נטיעות"},
    };
}

void AddEvent(DataTable &events, const EventRow &row)
{
    events.Append();
    events.SetField(QStringLiteral("Day"), row.day);
    events.SetField(QStringLiteral("Month"), row.month);
    events.SetField(QStringLiteral("Year"), row.year);
    events.SetField(QStringLiteral("Event"), row.text);
    events.Post();
}

// Every event of the file as "Day|Month|Year|Event", sorted.
QStringList EventsIn(const QString &path)
{
    DataStore store([](const QString &text) { ADD_FAILURE() << text.toStdString(); });
    EXPECT_TRUE(store.Open(path));
    QStringList rows;
    DataTable &events = store.tblEvents;
    for (int i = 0; i < events.RecordCount(); ++i) {
        events.SetRecNo(i);
        QStringList values;
        for (const char *column : {"Day", "Month", "Year", "Event"})
            values << events.Field(QString::fromLatin1(column)).toString();
        rows << values.join(u'|');
    }
    rows.sort();
    return rows;
}

TEST(Backup, HoldsExactlyThePostedRowsWhileARowIsBeingEdited)
{
    QTemporaryDir dir;
    DataStore store;
    ASSERT_TRUE(store.Open(dir.filePath(QStringLiteral("tavlenor.db"))));
    for (const EventRow &row : SampleEvents())
        AddEvent(store.tblEvents, row);
    // An edit window is open: one row changed and not posted, and one new row half filled.
    ASSERT_TRUE(store.tblEvents.SetRecNo(0));
    store.tblEvents.Edit();
    store.tblEvents.SetField(QStringLiteral("Event"), QStringLiteral("לא נשמר"));
    const QString backup = dir.filePath(QStringLiteral("copy.db"));
    WriteBackup(store.Con(), backup);
    store.tblEvents.Cancel();
    store.tblEvents.Append();
    store.tblEvents.SetField(QStringLiteral("Event"), QStringLiteral("גם זה לא"));
    const QString second = dir.filePath(QStringLiteral("second.db"));
    WriteBackup(store.Con(), second);
    // The program goes on with its cursors after the copy.
    store.tblEvents.Post();

    const BackupCounts counts = InspectBackup(backup);
    EXPECT_EQ(counts.events, static_cast<int>(SampleEvents().size()));
    EXPECT_EQ(counts.places, static_cast<int>(StarterPlaces().size()));
    QStringList expected;
    for (const EventRow &row : SampleEvents())
        expected << QStringList{row.day, row.month, row.year, row.text}.join(u'|');
    expected.sort();
    EXPECT_EQ(EventsIn(backup), expected);
    EXPECT_EQ(EventsIn(second), expected);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 3) << "no temporary file is left";
}

TEST(Backup, RefusesATargetThatExists)
{
    QTemporaryDir dir;
    DataStore store;
    ASSERT_TRUE(store.Open(dir.filePath(QStringLiteral("tavlenor.db"))));
    const QString target = dir.filePath(QStringLiteral("old.db"));
    WriteBytes(target, "keep me");
    EXPECT_THROW(WriteBackup(store.Con(), target), StoreError);
    EXPECT_EQ(ReadBytes(target), QByteArray("keep me"));
}

// A target the system refuses: the cause in the program's Hebrew, never the system's
// English text, and a fault the tool words in its own language.
TEST(Backup, ARefusedTargetIsToldInHebrew)
{
    QTemporaryDir dir;
    DataStore store;
    ASSERT_TRUE(store.Open(dir.filePath(QStringLiteral("tavlenor.db"))));
    try {
        WriteBackup(store.Con(), dir.filePath(QStringLiteral("no-such-folder/copy.db")));
        FAIL() << "no error";
    } catch (const StoreError &error) {
        EXPECT_TRUE(error.Text().endsWith(QStringLiteral("התיקייה אינה קיימת"))) << error.what();
        EXPECT_FALSE(error.Text().contains(QStringLiteral("No such file")));
        EXPECT_EQ(error.Fault(), DbFault::CannotOpen);
    }
}

TEST(Restore, IntoADatabaseHoldingHalfTheRowsAddsTheOtherHalf)
{
    QTemporaryDir dir;
    const std::vector<EventRow> all = SampleEvents();
    const QString backup = dir.filePath(QStringLiteral("full-copy.db"));
    {
        DataStore full;
        ASSERT_TRUE(full.Open(dir.filePath(QStringLiteral("full.db"))));
        for (const EventRow &row : all)
            AddEvent(full.tblEvents, row);
        full.tblPlacess.Append();
        full.tblPlacess.SetField(QStringLiteral("PLACE"), QStringLiteral("צפת"));
        full.tblPlacess.SetField(QStringLiteral("LAT"), 32.9646);
        full.tblPlacess.SetField(QStringLiteral("LONG"), -35.496);
        full.tblPlacess.Post();
        WriteBackup(full.Con(), backup);
    }

    const QString currentPath = dir.filePath(QStringLiteral("half.db"));
    DataStore half;
    ASSERT_TRUE(half.Open(currentPath));
    // Every other row, so that the rows already there are not simply the first ones.
    for (std::size_t i = 0; i < all.size(); i += 2)
        AddEvent(half.tblEvents, all[i]);

    const BackupCounts added = MergeBackup(half.Con(), currentPath, backup);
    EXPECT_EQ(added.events, static_cast<int>(all.size() / 2));
    EXPECT_EQ(added.places, 1) << "the starter places are already there";
    EXPECT_EQ(EventsIn(currentPath), EventsIn(backup));
    EXPECT_EQ(InspectBackup(currentPath).places, static_cast<int>(StarterPlaces().size()) + 1);

    const BackupCounts again = MergeBackup(half.Con(), currentPath, backup);
    EXPECT_EQ(again.events, 0);
    EXPECT_EQ(again.places, 0);
}

// Rows are compared column by column: two rows whose texts would read the same joined
// into one text (the separator inside a text) stay apart, a null text is the empty one
// (and comes in as one), and a row the backup holds twice comes back twice.
TEST(Restore, ComparesRowsColumnByColumn)
{
    QTemporaryDir dir;
    const QString currentPath = dir.filePath(QStringLiteral("tavlenor.db"));
    const QString backupPath = dir.filePath(QStringLiteral("copy.db"));
    {
        DataStore made;
        ASSERT_TRUE(made.Open(currentPath));
    }
    const QString insert = QStringLiteral(
        "INSERT INTO Events (Day, Month, Year, Event, Kind) VALUES (%1, %2, %3, '%4', 1)");
    const QString split = QStringLiteral("|| char(31, 3) ||");
    test_files::OnFile(currentPath,
        {insert.arg("'א' " + split + " 'ב'", "'ניסן'", "''", "x"),
            insert.arg("'ג'", "'ניסן'", "''", "y")});
    // The backup as another program writes the tables, where a text may be null.
    test_files::OnFile(backupPath,
        {QStringLiteral("CREATE TABLE Events (ID INTEGER PRIMARY KEY, Day TEXT, Month TEXT, "
                        "Year TEXT, Event TEXT, Kind INTEGER)"),
            QStringLiteral("CREATE TABLE Placess (ID INTEGER PRIMARY KEY, PLACE TEXT, LAT REAL, "
                           "LONG REAL, HIGHT INTEGER, TDFG INTEGER, HDLN INTEGER, DST_BEGIN "
                           "TEXT, DST_END TEXT)"),
            QStringLiteral("CREATE TABLE CalSettings (ID INTEGER PRIMARY KEY, FixedFont TEXT, "
                           "BodyFont TEXT, ChagFont TEXT, EventFont TEXT, FixedColor INTEGER, "
                           "BodyColor INTEGER, ChagColor INTEGER, EventColor INTEGER)"),
            insert.arg("'א'", "'ב' " + split + " 'ניסן'", "''", "x"),
            insert.arg("'ג'", "'ניסן'", "NULL", "y"), insert.arg("'ד'", "'ניסן'", "''", "z"),
            insert.arg("'ד'", "'ניסן'", "''", "z"), insert.arg("'ה'", "'ניסן'", "NULL", "w")});

    DataStore current;
    ASSERT_TRUE(current.Open(currentPath));
    const BackupCounts added = MergeBackup(current.Con(), currentPath, backupPath);
    EXPECT_EQ(added.events, 4);
    EXPECT_EQ(added.places, 0);
    QSqlQuery query(current.Con());
    ASSERT_TRUE(query.exec(QStringLiteral("SELECT Day, COUNT(*) FROM Events GROUP BY Day")));
    std::map<QString, int> byDay;
    while (query.next())
        byDay[query.value(0).toString().left(1)] += query.value(1).toInt();
    EXPECT_EQ(byDay, (std::map<QString, int>{{"א", 2}, {"ג", 1}, {"ד", 2}, {"ה", 1}}));
}

TEST(Restore, ABadFileChangesNothing)
{
    QTemporaryDir dir;
    const QString currentPath = dir.filePath(QStringLiteral("tavlenor.db"));
    const QString goodCopy = dir.filePath(QStringLiteral("good.db"));
    DataStore store;
    ASSERT_TRUE(store.Open(currentPath));
    for (const EventRow &row : SampleEvents())
        AddEvent(store.tblEvents, row);
    WriteBackup(store.Con(), goodCopy);
    AddEvent(store.tblEvents, {"ג", "תשרי", "", "רק כאן"});
    const QByteArray good = ReadBytes(goodCopy);

    const QString damaged = dir.filePath(QStringLiteral("damaged.db"));
    QByteArray broken = good;
    // The header stays, the pages behind it are overwritten: SQLite opens the file and
    // finds the damage only when it reads the tables.
    for (qsizetype i = 100; i < broken.size(); i += 7)
        broken[i] = static_cast<char>(0xA5);
    WriteBytes(damaged, broken);
    const QString truncated = dir.filePath(QStringLiteral("truncated.db"));
    WriteBytes(truncated, good.left(good.size() / 2));
    const QString text = dir.filePath(QStringLiteral("notes.db"));
    WriteBytes(text, "Day,Month,Year,Event\n1,Nisan,,x\n");
    auto makeDatabase = [&](const QString &name, const QStringList &statements) {
        const QString path = dir.filePath(name);
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(path);
            EXPECT_TRUE(db.open());
            QSqlQuery query(db);
            for (const QString &statement : statements)
                EXPECT_TRUE(query.exec(statement)) << statement.toStdString();
        }
        QSqlDatabase::removeDatabase(name);
        return path;
    };
    const QString foreign = makeDatabase(QStringLiteral("foreign.db"),
        {QStringLiteral("CREATE TABLE Notes (ID INTEGER PRIMARY KEY, Body TEXT)"),
            QStringLiteral("INSERT INTO Notes (Body) VALUES ('x')")});
    const QString noYear = makeDatabase(QStringLiteral("no-year.db"),
        {QStringLiteral("CREATE TABLE Events (ID INTEGER PRIMARY KEY, Day TEXT, Month TEXT, "
                        "Event TEXT)"),
            QStringLiteral("CREATE TABLE Placess (ID INTEGER PRIMARY KEY, PLACE TEXT, LAT REAL, "
                           "LONG REAL, HIGHT INTEGER, TDFG INTEGER, HDLN INTEGER, DST_BEGIN "
                           "TEXT, DST_END TEXT)"),
            QStringLiteral("CREATE TABLE CalSettings (ID INTEGER PRIMARY KEY, FixedFont TEXT, "
                           "BodyFont TEXT, ChagFont TEXT, EventFont TEXT, FixedColor INTEGER, "
                           "BodyColor INTEGER, ChagColor INTEGER, EventColor INTEGER)"),
            QStringLiteral("INSERT INTO Events (Day, Month, Event) VALUES ('ד', 'ניסן', 'y')")});
    const QString link = dir.filePath(QStringLiteral("link.db"));
    ASSERT_TRUE(QFile::link(currentPath, link));
    const QString hardLink = dir.filePath(QStringLiteral("hard.db"));
    ASSERT_EQ(
        ::link(QFile::encodeName(currentPath).constData(), QFile::encodeName(hardLink).constData()),
        0);

    struct BadCase {
        QString path;
        const char *why;
    };
    const BadCase cases[] = {
        {damaged, "pages overwritten"},
        {truncated, "cut in half"},
        {text, "a text file"},
        {foreign, "another program's SQLite file"},
        {noYear, "Events without its Year column"},
        {dir.filePath(QStringLiteral("missing.db")), "no such file"},
        {currentPath, "the current database"},
        {dir.path() + QStringLiteral("/./") + QStringLiteral("tavlenor.db"), "another spelling"},
        {link, "a symbolic link to the current database"},
        {hardLink, "a hard link to the current database"},
    };
    const QByteArray before = ReadBytes(currentPath);
    const int eventsBefore = store.tblEvents.RecordCount();
    for (const BadCase &c : cases) {
        SCOPED_TRACE(c.why);
        const QByteArray backupBefore = QFile::exists(c.path) ? ReadBytes(c.path) : QByteArray();
        try {
            MergeBackup(store.Con(), currentPath, c.path);
            ADD_FAILURE() << "accepted";
        } catch (const StoreError &error) {
            EXPECT_FALSE(error.Text().isEmpty());
        }
        EXPECT_EQ(ReadBytes(currentPath), before);
        if (QFile::exists(c.path)) {
            EXPECT_EQ(ReadBytes(c.path), backupBefore);
        }
    }
    store.tblEvents.Refresh();
    EXPECT_EQ(store.tblEvents.RecordCount(), eventsBefore);
    EXPECT_EQ(InspectBackup(goodCopy).events, static_cast<int>(SampleEvents().size()));
}

// A database as the previous version wrote it: no event kinds and no place zones, with the
// starter places as it stored them.
void MakePreviousVersionDatabase(const QString &path)
{
    QStringList statements{
        QStringLiteral("CREATE TABLE Events (ID INTEGER PRIMARY KEY, Day TEXT, Month TEXT, "
                       "Year TEXT, Event TEXT)"),
        QStringLiteral("CREATE TABLE Placess (ID INTEGER PRIMARY KEY, PLACE TEXT, LAT REAL, "
                       "LONG REAL, HIGHT INTEGER, TDFG INTEGER, HDLN INTEGER, DST_BEGIN "
                       "TEXT, DST_END TEXT)"),
        QStringLiteral("CREATE TABLE CalSettings (ID INTEGER PRIMARY KEY, FixedFont TEXT, "
                       "BodyFont TEXT, ChagFont TEXT, EventFont TEXT, FixedColor INTEGER, "
                       "BodyColor INTEGER, ChagColor INTEGER, EventColor INTEGER)"),
        QStringLiteral("INSERT INTO Events (Day, Month, Year, Event) VALUES ('ז', 'אדר', '', "
                       "'משה')")};
    for (const StarterPlace &p : StarterPlaces())
        statements << QStringLiteral("INSERT INTO Placess (PLACE, LAT, LONG, HIGHT, TDFG, HDLN) "
                                     "VALUES ('%1', %2, %3, %4, %5, %6)")
                          .arg(QString::fromUtf16(p.name))
                          .arg(p.latitude, 0, 'g', 17)
                          .arg(p.longitude, 0, 'g', 17)
                          .arg(p.heightMeters)
                          .arg(p.timeDiffHours)
                          .arg(p.candleMinutes);
    test_files::OnFile(path, statements);
}

// A read-write connection as the command-line tool makes it: the file as it is, not
// brought up to the current columns.
class ToolConnection
{
public:
    explicit ToolConnection(const QString &path)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kName);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
        db.setDatabaseName(QStringLiteral("file:") + path + QStringLiteral("?mode=rw"));
        EXPECT_TRUE(db.open());
    }
    ~ToolConnection()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(kName, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(kName);
    }
    QSqlDatabase Db() const { return QSqlDatabase::database(kName, false); }

private:
    static inline const QString kName = QStringLiteral("tool");
};

// The zone of each place of the file, by name.
std::map<QString, QString> Zones(const QString &path)
{
    std::map<QString, QString> zones;
    DataStore store;
    EXPECT_TRUE(store.Open(path));
    DataTable &places = store.tblPlacess;
    for (int i = 0; i < places.RecordCount(); ++i) {
        places.SetRecNo(i);
        zones[places.Field(QStringLiteral("PLACE")).toString()]
            = places.Field(QStringLiteral("TZID")).toString();
    }
    return zones;
}

// Between a database of the previous version (no Kind, no TZID) and a current one, either
// way round: the restore goes through, adds the event the target lacks, and finds the
// starter places already there, whether the zone is missing on one side or empty; of two
// copies of a place, the one with the zone is kept.
TEST(Restore, BetweenThePreviousVersionAndThisOneKeepsOneCopyOfEachPlace)
{
    QTemporaryDir dir;
    const QString old = dir.filePath(QStringLiteral("old.db"));
    MakePreviousVersionDatabase(old);
    const QString current = dir.filePath(QStringLiteral("current.db"));
    const QString currentCopy = dir.filePath(QStringLiteral("current-copy.db"));
    {
        DataStore store;
        ASSERT_TRUE(store.Open(current));
        AddEvent(store.tblEvents, {"א", "ניסן", "", "חדש"});
        WriteBackup(store.Con(), currentCopy);
    }
    const int starters = static_cast<int>(StarterPlaces().size());

    {
        SCOPED_TRACE("a current backup into the previous version's file, as the tool does");
        ToolConnection tool(old);
        QSqlDatabase con = tool.Db();
        const BackupCounts added = MergeBackup(con, old, currentCopy);
        EXPECT_EQ(added.events, 1);
        EXPECT_EQ(added.places, 0);
    }
    EXPECT_EQ(InspectBackup(old).places, starters);
    EXPECT_EQ(InspectBackup(old).events, 2);

    // A current database whose Jerusalem lost its zone, and an older backup: nothing is
    // doubled, and the zone the backup has comes back.
    test_files::OnFile(current,
        {QStringLiteral("UPDATE Placess SET TZID = '' WHERE PLACE = '%1'")
                .arg(QString::fromUtf16(StarterPlaces().front().name))});
    const QString oldCopy = dir.filePath(QStringLiteral("old-copy.db"));
    MakePreviousVersionDatabase(oldCopy);
    {
        SCOPED_TRACE("the previous version's backup into a current file");
        DataStore store;
        ASSERT_TRUE(store.Open(current));
        const BackupCounts added = MergeBackup(store.Con(), current, oldCopy);
        EXPECT_EQ(added.events, 1);
        EXPECT_EQ(added.places, 0);
        const BackupCounts back = MergeBackup(store.Con(), current, currentCopy);
        EXPECT_EQ(back.places, 0);
    }
    const auto zones = Zones(current);
    EXPECT_EQ(static_cast<int>(zones.size()), starters);
    for (const auto &[name, zone] : zones)
        EXPECT_EQ(zone, QStringLiteral("Asia/Jerusalem")) << name.toStdString();
}

} // namespace
} // namespace tavlenor::store
