// Text in and out of the terminal: UTF-8 arguments to the engine's UTF-16 and back, and
// a buffered standard output for long streams of lines.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace tavlenor::cli
{

// UTF-8 to UTF-16; a malformed byte becomes U+FFFD.
std::u16string FromUtf8(std::string_view s);

// Appends the UTF-8 form of a UTF-16 text.
void AppendUtf8(std::string &out, std::u16string_view s);

// Lines written to standard output through one large buffer.
class Output
{
public:
    Output() { buffer_.reserve(kFlushAt + 4096); }
    ~Output() { Flush(); }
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
    // Ends a line, writing the buffer out when it is full.
    void EndLine()
    {
        buffer_ += '\n';
        if (buffer_.size() >= kFlushAt)
            Flush();
    }
    void Flush()
    {
        std::fwrite(buffer_.data(), 1, buffer_.size(), stdout);
        std::fflush(stdout);
        buffer_.clear();
    }

private:
    static constexpr std::size_t kFlushAt = 1 << 16;
    std::string buffer_;
};

} // namespace tavlenor::cli
