// The commands of tavlenor-cli. Each takes its own arguments (after the command name)
// and returns the process exit status: 0 done, 1 bad input, 2 bad usage.
#pragma once

#include <string>
#include <vector>

namespace tavlenor::cli
{

inline constexpr int kExitOk = 0;
inline constexpr int kExitBadInput = 1;
inline constexpr int kExitBadUsage = 2;

using Args = std::vector<std::string>;

int RunFormat(const Args &args); // calendar_commands.cpp
int RunParse(const Args &args); // calendar_commands.cpp
int RunDaf(const Args &args); // calendar_commands.cpp
int RunZmanim(const Args &args); // zmanim_command.cpp
int RunYear(const Args &args); // calendar_commands.cpp
int RunAnniversary(const Args &args); // anniversary_command.cpp
int RunPrint(const Args &args); // print_command.cpp
int RunBackup(const Args &args); // backup_command.cpp
int RunIcs(const Args &args); // ics_command.cpp
int RunPlaces(const Args &args); // places_command.cpp
int RunRestore(const Args &args); // restore_command.cpp
int RunImport(const Args &args); // import_command.cpp
int RunSabbaths(const Args &args); // sheet_commands.cpp
int RunTable(const Args &args); // sheet_commands.cpp

} // namespace tavlenor::cli
