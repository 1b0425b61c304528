/*
 * Reads a command's arguments against lists of known value names and flag names. The result holds
 * each value option by name and each flag in the order given, and is then queried through Has,
 * Flag and Value. One bad argument stops the reading with a message on standard error.
 */
#include "cli/option_list.h"

#include <algorithm>
#include <cstdio>

namespace tavlenor::cli
{

bool OptionList::Flag(const std::string &name) const
{
    return std::find(flags.begin(), flags.end(), name) != flags.end();
}

std::string OptionList::Value(const std::string &name, const std::string &fallback) const
{
    const auto it = values.find(name);
    return it == values.end() ? fallback : it->second;
}

std::optional<OptionList> ReadOptions(const std::vector<std::string> &args, const char *command,
    const std::vector<std::string> &valueNames, const std::vector<std::string> &flagNames)
{
    const auto fail = [command](const std::string &message) {
        std::fprintf(stderr, "tavlenor-cli %s: %s\n", command, message.c_str());
        return std::nullopt;
    };
    const auto known = [](const std::vector<std::string> &names, const std::string &name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    OptionList list;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &a = args[i];
        if (a == "--help" || a == "-h") {
            list.help = true;
            continue;
        }
        std::string name = a;
        std::optional<std::string> value;
        // "--name=VALUE" is split only for arguments beginning "--". A flag written "--flag=x"
        // therefore keeps its value, is not taken as a flag, and is refused unless it is also a
        // value name.
        if (const auto eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = a.substr(0, eq);
            value = a.substr(eq + 1);
        }
        if (known(flagNames, name) && !value) {
            list.flags.push_back(name);
            continue;
        }
        if (!known(valueNames, name))
            return fail(a.rfind("--", 0) == 0 ? "unknown option " + a + " (see --help)"
                                              : "unexpected argument '" + a + "' (see --help)");
        if (!value) {
            if (i + 1 >= args.size())
                return fail(name + " needs a value");
            // The next argument becomes the value even if it begins with "--", so "--to --from"
            // sets --to to "--from".
            value = args[++i];
        }
        // A value option given twice keeps its last value.
        list.values[name] = *value;
    }
    return list;
}

} // namespace tavlenor::cli
