// A read-write connection to an existing database file, for the commands that write it.
#pragma once

#include <QFileInfo>
#include <QSqlDatabase>
#include <QString>
#include <QUrl>
#include <QUuid>

namespace tavlenor::cli
{

// A read-write connection to an existing file, which SQLite may not create; closed and
// forgotten when it goes out of scope.
class WriteConnection
{
public:
    WriteConnection(const QString &path, const QString &purpose)
        : name_(QStringLiteral("tavlenor-cli-") + purpose + u'-'
            + QUuid::createUuid().toString(QUuid::WithoutBraces))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=2000"));
        db.setDatabaseName(
            QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded)
            + QStringLiteral("?mode=rw"));
    }
    ~WriteConnection()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(name_, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(name_);
    }
    WriteConnection(const WriteConnection &) = delete;
    WriteConnection &operator=(const WriteConnection &) = delete;

    QSqlDatabase Db() const { return QSqlDatabase::database(name_, false); }

private:
    QString name_;
};

} // namespace tavlenor::cli
