// The table layer over a real database file: the event matching rule, posting, cancelling,
// the read-only cursor, the "modified" flag, field conversion, locating, and the table
// model under QAbstractItemModelTester and QDataWidgetMapper.
#include "store/data_store.h"

#include <QAbstractItemModelTester>
#include <QDataWidgetMapper>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace tavlenor::store
{
namespace
{

using namespace Qt::StringLiterals;

// Column names of the Events table as SetField and Field take them, shared by AddEvent, EventTexts
// and the tests so each spelling is written once.
const QString kDay = QStringLiteral("Day");
const QString kMonth = QStringLiteral("Month");
const QString kYear = QStringLiteral("Year");
const QString kEvent = QStringLiteral("Event");

// Fixture that gives each test a new database file in its own temporary folder and a DataStore
// whose warnings are gathered in warnings_; tests reach the tables through store_, can reopen the
// file with Reopen, and can change or count it through a separate connection.
class TableTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Without a usable temporary folder the test stops here instead of opening a path that
        // cannot exist.
        ASSERT_TRUE(dir_.isValid());
        Reopen();
    }

    QString Path() const { return dir_.filePath(QStringLiteral("tavlenor.db")); }

    // A test that expects warnings takes them out of warnings_; any left is a failure.
    void TearDown() override
    {
        // The store is destroyed first so that anything it reports while closing is already in
        // warnings_ when the list is checked.
        store_.reset();
        EXPECT_TRUE(warnings_.isEmpty()) << warnings_.join(u'\n').toStdString();
    }

    void Reopen()
    {
        // Resetting before making the new store ensures the old connection is gone before the new
        // DataStore opens the same file.
        store_.reset();
        // The callback captures this, so every store made by Reopen reports into the one list that
        // TearDown checks.
        store_ = std::make_unique<DataStore>([this](const QString &text) { warnings_ << text; });
        ASSERT_TRUE(store_->Open(Path()));
    }

    // Runs statements on the file as another program would, through its own connection.
    void AsAnotherProgram(const QStringList &statements)
    {
        {
            // The connection name "other" keeps this connection apart from the store's own, so the
            // statements reach the file as a second program's would.
            QSqlDatabase db
                = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
            db.setDatabaseName(Path());
            ASSERT_TRUE(db.open());
            QSqlQuery query(db);
            for (const QString &statement : statements)
                ASSERT_TRUE(query.exec(statement)) << statement.toStdString();
        }
        // The name is removed only after db and query have left the inner block, since Qt expects
        // no live handles on a connection being removed.
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
    }

    // Adds one event through the writable cursor: Append starts a row, the four fields are set,
    // and Post writes it; an empty year makes the event yearly under the matching rule.
    void AddEvent(
        const QString &day, const QString &month, const QString &year, const QString &text)
    {
        // Posts through tblEvents reach tblEventsCal only after that cursor is read again, as
        // CursorsKeepTheirOwnRowsUntilReRead shows.
        DataTable &t = store_->tblEvents;
        t.Append();
        t.SetField(kDay, day);
        t.SetField(kMonth, month);
        t.SetField(kYear, year);
        t.SetField(kEvent, text);
        t.Post();
    }

    // Rows of a table as another program would see them: through a second connection.
    int RowsOnDisk(const QString &table)
    {
        // Stays -1 if the count query yields no row, so a failed read shows up as a mismatch, not
        // as zero rows.
        int rows = -1;
        {
            // The name "peek" differs from "other" and from the store's connection, so the helpers
            // can run without clashing.
            QSqlDatabase db
                = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("peek"));
            db.setDatabaseName(Path());
            EXPECT_TRUE(db.open());
            QSqlQuery query(db);
            EXPECT_TRUE(query.exec(u"SELECT COUNT(*) FROM "_s + table));
            if (query.next())
                rows = query.value(0).toInt();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("peek"));
        return rows;
    }

    // The Event texts of the rows under tblEvents' filter, in order.
    QStringList EventTexts()
    {
        // Moves tblEvents with SetRecNo through every row under its filter, so afterwards its
        // current row is the last one when there is any.
        QStringList texts;
        DataTable &t = store_->tblEvents;
        for (int row = 0; row < t.RecordCount(); ++row) {
            t.SetRecNo(row);
            texts << t.Field(kEvent).toString();
        }
        return texts;
    }

    QTemporaryDir dir_;
    std::unique_ptr<DataStore> store_;
    QStringList warnings_;
};

// Day and Month must equal the asked texts exactly, and Year must equal the asked year or be empty
// in the row; for example ח ניסן תשפה finds the yearly 8 Nisan row but not the one whose Year is
// תשעט.
TEST_F(TableTest, EventMatchingRule)
{
    AddEvent(u"ח"_s, u"ניסן"_s, u""_s, u"every 8 Nisan"_s);
    AddEvent(u"ח"_s, u"ניסן"_s, u"תשעט"_s, u"8 Nisan 5779 only"_s);
    AddEvent(u"ח"_s, u"אדר"_s, u""_s, u"every 8 Adar of a common year"_s);
    AddEvent(u"ל"_s, u"חשון"_s, u""_s, u"every 30 Cheshvan"_s);
    AddEvent(u"ט"_s, u"ניסן"_s, u"תשעט"_s, u"9 Nisan 5779 only"_s);
    store_->tblEventsCal.Refresh(); // the grid's cursor sees posts through another at a re-read

    // Each case is a date as three texts, the Event texts expected in the order they were added,
    // and a label for SCOPED_TRACE.
    const struct {
        QString day, month, year;
        QStringList expected;
        const char *why;
    } cases[] = {
        {u"ח"_s, u"ניסן"_s, u"תשעט"_s, {u"every 8 Nisan"_s, u"8 Nisan 5779 only"_s},
            "the yearly and the one-time event of that year"},
        {u"ח"_s, u"ניסן"_s, u"תשפה"_s, {u"every 8 Nisan"_s}, "another year: the yearly one"},
        {u"ח"_s, u"אדר"_s, u"תשפה"_s, {u"every 8 Adar of a common year"_s}, "Adar, common year"},
        {u"ח"_s, u"אדר א"_s, u"תשפד"_s, {}, "a leap year has Adar I, which is another text"},
        {u"ח"_s, u"אדר ב"_s, u"תשפד"_s, {}, "nor does Adar II match Adar"},
        {u"ל"_s, u"חשון"_s, u"תשפב"_s, {u"every 30 Cheshvan"_s}, "30th day"},
        {u"ט"_s, u"ניסן"_s, u"תשפ"_s, {}, "one-time event in another year"},
        {u"ח"_s, u"ניסן"_s, u""_s, {u"every 8 Nisan"_s}, "empty year text: yearly only"},
    };
    // Both cursors get the same filter in each case, so the grid's count and the list are checked
    // against one rule.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        // The grid's count: the read-only cursor's index over its copy of the table.
        store_->tblEventsCal.SetFilter(EventFilter(c.day, c.month, c.year));
        EXPECT_EQ(store_->tblEventsCal.RecordCount(), c.expected.size());
        // The events list: the rows themselves.
        store_->tblEvents.SetFilter(EventFilter(c.day, c.month, c.year));
        EXPECT_EQ(EventTexts(), c.expected);
    }
}

// Quotes, SQL keywords and LIKE wildcards in stored texts must be kept and compared as plain text.
TEST_F(TableTest, QuotesAndSqlLookingTextAreStoredAndMatchedAsText)
{
    const QString month = u"ניסן' OR '1'='1"_s;
    const QString year = u"' OR ''='"_s;
    const QString text = u"O'Brien's \"party\"; DROP TABLE Events; --"_s;
    AddEvent(u"ט\"ו"_s, month, year, text);
    AddEvent(u"%"_s, u"_"_s, u""_s, u"wildcards"_s);
    AddEvent(u"ח"_s, u"ניסן"_s, u""_s, u"plain"_s);
    // Reopening makes the checks read the rows back from the file rather than from the cursor's
    // memory.
    Reopen();

    store_->tblEvents.SetFilter(EventFilter(u"ט\"ו"_s, month, year));
    EXPECT_EQ(EventTexts(), QStringList{text});
    // Only the row "plain" matches here: its Year is empty, and the quoted row's Month is a
    // different text from ניסן.
    store_->tblEventsCal.SetFilter(EventFilter(u"ח"_s, u"ניסן"_s, u"תשעט"_s));
    EXPECT_EQ(store_->tblEventsCal.RecordCount(), 1);
    // The wildcard characters of LIKE match only themselves.
    store_->tblEventsCal.SetFilter(EventFilter(u"%"_s, u"_"_s, u"x"_s));
    EXPECT_EQ(store_->tblEventsCal.RecordCount(), 1);
    // With day ח no row has the month text "_", so zero rows show the month was compared as text.
    store_->tblEventsCal.SetFilter(EventFilter(u"ח"_s, u"_"_s, u"x"_s));
    EXPECT_EQ(store_->tblEventsCal.RecordCount(), 0);
    // All three rows are still in Events, so the text that looks like a DROP statement was only
    // stored.
    EXPECT_EQ(RowsOnDisk(u"Events"_s), 3);
}

// The grid's count and the events list apply one rule: they must agree on texts that
// run into each other and on a Year that another program left NULL.
TEST_F(TableTest, BothCursorsAgreeOnEveryRow)
{
    // Day א followed by this character, with month ג, and day א with month starting with this
    // character then ג, must stay different dates; the first filter expects 0 rows and the second
    // 1.
    const QString unit = QString(QChar(0x1F));
    AddEvent(u"א"_s + unit + u"ב"_s, u"ג"_s, u""_s, u"joined texts"_s);
    // A table as another program may have made it, with room for NULL.
    AsAnotherProgram({
        u"ALTER TABLE Events RENAME TO OldEvents"_s,
        u"CREATE TABLE Events (ID INTEGER PRIMARY KEY, Day TEXT, Month TEXT, Year TEXT, Event TEXT)"_s,
        u"INSERT INTO Events SELECT ID, Day, Month, Year, Event FROM OldEvents"_s,
        u"DROP TABLE OldEvents"_s,
        u"INSERT INTO Events (Day, Month, Year, Event) VALUES ('ט', 'אב', NULL, 'no year')"_s,
    });
    // Reopening lets the store read the table rebuilt by the other connection, including the row
    // whose Year is NULL.
    Reopen();

    const RowFilter filters[] = {
        EventFilter(u"א"_s, u"ב"_s + unit + u"ג"_s, u"תשפ"_s),
        EventFilter(u"א"_s + unit + u"ב"_s, u"ג"_s, u"תשפ"_s),
        EventFilter(u"ט"_s, u"אב"_s, u"תשפה"_s),
    };
    // The third filter expects 1 because the NULL Year is treated like an empty one, making ט אב a
    // yearly event.
    const int expected[] = {0, 1, 1};
    for (std::size_t i = 0; i < std::size(filters); ++i) {
        store_->tblEventsCal.SetFilter(filters[i]);
        store_->tblEvents.SetFilter(filters[i]);
        EXPECT_EQ(store_->tblEventsCal.RecordCount(), expected[i]) << i;
        EXPECT_EQ(store_->tblEvents.RecordCount(), expected[i]) << i;
    }
}

// Each Post is committed at once, and edits and deletes made through Locate survive a reopen.
TEST_F(TableTest, PostedRowsAreCommittedAndSurviveReopening)
{
    DataTable &places = store_->tblPlacess;
    places.Append();
    places.SetField(u"PLACE"_s, u"צפת"_s);
    // SetField takes text, numbers and a QDate; the text 29/03/2024 is read as day/month/year, as
    // the check of DST_BEGIN after reopening shows.
    places.SetField(u"LAT"_s, u"32.9646"_s);
    places.SetField(u"LONG"_s, -35.496);
    places.SetField(u"HIGHT"_s, 900);
    places.SetField(u"TDFG"_s, u"2"_s);
    places.SetField(u"HDLN"_s, 30);
    places.SetField(u"DST_BEGIN"_s, u"29/03/2024"_s);
    places.SetField(u"DST_END"_s, QDate(2024, 10, 27));
    places.Post();
    // Five rows are the four starter places plus this one, counted through a second connection
    // while store_ still holds the file.
    EXPECT_EQ(RowsOnDisk(u"Placess"_s), 5); // committed before the program closes the file

    ASSERT_TRUE(places.Locate(u"PLACE"_s, u"ירושלים"_s));
    places.Edit();
    places.SetField(u"HDLN"_s, 41);
    places.Post();
    ASSERT_TRUE(places.Locate(u"PLACE"_s, u"חיפה"_s));
    places.Delete();

    Reopen();
    DataTable &again = store_->tblPlacess;
    // Four rows: four starter places, plus צפת, minus חיפה.
    EXPECT_EQ(again.RecordCount(), 4);
    ASSERT_TRUE(again.Locate(u"PLACE"_s, u"צפת"_s));
    EXPECT_DOUBLE_EQ(again.Field(u"LAT"_s).toDouble(), 32.9646);
    EXPECT_DOUBLE_EQ(again.Field(u"LONG"_s).toDouble(), -35.496);
    EXPECT_EQ(again.Field(u"HIGHT"_s).toLongLong(), 900);
    EXPECT_EQ(again.Field(u"DST_BEGIN"_s).toDate(), QDate(2024, 3, 29));
    EXPECT_EQ(again.Field(u"DST_END"_s).toDate(), QDate(2024, 10, 27));
    ASSERT_TRUE(again.Locate(u"PLACE"_s, u"ירושלים"_s));
    EXPECT_EQ(again.Field(u"HDLN"_s).toInt(), 41);
    EXPECT_FALSE(again.Locate(u"PLACE"_s, u"חיפה"_s));
}

TEST_F(TableTest, CancelLeavesNothing)
{
    AddEvent(u"ח"_s, u"ניסן"_s, u""_s, u"kept"_s);
    DataTable &t = store_->tblEvents;
    t.Append();
    t.SetField(kDay, u"ט"_s);
    t.SetField(kEvent, u"dropped"_s);
    // The appended row is counted before Post, so one kept row plus one new row gives 2.
    EXPECT_EQ(t.RecordCount(), 2);
    t.Cancel();
    EXPECT_EQ(t.State(), TableState::Browse);
    EXPECT_EQ(t.RecordCount(), 1);
    // After cancelling an insert the cursor stands again on the kept row at RecNo 0.
    EXPECT_EQ(t.RecNo(), 0);
    EXPECT_EQ(t.Field(kEvent).toString(), u"kept"_s);

    // Cancelling an edit puts back the value the row had before Edit.
    t.Edit();
    t.SetField(kEvent, u"changed"_s);
    EXPECT_EQ(t.Field(kEvent).toString(), u"changed"_s);
    t.Cancel();
    EXPECT_EQ(t.Field(kEvent).toString(), u"kept"_s);

    Reopen();
    // Only the kept row ever reached the file.
    EXPECT_EQ(RowsOnDisk(u"Events"_s), 1);
    EXPECT_EQ(store_->tblEvents.Field(kEvent).toString(), u"kept"_s);
}

TEST_F(TableTest, ReadOnlyCursorRefusesWrites)
{
    AddEvent(u"ח"_s, u"ניסן"_s, u""_s, u"one"_s);
    DataTable &cal = store_->tblEventsCal;
    cal.Refresh();
    ASSERT_EQ(cal.RecordCount(), 1);
    // Append, Edit and Delete must each throw a StoreError carrying the read-only message, and
    // none may leave the cursor out of Browse.
    for (const auto &write : {
             std::function<void()>([&] { cal.Append(); }),
             std::function<void()>([&] { cal.Edit(); }),
             std::function<void()>([&] { cal.Delete(); }),
         }) {
        try {
            write();
            ADD_FAILURE() << "a write went through";
        } catch (const StoreError &error) {
            EXPECT_TRUE(error.Text().contains(u"לקריאה בלבד"_s)) << error.what();
        }
        EXPECT_EQ(cal.State(), TableState::Browse);
    }
    EXPECT_THROW(cal.SetField(kEvent, u"x"_s), StoreError);
    // On the model side the refusal is quiet: column 3 (Event, as the model test's setData calls
    // also use) is not editable, setData returns false, and the reason is kept in LastModelError.
    EXPECT_FALSE(cal.flags(cal.index(0, 3)).testFlag(Qt::ItemIsEditable));
    EXPECT_FALSE(cal.setData(cal.index(0, 3), u"changed"_s));
    EXPECT_FALSE(cal.LastModelError().isEmpty());

    Reopen();
    EXPECT_EQ(RowsOnDisk(u"Events"_s), 1);
    EXPECT_EQ(store_->tblEvents.Field(kEvent).toString(), u"one"_s);
}

// Modified is set only when a field takes a value different from the one it held.
TEST_F(TableTest, ModifiedFlagFollowsRealChanges)
{
    DataTable &t = store_->tblEvents;
    t.Append();
    EXPECT_FALSE(t.Modified());
    // A new row's Year already holds the empty text, so setting it again changes nothing.
    t.SetField(kYear, u""_s); // the value it already has
    EXPECT_FALSE(t.Modified());
    t.SetField(kDay, u"ח"_s);
    EXPECT_TRUE(t.Modified()); // a new event filled with its date counts as changed
    t.Post();
    // Post clears the flag, and so does Cancel further down.
    EXPECT_FALSE(t.Modified());

    t.Edit();
    EXPECT_FALSE(t.Modified());
    // Day already holds ח from the post, so the row is still unmodified.
    t.SetField(kDay, u"ח"_s);
    EXPECT_FALSE(t.Modified());
    t.SetField(kEvent, u"text"_s);
    EXPECT_TRUE(t.Modified());
    t.Cancel();
    EXPECT_FALSE(t.Modified());
}

// A failed read must throw to the caller and leave the cursor with no rows instead of stale ones.
TEST_F(TableTest, ReadFailuresReachTheCallerAndLeaveNoRows)
{
    AddEvent(u"ח"_s, u"ניסן"_s, u""_s, u"one"_s);
    const RowFilter day = EventFilter(u"ח"_s, u"ניסן"_s, u"תשעט"_s);
    DataTable *const cursors[] = {&store_->tblEvents, &store_->tblEventsCal};
    for (DataTable *t : cursors) {
        t->SetFilter(day);
        t->Refresh();
        // rowCount is the model's count and RecordCount the cursor's; both are checked after the
        // failure.
        ASSERT_EQ(t->rowCount(), 1);
    }
    // With the table renamed, every read that either cursor runs on Events fails.
    AsAnotherProgram({u"ALTER TABLE Events RENAME TO Gone"_s});
    for (DataTable *t : cursors) {
        EXPECT_THROW(t->Refresh(), StoreError);
        EXPECT_EQ(t->rowCount(), 0);
        EXPECT_EQ(t->RecNo(), -1);
        // SetFilter throws as well, since it reads the table again with the new filter.
        EXPECT_THROW(t->SetFilter(day), StoreError);
        EXPECT_EQ(t->RecordCount(), 0);
    }
    // Renaming the table back lets a plain Refresh recover both cursors.
    AsAnotherProgram({u"ALTER TABLE Gone RENAME TO Events"_s});
    for (DataTable *t : cursors) {
        t->Refresh();
        EXPECT_EQ(t->RecordCount(), 1);
        EXPECT_EQ(t->Field(kEvent).toString(), u"one"_s);
    }
}

// Another program may leave values that do not fit their columns, which SQLite allows.
TEST_F(TableTest, StoredValuesThatDoNotFitAreToldOnceAndReadAsEmpty)
{
    // 'north' is not a number for LAT, 12.5 is not a whole number for HIGHT, and 'someday' is not
    // a date for DST_BEGIN; the text '35.496' in LONG does fit.
    AsAnotherProgram({u"INSERT INTO Placess (PLACE, LAT, LONG, HIGHT, DST_BEGIN) VALUES "
                      "('צפת', 'north', '35.496', 12.5, 'someday')"_s});
    Reopen();
    DataTable &places = store_->tblPlacess;
    places.Refresh(); // read again: nothing new to tell
    ASSERT_TRUE(places.Locate(u"PLACE"_s, u"צפת"_s));
    EXPECT_DOUBLE_EQ(places.Field(u"LONG"_s).toDouble(), 35.496); // a number in a text fits
    const struct {
        QString column, value;
    } bad[] = {{u"LAT"_s, u"north"_s}, {u"HIGHT"_s, u"12.5"_s}, {u"DST_BEGIN"_s, u"someday"_s}};
    // Exactly three warnings, one for each bad value, so the Refresh above reported nothing again.
    ASSERT_EQ(warnings_.size(), std::size(bad)) << warnings_.join(u'\n').toStdString();
    for (const auto &b : bad) {
        SCOPED_TRACE(b.column.toStdString());
        EXPECT_TRUE(places.Field(b.column).isNull());
        // The column and table names sit between the marks U+2066 and U+2069, which keep the Latin
        // names in order inside the right-to-left message.
        const QString wanted = u"\""_s + b.value + u"\" בעמודה \"\u2066"_s + b.column
            + u"\u2069\" של הטבלה \"\u2066Placess\u2069\""_s;
        EXPECT_EQ(warnings_.filter(wanted).size(), 1) << warnings_.join(u'\n').toStdString();
    }
    // The expected warnings are taken out so TearDown does not count them as failures.
    warnings_.clear();
}

TEST_F(TableTest, CursorsKeepTheirOwnRowsUntilReRead)
{
    DataTable &cal = store_->tblEventsCal;
    cal.SetFilter(EventFilter(u"ח"_s, u"ניסן"_s, u"תשעט"_s));
    EXPECT_EQ(cal.RecordCount(), 0);
    AddEvent(u"ח"_s, u"ניסן"_s, u""_s, u"new"_s);
    // The post went through tblEvents, and tblEventsCal keeps its own rows, so it still counts
    // none.
    EXPECT_EQ(cal.RecordCount(), 0);
    cal.Refresh();
    EXPECT_EQ(cal.RecordCount(), 1);
}

// Edit on an empty table starts an insert, so a settings table can be edited before it has a row.
TEST_F(TableTest, EditingAnEmptyTableStartsItsFirstRow)
{
    DataTable &settings = store_->tblCalSettings;
    ASSERT_TRUE(settings.IsEmpty());
    settings.Edit();
    EXPECT_EQ(settings.State(), TableState::Insert);
    settings.SetField(u"BodyColor"_s, 0xFFFF);
    settings.Post();
    settings.Edit();
    EXPECT_EQ(settings.State(), TableState::Edit);
    settings.SetField(u"FixedFont"_s, u"\"Arial\", 12, [], [clRed]"_s);
    settings.Post();
    // One row on disk: the second Edit changed the inserted row rather than adding one.
    EXPECT_EQ(RowsOnDisk(u"CalSettings"_s), 1);
    EXPECT_EQ(settings.Field(u"BodyColor"_s).toInt(), 0xFFFF);
    // A column never set stays NULL when it is not text, while a text column reads as empty.
    EXPECT_TRUE(settings.Field(u"ChagColor"_s).isNull());
    EXPECT_EQ(settings.Field(u"ChagFont"_s).toString(), u""_s);
}

// Rows a, b, c: deleting b at RecNo 1 lands on c, deleting c lands on a, deleting a leaves no row,
// and a fourth Delete throws.
TEST_F(TableTest, DeleteMovesToTheNextRowAndRefusesAnEmptyTable)
{
    AddEvent(u"ח"_s, u"ניסן"_s, u""_s, u"a"_s);
    AddEvent(u"ח"_s, u"ניסן"_s, u""_s, u"b"_s);
    AddEvent(u"ח"_s, u"ניסן"_s, u""_s, u"c"_s);
    DataTable &t = store_->tblEvents;
    // All three rows are yearly, so the year תשעט matches every one.
    t.SetFilter(EventFilter(u"ח"_s, u"ניסן"_s, u"תשעט"_s));
    ASSERT_TRUE(t.SetRecNo(1));
    t.Delete();
    EXPECT_EQ(t.Field(kEvent).toString(), u"c"_s);
    t.Delete();
    EXPECT_EQ(t.Field(kEvent).toString(), u"a"_s);
    t.Delete();
    EXPECT_EQ(t.RecNo(), -1);
    EXPECT_TRUE(t.Field(kEvent).isNull());
    EXPECT_THROW(t.Delete(), StoreError);
    EXPECT_EQ(RowsOnDisk(u"Events"_s), 0);
}

// Each refused value throws a StoreError naming the column and leaves the field as it was; HIGHT
// refuses 12.5 both as text and as a number.
TEST_F(TableTest, ValuesThatDoNotFitTheirColumnAreRefused)
{
    DataTable &places = store_->tblPlacess;
    places.Append();
    places.SetField(u"LAT"_s, 31.5);
    const struct {
        const char16_t *column;
        QVariant value;
    } refused[] = {
        {u"LAT", u"abc"_s},
        {u"HIGHT", u"12.5"_s},
        {u"HIGHT", 12.5},
        {u"TDFG", u"2h"_s},
        {u"DST_BEGIN", u"31/02/2024"_s},
        {u"DST_END", u"tomorrow"_s},
    };
    for (const auto &r : refused) {
        const QString column = QString::fromUtf16(r.column);
        SCOPED_TRACE(column.toStdString());
        try {
            places.SetField(column, r.value);
            ADD_FAILURE() << "accepted";
        } catch (const StoreError &error) {
            EXPECT_TRUE(error.Text().contains(column)) << error.what();
        }
    }
    // The refused values did not replace the 31.5 set before them.
    EXPECT_DOUBLE_EQ(places.Field(u"LAT"_s).toDouble(), 31.5);
    places.SetField(u"LAT"_s, u""_s); // empty is allowed and means no value
    EXPECT_TRUE(places.Field(u"LAT"_s).isNull());
    // An unknown column name is refused as well.
    EXPECT_THROW(places.SetField(u"NoSuchColumn"_s, 1), StoreError);
    places.Cancel();
    EXPECT_THROW(places.SetField(u"LAT"_s, 1.0), StoreError); // not editing
}

TEST_F(TableTest, LocateFindsWholeValuesAndPrefixes)
{
    DataTable &places = store_->tblPlacess;
    ASSERT_TRUE(places.Locate(u"PLACE"_s, u"חיפה"_s));
    // חיפה is at RecNo 2 among the starter places.
    EXPECT_EQ(places.RecNo(), 2);
    // Locate matches whole values only, and a failed search leaves the cursor where it was.
    EXPECT_FALSE(places.Locate(u"PLACE"_s, u"חיפ"_s));
    EXPECT_EQ(places.RecNo(), 2);
    // A number can be located in a numeric column; text that is no number there simply finds
    // nothing.
    EXPECT_TRUE(places.Locate(u"HDLN"_s, 40));
    EXPECT_EQ(places.Field(u"PLACE"_s).toString(), u"ירושלים"_s);
    EXPECT_FALSE(places.Locate(u"HDLN"_s, u"many"_s));

    // LocatePrefix finds the first row whose text begins with the given letters; a miss also
    // leaves RecNo unchanged.
    EXPECT_TRUE(places.LocatePrefix(u"PLACE"_s, u"ת"_s));
    EXPECT_EQ(places.Field(u"PLACE"_s).toString(), u"תל אביב"_s);
    EXPECT_TRUE(places.LocatePrefix(u"PLACE"_s, u"באר"_s));
    EXPECT_EQ(places.RecNo(), 3);
    EXPECT_FALSE(places.LocatePrefix(u"PLACE"_s, u"צ"_s));
    EXPECT_EQ(places.RecNo(), 3);
}

// Trace: under ח ניסן תשעט the new row with day ט does not match, so after Post only the yearly
// row is left; giving that row the year תשפ drops it too, while both rows stay on disk.
TEST_F(TableTest, PostedRowLeavesAFilterItNoLongerMatches)
{
    AddEvent(u"ח"_s, u"ניסן"_s, u""_s, u"yearly"_s);
    DataTable &t = store_->tblEvents;
    t.SetFilter(EventFilter(u"ח"_s, u"ניסן"_s, u"תשעט"_s));
    t.Append();
    t.SetField(kDay, u"ט"_s);
    t.SetField(kMonth, u"ניסן"_s);
    t.Post();
    EXPECT_EQ(t.RecordCount(), 1);
    EXPECT_EQ(t.Field(kEvent).toString(), u"yearly"_s);

    t.Edit();
    t.SetField(kYear, u"תשפ"_s); // now a one-time event of another year
    t.Post();
    EXPECT_EQ(t.RecordCount(), 0);
    EXPECT_EQ(RowsOnDisk(u"Events"_s), 2);
}

// Model checks report through Qt's warnings; any warning fails the test.
class ModelWarnings
{
public:
    // The previous handler is kept and restored in the destructor, so the capture ends with the
    // test.
    ModelWarnings() { previous_ = qInstallMessageHandler(&ModelWarnings::Handle); }
    ~ModelWarnings() { qInstallMessageHandler(previous_); }
    static QStringList &Messages()
    {
        static QStringList messages;
        return messages;
    }

private:
    static void Handle(QtMsgType type, const QMessageLogContext &, const QString &text)
    {
        // Debug and info messages are ignored; warnings, critical and fatal messages are kept.
        if (type != QtDebugMsg && type != QtInfoMsg)
            Messages() << text;
    }
    QtMessageHandler previous_;
};

TEST_F(TableTest, ModelStaysConsistentThroughEveryOperation)
{
    ModelWarnings warnings;
    // The static list may hold messages from an earlier test, so it is emptied first.
    ModelWarnings::Messages().clear();
    DataTable &t = store_->tblEvents;
    // In Warning mode the tester reports through Qt's warnings, which the handler above collects.
    QAbstractItemModelTester tester(&t, QAbstractItemModelTester::FailureReportingMode::Warning);
    QAbstractItemModelTester placesTester(
        &store_->tblPlacess, QAbstractItemModelTester::FailureReportingMode::Warning);

    t.SetFilter(EventFilter(u"ח"_s, u"ניסן"_s, u"תשעט"_s));
    t.Append();
    // setData works on the row being appended: columns 0, 1 and 3 are Day, Month and Event.
    EXPECT_TRUE(t.setData(t.index(t.RecNo(), 0), u"ח"_s));
    EXPECT_TRUE(t.setData(t.index(t.RecNo(), 1), u"ניסן"_s));
    EXPECT_TRUE(t.setData(t.index(t.RecNo(), 3), u"first"_s));
    t.Post();
    AddEvent(u"ח"_s, u"ניסן"_s, u"תשעט"_s, u"second"_s);
    AddEvent(u"ט"_s, u"ניסן"_s, u"תשעט"_s, u"filtered out"_s);
    // "first" and "second" match; the row with day ט is filtered out.
    ASSERT_EQ(t.rowCount(), 2);
    EXPECT_EQ(t.data(t.index(1, 3)).toString(), u"second"_s);

    // Editing a cell of a row at rest edits and posts it at once.
    EXPECT_TRUE(t.setData(t.index(0, 3), u"first, changed"_s));
    EXPECT_EQ(t.State(), TableState::Browse);
    // SetColumnTitle changes the title that headerData gives for that column.
    t.SetColumnTitle(kEvent, u"ארוע"_s);
    EXPECT_EQ(t.headerData(3, Qt::Horizontal).toString(), u"ארוע"_s);

    // Trace: "first" gets the year תשפ and leaves the filter, the append is cancelled, and Delete
    // removes "second"; without a filter the file then holds "first" and "filtered out", so 2
    // rows.
    t.Edit();
    t.SetField(kYear, u"תשפ"_s);
    t.Post(); // leaves the filter
    t.Append();
    t.Cancel();
    t.Refresh();
    t.Delete();
    t.SetFilter(RowFilter{});
    EXPECT_EQ(t.rowCount(), 2);

    DataTable &places = store_->tblPlacess;
    // The name is accepted, but "north" for LAT is refused with a reason naming LAT, and the
    // cursor goes back to Browse.
    EXPECT_TRUE(places.setData(places.index(0, 0), u"ירושלים עיר הקודש"_s));
    EXPECT_FALSE(places.setData(places.index(0, 1), u"north"_s));
    EXPECT_TRUE(places.LastModelError().contains(u"LAT"_s));
    EXPECT_EQ(places.State(), TableState::Browse);
    // Closing while both testers are attached checks the model signals sent on close too.
    store_->Close();

    EXPECT_TRUE(ModelWarnings::Messages().isEmpty())
        << ModelWarnings::Messages().join(u'\n').toStdString();
}

TEST_F(TableTest, DataWidgetMapperEditsTheRowBeingInserted)
{
    DataTable &t = store_->tblEvents;
    QLineEdit edit;
    QDataWidgetMapper mapper;
    mapper.setModel(&t);
    // ManualSubmit sends the line edit's text to the model only at submit().
    mapper.setSubmitPolicy(QDataWidgetMapper::ManualSubmit);
    mapper.addMapping(&edit, t.ColumnIndex(kEvent));

    t.Append();
    t.SetField(kDay, u"ח"_s);
    t.SetField(kMonth, u"ניסן"_s);
    // The mapper is pointed at the row being inserted, not at a posted one.
    mapper.setCurrentIndex(t.RecNo());
    edit.setText(u"ברית מילה"_s);
    ASSERT_TRUE(mapper.submit());
    EXPECT_EQ(t.Field(kEvent).toString(), u"ברית מילה"_s);
    t.Post();

    Reopen();
    // The event was posted without a year, so it is yearly and matches the year תשפה.
    store_->tblEvents.SetFilter(EventFilter(u"ח"_s, u"ניסן"_s, u"תשפה"_s));
    EXPECT_EQ(EventTexts(), QStringList{u"ברית מילה"_s});
}

} // namespace
} // namespace tavlenor::store
