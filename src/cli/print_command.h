// tavlenor-cli print: the printed month calendar as a PDF file, without a display.
#pragma once

#include <string>
#include <vector>

namespace tavlenor::cli
{

// Writes one A4 page per Hebrew month from the month of --from to the month of --to.
// Returns 0 done, 1 bad input (unknown place, unwritable output, --to before --from),
// 2 bad usage.
int RunPrint(const std::vector<std::string> &args);

} // namespace tavlenor::cli
