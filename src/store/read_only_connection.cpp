/*
 * Each connection registers a QSQLITE database, opened read-only, under a unique name taken from a
 * static counter.
 */
#include "store/read_only_connection.h"

namespace tavlenor::store
{

ReadOnlyConnection::ReadOnlyConnection(const QString &path)
{
    static int counter = 0;
    name_ = QStringLiteral("tavlenor-read-only-%1").arg(++counter);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    db.setDatabaseName(path);
}

ReadOnlyConnection::~ReadOnlyConnection()
{
    {
        // The handle lives in its own scope, so no QSqlDatabase copy remains when removeDatabase
        // runs.
        QSqlDatabase db = QSqlDatabase::database(name_, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(name_);
}

} // namespace tavlenor::store
