// The opening step every command of tavlenor-cli shares: its options read, --help answered,
// the number of words checked, and the date options read (date_args.h), so that each
// command, in a file of its own, reads its arguments as the others do.
#pragma once

#include "civil/civil_date.h"
#include "cli/commands.h"
#include "cli/date_args.h"
#include "engine/calendar.h"
#include "engine/holidays.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tavlenor::cli
{

using std::chrono::sys_days;

inline constexpr std::size_t kAnyNumber = std::numeric_limits<std::size_t>::max();

struct Parsed {
    std::map<std::string, std::string> options;
    std::vector<std::string> positional;
    bool help = false;
};

struct DayRange {
    sys_days from;
    sys_days to;
};

// Writes "tavlenor-cli COMMAND: MESSAGE" to standard error.
void Error(const char *command, const std::string &message);

// The same, for a bad option or argument: the message is followed by a pointer to the
// command's help.
void UsageError(const char *command, const std::string &message);

// A number option's value: the whole text one finite number, or one int; nullopt else.
std::optional<double> ReadNumber(const std::string &text);
std::optional<int> ReadInteger(const std::string &text);

// Ends a command whose message has been written; status is the exit status.
struct CommandEnd {
    int status;
};

struct CommandSpec {
    const char *name;
    const char *help;
    std::set<std::string> valued; // --name value options
    std::set<std::string> flags; // --name options without a value
    std::size_t minWords = 0; // positional words allowed
    std::size_t maxWords = 0;
    const char *words = ""; // what the words are, for messages: "one YEAR", "one or more TEXTs"
};

// A command's arguments after the opening step.
class CommandLine
{
public:
    CommandLine(const CommandSpec &spec, Parsed parsed)
        : name_(spec.name)
        , parsed_(std::move(parsed))
    {
    }

    const char *Name() const { return name_; }
    bool Has(const char *option) const { return parsed_.options.count(option) > 0; }
    const std::string &Option(const char *option) const { return parsed_.options.at(option); }
    const std::vector<std::string> &Words() const { return parsed_.positional; }

    // The value of an option the command cannot go without, such as "--output" with its
    // value "FILE.pdf"; ends the command with status 2 when it is missing or empty.
    const std::string &Required(const char *option, const char *value) const
    {
        if (!Has(option) || Option(option).empty())
            Fail(std::string(option) + " " + value + " is required", kExitBadUsage);
        return Option(option);
    }

    // Writes the message and ends the command with status: kExitBadUsage for a bad
    // option or option value, kExitBadInput for bad data (a date, a place, a file).
    [[noreturn]] void Fail(const std::string &message, int status) const
    {
        if (status == kExitBadUsage)
            UsageError(name_, message);
        else
            Error(name_, message);
        throw CommandEnd{status};
    }

    // The date of option name (ISO, or any date text the engine reads), nullopt when the
    // option is not given; ends the command with status 1 when it cannot be read.
    std::optional<GregDate> DateOption(const char *option) const
    {
        if (!Has(option))
            return std::nullopt;
        const auto date = ReadDateArg(Option(option), name_);
        if (!date)
            throw CommandEnd{kExitBadInput};
        return date;
    }

    // --from and --to, both included, each defaulting to the other and both to today;
    // ends the command with status 1 when they cannot be read or --to is before --from.
    DayRange Range() const
    {
        const auto from = DateOption("--from");
        const auto to = DateOption("--to");
        const GregDate first = from.value_or(to.value_or(Today()));
        const GregDate last = to.value_or(first);
        if (last < first)
            Fail("--to " + Iso(last) + " is before --from " + Iso(first), kExitBadInput);
        return {ToSysDays(first), ToSysDays(last)};
    }

private:
    const char *name_;
    Parsed parsed_;
};

// Reads the options, answers --help, checks the number of positional words, then runs
// the command's body; returns the exit status.
int RunCommand(
    const Args &args, const CommandSpec &spec, const std::function<int(const CommandLine &)> &body);

// The festival schedule of --diaspora or --israel; without either, the one kept at a
// place on the IANA zone (Israel's for a place without one, or for no place, ""). Ends
// the command with status 2 when both are given.
inline FestivalSchedule CommandSchedule(const CommandLine &c, std::string_view zone)
{
    if (c.Has("--diaspora") && c.Has("--israel"))
        c.Fail("--diaspora and --israel cannot both be given", kExitBadUsage);
    if (c.Has("--diaspora"))
        return FestivalSchedule::Diaspora;
    if (c.Has("--israel"))
        return FestivalSchedule::Israel;
    return ChosenSchedule(ScheduleChoice::ByPlace, zone);
}

} // namespace tavlenor::cli
