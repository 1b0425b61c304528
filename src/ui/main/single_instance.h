// One copy of the program for each user and data folder. The first copy holds a lock file
// and listens on a local socket, both in the user's runtime folder and named after the
// data folder; a later start finds the lock held, asks the first copy to show its window
// through the socket, and ends. Two copies over one database would tell every reminder
// twice.
#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;

namespace tavlenor::ui
{

class SingleInstance : public QObject
{
    Q_OBJECT

public:
    // For the data folder (the folder of the database); runtimeFolder is where the lock
    // and the socket live: the user's runtime folder ($XDG_RUNTIME_DIR) unless given.
    explicit SingleInstance(
        const QString &dataFolder, const QString &runtimeFolder = {}, QObject *parent = nullptr);
    ~SingleInstance() override;

    // Takes the lock and listens: true when this is the first copy, or when no lock can
    // be made at all (a folder that cannot be written should not keep the program from
    // starting). False when another copy holds the lock.
    bool Claim();
    // Asks the copy that holds the lock to show its window; true once it has answered.
    bool AskToShow() const;

    // The lock file and the socket (for tests and messages).
    QString LockPath() const { return base_ + QStringLiteral(".lock"); }
    QString SocketPath() const { return base_ + QStringLiteral(".socket"); }

signals:
    // A later start asked for the window.
    void ShowRequested();

private:
    void Listen();

    QString base_;
    QLockFile lock_;
    QLocalServer *server_ = nullptr;
};

} // namespace tavlenor::ui
