// Writing a file whole or not at all, and telling two paths of one file apart from two files.
#include "file_bytes.h"
#include "store/whole_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>

namespace tavlenor::store
{
namespace
{

mode_t Mode(const QString &path)
{
    struct stat info {
    };
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    return info.st_mode & 07777;
}

// A write replaces the file whole, keeping its permissions and a link pointing at it; a
// write that fails or is stopped half way leaves the old file and nothing beside it.
TEST(WholeFile, ReplacesWholeOrLeavesTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("luach.ics"));
    WriteBytes(path, "old");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    const QString link = dir.filePath(QStringLiteral("link.ics"));
    ASSERT_TRUE(QFile::link(path, link));

    EXPECT_EQ(WriteWholeFile(link, "new"), 0);
    EXPECT_EQ(ReadBytes(path), "new");
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(Mode(path), 0640u);

    const int stopped = WriteWhole(path, [](QIODevice &out) {
        out.write("half of it");
        return false;
    });
    EXPECT_EQ(stopped, ECANCELED);
    EXPECT_EQ(ReadBytes(path), "new");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2)
        << QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).join(u' ').toStdString();

    // A folder is refused, a folder that does not exist is named as such.
    EXPECT_EQ(WriteWholeFile(dir.path(), "x"), EISDIR);
    EXPECT_EQ(WriteWholeFile(dir.filePath(QStringLiteral("no/such.ics")), "x"), ENOENT);
    // A device is written in place and keeps the errno of the failure.
    EXPECT_EQ(WriteWholeFile(QStringLiteral("/dev/full"), "x"), ENOSPC);
}

TEST(WholeFile, SameFileThroughLinksSpellingsAndFilesYetToBeMade)
{
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("tavlenor.db"));
    WriteBytes(db, "x");
    const QString link = dir.filePath(QStringLiteral("link.db"));
    ASSERT_TRUE(QFile::link(db, link));
    const QString other = dir.filePath(QStringLiteral("other.db"));
    WriteBytes(other, "x");
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    const struct {
        QString a, b;
        bool same;
    } cases[] = {
        {db, db, true},
        {db, dir.path() + QStringLiteral("/sub/../tavlenor.db"), true},
        {link, db, true},
        {db, other, false},
        {dir.filePath(QStringLiteral("new.db")), dir.path() + QStringLiteral("/sub/../new.db"),
            true},
        {dir.filePath(QStringLiteral("new.db")), db, false},
        {QString(), db, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SameFile(c.a, c.b), c.same) << c.a.toStdString() << " " << c.b.toStdString();
}

} // namespace
} // namespace tavlenor::store
