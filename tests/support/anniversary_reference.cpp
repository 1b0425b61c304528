/*
 * Gives the fixed day of a Hebrew birthday and of a yahrzeit in a chosen year: months go into the
 * one-Adar numbering for the rules, then OurMonth maps them back by the target year's leap status
 * before FixedFromHebrew counts the days.
 */
#include "support/anniversary_reference.h"

#include "support/hebrew_reference.h"

namespace tavlenor::reference
{

namespace
{

// The book counts months from Nisan with one Adar number (12) for Adar and Adar I and 13
// for Adar II; these helpers speak its numbering.
constexpr int kBookAdar = 12;
constexpr int kBookAdarII = 13;
constexpr int kBookShevat = 11;
constexpr int kBookCheshvan = 8;
constexpr int kBookKislev = 9;
constexpr int kBookTevet = 10;

int BookMonth(int month)
{
    return month == 13 ? kBookAdar : month == 14 ? kBookAdarII : month;
}

int OurMonth(long year, int bookMonth)
{
    if (bookMonth == kBookAdar)
        return IsHebrewLeapYear(year) ? 13 : 12;
    if (bookMonth == kBookAdarII)
        return 14;
    return bookMonth;
}

long FixedFromBook(long year, int bookMonth, int day)
{
    return FixedFromHebrew(year, OurMonth(year, bookMonth), day);
}

int LastMonthOfYear(long year)
{
    return IsHebrewLeapYear(year) ? kBookAdarII : kBookAdar;
}

} // namespace

long HebrewBirthdayFixed(long birthYear, int birthMonth, int birthDay, long year)
{
    const int month = BookMonth(birthMonth);
    // A birth in the last month of its year, Adar or Adar II, is kept in the last month of the
    // target year.
    if (month == LastMonthOfYear(birthYear))
        return FixedFromBook(year, LastMonthOfYear(year), birthDay);
    // Counting from the 1st lets a 30th in a 29-day month run on to the 1st of the next month.
    return FixedFromBook(year, month, 1) + birthDay - 1;
}

long YahrzeitFixed(long deathYear, int deathMonth, int deathDay, long year)
{
    const int month = BookMonth(deathMonth);
    // A death on a 30th of Cheshvan or Kislev whose following year has only 29 days in that month
    // falls on the day before the next month.
    if (month == kBookCheshvan && deathDay == 30 && HebrewMonthLength(deathYear + 1, 8) == 29)
        return FixedFromBook(year, kBookKislev, 1) - 1;
    if (month == kBookKislev && deathDay == 30 && HebrewMonthLength(deathYear + 1, 9) == 29)
        return FixedFromBook(year, kBookTevet, 1) - 1;
    if (month == kBookAdarII)
        return FixedFromBook(year, LastMonthOfYear(year), deathDay);
    // 30 Adar kept in a common year becomes 30 Shevat.
    if (deathDay == 30 && month == kBookAdar && !IsHebrewLeapYear(year))
        return FixedFromBook(year, kBookShevat, 30);
    return FixedFromBook(year, month, 1) + deathDay - 1;
}

} // namespace tavlenor::reference
