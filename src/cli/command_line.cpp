// The option reader every command of tavlenor-cli shares: the words split into options
// and arguments, the messages in the tool's shape, numbers read, --help answered.
#include "cli/command_line.h"

#include "cli/text_io.h"
#include "store/warning.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace tavlenor::cli
{
namespace
{

// "--from, --to, --help": the options a command knows, for the message about one it
// does not.
std::string OptionNames(const CommandSpec &spec)
{
    std::set<std::string> names = spec.valued;
    names.insert(spec.flags.begin(), spec.flags.end());
    std::string text;
    for (const std::string &name : names)
        text.append(name).append(", ");
    return text.append("--help");
}

// Splits arguments into --name value options, --flag flags and positional words; nullopt
// (after a message) for an unknown option or a missing value.
std::optional<Parsed> ParseArgs(const Args &args, const CommandSpec &spec)
{
    Parsed parsed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &a = args[i];
        if (a == "--help" || a == "-h") {
            parsed.help = true;
        } else if (a == "--") {
            parsed.positional.insert(
                parsed.positional.end(), args.begin() + static_cast<long>(i) + 1, args.end());
            break;
        } else if (a.size() > 2 && a.compare(0, 2, "--") == 0) {
            std::string name = a;
            std::optional<std::string> value;
            if (const auto eq = a.find('='); eq != std::string::npos) {
                name = a.substr(0, eq);
                value = a.substr(eq + 1);
            }
            const bool known = spec.flags.count(name) || spec.valued.count(name);
            if (known && parsed.options.count(name)) {
                UsageError(spec.name, name + " is given twice; give it once");
                return std::nullopt;
            }
            if (spec.flags.count(name) && !value) {
                parsed.options[name] = "";
            } else if (spec.valued.count(name)) {
                if (!value) {
                    if (i + 1 >= args.size()) {
                        UsageError(spec.name, name + " needs a value");
                        return std::nullopt;
                    }
                    value = args[++i];
                }
                parsed.options[name] = *value;
            } else if (spec.flags.count(name)) {
                UsageError(spec.name, name + " takes no value, not " + Quoted(*value));
                return std::nullopt;
            } else {
                UsageError(spec.name,
                    "unknown option " + OneField(a) + "; the options are " + OptionNames(spec));
                return std::nullopt;
            }
        } else {
            parsed.positional.push_back(a);
        }
    }
    return parsed;
}

} // namespace

void Error(const char *command, const std::string &message)
{
    std::string line = "tavlenor-cli ";
    WriteMessage(line.append(command).append(": ").append(message));
}

void UsageError(const char *command, const std::string &message)
{
    std::string line = "tavlenor-cli ";
    line.append(command).append(": ").append(message);
    WriteMessage(line.append(" (see tavlenor-cli ").append(command).append(" --help)"));
}

std::optional<double> ReadNumber(const std::string &text)
{
    double value = 0;
    const auto *end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int> ReadInteger(const std::string &text)
{
    int value = 0;
    const auto *end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

// Reads the options, answers --help, checks the number of positional words, then runs
// the command's body; returns the exit status.
int RunCommand(
    const Args &args, const CommandSpec &spec, const std::function<int(const CommandLine &)> &body)
{
    // A closed standard output would hand its descriptor to the next file opened (a
    // database); /dev/null takes it instead, and the first write reports the closed one.
    if (fcntl(STDOUT_FILENO, F_GETFD) == -1 && errno == EBADF) {
        const int devNull = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (devNull >= 0 && devNull != STDOUT_FILENO) {
            dup2(devNull, STDOUT_FILENO);
            close(devNull);
        }
        FailOutput(EBADF);
    }
    // The store's warnings in the tool's shape and words: a stored value it cannot read is
    // told in English, as the tool's other lines.
    store::SetWarningFunction(
        [name = spec.name](const QString &text) { Error(name, OneField(text.toStdString())); });
    store::SetUnreadableValueFunction([name = spec.name](const store::UnreadableValue &bad) {
        Error(name,
            OneField("the value " + Quoted(bad.value.toStdString()) + " in column "
                + Quoted(bad.column.toStdString()) + " of table " + Quoted(bad.table.toStdString())
                + " (row " + std::to_string(bad.key) + ") cannot be read; it is taken as empty"));
    });
    const auto parsed = ParseArgs(args, spec);
    if (!parsed)
        return kExitBadUsage;
    if (parsed->help) {
        {
            Output out; // written out when it goes
            out << std::string_view(spec.help);
        }
        if (const int error = FinishOutput()) {
            Error(spec.name, std::string("cannot write the output: ") + std::strerror(error));
            return kExitBadInput;
        }
        return kExitOk;
    }
    const auto &words = parsed->positional;
    if (words.size() > spec.maxWords) {
        const std::string extra = Quoted(words[spec.maxWords]);
        UsageError(spec.name,
            spec.maxWords == 0
                ? "takes options only, no argument such as " + extra
                : std::string("takes ") + spec.words + "; " + extra + " is one argument too many");
        return kExitBadUsage;
    }
    if (words.size() < spec.minWords) {
        UsageError(spec.name, std::string("needs ") + spec.words);
        return kExitBadUsage;
    }
    int status = kExitOk;
    try {
        status = body(CommandLine(spec, *parsed));
    } catch (const CommandEnd &end) {
        status = end.status;
    } catch (const OutputFailed &) {
        // FinishOutput below reports it.
    }
    if (const int error = FinishOutput()) {
        Error(spec.name, std::string("cannot write the output: ") + std::strerror(error));
        return kExitBadInput;
    }
    return status;
}

} // namespace tavlenor::cli
