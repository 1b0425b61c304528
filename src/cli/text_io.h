// Text in and out of the terminal: UTF-8 arguments to the engine's UTF-16 and back, and
// a buffered standard output for long streams of lines.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace tavlenor::cli
{

// UTF-8 to UTF-16; a malformed byte becomes U+FFFD.
std::u16string FromUtf8(std::string_view s);

// True when s is well-formed UTF-8 throughout.
bool IsUtf8(std::string_view s);

// Appends the UTF-8 form of a UTF-16 text.
void AppendUtf8(std::string &out, std::u16string_view s);

// The text of one output field: UTF-8 as read, with every malformed byte and every
// control character (tab, newline, C0, DEL, C1) replaced by U+FFFD, so that a record
// stays one line of tab-separated, valid UTF-8. OneField("a\tb") == "a\uFFFDb".
std::string OneField(std::string_view s);

// A value quoted for a message, as one field: Quoted("95") == "'95'".
std::string Quoted(std::string_view s);

// A write to standard output that failed; error is its errno.
struct OutputFailed {
    int error;
};

// The errno of the first failed write to standard output, 0 while none has failed. Once
// one has failed nothing more is written.
int OutputFailure() noexcept;

// Writes out whatever standard output still holds and checks it; returns OutputFailure().
int FinishOutput() noexcept;

// Marks standard output as failed with error before anything is written (a closed one).
void FailOutput(int error) noexcept;

// The tool's two streams kept in memory instead of the terminal, for the fuzz targets:
// what a command writes to standard output goes to out, its messages to err. Past limit
// bytes of out a write fails as on a full disk, which ends a long command early.
struct MemoryStreams {
    std::string out;
    std::string err;
    std::size_t limit = std::size_t{1} << 16;
};

// Sends the output and the messages to streams from now on (nullptr: to the terminal
// again), and forgets any earlier failed write.
void UseMemoryStreams(MemoryStreams *streams) noexcept;

// True while UseMemoryStreams holds streams.
bool InMemory() noexcept;

// Writes one line of message (without its line end) to standard error.
void WriteMessage(std::string_view line);

// Lines written to standard output through one large buffer. Flush throws OutputFailed
// when a write fails; the destructor writes what is left unless a write has failed, and
// records a failure for FinishOutput.
class Output
{
public:
    Output() { buffer_.reserve(kFlushAt + 4096); }
    ~Output() { Write(); }
    Output(const Output &) = delete;
    Output &operator=(const Output &) = delete;

    Output &operator<<(std::string_view s)
    {
        buffer_ += s;
        return *this;
    }
    Output &operator<<(std::u16string_view s)
    {
        AppendUtf8(buffer_, s);
        return *this;
    }
    Output &operator<<(char c)
    {
        buffer_ += c;
        return *this;
    }
    // Ends a line, writing the buffer out when it is full (in memory, at once).
    void EndLine()
    {
        buffer_ += '\n';
        if (buffer_.size() >= kFlushAt || InMemory())
            Flush();
    }
    void Flush()
    {
        if (!Write())
            throw OutputFailed{OutputFailure()};
    }

private:
    // Writes and empties the buffer; false when this or an earlier write failed.
    bool Write() noexcept;

    static constexpr std::size_t kFlushAt = 1 << 16;
    std::string buffer_;
};

} // namespace tavlenor::cli
