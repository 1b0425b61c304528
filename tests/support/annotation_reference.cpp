#include "support/annotation_reference.h"

#include "support/hebrew_reference.h"

namespace tavlenor::reference
{
namespace
{

constexpr long kPartsPerHour = 1080;
constexpr long kPartsPerDay = 24 * kPartsPerHour;
constexpr long kPartsPerMonth = 29 * kPartsPerDay + 12 * kPartsPerHour + 793;
// BaHaRaD, the molad of creation: Monday 5 h 204 p, that is one day 5 h 204 p after the
// Sunday evening that began the week.
constexpr long kMoladOfCreation = kPartsPerDay + 5 * kPartsPerHour + 204;

constexpr int kOrder[14] = {7, 8, 9, 10, 11, 12, 13, 14, 1, 2, 3, 4, 5, 6};

// Months from the molad of creation to the molad of Tishri of the year: 235 months in
// every 19 years, spread as (235y - 234) / 19 (years 1 and up only).
long MonthsBefore(long hYear)
{
    return (235 * hYear - 234) / 19;
}

} // namespace

std::vector<int> MonthsInOrder(long hYear)
{
    std::vector<int> months;
    for (const int m : kOrder)
        if (HebrewMonthLength(hYear, m) > 0)
            months.push_back(m);
    return months;
}

std::vector<HebrewDay> HebrewDays(long firstYear, long lastYear)
{
    std::vector<HebrewDay> days;
    long fixed = RoshHashanahFixed(firstYear);
    for (long y = firstYear; y <= lastYear; ++y)
        for (const int m : MonthsInOrder(y))
            for (int d = 1; d <= HebrewMonthLength(y, m); ++d, ++fixed)
                days.push_back({fixed, y, m, d, WeekdayOfFixed(fixed)});
    return days;
}

long MoladParts(long hYear, int hMonth)
{
    long months = MonthsBefore(hYear);
    for (const int m : MonthsInOrder(hYear)) {
        if (m == hMonth)
            break;
        ++months;
    }
    return kMoladOfCreation + months * kPartsPerMonth;
}

} // namespace tavlenor::reference
