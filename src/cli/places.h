// Places from the desktop program's database, for `tavlenor-cli zmanim --place`.
#pragma once

#include "zmanim/solar.h"
#include "zmanim/summer_time.h"

#include <optional>
#include <string>

namespace tavlenor::cli
{

struct StoredPlace {
    zmanim::TPlaceInfo info;
    // The place's own summer-time days, when its record has them.
    std::optional<zmanim::SummerTimeDays> summer;
};

// The database the desktop program `tavlenor` beside this tool uses (or the one in the
// user's data folder when that folder is not writable).
std::string DefaultDatabasePath();

// The place of that name from the database at path; nullopt after a message on standard
// error when the file is missing or unreadable or holds no such place.
std::optional<StoredPlace> ReadStoredPlace(const std::string &name, const std::string &path);

} // namespace tavlenor::cli
