#include "engine/holidays.h"

#include "engine/calendar.h"

#include <optional>
#include <span>

namespace tavlenor
{

namespace
{

constexpr std::uint8_t kSunday = 1;
constexpr std::uint8_t kThursday = 5;
constexpr std::uint8_t kFriday = 6;
constexpr std::uint8_t kSabbath = 7;

// Kislev has 29 days in deficient years (kinds 0 and 3); Cheshvan has 30 in complete
// years (kinds 2 and 5).
constexpr bool IsDeficientKind(std::uint8_t kind) noexcept
{
    return kind == 0 || kind == 3;
}
constexpr bool IsCompleteKind(std::uint8_t kind) noexcept
{
    return kind == 2 || kind == 5;
}

// The fixed calendar of the year, keyed by month × 100 + day. Only Rosh Chodesh Kislev,
// the end of Chanukah and Rosh Chodesh Adar depend on the year, so its kind is worked
// out only for those days.
std::u16string_view FixedDayText(
    std::uint16_t hYear, std::uint32_t key, std::uint8_t weekday) noexcept
{
    switch (key) {
    // Nisan
    case 101:
        return u"ר\"ח ניסן";
    // The fast of the firstborn moves back to Thursday when 14 Nisan is a Sabbath.
    case 112:
        return weekday == kThursday ? u"תענית בכורות מוקדם" : u"";
    case 114:
        return weekday == kSabbath ? u"ערב פסח" : u"ערב פסח, תענית בכורות";
    case 115:
        return u"א' דפסח";
    case 116:
        return u"ב' דפסח";
    case 117:
        return u"ג' דפסח";
    case 118:
        return u"ד' דפסח";
    case 119:
        return u"ה' דפסח";
    case 120:
        return u"ו' דפסח";
    case 121:
        return u"ז' דפסח";
    case 122:
        return u"איסרו חג";
    case 130:
        return u"א' דר\"ח אייר";
    // Iyar
    case 201:
        return u"ב' דר\"ח אייר";
    case 218:
        return u"ל\"ג בעומר";
    // Sivan
    case 301:
        return u"ר\"ח סיון";
    case 303:
        return u"א' שלשת ימי הגבלה";
    case 304:
        return u"ב' שלשת ימי הגבלה";
    case 305:
        return u"ערב שבועות";
    case 306:
        return u"שבועות";
    case 307:
        return u"איסרו חג";
    case 330:
        return u"א' דר\"ח תמוז";
    // Tammuz: a fast that falls on a Sabbath is kept on the Sunday after it.
    case 401:
        return u"ב' דר\"ח תמוז";
    case 417:
        return weekday != kSabbath ? u"י\"ז בתמוז" : u"";
    case 418:
        return weekday == kSunday ? u"שבעה עשר בתמוז נדחה" : u"";
    // Av
    case 501:
        return u"ר\"ח מנחם אב";
    case 509:
        return weekday != kSabbath ? u"תשעה באב" : u"";
    case 510:
        return weekday == kSunday ? u"תשעה באב נדחה" : u"";
    case 515:
        return u"ט\"ו באב";
    case 530:
        return u"א' דר\"ח אלול";
    // Elul
    case 601:
        return u"ב' דר\"ח אלול";
    case 629:
        return u"ערב ראש השנה";
    // Tishri
    case 701:
        return u"א' דראש השנה";
    case 702:
        return u"ב' דראש השנה";
    case 703:
        return weekday != kSabbath ? u"צום גדליה" : u"";
    case 704:
        return weekday == kSunday ? u"צום גדליה" : u"";
    case 709:
        return u"ערב יום הכיפורים";
    case 710:
        return u"יום הכיפורים";
    case 714:
        return u"ערב סוכות";
    case 715:
        return u"א' דסוכות";
    case 716:
        return u"ב' דסוכות";
    case 717:
        return u"ג' דסוכות";
    case 718:
        return u"ד' דסוכות";
    case 719:
        return u"ה' דסוכות";
    case 720:
        return u"ו' דסוכות";
    case 721:
        return u"הושענא רבה";
    case 722:
        return u"שמיני עצרת";
    case 723:
        return u"איסרו חג";
    case 730:
        return u"א' דר\"ח חשון";
    // Cheshvan; its 30th exists only in complete years.
    case 801:
        return u"ב' דר\"ח חשון";
    case 830:
        return u"א' דר\"ח כסלו";
    // Kislev: Rosh Chodesh has two days when Cheshvan has 30. Chanukah runs eight days
    // from 25 Kislev, so where it ends depends on whether Kislev has 29 or 30 days.
    case 901:
        return IsCompleteKind(YearKind(hYear)) ? u"ב' דר\"ח כסלו" : u"ר\"ח כסלו";
    case 924:
        return u"ערב חנוכה";
    case 925:
        return u"א' דחנוכה";
    case 926:
        return u"ב' דחנוכה";
    case 927:
        return u"ג' דחנוכה";
    case 928:
        return u"ד' דחנוכה";
    case 929:
        return u"ה' דחנוכה";
    case 930:
        return u"ו' דחנוכה, א' דר\"ח טבת";
    // Tevet
    case 1001:
        return IsDeficientKind(YearKind(hYear)) ? u"ו' דחנוכה, ר\"ח טבת"
                                                : u"ז' דחנוכה, ב' דר\"ח טבת";
    case 1002:
        return IsDeficientKind(YearKind(hYear)) ? u"ז' דחנוכה" : u"ח' דחנוכה";
    case 1003:
        return IsDeficientKind(YearKind(hYear)) ? u"ח' דחנוכה" : u"";
    case 1010:
        return u"עשרה בטבת";
    // Shevat
    case 1101:
        return u"ר\"ח שבט";
    case 1115:
        return u"ט\"ו בשבט";
    case 1130:
        return IsLeapKind(YearKind(hYear)) ? u"א' דר\"ח אדר ראשון" : u"א' דר\"ח אדר";
    // Adar of a common year and Adar II of a leap year share Purim and its fast. The
    // fast moves back to Thursday when 13 Adar is a Sabbath; when 15 Adar is a Sabbath,
    // Jerusalem's Purim spreads over three days.
    case 1201:
        return u"ב' דר\"ח אדר";
    case 1211:
    case 1411:
        return weekday == kThursday ? u"תענית אסתר מוקדם" : u"";
    case 1213:
    case 1413:
        return weekday != kSabbath ? u"תענית אסתר" : u"";
    case 1214:
    case 1414:
        return u"פורים";
    case 1215:
    case 1415:
        return u"שושן פורים";
    case 1216:
    case 1416:
        return weekday == kSunday ? u"פורים המשולש" : u"";
    // Adar I
    case 1301:
        return u"ב' דר\"ח אדר ראשון";
    case 1314:
        return u"פורים קטן";
    case 1315:
        return u"שושן פורים קטן";
    case 1330:
        return u"א' דר\"ח אדר שני";
    // Adar II
    case 1401:
        return u"ב' דר\"ח אדר שני";
    default:
        return u"";
    }
}

// The days whose text the diaspora's second festival days change; every other day reads
// as in Israel. Shavuot has two days; the eighth day of Pesach and Simchat Torah are
// festival days of their own, and "isru chag" follows the last festival day.
std::optional<std::u16string_view> DiasporaDayText(std::uint32_t key) noexcept
{
    switch (key) {
    case 122:
        return u"אחרון של פסח";
    case 123:
        return u"איסרו חג";
    case 306:
        return u"א' דשבועות";
    case 307:
        return u"ב' דשבועות";
    case 308:
        return u"איסרו חג";
    case 723:
        return u"שמחת תורה";
    case 724:
        return u"איסרו חג";
    default:
        return std::nullopt;
    }
}

FestivalSchedule gSchedule = FestivalSchedule::Israel;

struct MonthDay {
    std::uint16_t month, day;
};

// Months counted from Nisan. The festival days of rest in Israel, and the second days
// that the diaspora adds to them.
constexpr MonthDay kRestDays[]
    = {{7, 1}, {7, 2}, {7, 10}, {7, 15}, {7, 22}, {1, 15}, {1, 21}, {3, 6}};
constexpr MonthDay kSecondDays[] = {{7, 16}, {7, 23}, {1, 16}, {1, 22}, {3, 7}};

bool Contains(std::span<const MonthDay> days, std::uint16_t month, std::uint16_t day) noexcept
{
    for (const MonthDay &d : days)
        if (d.month == month && d.day == day)
            return true;
    return false;
}

// The date after a date of a month, for the months that hold festivals: Elul always has
// 29 days, and no festival day falls on the last day of any other month.
MonthDay NextDate(std::uint16_t month, std::uint16_t day) noexcept
{
    if (month == 6 && day >= 29)
        return {7, 1};
    return {month, static_cast<std::uint16_t>(day + 1)};
}

} // namespace

FestivalSchedule HolidaySchedule() noexcept
{
    return gSchedule;
}

void SetHolidaySchedule(FestivalSchedule schedule) noexcept
{
    gSchedule = schedule;
}

FestivalSchedule ChosenSchedule(ScheduleChoice choice, std::string_view zone) noexcept
{
    switch (choice) {
    case ScheduleChoice::Israel:
        return FestivalSchedule::Israel;
    case ScheduleChoice::Diaspora:
        return FestivalSchedule::Diaspora;
    case ScheduleChoice::ByPlace:
        break;
    }
    // Asia/Tel_Aviv is the tz database's old name of Israel's zone.
    const bool israel = zone.empty() || zone == "Asia/Jerusalem" || zone == "Asia/Tel_Aviv";
    return israel ? FestivalSchedule::Israel : FestivalSchedule::Diaspora;
}

bool IsFestivalRestDay(std::uint16_t hMonth, std::uint16_t hDay, FestivalSchedule schedule) noexcept
{
    return Contains(kRestDays, hMonth, hDay)
        || (schedule == FestivalSchedule::Diaspora && Contains(kSecondDays, hMonth, hDay));
}

CandleTime CandleLightingOn(std::uint16_t hMonth, std::uint16_t hDay, std::uint8_t weekday,
    FestivalSchedule schedule) noexcept
{
    const MonthDay next = NextDate(hMonth, hDay);
    const bool sabbathFollows = weekday == kFriday;
    const bool festivalFollows = IsFestivalRestDay(next.month, next.day, schedule);
    if (!sabbathFollows && !festivalFollows)
        return CandleTime::None;
    // A holy day ends at nightfall, and no fire is kindled on it for the next one; only
    // a festival day before a Sabbath may light before sunset, from a flame already lit.
    const bool holyToday = weekday == kSabbath || IsFestivalRestDay(hMonth, hDay, schedule);
    return holyToday && !sabbathFollows ? CandleTime::AfterNightfall : CandleTime::BeforeSunset;
}

bool FestivalEndsOn(std::uint16_t hMonth, std::uint16_t hDay, std::uint8_t weekday,
    FestivalSchedule schedule) noexcept
{
    if (weekday == kSabbath || weekday == kFriday || !IsFestivalRestDay(hMonth, hDay, schedule))
        return false;
    const MonthDay next = NextDate(hMonth, hDay);
    return !IsFestivalRestDay(next.month, next.day, schedule);
}

std::u16string_view ChagText(std::uint16_t hYear, std::uint16_t hMonth, std::uint16_t hDay,
    std::uint8_t weekday, FestivalSchedule schedule) noexcept
{
    const std::uint32_t key = std::uint32_t{hMonth} * 100 + hDay;
    if (schedule == FestivalSchedule::Diaspora)
        if (const auto text = DiasporaDayText(key))
            return *text;
    const std::u16string_view fixed = FixedDayText(hYear, key, weekday);

    // The Sabbath between Rosh Hashanah and Yom Kippur, the ten days of repentance, and
    // the Sabbaths before and after the ninth of Av take the place of the fixed text.
    if (key >= 703 && key <= 709 && weekday == kSabbath)
        return u"שבת שובה";
    if (key >= 704 && key <= 708 && fixed.empty())
        return u"עשרת ימי תשובה";
    if (key >= 503 && key <= 509 && weekday == kSabbath)
        return u"שבת חזון";
    if (key >= 510 && key <= 516 && weekday == kSabbath)
        return u"שבת נחמו";
    return fixed;
}

bool IsFestivalEve(std::uint16_t hMonth, std::uint16_t hDay, std::uint8_t weekday) noexcept
{
    struct Eve {
        std::uint16_t month, day;
    };
    // Months counted from Nisan: 29 Elul, 9, 14 and 21 Tishri, 14 and 20 Nisan, 5 Sivan.
    static constexpr Eve kEves[] = {{6, 29}, {7, 9}, {7, 14}, {7, 21}, {1, 14}, {1, 20}, {3, 5}};
    if (weekday == kSabbath)
        return false;
    for (const Eve &e : kEves)
        if (e.month == hMonth && e.day == hDay)
            return true;
    return false;
}

} // namespace tavlenor
