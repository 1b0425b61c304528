// The causes of a refused statement, as SQLite reports them through Qt: each is told apart
// from the result code, whatever language the technical text is in.
#include "store/data_store.h"
#include "store/db_fault.h"
#include "store/read_only_connection.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tavlenor::store
{
namespace
{

// Each case pairs the native error code text that Qt carries in QSqlError with the cause DbFaultOf
// must report for it.
TEST(DbFault, CodesOfTheCommonCauses)
{
    struct Case {
        const char *code;
        DbFault fault;
    };
    // Two codes can share a cause. The extended code 1544 must map as 8 does. A code not listed,
    // or no code at all, falls to Other.
    const Case cases[] = {
        {"5", DbFault::Locked},
        {"6", DbFault::Locked},
        {"8", DbFault::ReadOnly},
        {"1544", DbFault::ReadOnly}, // SQLITE_READONLY_DIRECTORY
        {"11", DbFault::Damaged},
        {"26", DbFault::Damaged},
        {"13", DbFault::DiskFull},
        {"14", DbFault::CannotOpen},
        {"1", DbFault::Other},
        {"", DbFault::Other},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        // The driver and database texts name no cause, so only the code can decide the result.
        const QSqlError error(QStringLiteral("driver"), QStringLiteral("database"),
            QSqlError::StatementError, QString::fromLatin1(c.code));
        EXPECT_EQ(DbFaultOf(error), c.fault);
    }
    // Other has no text of its own, while a named cause such as a full disk has one.
    EXPECT_TRUE(DbFaultText(DbFault::Other).isEmpty());
    EXPECT_FALSE(DbFaultText(DbFault::DiskFull).isEmpty());
}

TEST(DbFault, AWriteThroughAReadOnlyConnectionIsReadOnly)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tavlenor.db"));
    CreateDatabaseFile(path);
    // The file is made first, so the read-only open succeeds and the refusal comes from the write.
    ReadOnlyConnection connection(path);
    QSqlDatabase db = connection.Db();
    ASSERT_TRUE(db.open());
    QSqlQuery query(db);
    EXPECT_FALSE(query.exec(QStringLiteral("DELETE FROM Placess")));
    EXPECT_EQ(DbFaultOf(query.lastError()), DbFault::ReadOnly);
}

TEST(DbFault, AFileThatIsNoDatabaseIsDamaged)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tavlenor.db"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 4096 bytes of 'x' fill the file without the header that a database file starts with.
    file.write(QByteArray(4096, 'x'));
    file.close();
    ReadOnlyConnection connection(path);
    QSqlDatabase db = connection.Db();
    ASSERT_TRUE(db.open()); // SQLite reads the header only at the first statement
    QSqlQuery query(db);
    EXPECT_FALSE(query.exec(QStringLiteral("SELECT * FROM Placess")));
    EXPECT_EQ(DbFaultOf(query.lastError()), DbFault::Damaged);
}

} // namespace
} // namespace tavlenor::store
