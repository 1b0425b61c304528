// Writing a file whole or not at all, the one way every writer of the program and the tool
// does it: the new contents go to a temporary file beside the target, which is flushed to
// the disk and then renamed over it, so that a failed or stopped write leaves the old file
// as it was and no part of the new one. A device or a pipe stays what it is and is written
// in place. And the one test of whether two paths name the same file.
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <functional>
#include <memory>

namespace tavlenor::store
{

// A file descriptor as a device that writes straight through and keeps the errno of a
// failed write (a full disk says so, not just "an error").
class FdDevice : public QIODevice
{
public:
    explicit FdDevice(int fd);
    int WriteErrno() const { return errno_; }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    int fd_;
    int errno_ = 0;
};

// A temporary file beside a target, made at construction and removed at destruction
// unless Commit moved it into place. The target of a symbolic link is the file replaced,
// so the link keeps pointing at it.
class WholeFile
{
public:
    explicit WholeFile(const QString &target);
    ~WholeFile();
    WholeFile(const WholeFile &) = delete;
    WholeFile &operator=(const WholeFile &) = delete;

    // 0 when the temporary file is ready, else the errno of making it.
    int Error() const { return error_; }
    // The temporary file, for a writer that opens it by name (SQLite's VACUUM INTO).
    QString TempPath() const { return tempPath_; }
    // The temporary file open for writing.
    FdDevice &Device() { return *device_; }

    // Flushes and syncs the temporary file, gives it the old file's permissions (or the
    // usual ones of a new file) and renames it over the target; with replace false, only
    // when there is no file of that name yet (EEXIST otherwise). 0, or the errno.
    int Commit(bool replace = true);

private:
    QString target_;
    QString tempPath_;
    std::unique_ptr<FdDevice> device_;
    int fd_ = -1;
    int error_ = 0;
    bool committed_ = false;
};

// Writes a file whole: fill writes the contents into the device it is given and says
// whether it succeeded. An existing device or pipe is filled in place; a folder is refused
// (EISDIR); any other path goes through a WholeFile. 0, or the errno of the failure
// (ECANCELED when fill stopped without a failed write).
int WriteWhole(const QString &path, const std::function<bool(QIODevice &)> &fill);

// The same for bytes known in advance.
int WriteWholeFile(const QString &path, const QByteArray &bytes);

// True when the two paths name one file: the same device and file number (through a
// symbolic link, a hard link or another spelling of the path), or, for a file not made
// yet, the same place once links and ".." are followed. False for an empty path.
bool SameFile(const QString &a, const QString &b);

} // namespace tavlenor::store
