#include "engine/calendar.h"

#include <array>

namespace tavlenor
{
namespace
{

// Hebrew year Y + 3761 begins in September or October of Gregorian year Y.
constexpr int kHebrewYearOffset = 3761;

// Gauss's formula for Rosh Hashanah, taken apart:
// 765433 / 492480 = 1.5542417966...: the excess of 12 lunar months over 12 × 29.5 days,
// in days per step of the 19-year cycle position b.
constexpr long double kGaussCycleStep = 1.5542417966211825861L;
// 16404 / 25920: 15 hours 204 parts, the latest molad of Tishri on a Tuesday of a common
// year that is not postponed (the rule GaTaRaD).
constexpr double kGatrad = 0.63287037037037037035;
// 23269 / 25920: 21 hours 589 parts, the latest molad on the Monday after a leap year
// that is not postponed (the rule BeTU'TaKPaT).
constexpr double kBetutakpat = 0.89772376543209876545;

// A count taken mod 7 as a weekday 1..7: a remainder of 0 (or below 0) is moved up by 7.
constexpr std::uint8_t WeekdayOf(int n) noexcept
{
    const int w = n % 7;
    return static_cast<std::uint8_t>(w <= 0 ? w + 7 : w);
}

constexpr NewYear ComputeNewYearDay(std::uint16_t gYear) noexcept
{
    const int y = gYear;
    // [0, 19): position of the year in the 19-year cycle, scaled by 12 months.
    const int b = 12 * static_cast<std::uint8_t>(y % 19 + 1) % 19;
    // Days after 31 August of the molad of Tishri, with the fraction of the day.
    const long double exact = b * kGaussCycleStep + (y / 100 - y / 400 - 2) + (y % 4) / 4.0L
        - (313.0L * y + 89081.0L) / 98496.0L;
    const double f = static_cast<double>(exact);
    const int whole = static_cast<int>(f);
    const double frac = f - whole;
    auto day = static_cast<std::uint8_t>(whole);
    auto w = static_cast<std::uint8_t>(civil::Weekday(y, 9, day));

    // Postponements (dehiyyot); the first that applies wins.
    if (w == 1 || w == 4 || w == 6) { // Lo ADU Rosh: never Sunday, Wednesday or Friday
        ++day;
        ++w;
    } else if (w == 3 && frac >= kGatrad && b >= 7) { // common year: Tuesday to Thursday
        day = static_cast<std::uint8_t>(day + 2);
        w = 5;
    } else if (w == 2 && frac >= kBetutakpat && b >= 12) { // after a leap year: to Tuesday
        ++day;
        w = 3;
    }
    return {day, w};
}

// Year kind 0..5 from the September days of two successive Rosh Hashanahs, the second
// after a February of 28 or 29 days.
constexpr std::uint8_t KindOfNewYears(
    int septemberDay, int nextSeptemberDay, bool leapFebruary) noexcept
{
    // The year length minus 365.
    const int diff = nextSeptemberDay - septemberDay + (leapFebruary ? 1 : 0);
    switch (diff) {
    case -12:
        return 0;
    case -11:
        return 1;
    case -10:
        return 2;
    case 18:
        return 3;
    case 19:
        return 4;
    case 20:
        return 5;
    default:
        return 0;
    }
}

// Rosh Hashanah and the year kind of every Gregorian year the conversions can touch,
// worked out once by the compiler: a conversion then costs a lookup, not three
// evaluations of the formula.
struct YearAnchor {
    std::uint8_t septemberDay;
    std::uint8_t weekday;
    std::uint8_t kind;
};
constexpr int kFirstAnchor = kFirstSupportedDate.year - 1;
constexpr int kLastAnchor = kLastSupportedDate.year;
using AnchorTable = std::array<YearAnchor, kLastAnchor - kFirstAnchor + 1>;

constexpr AnchorTable kAnchors = [] {
    AnchorTable table{};
    // Each Rosh Hashanah is worked out once: the next one gives this year's length.
    NewYear next = ComputeNewYearDay(static_cast<std::uint16_t>(kFirstAnchor));
    for (int y = kFirstAnchor; y <= kLastAnchor; ++y) {
        const NewYear ny = next;
        const auto following = static_cast<std::uint16_t>(y + 1);
        next = ComputeNewYearDay(following);
        table[static_cast<std::size_t>(y - kFirstAnchor)] = {ny.septemberDay, ny.weekday,
            KindOfNewYears(ny.septemberDay, next.septemberDay, IsGregLeap(following))};
    }
    return table;
}();

constexpr bool HasAnchor(int gYear) noexcept
{
    return gYear >= kFirstAnchor && gYear <= kLastAnchor;
}

constexpr const YearAnchor &AnchorOf(int gYear) noexcept
{
    return kAnchors[static_cast<std::size_t>(gYear - kFirstAnchor)];
}

// Every year of the supported range begins between 1 September and 30 October, which is
// what the September-day arithmetic relies on. (The two outer anchors are only read for
// the end of Hebrew year 4634 and the length of 11655.)
static_assert([] {
    for (int y = kFirstAnchor + 1; y < kLastAnchor; ++y)
        if (AnchorOf(y).septemberDay < 1 || AnchorOf(y).septemberDay > 60)
            return false;
    return true;
}());

// Days before each month slot in a year of each kind: kSlotStart[kind][slot].
constexpr auto kSlotStart = [] {
    std::array<std::array<std::uint16_t, 16>, 6> start{};
    for (std::size_t kind = 0; kind < 6; ++kind)
        for (std::size_t slot = 1; slot <= 15; ++slot)
            start[kind][slot]
                = static_cast<std::uint16_t>(start[kind][slot - 1] + HebMonthTable[kind][slot - 1]);
    return start;
}();

// Days from 31 August to the end of the month before: kSeptemberStart[leap][k] for
// k = 0 (September) .. 13 (October of the next year).
constexpr auto kSeptemberStart = [] {
    std::array<std::array<std::uint16_t, 15>, 2> start{};
    for (std::size_t leap = 0; leap < 2; ++leap)
        for (std::size_t k = 1; k <= 14; ++k)
            start[leap][k]
                = static_cast<std::uint16_t>(start[leap][k - 1] + GregMonthTable[leap][k - 1]);
    return start;
}();

// Beyond the years the September anchoring reaches, the length of a year still follows
// from the molad of Tishri and the postponements, counted here in days and parts from
// the molad of creation.
constexpr std::int64_t FloorDiv(std::int64_t a, std::int64_t b) noexcept
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

// Days from the epoch to the molad day of Tishri of the year, moved off Sunday,
// Wednesday and Friday. 13753 parts is a lunar month's excess over 29.5 days; 12084
// places the molad of creation (5 h 204 p) six hours on, so that a molad from noon on
// (molad zaken) already counts for the next day.
constexpr std::int64_t ElapsedDays(std::int64_t hYear) noexcept
{
    const std::int64_t months = FloorDiv(235 * hYear - 234, 19);
    const std::int64_t parts = 12084 + 13753 * months;
    std::int64_t day = 29 * months + FloorDiv(parts, 25920);
    if ((3 * (day + 1)) % 7 < 3)
        ++day;
    return day;
}

// The two remaining postponements keep every year 353..355 or 383..385 days long:
// a year that would be 356 days starts two days later (GaTaRaD), one that follows a
// 382-day year one day later (BeTU'TaKPaT).
constexpr std::int64_t NewYearDayCount(std::int64_t hYear) noexcept
{
    const std::int64_t before = ElapsedDays(hYear - 1);
    const std::int64_t day = ElapsedDays(hYear);
    const std::int64_t after = ElapsedDays(hYear + 1);
    if (after - day == 356)
        return day + 2;
    if (day - before == 382)
        return day + 1;
    return day;
}

constexpr std::uint8_t MoladYearKind(std::int64_t hYear) noexcept
{
    switch (NewYearDayCount(hYear + 1) - NewYearDayCount(hYear)) {
    case 354:
        return 1;
    case 355:
        return 2;
    case 383:
        return 3;
    case 384:
        return 4;
    case 385:
        return 5;
    default:
        return 0;
    }
}

// The molad count agrees with the anchoring wherever both reach.
static_assert([] {
    for (int y = kFirstAnchor; y < kLastAnchor; y += 7)
        if (MoladYearKind(y + kHebrewYearOffset) != AnchorOf(y).kind)
            return false;
    return true;
}());

} // namespace

bool IsSupportedGregDate(int gYear, int gMonth, int gDay) noexcept
{
    const GregDate d{gYear, gMonth, gDay};
    return kFirstSupportedDate <= d && d <= kLastSupportedDate;
}

std::uint8_t GregWeekday(std::int32_t gYear, std::uint8_t gMonth, std::uint8_t gDay) noexcept
{
    return static_cast<std::uint8_t>(civil::Weekday(gYear, gMonth, gDay));
}

NewYear NewYearDay(std::uint16_t gYear) noexcept
{
    if (HasAnchor(gYear)) {
        const auto &a = AnchorOf(gYear);
        return {a.septemberDay, a.weekday};
    }
    return ComputeNewYearDay(gYear);
}

std::uint8_t YearKindOfGreg(std::uint16_t gYear) noexcept
{
    if (HasAnchor(gYear) && gYear < kLastAnchor)
        return AnchorOf(gYear).kind;
    return MoladYearKind(std::int32_t{gYear} + kHebrewYearOffset);
}

std::uint8_t YearKind(std::uint16_t hYear) noexcept
{
    const std::int32_t gYear = std::int32_t{hYear} - kHebrewYearOffset;
    if (HasAnchor(gYear) && gYear < kLastAnchor)
        return AnchorOf(gYear).kind;
    return MoladYearKind(hYear);
}

GregToHebResult GregToHeb(int gYear, int gMonth, int gDay) noexcept
{
    if (gDay < 1 || gDay > civil::DaysInMonth(gYear, gMonth)
        || !IsSupportedGregDate(gYear, gMonth, gDay))
        return {};

    // The Gregorian year whose September holds the Rosh Hashanah on or before the date,
    // unless the date falls in September or October before it (handled first).
    const int y = gMonth >= 9 ? gYear : gYear - 1;
    const YearAnchor &a = AnchorOf(y);
    const int r = a.septemberDay; // [1, 60]
    const int rw = a.weekday;
    const auto prevYear = static_cast<std::uint16_t>(gYear + kHebrewYearOffset - 1);

    if (gMonth == 9 && gDay < r) {
        // The last days of the previous year: Elul has 29 days, Av 30.
        const int c = 30 - (r - gDay);
        const THebDate date = c > 0 ? THebDate{prevYear, 6, static_cast<std::uint16_t>(c)}
                                    : THebDate{prevYear, 5, static_cast<std::uint16_t>(c + 30)};
        return {date, WeekdayOf(gDay - r + 70 + rw)};
    }
    if (gMonth == 10 && gDay + 30 < r) {
        // Rosh Hashanah falls later in October: still Elul of the previous year.
        return {THebDate{prevYear, 6, static_cast<std::uint16_t>(60 + gDay - r)},
            WeekdayOf(gDay - r + 100 + rw)};
    }

    // [r, 60 + 365]: days from 31 August of y.
    const std::size_t k = static_cast<std::size_t>(gMonth >= 9 ? gMonth - 9 : gMonth + 3);
    const int n = gDay + kSeptemberStart[IsGregLeap(static_cast<std::uint16_t>(y + 1)) ? 1 : 0][k];
    const auto &slotStart = kSlotStart[a.kind];
    const int dayOfYear = n - r + 1; // [1, 385]
    std::size_t slot = 1;
    while (slotStart[slot + 1] < dayOfYear)
        ++slot;
    const THebDate date{static_cast<std::uint16_t>(y + kHebrewYearOffset),
        SlotToMonth(static_cast<std::uint16_t>(slot)),
        static_cast<std::uint16_t>(dayOfYear - slotStart[slot])};
    return {date, WeekdayOf(rw + n - r)};
}

HebToGregResult HebToGreg(std::uint16_t hYear, std::uint16_t hMonth, std::uint16_t hDay) noexcept
{
    HebToGregResult result;
    const int gy = hYear - kHebrewYearOffset;
    if (!HasAnchor(gy) || !HasAnchor(gy + 1)) {
        result.status = kHebToGregOutOfRange;
        return result;
    }
    const YearAnchor &a = AnchorOf(gy);
    const bool leap = IsLeapKind(a.kind);
    if (!leap && hMonth > 12) {
        result.status = kHebToGregNoSuchAdar;
        return result;
    }
    if (leap && hMonth == kAdar)
        hMonth = kAdarII; // a plain Adar in a leap year is Adar II

    // Day of the Hebrew year, 1 for Rosh Hashanah (larger for a day past its month).
    const int d = hDay + kSlotStart[a.kind][MonthToSlot(hMonth)];
    const int n = d + a.septemberDay - 1; // days from 31 August of gy
    const auto &septemberStart
        = kSeptemberStart[IsGregLeap(static_cast<std::uint16_t>(gy + 1)) ? 1 : 0];
    if (n < 1 || n > septemberStart[14]) {
        result.status = kHebToGregOutOfRange;
        return result;
    }
    std::size_t j = 0;
    while (j < 13 && septemberStart[j + 1] < n)
        ++j;
    const int month = j < 4 ? static_cast<int>(j) + 9 : static_cast<int>(j) - 3;
    result.date = {j < 4 ? gy : gy + 1, month, n - septemberStart[j]};
    if (!IsSupportedGregDate(result.date.year, result.date.month, result.date.day)) {
        result = {};
        result.status = kHebToGregOutOfRange;
        return result;
    }
    result.weekday = WeekdayOf(a.weekday + d - 1);
    result.status = leap ? 3 : 0;
    return result;
}

std::uint8_t HebMonthLength(std::uint16_t hYear, std::uint16_t month, bool byNumber) noexcept
{
    const std::uint16_t slot = byNumber ? MonthToSlot(month) : month;
    if (slot < 1 || slot > 14)
        return 0;
    return HebMonthTable[YearKind(hYear)][slot];
}

std::uint8_t MonthsInYear(std::uint16_t hYear) noexcept
{
    return IsHebLeap(hYear) ? 13 : 12;
}

std::uint16_t HebYearLength(std::uint16_t hYear) noexcept
{
    return kSlotStart[YearKind(hYear)][15];
}

std::uint16_t MonthSortKey(std::uint16_t hYear, std::uint16_t hMonth) noexcept
{
    const std::uint16_t s = MonthToSlot(hMonth);
    if (!IsHebLeap(hYear) && hMonth <= kElul)
        return static_cast<std::uint16_t>(s - 2);
    return s;
}

std::u16string_view YearKindWord(std::uint8_t kind) noexcept
{
    return IsLeapKind(kind) ? u"מעוברת" : u"פשוטה";
}

HebYearFacts YearFacts(std::uint16_t hYear) noexcept
{
    const int gYear = hYear - kHebrewYearOffset;
    if (gYear < kFirstSupportedDate.year || gYear >= kLastSupportedDate.year)
        return {};
    const YearAnchor &a = AnchorOf(gYear);
    return {true, a.kind, a.weekday};
}

std::uint16_t MonthInYear(std::uint8_t kind, std::uint16_t hMonth) noexcept
{
    if (hMonth == 0 || hMonth > 14 || kind > 5)
        return 0;
    if (hMonth == kAdar && IsLeapKind(kind))
        return kAdarII;
    return HebMonthTable[kind][MonthToSlot(hMonth)] != 0 ? hMonth : 0;
}

std::uint16_t DaysBeforeMonth(std::uint8_t kind, std::uint16_t hMonth) noexcept
{
    return kSlotStart[kind % 6][MonthToSlot(hMonth)];
}

std::uint16_t HDConvNtoT(std::uint16_t hYear, std::uint16_t hMonthN) noexcept
{
    const bool leap = IsHebLeap(hYear);
    if (hMonthN >= kNisan && hMonthN <= (leap ? kAdarII : kAdar))
        return MonthFromTishri(hMonthN, leap);
    return MonthToSlot(hMonthN);
}

std::uint16_t HDConvTtoN(std::uint16_t hYear, std::int32_t hMonthT) noexcept
{
    return SlotToMonth(static_cast<std::uint16_t>(SlotOfPlace(hMonthT, IsHebLeap(hYear))));
}

} // namespace tavlenor
