#include "cli/output_file.h"

#include "cli/text_io.h"
#include "store/whole_file.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace tavlenor::cli
{
namespace
{

// Writes all of bytes to fd; 0, or the errno of the write that failed.
int WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

bool SameFileAs(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

[[noreturn]] void FailWrite(const CommandLine &c, const std::string &output, int error)
{
    c.Fail("cannot write " + Quoted(output) + ": " + ErrnoText(error), kExitBadInput);
}

} // namespace

std::string ErrnoText(int error)
{
    switch (error) {
    case ENOSPC:
        return "no space left on the device";
    case EDQUOT:
        return "the disk quota is used up";
    case EACCES:
    case EPERM:
        return "permission denied";
    case ENOENT:
        return "no such folder";
    case ENOTDIR:
        return "a part of the path is not a folder";
    case EROFS:
        return "the file system is read-only";
    case EISDIR:
        return "it is a folder";
    case EFBIG:
        return "the file would be larger than allowed";
    case EPIPE:
        return "the reader closed the pipe";
    case EIO:
        return "an input/output error of the device";
    default:
        break;
    }
    // Any other cause as the system says it, in lower case to fit the message.
    std::string text = std::strerror(error);
    if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z')
        text[0] = static_cast<char>(text[0] - 'A' + 'a');
    return text;
}

void RefuseDatabaseOutput(
    const CommandLine &c, const std::string &output, const std::string &databasePath)
{
    if (output != "-"
        && store::SameFile(QString::fromStdString(output), QString::fromStdString(databasePath)))
        c.Fail(Quoted(output) + " is the database " + Quoted(databasePath)
                + " that this command reads; give another --output",
            kExitBadInput);
}

void WriteOutputFile(
    const CommandLine &c, const std::string &output, std::string_view bytes, OutputKind kind)
{
    struct stat out {
    };
    const bool toStdout = output == "-" || (::fstat(STDOUT_FILENO, &out) == 0 && [&] {
        struct stat named {
        };
        return ::stat(output.c_str(), &named) == 0 && SameFileAs(named, out);
    }());
    if (toStdout) {
        if (kind == OutputKind::Binary && ::isatty(STDOUT_FILENO))
            c.Fail("will not write a PDF to a terminal; give --output FILE.pdf, or send standard "
                   "output to a file or a program",
                kExitBadInput);
        std::fflush(stdout);
        if (const int error = WriteAll(STDOUT_FILENO, bytes))
            c.Fail("cannot write the output: " + ErrnoText(error), kExitBadInput);
        return;
    }
    // A device or a pipe is written in place; a file whole or not at all.
    const int error = store::WriteWholeFile(QString::fromStdString(output),
        QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (error != 0)
        FailWrite(c, output, error);
}

namespace
{

// A write that failed inside a producer, with its errno.
struct StreamFailed {
    int error;
};

// Gathers the pieces into blocks, so that a file of many small pieces takes few writes.
class BlockWriter
{
public:
    explicit BlockWriter(int fd)
        : fd_(fd)
    {
        buffer_.reserve(kBlock);
    }

    void Put(std::string_view piece)
    {
        if (buffer_.size() + piece.size() > kBlock)
            Flush();
        if (piece.size() >= kBlock)
            Write(piece);
        else
            buffer_.append(piece);
    }

    void Flush()
    {
        Write(buffer_);
        buffer_.clear();
    }

private:
    void Write(std::string_view bytes) const
    {
        if (const int error = WriteAll(fd_, bytes))
            throw StreamFailed{error};
    }

    static constexpr std::size_t kBlock = std::size_t{1} << 16;
    int fd_;
    std::string buffer_;
};

// Runs produce into fd: 0, or the errno of the write that failed.
int Produce(int fd, const std::function<void(const OutputWriter &)> &produce)
{
    try {
        BlockWriter writer(fd);
        produce([&writer](std::string_view piece) { writer.Put(piece); });
        writer.Flush();
    } catch (const StreamFailed &failed) {
        return failed.error;
    }
    return 0;
}

// ReplaceFile's way with bytes that come piece by piece: the temporary file is removed on
// a failed write and on any other end of produce alike.
void ReplaceFileStreaming(const CommandLine &c, const std::string &output,
    const std::function<void(const OutputWriter &)> &produce)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path target(output);
    if (fs::is_symlink(fs::symlink_status(target, ec))) {
        const fs::path resolved = fs::weakly_canonical(target, ec);
        if (!ec)
            target = resolved;
    }
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::string name(1, '.');
    name.append(target.filename().string()).append(".XXXXXX");
    std::string temp = (folder / name).string();
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        FailWrite(c, output, errno);
    struct stat old {
    };
    mode_t mode = 0666;
    if (::stat(target.c_str(), &old) == 0) {
        mode = old.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode &= ~mask;
    }
    int error = 0;
    try {
        error = Produce(fd, produce);
    } catch (...) {
        ::close(fd);
        ::unlink(temp.c_str());
        throw;
    }
    if (error == 0 && ::fchmod(fd, mode) != 0)
        error = errno;
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(temp.c_str(), target.c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temp.c_str());
        FailWrite(c, output, error);
    }
}

} // namespace

void WriteOutputStream(const CommandLine &c, const std::string &output, OutputKind kind,
    const std::function<void(const OutputWriter &)> &produce)
{
    struct stat out {
    };
    const bool toStdout = output == "-" || (::fstat(STDOUT_FILENO, &out) == 0 && [&] {
        struct stat named {
        };
        return ::stat(output.c_str(), &named) == 0 && SameFileAs(named, out);
    }());
    if (toStdout) {
        if (kind == OutputKind::Binary && ::isatty(STDOUT_FILENO))
            c.Fail("will not write a PDF to a terminal; give --output FILE.pdf, or send standard "
                   "output to a file or a program",
                kExitBadInput);
        std::fflush(stdout);
        if (const int error = Produce(STDOUT_FILENO, produce))
            c.Fail("cannot write the output: " + ErrnoText(error), kExitBadInput);
        return;
    }
    struct stat existing {
    };
    if (::stat(output.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
        if (S_ISDIR(existing.st_mode))
            FailWrite(c, output, EISDIR);
        const int fd = ::open(output.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0)
            FailWrite(c, output, errno);
        int error = 0;
        try {
            error = Produce(fd, produce);
        } catch (...) {
            ::close(fd);
            throw;
        }
        if (::close(fd) != 0 && error == 0)
            error = errno;
        if (error != 0)
            FailWrite(c, output, error);
        return;
    }
    ReplaceFileStreaming(c, output, produce);
}

} // namespace tavlenor::cli
