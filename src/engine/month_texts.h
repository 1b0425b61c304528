// Month and season texts of a Hebrew date: the molad (mean new moon) of its month, the
// announcement of Rosh Chodesh, the blessing of the coming month and the omer count.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tavlenor
{

// Weekday names by weekday 1 (Sunday) .. 7 (Sabbath); index 0 is empty.
inline constexpr std::u16string_view WeekdayNames[8] = {
    u"",
    u"ראשון",
    u"שני",
    u"שלישי",
    u"רביעי",
    u"חמישי",
    u"שישי",
    u"שבת",
};

// The molad of a month: "ליל " (18:00 to 06:59) or "יום " (07:00 to 17:59), the weekday,
// and the time as hour, minutes and parts (18 parts to the minute). The hour counts from
// 18:00 of the evening that opens the day for the night (18:00 is 6, midnight 12, 01:00
// is 1) and is the clock hour by day. Adar of a leap year counts as Adar II. Empty for
// year 0 and for a month the year lacks.
// MoladText(5784, 7) == u"ליל שישי, שעה 5:49".
std::u16string MoladText(std::uint16_t hYear, std::uint16_t hMonth);

// The announcement of Rosh Chodesh, one day or two (the 30th of the month before and the
// 1st). Adar of a leap year counts as Adar II. Empty for a month the year lacks or a year
// outside the supported range.
// RoshChodeshText(5785, 8) == u"ראש חודש חשון יהיה ביום שישי וביום שבת".
std::u16string RoshChodeshText(std::uint16_t hYear, std::uint16_t hMonth);

// The blessing of the coming month, shown through the week whose Sabbath is the last
// Sabbath of the month before Rosh Chodesh (and on the 29th of a 29-day month). form 1
// "מברה\"ח " + month, 2 "שבת מברכים", 3 "מברכים החודש", 4 "מברכים חודש " + month.
// weekday is that of the date. Empty in Elul, on a 30th, outside that week, and for a
// date that is not valid (Adar of a leap year counts as Adar II).
// MevorchinText(4, 5785, 1, 28, 7) == u"מברכים חודש אייר".
std::u16string MevorchinText(std::uint8_t form, std::uint16_t hYear, std::uint16_t hMonth,
    std::uint16_t hDay, std::uint8_t weekday);

// The day of the omer from 16 Nisan to 5 Sivan, marked ("ט\"ו לעומר") or not ("טו לעומר");
// empty on every other day. OmerText(1, 30, true) == u"ט\"ו לעומר".
std::u16string OmerText(std::uint16_t hMonth, std::uint16_t hDay, bool longForm);

} // namespace tavlenor
