/*
 * Turns a typed date argument into a Gregorian date, and puts into words why a date is refused.
 * ReadDateArg normalizes the text, then tries the strict ISO shape through ReadIsoDate. Any other
 * text goes to the engine's Hebrew date reader and is converted to Gregorian. Every refusal goes
 * through one lambda that prints the accepted forms and a reason. DateFaultInWords and
 * EngineErrorInWords build those reasons from the engine's result codes and errors, and Iso writes
 * a date back in the same ISO shape.
 */
#include "cli/date_args.h"

#include "cli/command_line.h"
#include "cli/text_io.h"
#include "engine/date_reading.h"
#include "engine/errors.h"
#include "engine/typed_text.h"

#include <cstdio>

namespace tavlenor::cli
{

// "yyyy-mm-dd", nullopt when the text has another shape.
std::optional<GregDate> ReadIsoDate(const std::string &text)
{
    // Only exactly ten characters with dashes at positions 4 and 7 count; "2024-3-05" fails here,
    // so ReadDateArg hands it to the engine instead.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    const auto y = ReadInteger(text.substr(0, 4));
    const auto m = ReadInteger(text.substr(5, 2));
    const auto d = ReadInteger(text.substr(8, 2));
    // A piece that is not an integer also gives nullopt, sending the text down the engine path
    // rather than refusing it.
    if (!y || !m || !d)
        return std::nullopt;
    return GregDate{*y, *m, *d};
}

// A date argument: an ISO Gregorian date, or any date text the engine reads (Hebrew
// letters, yyyymmdd Hebrew digits, a short Gregorian date), as people type it (see
// NormalizeTypedText). nullopt after a message.
std::optional<GregDate> ReadDateArg(const std::string &typed, const char *command)
{
    // The ISO and engine paths both see the normalized text, but messages quote the text as typed.
    const std::string text = Utf16ToUtf8(NormalizeTypedText(FromUtf8(typed)));
    const std::string quoted = Quoted(typed);
    const auto refuse = [&](const std::string &why) {
        Error(
            command, quoted + " is not a date the calendar can show (" + kDateForms + "): " + why);
        return std::nullopt;
    };
    if (const auto iso = ReadIsoDate(text)) {
        // A real calendar day is checked before the supported range, so 2023-02-30 reports "no
        // such day".
        if (!civil::IsValid(*iso))
            return refuse("no such day");
        if (!IsSupportedGregDate(iso->year, iso->month, iso->day))
            return refuse("it lies outside 0874-09-01 .. 7895-08-31");
        return iso;
    }
    try {
        const auto read = ReadHDate(DateValue(FromUtf8(text)));
        // A nonzero code from the reader is put into words by DateFaultInWords.
        if (read.code != 0)
            return refuse(DateFaultInWords(FromUtf8(text), read.code));
        const auto greg = HebToGreg(read.date.HYear, read.date.HMonth, read.date.HDay);
        // A negative status from the conversion means the Hebrew date has no Gregorian day within
        // range.
        if (greg.status < 0)
            return refuse("it lies outside the calendar's range");
        return greg.date;
    } catch (const EngineError &e) {
        return refuse(EngineErrorInWords(e, FromUtf8(text)));
    }
}

std::string DateFaultInWords(std::u16string_view text, std::uint8_t code)
{
    // FailedDatePart returns the text of the failing part; an empty part means it was absent, so
    // the reason becomes "names no year", "names no month" or "names no day".
    const std::u16string part = FailedDatePart(text, code);
    const std::string quoted = Quoted(Utf16ToUtf8(part));
    switch (code) {
    case kDateBadYear:
        return part.empty() ? "it names no year"
                            : "the year " + quoted + " is not a Hebrew year (תשפ\"ה or 5785)";
    case kDateBadMonth:
        return part.empty() ? "it names no month"
                            : "the month " + quoted + " is not the name of a Hebrew month";
    case kDateBadDay:
        return part.empty() ? "it names no day"
                            : "the day " + quoted + " is not a day of that month (ט\"ו or 15)";
    case kDateAdarInCommonYear:
        return "the month " + quoted + " is in leap years only, and that year is a common year";
    case kDatePlainAdarInLeapYear:
        return "that year is a leap year: write Adar I or Adar II (אדר א' or אדר ב'), not "
            + quoted;
    // Any other code yields an empty reason.
    default:
        return {};
    }
}

std::string EngineErrorInWords(const EngineError &error, std::u16string_view text)
{
    switch (error.Kind()) {
    case EngineErrorKind::NotAnInteger: {
        // The pieces of a yyyymmdd text: the year, the month, the day.
        const std::u16string_view piece = error.Subject();
        const char *part = "the piece ";
        // The piece is matched by position in a yyyymmdd text: characters 0-3 are the year, 4-5
        // the month and 6-7 the day. For example, "5785xx15" with piece "xx" gives "the month".
        // The size checks keep substr from starting past the end of the text.
        if (text.substr(0, 4) == piece)
            part = "the year ";
        else if (text.size() >= 6 && text.substr(4, 2) == piece)
            part = "the month ";
        else if (text.size() >= 8 && text.substr(6, 2) == piece)
            part = "the day ";
        return part + Quoted(Utf16ToUtf8(piece)) + " is not a number";
    }
    case EngineErrorKind::DateNotConvertible:
        return "it has no day in the calendar's range";
    case EngineErrorKind::NoSuchDayValue:
        return "the day value " + Quoted(Utf16ToUtf8(error.Subject())) + " names no day";
    case EngineErrorKind::Other:
        break;
    }
    return "the calendar cannot read it";
}

// Writes yyyy-mm-dd.
void AppendIso(std::string &out, const GregDate &d)
{
    // Sixteen bytes hold the ten-character form and its terminator; n is the number of characters
    // written, so only those are appended.
    char text[16];
    const int n = std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
    out.append(text, static_cast<std::size_t>(n));
}

std::string Iso(const GregDate &d)
{
    std::string s;
    AppendIso(s, d);
    return s;
}
} // namespace tavlenor::cli
