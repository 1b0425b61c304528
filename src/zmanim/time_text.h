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
// A negative time is taken on the clock of the day before: ZmanToStr(0, -72, false) ==
// u"10:48". A non-finite time is taken as 0.
std::u16string ZmanToStr(std::uint8_t roundMode, double minutes, bool addHour);

} // namespace tavlenor::zmanim
