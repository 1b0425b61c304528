#include "cli/output_file.h"

#include "cli/database.h"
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

namespace
{

// A write that failed inside a producer, with its errno.
struct StreamFailed {
    int error;
};

// Writes bytes somewhere: 0, or the errno of the write that failed.
using BlockSink = std::function<int(std::string_view)>;

// Gathers the pieces into blocks, so that a file of many small pieces takes few writes.
class BlockWriter
{
public:
    explicit BlockWriter(const BlockSink &sink)
        : sink_(sink)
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
        if (bytes.empty())
            return;
        if (const int error = sink_(bytes))
            throw StreamFailed{error};
    }

    static constexpr std::size_t kBlock = std::size_t{1} << 16;
    const BlockSink &sink_;
    std::string buffer_;
};

// Runs produce into sink: 0, or the errno of the write that failed.
int Produce(const BlockSink &sink, const std::function<void(const OutputWriter &)> &produce)
{
    try {
        BlockWriter writer(sink);
        produce([&writer](std::string_view piece) { writer.Put(piece); });
        writer.Flush();
    } catch (const StreamFailed &failed) {
        return failed.error;
    }
    return 0;
}

// True when output is standard output: "-", or the file standard output already writes.
bool IsStdout(const std::string &output)
{
    if (output == "-")
        return true;
    struct stat out {
    };
    struct stat named {
    };
    return ::fstat(STDOUT_FILENO, &out) == 0 && ::stat(output.c_str(), &named) == 0
        && SameFileAs(named, out);
}

} // namespace

void WriteOutputStream(const CommandLine &c, const std::string &output, OutputKind kind,
    const std::function<void(const OutputWriter &)> &produce)
{
    if (IsStdout(output)) {
        if (kind == OutputKind::Binary && ::isatty(STDOUT_FILENO))
            c.Fail("will not write a PDF to a terminal; give --output FILE.pdf, or send standard "
                   "output to a file or a program",
                kExitBadInput);
        std::fflush(stdout);
        const BlockSink toStdout
            = [](std::string_view bytes) { return WriteAll(STDOUT_FILENO, bytes); };
        if (const int error = Produce(toStdout, produce))
            c.Fail("cannot write the output: " + ErrnoText(error), kExitBadInput);
        return;
    }
    // A device or a pipe is written in place; a file whole or not at all. The device keeps
    // the errno of a failed write, which WriteWhole then gives back.
    const int error
        = store::WriteWhole(QString::fromStdString(output), [&produce](QIODevice &device) {
              const BlockSink toDevice = [&device](std::string_view bytes) {
                  const auto size = static_cast<qint64>(bytes.size());
                  return device.write(bytes.data(), size) == size ? 0 : EIO;
              };
              return Produce(toDevice, produce) == 0;
          });
    if (error != 0)
        FailWrite(c, output, error);
}

void WriteOutputFile(
    const CommandLine &c, const std::string &output, std::string_view bytes, OutputKind kind)
{
    WriteOutputStream(c, output, kind, [bytes](const OutputWriter &write) { write(bytes); });
}

void WritePdfOutput(const CommandLine &c, const std::string &output, const QByteArray &pdf)
{
    if (pdf.isEmpty())
        c.Fail("cannot make the PDF", kExitBadInput);
    RefuseDatabaseOutput(c, output, DatabasePath(c));
    WriteOutputFile(c, output,
        std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())),
        OutputKind::Binary);
}

} // namespace tavlenor::cli
