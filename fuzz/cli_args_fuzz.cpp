// tavlenor-cli's command lines: argument vectors through each command's option reader,
// argument checks and body, with its output and messages kept in memory. Nothing
// reaches the disk: print, backup, ics and anniversary --list stop at their missing
// --output before they open a database or a file, zmanim is never given --place, and restore, which
// writes the program's database, is not run at all. Whatever the arguments, the command ends with
// 0, 1 or 2, a refusal says why in one message line each, and the output is valid UTF-8.
#include "cli/commands.h"
#include "cli/text_io.h"
#include "engine/national_days.h"
#include "fuzz_text.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using namespace tavlenor;
using namespace tavlenor::cli;
using fuzz::Check;

namespace
{

using Run = int (*)(const Args &);
struct Command {
    const char *name;
    Run run;
    const char *refused; // an option that would reach the disk, left out of the words
};
constexpr Command kCommands[] = {
    {"format", RunFormat, nullptr},
    {"parse", RunParse, nullptr},
    {"daf", RunDaf, nullptr},
    {"zmanim", RunZmanim, "--place"},
    {"year", RunYear, nullptr},
    {"anniversary", RunAnniversary, "--output"},
    {"print", RunPrint, "--output"},
    {"backup", RunBackup, "--output"},
    {"ics", RunIcs, "--output"},
    {"places", RunPlaces, nullptr},
};

bool Names(std::string_view word, std::string_view option)
{
    return word.substr(0, option.size()) == option
        && (word.size() == option.size() || word[option.size()] == '=');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0 || size > 512)
        return 0;
    const Command &command = kCommands[data[0] % std::size(kCommands)];
    // The words, separated by zero bytes as in argv; at most 16.
    Args args;
    std::string word;
    for (std::size_t i = 1; i <= size; ++i) {
        if (i == size || data[i] == 0) {
            if (i > 1)
                args.push_back(word);
            word.clear();
            if (args.size() == 16)
                break;
        } else {
            word += static_cast<char>(data[i]);
        }
    }
    if (command.refused)
        for (const std::string &a : args)
            if (Names(a, command.refused))
                return -1; // not kept in the corpus
    if (command.run == RunFormat) { // as main takes it
        const auto before = args.size();
        std::erase(args, std::string("--national-days"));
        SetNationalDays(args.size() != before);
    } else {
        SetNationalDays(false);
    }

    MemoryStreams streams;
    streams.limit = 4096; // a long range ends early, as on a full disk
    UseMemoryStreams(&streams);
    const int status = command.run(args);
    UseMemoryStreams(nullptr);

    Check(status >= 0 && status <= 2);
    Check(fuzz::ValidUtf8(streams.out));
    if (status == kExitBadUsage)
        Check(!streams.err.empty());
    // Each message is one line of its command.
    std::string_view err = streams.err;
    const std::string prefix = std::string("tavlenor-cli ") + command.name + ": ";
    while (!err.empty()) {
        Check(err.substr(0, prefix.size()) == prefix);
        const auto end = err.find('\n');
        Check(end != std::string_view::npos);
        err.remove_prefix(end + 1);
    }
    return 0;
}
