// Writes the database refuses: a file that opened read-only, another program in the
// middle of a write. The cursor is never left holding a row that is not stored, and a
// write waits a while for the other program before it is refused.
#include "store/data_store.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <chrono>
#include <future>
#include <gtest/gtest.h>
#include <thread>

namespace tavlenor::store
{
namespace
{

int PlacesInFile(const QString &path)
{
    DataStore store([](const QString &) {});
    if (!store.Open(path))
        return -1;
    return store.tblPlacess.RecordCount();
}

TEST(WriteFaults, AReadOnlyFileIsToldAndARefusedRowIsDropped)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tavlenor.db"));
    {
        DataStore store([](const QString &) {});
        ASSERT_TRUE(store.Open(path));
        EXPECT_FALSE(store.ReadOnly());
    }
    DataStore store([](const QString &) {});
    store.SetOpenMode(OpenMode::ReadOnly);
    ASSERT_TRUE(store.Open(path));
    EXPECT_TRUE(store.ReadOnly());

    DataTable &places = store.tblPlacess;
    const int before = places.RecordCount();
    places.Append();
    places.SetField(QStringLiteral("PLACE"), QStringLiteral("צפת"));
    try {
        places.Post();
        ADD_FAILURE() << "a read-only database took a row";
    } catch (const StoreError &error) {
        EXPECT_EQ(error.Fault(), DbFault::ReadOnly);
    }
    EXPECT_EQ(places.State(), TableState::Browse);
    EXPECT_EQ(places.RecordCount(), before);
    EXPECT_FALSE(places.Locate(QStringLiteral("PLACE"), QStringLiteral("צפת")));

    // An edit the same way; the cursor then moves and re-reads as ever.
    places.SetRecNo(1);
    places.Edit();
    places.SetField(QStringLiteral("HDLN"), 18);
    EXPECT_THROW(places.Post(), StoreError);
    EXPECT_EQ(places.State(), TableState::Browse);
    EXPECT_EQ(places.Field(QStringLiteral("HDLN")).toInt(), 20);
    EXPECT_TRUE(places.SetRecNo(0));
    EXPECT_NO_THROW(places.Refresh());
    EXPECT_EQ(PlacesInFile(path), before);
}

TEST(WriteFaults, AWriteWaitsForAnotherProgramThatHoldsTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tavlenor.db"));
    DataStore store([](const QString &) {});
    ASSERT_TRUE(store.Open(path));
    const int before = store.tblPlacess.RecordCount();

    // The other program adds a place in a write that holds the file for a moment.
    std::promise<void> holding;
    bool held = false;
    bool committed = false;
    std::thread other([&] {
        const QString name = QStringLiteral("other-program");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(path);
            held = db.open();
            QSqlQuery query(db);
            held = held && query.exec(QStringLiteral("BEGIN IMMEDIATE"));
            held = held
                && query.exec(
                    QStringLiteral("INSERT INTO Placess (PLACE, LAT, LONG, HIGHT, "
                                   "TDFG, HDLN) VALUES ('צפת', 32.96, -35.5, 900, 2, 30)"));
            holding.set_value();
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            committed = query.exec(QStringLiteral("COMMIT"));
            query.finish();
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    });
    holding.get_future().wait();
    // Without the other program's write holding the file there is nothing to wait for.
    EXPECT_TRUE(held) << "the other program did not take the file for writing";

    DataTable &places = store.tblPlacess;
    places.Append();
    places.SetField(QStringLiteral("PLACE"), QStringLiteral("טבריה"));
    EXPECT_NO_THROW(places.Post());
    other.join();
    EXPECT_TRUE(committed);

    // Neither program's place is lost.
    EXPECT_EQ(PlacesInFile(path), before + 2);
}

} // namespace
} // namespace tavlenor::store
