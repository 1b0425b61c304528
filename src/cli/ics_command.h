// tavlenor-cli ics: the calendar as an iCalendar file for phone and mail calendars.
#pragma once

#include <string>
#include <vector>

namespace tavlenor::cli
{

// Writes the user's events, the holidays and, with --candles, candle lighting at a place
// from --from to --to (default: today to three years ahead) to --output. Returns 0 done,
// 1 bad input (no database, unknown place, unwritable output, --to before --from), 2 bad
// usage.
int RunIcs(const std::vector<std::string> &args);

} // namespace tavlenor::cli
