// tavlenor-cli: Hebrew dates, daf yomi and day times from a terminal, one record per line,
// fields separated by tabs.
#include "cli/commands.h"
#include "cli/print_command.h"

#include <cstdio>
#include <cstring>
#include <string_view>

namespace
{

constexpr const char *kUsage = R"(Usage: tavlenor-cli COMMAND [OPTIONS]

Commands:
  format   Gregorian days with their Hebrew dates, formatted
  parse    read Hebrew date texts and show what they mean
  daf      the daf yomi of Gregorian days
  zmanim   the day times of a place
  year     the characteristics of a Hebrew year
  print    the printed month calendar as a PDF file
  anniversary  the days birthdays and yahrzeits are kept

Run "tavlenor-cli COMMAND --help" for the options of a command.
)";

} // namespace

int main(int argc, char **argv)
{
    using namespace tavlenor::cli;
    if (argc < 2) {
        std::fputs(kUsage, stderr);
        return kExitBadUsage;
    }
    const std::string_view command = argv[1];
    if (command == "--help" || command == "-h" || command == "help") {
        std::fputs(kUsage, stdout);
        return kExitOk;
    }
    const Args args(argv + 2, argv + argc);
    if (command == "format")
        return RunFormat(args);
    if (command == "parse")
        return RunParse(args);
    if (command == "daf")
        return RunDaf(args);
    if (command == "zmanim")
        return RunZmanim(args);
    if (command == "year")
        return RunYear(args);
    if (command == "print")
        return RunPrint(args);
    if (command == "anniversary")
        return RunAnniversary(args);
    std::fprintf(stderr, "tavlenor-cli: unknown command '%s'\n\n%s", argv[1], kUsage);
    return kExitBadUsage;
}
