#include "ui/main/single_instance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

namespace tavlenor::ui
{
namespace
{

const QByteArray kShow = QByteArrayLiteral("show\n");
const QByteArray kShown = QByteArrayLiteral("shown\n");

// How long a later start tries to reach the first copy, which may itself be starting.
constexpr int kReachMilliseconds = 5000;

// "<runtime>/tavlenor-<hash>": the same data folder, however it is written, gives the same
// name; the hash keeps the socket's path short.
QString BaseOf(const QString &dataFolder, QString runtimeFolder)
{
    if (runtimeFolder.isEmpty())
        runtimeFolder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtimeFolder.isEmpty())
        runtimeFolder = QDir::tempPath();
    const QFileInfo folder(dataFolder);
    const QString canonical = folder.canonicalFilePath();
    const QString key = canonical.isEmpty() ? folder.absoluteFilePath() : canonical;
    const QByteArray hash
        = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    return QDir(runtimeFolder).filePath(QStringLiteral("tavlenor-") + QString::fromLatin1(hash));
}

} // namespace

SingleInstance::SingleInstance(
    const QString &dataFolder, const QString &runtimeFolder, QObject *parent)
    : QObject(parent)
    , base_(BaseOf(dataFolder, runtimeFolder))
    , lock_(base_ + QStringLiteral(".lock"))
{
    // The lock is held for the whole run: it never grows stale by age, only when the
    // process that wrote it is gone.
    lock_.setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::Claim()
{
    if (!lock_.tryLock(0)) {
        if (lock_.error() == QLockFile::LockFailedError)
            return false;
        return true; // no lock can be made here: run without one
    }
    Listen();
    return true;
}

void SingleInstance::Listen()
{
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // The lock is ours: a socket left by a copy that crashed is nobody's.
    QLocalServer::removeServer(SocketPath());
    if (!server_->listen(SocketPath()))
        return;
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *client = server_->nextPendingConnection()) {
            connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
            const auto answer = [this, client] {
                if (!client->canReadLine())
                    return; // the rest of the line is on its way
                if (client->readLine() == kShow) {
                    emit ShowRequested();
                    client->write(kShown);
                    client->flush();
                }
                client->disconnectFromServer();
            };
            connect(client, &QLocalSocket::readyRead, this, answer);
            answer(); // what came with the connection
        }
    });
}

bool SingleInstance::AskToShow() const
{
    // The first copy may hold the lock a moment before it listens.
    const QDeadlineTimer deadline(kReachMilliseconds);
    QLocalSocket socket;
    while (true) {
        socket.connectToServer(SocketPath());
        if (socket.waitForConnected(static_cast<int>(deadline.remainingTime())))
            break;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(100);
    }
    socket.write(kShow);
    if (!socket.waitForBytesWritten(static_cast<int>(deadline.remainingTime())))
        return false;
    while (!socket.canReadLine()) {
        if (deadline.hasExpired()
            || !socket.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
            return false;
    }
    return socket.readLine() == kShown;
}

} // namespace tavlenor::ui
