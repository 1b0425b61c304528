// A deliberately plain Hebrew calendar written from its definition, for tests only:
// the molad of Tishri counted in parts from the molad of creation, the four
// postponements, and fixed day numbers (day 1 is 1 January of year 1, Gregorian).
// It shares no code and no tables with the engine.
#pragma once

namespace tavlenor::reference
{

struct Civil {
    long year;
    int month; // 1..12 Gregorian, or the Nisan-based Hebrew month 1..14
    int day;
};

long FixedFromGregorian(long year, int month, int day);
Civil GregorianFromFixed(long fixed);

// 1 Sunday .. 7 Sabbath.
int WeekdayOfFixed(long fixed);

bool IsHebrewLeapYear(long hYear);
long HebrewYearLength(long hYear);
long RoshHashanahFixed(long hYear);
// Nisan-based months: 12 is Adar of a common year, 13 and 14 Adar I and II.
int HebrewMonthLength(long hYear, int hMonth);
Civil HebrewFromFixed(long fixed);
long FixedFromHebrew(long hYear, int hMonth, int hDay);

// The next day of a valid Hebrew date.
Civil NextHebrewDay(Civil h);

} // namespace tavlenor::reference
