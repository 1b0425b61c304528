// tavlenor-cli backup: a consistent copy of the program's database.
#pragma once

#include <string>
#include <vector>

namespace tavlenor::cli
{

// Copies the database (--db, default the desktop program's) to --output, which must not
// exist. Returns 0 done, 1 bad input (no database, an existing or unwritable output),
// 2 bad usage.
int RunBackup(const std::vector<std::string> &args);

} // namespace tavlenor::cli
