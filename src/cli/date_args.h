// Date arguments of tavlenor-cli: ISO Gregorian dates and every date text the calendar
// reads, turned into Gregorian dates, and ISO dates written back.
#pragma once

#include "civil/civil_date.h"
#include "engine/calendar.h"
#include "engine/errors.h"

#include <optional>
#include <string>

namespace tavlenor::cli
{

using civil::ToSysDays;
// The Gregorian date of a day on the system clock.
inline constexpr auto ToGreg = civil::FromSysDays;
using civil::Today;

// yyyy-mm-dd.
void AppendIso(std::string &out, const GregDate &d);
std::string Iso(const GregDate &d);

// What a date argument may be, for help texts and messages.
inline constexpr const char *kDateForms
    = "yyyy-mm-dd, or a Hebrew date in letters or as yyyymmdd digits";

// "yyyy-mm-dd" read into its three numbers, valid day or not; nullopt for another shape.
std::optional<GregDate> ReadIsoDate(const std::string &text);

// Why a date text (as normalized) is no valid date, by its validation code, naming the
// part that failed: "the day '30' is past the end of its month".
std::string DateFaultInWords(std::u16string_view text, std::uint8_t code);

// What an error of the calendar means, in the tool's words; text is the date text read.
std::string EngineErrorInWords(const EngineError &error, std::u16string_view text);

// A date argument: an ISO Gregorian date, or any date text the engine reads (Hebrew
// letters, yyyymmdd Hebrew digits, a short Gregorian date). nullopt after a message.
std::optional<GregDate> ReadDateArg(const std::string &text, const char *command);

} // namespace tavlenor::cli
