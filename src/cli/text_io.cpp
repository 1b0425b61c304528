/*
 * Converts text between UTF-8 and UTF-16 and makes single-line fields for tab-separated output. It
 * also sends standard output and error either to the process streams or to in-memory strings. Two
 * pieces of file state are shared by every function here: memory, set by UseMemoryStreams, chooses
 * the target; outputFailure keeps the errno of the first failed write. Once a write has failed,
 * Output::Write writes nothing more, and FinishOutput, called at the end, returns that first error
 * or the result of the final flush.
 */
#include "cli/text_io.h"

#include "engine/errors.h"

#include <cerrno>

namespace tavlenor::cli
{
namespace
{

// Only the first error is kept: FailOutput and Write set it only while it is zero, and
// UseMemoryStreams resets it.
int outputFailure = 0; // errno of the first failed write to standard output
MemoryStreams *memory = nullptr; // the streams in memory, when in use

} // namespace

std::u16string FromUtf8(std::string_view s)
{
    std::u16string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const auto byte = static_cast<unsigned char>(s[i]);
        // A byte that starts no valid sequence, such as 0x80, 0xC0, 0xC1 or 0xF5 and above,
        // becomes U+FFFD and uses up just that one byte.
        char32_t c = 0xFFFD;
        std::size_t length = 1;
        if (byte < 0x80) {
            c = byte;
        } else if (byte >= 0xC2 && byte <= 0xF4) {
            length = byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
            // The lead byte keeps 5, 4 or 3 value bits for 2, 3 or 4 byte forms. For
            // "\xE2\x82\xAC", the value goes 0x2, then 0x82, then 0x20AC.
            char32_t value = byte & (0x3F >> (length - 1));
            bool ok = i + length <= s.size();
            for (std::size_t k = 1; ok && k < length; ++k) {
                const auto next = static_cast<unsigned char>(s[i + k]);
                ok = (next & 0xC0) == 0x80;
                value = (value << 6) | (next & 0x3F);
            }
            const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
            // Overlong forms below least[length], values above U+10FFFF and surrogate code points
            // are refused. The replacement then advances one byte, so the following bytes are
            // decoded on their own.
            if (ok && value >= least[length] && value <= 0x10FFFF
                && !(value >= 0xD800 && value <= 0xDFFF))
                c = value;
            else
                length = 1;
        }
        if (c >= 0x10000) {
            // Code points above the BMP become a surrogate pair. U+1F600 gives 0xF600, split into
            // 0xD83D and 0xDE00.
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
        i += length;
    }
    return out;
}

bool IsUtf8(std::string_view s)
{
    // A malformed byte reads as U+FFFD, whose own form is not that byte.
    return Utf16ToUtf8(FromUtf8(s)) == s;
}

void AppendUtf8(std::string &out, std::u16string_view s)
{
    // Hebrew and ASCII fill nearly every line; the general encoder handles the rest.
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char16_t c = s[i];
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            // From the first character at or above 0x800, the rest of the text goes to
            // Utf16ToUtf8, so surrogate pairs are encoded together.
            out += Utf16ToUtf8(s.substr(i));
            return;
        }
    }
}

std::string OneField(std::string_view s)
{
    std::u16string text = FromUtf8(s); // a malformed byte is already U+FFFD
    for (char16_t &c : text)
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F))
            c = 0xFFFD;
    std::string out;
    AppendUtf8(out, text);
    return out;
}

std::string Quoted(std::string_view s)
{
    // Built by appending: g++ 12 at -O3 warns falsely (-Wrestrict) on "'" + string.
    std::string quoted(1, '\'');
    return quoted.append(OneField(s)).append(1, '\'');
}

void UseMemoryStreams(MemoryStreams *streams) noexcept
{
    memory = streams;
    outputFailure = 0;
}

bool InMemory() noexcept
{
    return memory != nullptr;
}

void WriteMessage(std::string_view line)
{
    if (memory) {
        memory->err.append(line).append(1, '\n');
        return;
    }
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}

int OutputFailure() noexcept
{
    return outputFailure;
}

void FailOutput(int error) noexcept
{
    if (outputFailure == 0)
        outputFailure = error;
}

int FinishOutput() noexcept
{
    if (outputFailure == 0 && !memory) {
        errno = 0;
        if (std::fflush(stdout) != 0 || std::ferror(stdout))
            outputFailure = errno != 0 ? errno : EIO;
    }
    return outputFailure;
}

bool Output::Write() noexcept
{
    if (outputFailure != 0)
        return false;
    if (buffer_.empty())
        return true;
    if (memory) {
        // Text that would pass memory->limit is dropped as a whole and recorded as ENOSPC, so the
        // in-memory output never grows past the limit.
        if (memory->out.size() + buffer_.size() > memory->limit)
            outputFailure = ENOSPC;
        else
            memory->out += buffer_;
        buffer_.clear();
        return outputFailure == 0;
    }
    errno = 0;
    const std::size_t written = std::fwrite(buffer_.data(), 1, buffer_.size(), stdout);
    // Each Write flushes at once, so a failed write shows up on the line that caused it. errno
    // falls back to EIO when the library sets none.
    if (written != buffer_.size() || std::fflush(stdout) != 0)
        outputFailure = errno != 0 ? errno : EIO;
    buffer_.clear();
    return outputFailure == 0;
}

} // namespace tavlenor::cli
