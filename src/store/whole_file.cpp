/*
 * Writes a file as a whole. The contents go into a hidden temporary file in the same directory,
 * which is then given the target's permissions, synced to disk and renamed over the target, so
 * readers see either the old file or the complete new one. A symbolic link is resolved first, so
 * the link survives and its target is replaced. WriteWhole writes into an existing device or pipe
 * directly and refuses a directory. SameFile decides whether two paths name one file, even one not
 * made yet.
 */
#include "store/whole_file.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace tavlenor::store
{
namespace
{

// The file a path names: the target of a symbolic link, else the path itself.
QString ResolvedTarget(const QString &path)
{
    const QFileInfo info(path);
    // Replacing the link's target, not the link, keeps the link in place.
    if (info.isSymLink()) {
        const QString target = info.symLinkTarget();
        if (!target.isEmpty())
            return target;
    }
    return info.absoluteFilePath();
}

// Renames without replacing: EEXIST when the target is there.
int RenameNoReplace(const QByteArray &from, const QByteArray &to)
{
    // RENAME_NOREPLACE makes the kernel fail with EEXIST when the target exists, with no window
    // between the check and the rename.
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    // EINVAL or ENOSYS means the file system or kernel lacks the flag. Any other error, EEXIST
    // included, is returned as it is.
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system without the flag: a hard link is made only where no file is.
    if (::link(from.constData(), to.constData()) != 0)
        return errno;
    ::unlink(from.constData());
    return 0;
}

} // namespace

FdDevice::FdDevice(int fd)
    : fd_(fd)
{
    // The device is open from construction, write-only and unbuffered, so each write goes straight
    // to writeData.
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 FdDevice::readData(char *, qint64)
{
    return -1;
}

qint64 FdDevice::writeData(const char *data, qint64 size)
{
    qint64 done = 0;
    while (done < size) {
        // Short writes loop until all bytes are written, and EINTR retries. The first other error,
        // for example ENOSPC, is kept in errno_ for the caller.
        const ssize_t n = ::write(fd_, data + done, static_cast<std::size_t>(size - done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            errno_ = errno;
            return -1;
        }
        done += n;
    }
    return done;
}

WholeFile::WholeFile(const QString &target)
    : target_(ResolvedTarget(target))
{
    const QFileInfo info(target_);
    QByteArray pattern = QFile::encodeName(
        info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
    fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd_ < 0) {
        // device_ stays null on this path, so callers must check Error before using Device.
        error_ = errno;
        return;
    }
    // mkostemp replaces the X's in the buffer itself, so the real name is read back from it.
    tempPath_ = QFile::decodeName(pattern);
    device_ = std::make_unique<FdDevice>(fd_);
}

WholeFile::~WholeFile()
{
    if (fd_ >= 0)
        ::close(fd_);
    // An uncommitted temporary file is removed, which leaves the target as it was after a failed
    // fill or commit.
    if (!committed_ && !tempPath_.isEmpty())
        ::unlink(QFile::encodeName(tempPath_).constData());
}

int WholeFile::Commit(bool replace)
{
    if (error_ != 0)
        return error_;
    if (device_->WriteErrno() != 0)
        return device_->WriteErrno();
    const QByteArray target = QFile::encodeName(target_);
    const QByteArray temp = QFile::encodeName(tempPath_);
    struct stat old {
    };
    mode_t mode = 0666;
    // An existing target's permission bits, special bits included, carry over. A new file gets
    // 0666 minus the umask, for example 0644 under umask 022. The temporary file itself starts at
    // 0600.
    if (::stat(target.constData(), &old) == 0) {
        mode = old.st_mode & 07777;
    } else {
        // A umask can be read only by setting it, so the old mask is put back at once.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode &= ~mask;
    }
    int error = 0;
    // fsync before the rename ensures the renamed file's contents are already on disk.
    if (::fchmod(fd_, mode) != 0 || ::fsync(fd_) != 0)
        error = errno;
    if (::close(fd_) != 0 && error == 0)
        error = errno;
    // Setting fd_ to -1 stops the destructor from closing the descriptor a second time.
    fd_ = -1;
    if (error == 0) {
        if (replace)
            error = ::rename(temp.constData(), target.constData()) == 0 ? 0 : errno;
        else
            error = RenameNoReplace(temp, target);
    }
    committed_ = error == 0;
    return error;
}

int WriteWhole(const QString &path, const std::function<bool(QIODevice &)> &fill)
{
    struct stat existing {
    };
    const QByteArray name = QFile::encodeName(path);
    // A stat failure, for example a missing file, falls through to the temporary-file path.
    if (::stat(name.constData(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
        if (S_ISDIR(existing.st_mode))
            return EISDIR;
        // A device or a pipe stays what it is: the contents are written into it.
        const int fd = ::open(name.constData(), O_WRONLY | O_CLOEXEC);
        if (fd < 0)
            return errno;
        int error = 0;
        {
            FdDevice device(fd);
            if (!fill(device))
                error = device.WriteErrno() != 0 ? device.WriteErrno() : ECANCELED;
        }
        if (::close(fd) != 0 && error == 0)
            error = errno;
        return error;
    }
    WholeFile file(path);
    if (file.Error() != 0)
        return file.Error();
    if (!fill(file.Device()))
        return file.Device().WriteErrno() != 0 ? file.Device().WriteErrno() : ECANCELED;
    return file.Commit();
}

int WriteWholeFile(const QString &path, const QByteArray &bytes)
{
    return WriteWhole(path, [&bytes](QIODevice &device) {
        // A short write makes fill fail, so the temporary file is discarded.
        return device.write(bytes) == static_cast<qint64>(bytes.size());
    });
}

bool SameFile(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    namespace fs = std::filesystem;
    const fs::path first = QFileInfo(a).filesystemFilePath();
    const fs::path second = QFileInfo(b).filesystemFilePath();
    std::error_code error;
    // For existing files, equivalent compares device and inode, so hard links and symbolic links
    // to one file count as the same.
    if (fs::equivalent(first, second, error) && !error)
        return true;
    if (fs::exists(first, error) && fs::exists(second, error))
        return false;
    // A file yet to be made is the same one when the two paths lead to one place, through
    // links and ".." alike.
    std::error_code firstError;
    std::error_code secondError;
    // weakly_canonical resolves the part of the path that exists and normalizes the rest
    // lexically. "dir/../a.ini" and "a.ini" then compare equal before either file exists.
    const fs::path x = fs::weakly_canonical(fs::absolute(first, firstError), firstError);
    const fs::path y = fs::weakly_canonical(fs::absolute(second, secondError), secondError);
    return !firstError && !secondError && x == y;
}

} // namespace tavlenor::store
