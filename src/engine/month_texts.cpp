#include "engine/month_texts.h"

#include "engine/calendar.h"
#include "engine/date_arithmetic.h"
#include "engine/numerals.h"
#include "engine/portion.h"

#include <algorithm>
#include <iterator>

namespace tavlenor
{

namespace
{

// Time in parts (chalakim): 18 to the minute, 1080 to the hour.
constexpr std::uint32_t kPartsPerMinute = 18;
constexpr std::uint32_t kPartsPerHour = 1080;
constexpr std::uint32_t kPartsPerDay = 24 * kPartsPerHour; // 25920
constexpr std::uint32_t kPartsPerWeek = 7 * kPartsPerDay; // 181440
// A mean lunar month is 29 d 12 h 793 parts; modulo a week that leaves 1 d 12 h 793 p.
constexpr std::uint32_t kMonthInWeek = 39673;
constexpr std::uint32_t kCommonYearInWeek = 113196; // 12 months modulo a week
constexpr std::uint32_t kLeapYearInWeek = 152869; // 13 months modulo a week
constexpr std::uint32_t kCycleInWeek = 69715; // 235 months (19 years) modulo a week
// The molad of Tishri of year 1 (BaHaRaD): day 2 (Monday, counted from Sabbath = 0),
// 5 hours after 18:00 of Sunday evening, and 204 parts.
constexpr std::uint32_t kFirstMolad = 57444;
static_assert(kMonthInWeek == (29 * kPartsPerDay + 12 * kPartsPerHour + 793) % kPartsPerWeek);
static_assert(kCommonYearInWeek == 12 * kMonthInWeek % kPartsPerWeek);
static_assert(kLeapYearInWeek == 13 * kMonthInWeek % kPartsPerWeek);
static_assert(
    kCycleInWeek == 235ull * (29 * kPartsPerDay + 12 * kPartsPerHour + 793) % kPartsPerWeek);
static_assert(kFirstMolad == 2 * kPartsPerDay + 5 * kPartsPerHour + 204);

// Years 3, 6, 8, 11, 14, 17 and 19 of each 19-year cycle have thirteen months; within
// the calendar's range this is exactly the leap-year rule of the year kinds.
constexpr bool IsLeapOfCycle(std::uint32_t yearOfCycle) noexcept
{
    switch (yearOfCycle) {
    case 3:
    case 6:
    case 8:
    case 11:
    case 14:
    case 17:
    case 19:
        return true;
    default:
        return false;
    }
}

void AppendDecimal(std::u16string &text, std::uint32_t value)
{
    char16_t digits[10];
    int n = 0;
    do {
        digits[n++] = static_cast<char16_t>(u'0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (n > 0)
        text += digits[--n];
}

// The month that comes before a month the year has, in the year's order.
std::uint16_t PreviousMonth(std::uint16_t hMonth, bool leap) noexcept
{
    const std::uint16_t place = MonthFromTishri(hMonth, leap);
    if (place == 1)
        return kElul; // Tishri follows Elul of the year before
    return SlotToMonth(static_cast<std::uint16_t>(SlotOfPlace(place - 1, leap)));
}

// A day of the omer as month × 100 + day.
constexpr std::uint32_t OmerKey(std::uint16_t hMonth, std::uint16_t hDay) noexcept
{
    return std::uint32_t{hMonth} * 100 + hDay;
}

// The omer is counted for 49 days from the second day of Pesach, 16 Nisan, to the eve of
// Shavuot, 5 Sivan: a stretch of days in each of the three months, and the count of its
// first day.
struct OmerStretch {
    std::uint32_t first, last;
    std::uint32_t countOfFirst;
};
constexpr OmerStretch kOmerStretches[] = {
    {OmerKey(kNisan, 16), OmerKey(kNisan, 30), 1},
    {OmerKey(kIyar, 1), OmerKey(kIyar, 29), 16},
    {OmerKey(kSivan, 1), OmerKey(kSivan, 5), 45},
};
static_assert(kOmerStretches[1].countOfFirst
    == kOmerStretches[0].countOfFirst + kOmerStretches[0].last - kOmerStretches[0].first + 1);
static_assert(kOmerStretches[2].countOfFirst
    == kOmerStretches[1].countOfFirst + kOmerStretches[1].last - kOmerStretches[1].first + 1);
static_assert(
    kOmerStretches[2].countOfFirst + kOmerStretches[2].last - kOmerStretches[2].first == 49);

} // namespace

std::u16string MoladText(std::uint16_t hYear, std::uint16_t hMonth)
{
    if (hYear == 0 || hMonth == 0 || hMonth > 14)
        return {};
    const std::uint32_t yearsBefore = hYear - 1u;
    const std::uint32_t yearsOfCycleBefore = yearsBefore % 19; // [0, 19)
    std::uint32_t molad = (yearsBefore / 19 * kCycleInWeek + kFirstMolad) % kPartsPerWeek;
    for (std::uint32_t i = 1; i <= yearsOfCycleBefore; ++i)
        molad = (molad + (IsLeapOfCycle(i) ? kLeapYearInWeek : kCommonYearInWeek)) % kPartsPerWeek;
    const bool leap = IsLeapOfCycle(yearsOfCycleBefore + 1);

    if (!leap && hMonth > kAdar)
        return {}; // no Adar I or II in a common year
    // The month's place from Tishri (1). Adar of a leap year is taken as Adar II.
    const std::uint32_t place = MonthFromTishri(leap && hMonth == kAdar ? kAdarII : hMonth, leap);

    const std::uint32_t v = ((place - 1) * kMonthInWeek + molad) % kPartsPerWeek;
    std::uint32_t dayIndex = v / kPartsPerDay; // 0 Sabbath, 1 Sunday .. 6 Friday
    if (dayIndex == 0)
        dayIndex = 7;
    const std::uint32_t hour = v % kPartsPerDay / kPartsPerHour; // [0, 24) from 18:00
    const std::uint32_t minutes = v % kPartsPerHour / kPartsPerMinute;
    const std::uint32_t parts = v % kPartsPerMinute;

    std::u16string text = hour <= 12 ? u"ליל " : u"יום ";
    text += WeekdayNames[dayIndex];
    text += u", שעה ";
    AppendDecimal(text, hour <= 6 ? hour + 6 : hour - 6);
    text += u':';
    if (minutes < 10)
        text += u'0';
    AppendDecimal(text, minutes);
    if (parts != 0) {
        text += u", ";
        AppendDecimal(text, parts);
        text += parts == 1 ? u" חלק" : u" חלקים";
    }
    return text;
}

std::u16string RoshChodeshText(std::uint16_t hYear, std::uint16_t hMonth)
{
    const HebYearFacts facts = YearFacts(hYear);
    if (!facts.valid)
        return {};
    const std::uint16_t month = MonthInYear(facts.kind, hMonth);
    if (month == 0)
        return {};
    const std::uint16_t previous = PreviousMonth(month, IsLeapKind(facts.kind));
    // Elul, before Tishri, always has 29 days, so only months of this year can have 30.
    const bool twoDays = HebMonthTable[facts.kind][MonthToSlot(previous)] == 30;
    const std::uint8_t firstWeekday
        = WeekdayOfYearDay(facts.newYearWeekday, DaysBeforeMonth(facts.kind, month) + 1u);

    std::u16string text = u"ראש חודש ";
    text += MonthNames[month];
    text += u" יהיה ביום ";
    if (twoDays) {
        text += WeekdayNames[firstWeekday == 1 ? 7 : firstWeekday - 1];
        text += u" וביום ";
    }
    text += WeekdayNames[firstWeekday];
    return text;
}

std::u16string MevorchinText(std::uint8_t form, std::uint16_t hYear, std::uint16_t hMonth,
    std::uint16_t hDay, std::uint8_t weekday)
{
    if (form < 1 || form > 4 || weekday < 1 || weekday > 7)
        return {};
    const HebYearFacts facts = YearFacts(hYear);
    if (!facts.valid)
        return {};
    const std::uint16_t month = MonthInYear(facts.kind, hMonth);
    // Elul is not blessed: Rosh Hashanah is not announced.
    if (month == 0 || month == kElul || hDay == 0 || hDay >= 30)
        return {};
    const std::uint8_t length = HebMonthTable[facts.kind][MonthToSlot(month)];
    if (hDay > length)
        return {};

    const unsigned left = length - hDay; // days after the date in its month
    const unsigned toSabbath = 7u - weekday; // days to the Sabbath of the date's week
    // Most weeks are settled without moving the date: this week's Sabbath is not before
    // the month's last day, or next week's Sabbath still falls before that last day.
    if (left != 0 && (toSabbath >= left || hDay + 14u - weekday < length))
        return {};
    // The Sabbath of the following week, or the day after it when it is a 30th: when that
    // day lies in the next month, this week's Sabbath is the last one before Rosh Chodesh.
    std::u16string period = u"D";
    AppendDecimal(period, 14u - weekday); // 7..13 days
    THebDate next = AddPeriod(hYear, month, hDay, period);
    if (next.HDay == 30)
        next = AddPeriod(next.HYear, next.HMonth, next.HDay, u"D1");
    const bool blessingWeek = left == 0 || (toSabbath < left && next.HMonth != month);
    if (!blessingWeek || next.HMonth > 14)
        return {};

    switch (form) {
    case 1:
        return std::u16string{u"מברה\"ח "} + std::u16string{MonthNames[next.HMonth]};
    case 2:
        return u"שבת מברכים";
    case 3:
        return u"מברכים החודש";
    default:
        return std::u16string{u"מברכים חודש "} + std::u16string{MonthNames[next.HMonth]};
    }
}

std::u16string OmerText(std::uint16_t hMonth, std::uint16_t hDay, bool longForm)
{
    const std::uint32_t key = OmerKey(hMonth, hDay);
    const auto stretch = std::find_if(std::begin(kOmerStretches), std::end(kOmerStretches),
        [key](const OmerStretch &s) { return key >= s.first && key <= s.last; });
    if (stretch == std::end(kOmerStretches))
        return {};
    const auto day = static_cast<int>(stretch->countOfFirst + (key - stretch->first));
    std::u16string text = NumToHeb(day, longForm ? 1 : 0, 0);
    text += u" לעומר";
    return text;
}

} // namespace tavlenor
