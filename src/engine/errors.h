// The errors the engine lets reach its callers. An invalid Hebrew date is never one of
// them (it is a validation code); these are failures of conversion: a text that should
// hold an integer and does not, a date that cannot be turned into a day value, a day
// value that is no date. Each carries a Hebrew message meant to be shown as it is.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace tavlenor
{

// UTF-16 to UTF-8; a lone surrogate becomes U+FFFD.
// Utf16ToUtf8(u"אב") == "\xD7\x90\xD7\x91".
inline std::string Utf16ToUtf8(std::u16string_view s)
{
    std::string out;
    out.reserve(s.size() * 2);
    for (std::size_t i = 0; i < s.size(); ++i) {
        char32_t c = s[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00
            && s[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// What went wrong, for a caller that words it in a language of its own (the command-line
// tool speaks English) rather than show the Hebrew message.
enum class EngineErrorKind {
    Other, // only the message says
    NotAnInteger, // Subject(): the piece of text that should be a decimal integer
    DateNotConvertible, // a date with no day value (an unreadable date, one out of range)
    NoSuchDayValue, // Subject(): the day value, as text, that names no day
};

// Common base: Message() is the Hebrew text for the user, what() the same in UTF-8;
// Kind() and Subject() say the same for a caller that words it itself.
class EngineError : public std::runtime_error
{
public:
    explicit EngineError(std::u16string message, EngineErrorKind kind = EngineErrorKind::Other,
        std::u16string subject = {})
        : std::runtime_error(Utf16ToUtf8(message))
        , message_(std::move(message))
        , kind_(kind)
        , subject_(std::move(subject))
    {
    }
    const std::u16string &Message() const noexcept { return message_; }
    EngineErrorKind Kind() const noexcept { return kind_; }
    const std::u16string &Subject() const noexcept { return subject_; }

private:
    std::u16string message_;
    EngineErrorKind kind_;
    std::u16string subject_;
};

// A piece of text that should be a decimal integer is not one (the digit form of a
// date, the amount of a period item).
class IntegerConversionError : public EngineError
{
public:
    explicit IntegerConversionError(std::u16string_view piece)
        : EngineError(TextOf(piece), EngineErrorKind::NotAnInteger, std::u16string(piece))
    {
    }

private:
    // "<piece>" אינו מספר שלם תקין, appended into one string: a chain of temporaries
    // joined with + raises a false -Wrestrict warning in libstdc++ 12 at -O3.
    static std::u16string TextOf(std::u16string_view piece)
    {
        constexpr std::u16string_view tail = u"\" אינו מספר שלם תקין";
        std::u16string text;
        text.reserve(piece.size() + tail.size() + 1);
        text += u'"';
        text += piece;
        text += tail;
        return text;
    }
};

// A date cannot be turned into a day value: an unreadable Hebrew date, Adar I or Adar II
// in a common year, or a Gregorian date outside the years 1 to 9999.
class DateEncodingError : public EngineError
{
public:
    explicit DateEncodingError(std::u16string message)
        : EngineError(std::move(message), EngineErrorKind::DateNotConvertible)
    {
    }
};

// A day value that names no day of the years 1 to 9999 (or is not a number at all).
class DayValueError : public EngineError
{
public:
    DayValueError(std::u16string message, std::u16string dayValue)
        : EngineError(std::move(message), EngineErrorKind::NoSuchDayValue, std::move(dayValue))
    {
    }
};

} // namespace tavlenor
