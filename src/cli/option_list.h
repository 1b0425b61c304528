// The options of the commands that write a file (backup, ics): "--name VALUE",
// "--name=VALUE" and bare flags, each name from a known list.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tavlenor::cli
{

struct OptionList {
    std::map<std::string, std::string> values; // options with a value, by name
    std::vector<std::string> flags; // flags given, in order
    bool help = false; // --help or -h

    bool Has(const std::string &name) const { return values.count(name) != 0; }
    bool Flag(const std::string &name) const;
    std::string Value(const std::string &name, const std::string &fallback = {}) const;
};

// Reads args against the names that take a value and the flags. nullopt after a message
// "tavlenor-cli COMMAND: ..." on standard error for an unknown option, a stray argument
// or an option without its value.
std::optional<OptionList> ReadOptions(const std::vector<std::string> &args, const char *command,
    const std::vector<std::string> &valueNames, const std::vector<std::string> &flagNames);

} // namespace tavlenor::cli
