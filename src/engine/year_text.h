// The Hebrew year as a text that names it alone. The usual writing leaves out the
// thousands ("תשפ\"ה" is 5785) and the reader puts back the fifth; a year of another
// thousand is written with its thousands letter first, so that it is not read as one of
// the fifth.
#pragma once

#include "engine/calendar.h"

#include <cstdint>
#include <string>

namespace tavlenor
{

// HebrewYearText(5785) == u"תשפ\"ה", HebrewYearText(6001) == u"ו' א'",
// HebrewYearText(6000) == u"ו'", HebrewYearText(4635) == u"ד' תרל\"ה".
std::u16string HebrewYearText(std::uint16_t hYear);

// "dd mm" of the date, a blank and HebrewYearText:
// HebrewDateText({5785, 1, 15}) == u"ט\"ו ניסן תשפ\"ה".
std::u16string HebrewDateText(const THebDate &date);

} // namespace tavlenor
