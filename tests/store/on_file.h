// Runs statements on a database file through a connection of its own, as another (or an
// older) program would; the store's tests use it to make the files they open.
#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace tavlenor::store::test_files
{

inline void OnFile(const QString &path, const QStringList &statements)
{
    const QString name = QStringLiteral("file");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        for (const QString &statement : statements)
            ASSERT_TRUE(query.exec(statement)) << statement.toStdString();
    }
    QSqlDatabase::removeDatabase(name);
}

} // namespace tavlenor::store::test_files
