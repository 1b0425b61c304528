// The clock text of a day time: hours on a 12-hour dial, no morning or evening mark.
#pragma once

#include <cstdint>
#include <string>

namespace tavlenor::zmanim
{

// The text "h:mm" of a time in minutes after midnight. roundMode 0 truncates to the
// minute, 1 rounds to the nearest minute (a half to the even minute), 2 rounds up when
// at least one whole second lies past the minute; any other mode acts as 0. addHour adds
// the summer-time hour after rounding. Hours above 12 lose 12, so 0 and 12 stay:
// ZmanToStr(1, 1070.7, false) == u"5:51", ZmanToStr(0, 750, true) == u"1:30".
// A time is read on the clock, modulo 24 hours: a negative time shows the clock of the
// evening before and a time past midnight that of the next morning, ZmanToStr(0, -72,
// false) == u"10:48", ZmanToStr(0, 1474, false) == u"0:34". A non-finite time is taken
// as 0.
std::u16string ZmanToStr(std::uint8_t roundMode, double minutes, bool addHour);

// The text of a day time as lists and cells show it: ZmanToStr's, or an empty text for a
// time that does not occur (0). ZmanText(0, 0, true) == u"".
std::u16string ZmanText(std::uint8_t roundMode, double minutes, bool addHour);

} // namespace tavlenor::zmanim
