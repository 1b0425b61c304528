// The weekly Torah portion in the Israel and diaspora schedules, the four special
// Sabbaths of Adar and Nisan, the year type that fixes the schedule, and the year and
// month characteristics built on them.
#pragma once

#include "engine/calendar.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tavlenor
{

// The weekly portions in reading order (1 "בראשית" .. 54 "וזאת הברכה") followed by the
// festival readings that replace them on a festival Sabbath (55 "א' דראש השנה" ..
// 64 "ב' דשבועות"). Index 0 is empty.
inline constexpr std::u16string_view PortionNames[65] = {
    u"",
    u"בראשית",
    u"נח",
    u"לך לך",
    u"וירא",
    u"חיי שרה",
    u"תולדות",
    u"ויצא",
    u"וישלח",
    u"וישב",
    u"מקץ",
    u"ויגש",
    u"ויחי",
    u"שמות",
    u"וארא",
    u"בא",
    u"בשלח",
    u"יתרו",
    u"משפטים",
    u"תרומה",
    u"תצוה",
    u"כי תשא",
    u"ויקהל",
    u"פקודי",
    u"ויקרא",
    u"צו",
    u"שמיני",
    u"תזריע",
    u"מצורע",
    u"אחרי מות",
    u"קדושים",
    u"אמור",
    u"בהר",
    u"בחקותי",
    u"במדבר",
    u"נשא",
    u"בהעלותך",
    u"שלח",
    u"קרח",
    u"חקת",
    u"בלק",
    u"פנחס",
    u"מטות",
    u"מסעי",
    u"דברים",
    u"ואתחנן",
    u"עקב",
    u"ראה",
    u"שופטים",
    u"כי תצא",
    u"כי תבא",
    u"נצבים",
    u"וילך",
    u"האזינו",
    u"וזאת הברכה",
    u"א' דראש השנה",
    u"יום הכיפורים",
    u"א' דסוכות",
    u"שחוהמ\"ס",
    u"שמיני עצרת",
    u"א' דפסח",
    u"שחוהמ\"פ",
    u"שביעי של פסח",
    u"אחרון של פסח",
    u"ב' דשבועות",
};

// A schedule entry names one reading: 1..64 an entry of PortionNames, 100 + n the two
// portions n and n + 1 read together.
inline constexpr std::uint16_t kPairBase = 100;
inline constexpr std::uint16_t kFirstFestivalReading = 55;
inline constexpr std::uint16_t kLastFestivalReading = 64;

// The text of a schedule entry: its name, or for a pair the long form ("ויקהל-פקודי") or
// the short form ("ויק\"פ"). Empty for a number that is no entry.
// PortionEntryText(122, true) == u"ויק\"פ", PortionEntryText(122, false) == u"ויקהל-פקודי".
std::u16string_view PortionEntryText(std::uint16_t entry, bool shortPairs) noexcept;

// The year-type key: the weekday letter of Rosh Hashanah, "ח", "כ" or "ש" for a deficient,
// regular or complete year, and the weekday letter of the first day of Pesach, with a
// gershayim before the last letter. YearTypeKey(5785) == u"הש\"א"; empty outside the
// supported range.
std::u16string_view YearTypeKey(std::uint16_t hYear) noexcept;

// The key, a space and the kind word: YearTypeText(5785) == u"הש\"א פשוטה".
// Empty outside the supported range.
std::u16string YearTypeText(std::uint16_t hYear);

// Day of the Hebrew year (1 Tishri is 1) and week of the year (the week of Sunday to
// Sabbath that holds 1 Tishri is week 1). Adar of a leap year counts as Adar II.
// {0, 0} for day 0, a month the year does not have, or a year outside the range.
// WeekOfYear(5785, 7, 4) == {4, 2} (1 Tishri 5785 was a Thursday).
struct WeekOfYearResult {
    std::uint16_t dayOfYear = 0;
    std::uint16_t week = 0;
    friend constexpr bool operator==(const WeekOfYearResult &, const WeekOfYearResult &) = default;
};
WeekOfYearResult WeekOfYear(std::uint16_t hYear, std::uint16_t hMonth, std::uint16_t hDay) noexcept;

// Modes of ParshaText: hundreds digit 1 the portion, 2 the special Sabbath, 3 the title
// word; tens digit 2 the diaspora schedule (else Israel); units digit 2 pairs in short
// form (else long).
inline constexpr std::uint16_t kParshaIsrael = 111;
inline constexpr std::uint16_t kParshaIsraelShort = 112;
inline constexpr std::uint16_t kParshaDiaspora = 121;
inline constexpr std::uint16_t kParshaDiasporaShort = 122;
inline constexpr std::uint16_t kParshaSpecialSabbath = 211;
inline constexpr std::uint16_t kParshaTitle = 311;

// The reading of the Sabbath that ends the week of a Hebrew date (every weekday shows
// the coming Sabbath's reading), the special Sabbath of that week ("שקלים", "זכור",
// "פרה", "החודש" or empty), or the title word ("פרשת", or "שבוע של" before a festival
// reading). Empty for a mode of 100 or less, a hundreds digit other than 1..3, or a date
// that WeekOfYear cannot place. On the Sabbath 22 Nisan 5775, Israel reads the next
// portion and the diaspora keeps the eighth day of Pesach:
// ParshaText(5775, 1, 22, 111) == u"שמיני", ParshaText(5775, 1, 22, 121) == u"אחרון של פסח".
std::u16string_view ParshaText(
    std::uint16_t hYear, std::uint16_t hMonth, std::uint16_t hDay, std::uint16_t mode) noexcept;

// The year's place in the seven-year cycle: "שנת השמיטה" for a year divisible by 7,
// otherwise "לשמיטה " + the letter of its place (א..ו) + " שנה".
// ShmitaText(5785) == u"לשמיטה ג שנה".
std::u16string ShmitaText(std::uint16_t hYear);

// A characteristic of the year of a date, as text; empty when the year is 0, and but for
// param 4 also outside the supported range. param 2 the kind + 1 ("1".."6"), 3 YearTypeText, 4
// ShmitaText, 5 the week of the year minus 1, 6 the day of the year, 7 the week of the year, any
// other its length in days. The week and day of the year are empty for a date WeekOfYear cannot
// place. YearCharacteristic({5785, 7, 4}, 0) == u"355".
std::u16string YearCharacteristic(const THebDate &date, std::uint8_t param);

// A characteristic of the month of a date, as text: param 2 MoladText, 3 RoshChodeshText,
// any other the month's length in days. Adar of a leap year counts as Adar II; any
// other date that is not a valid date gives the empty text.
// MonthCharacteristic({5785, 8, 1}, 0) == u"30".
std::u16string MonthCharacteristic(const THebDate &date, std::uint8_t param);

} // namespace tavlenor
