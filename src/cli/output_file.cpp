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

} // namespace tavlenor::cli
