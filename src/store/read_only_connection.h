// A connection that can only read: SQLite opens the file read-only, so nothing done
// through it can change the file, and a missing file is not created.
#pragma once

#include <QSqlDatabase>
#include <QString>

namespace tavlenor::store
{

// A read-only connection to one file, under a name of its own, closed and forgotten when
// it goes out of scope (every QSqlQuery on it must be gone by then).
class ReadOnlyConnection
{
public:
    explicit ReadOnlyConnection(const QString &path);
    ~ReadOnlyConnection();
    ReadOnlyConnection(const ReadOnlyConnection &) = delete;
    ReadOnlyConnection &operator=(const ReadOnlyConnection &) = delete;

    // The connection, not yet opened: open() fails on a missing or unreadable file.
    QSqlDatabase Db() const { return QSqlDatabase::database(name_, false); }

private:
    QString name_;
};

} // namespace tavlenor::store
