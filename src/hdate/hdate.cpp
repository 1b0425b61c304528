/*
 * THDate's methods hand each call to the engine function of the same or a related name and add
 * little of their own. HDAdd turns its three amounts into a period text for AddToHDate. HDDif maps
 * a unit letter to the engine's unit number. HDMonth, HDYear, HDCheck and HDCheckEx first read the
 * date with ReadHDate. SetDate is the only method that changes the object, by filling FDateArray.
 */
#include "hdate/hdate.h"

#include "engine/calendar.h"
#include "engine/date_arithmetic.h"
#include "engine/date_reading.h"
#include "engine/numerals.h"
#include "engine/portion.h"
#include "zmanim/summer_time.h"

namespace tavlenor
{

std::u16string THDate::HDFormat(const DateValue &Date, std::u16string_view SFormat) const
{
    return tavlenor::HDFormat(Date, SFormat);
}

std::u16string THDate::HDFormatEx(const DateValue &Date, std::u16string_view SFormat) const
{
    return tavlenor::HDFormatEx(Date, SFormat);
}

std::u16string THDate::HDAdd(const DateValue &Date, std::int32_t Days, std::int32_t Months,
    std::int32_t Years, std::u16string_view SFormat) const
{
    // Only forward moves: a zero or negative amount is left out of the period.
    std::u16string period;
    // Each positive amount adds its letter and then its decimal digits, in the fixed order days,
    // months, years: Days 3, Months 1, Years 0 gives "D3M1".
    const auto append = [&period](char16_t letter, std::int32_t amount) {
        if (amount <= 0)
            return;
        period += letter;
        for (char c : std::to_string(amount))
            period += static_cast<char16_t>(c);
    };
    append(u'D', Days);
    append(u'M', Months);
    append(u'Y', Years);
    return AddToHDate(Date, period, SFormat);
}

std::int32_t THDate::HDDif(
    const DateValue &Date1, const DateValue &Date2, std::u16string_view YMD) const
{
    // The comparison is exact, so "y", an empty text or any other text counts in days (unit 3).
    std::uint8_t unit = 3;
    if (YMD == u"Y")
        unit = 1;
    else if (YMD == u"M")
        unit = 2;
    return HDateDiff(Date1, Date2, unit);
}

std::u16string THDate::HDYear(const DateValue &Date, std::uint8_t Param) const
{
    return YearCharacteristic(ReadHDate(Date).date, Param);
}

std::u16string THDate::HDMonth(const DateValue &Date, std::uint8_t Param) const
{
    const auto read = ReadHDate(Date);
    // A date read with code 0, or with the plain-Adar-in-leap-year code, is still described; any
    // other code gives an empty text.
    if (read.code != 0 && read.code != kDatePlainAdarInLeapYear)
        return {};
    return MonthCharacteristic(read.date, Param);
}

std::uint8_t THDate::HDCheck(const DateValue &Date) const
{
    return ReadHDate(Date).code;
}

void THDate::HDCheckEx(const DateValue &HDate) const
{
    // HDCheckEx reads the same code as HDCheck, but passes it to ReportHDateError instead of
    // returning it.
    ReportHDateError(HDate, ReadHDate(HDate).code);
}

std::int32_t THDate::HDConvTtoN(std::int32_t HYear, std::int32_t HMonthT) const
{
    // HYear is narrowed to 16 bits, so a negative year or one above 65535 wraps before the engine
    // sees it.
    return tavlenor::HDConvTtoN(static_cast<std::uint16_t>(HYear), HMonthT);
}

std::int32_t THDate::HDConvNtoT(std::int32_t HYear, std::int32_t HMonthN) const
{
    return tavlenor::HDConvNtoT(
        static_cast<std::uint16_t>(HYear), static_cast<std::uint16_t>(HMonthN));
}

std::u16string THDate::HDFirstDayOfMonth(const DateValue &Date, std::u16string_view SFormat) const
{
    return tavlenor::HDFirstDayOfMonth(Date, SFormat);
}

std::u16string THDate::HDLastDayOfMonth(const DateValue &Date, std::u16string_view SFormat) const
{
    return tavlenor::HDLastDayOfMonth(Date, SFormat);
}

std::int32_t THDate::Gematria(std::u16string_view S, std::uint8_t Param) const
{
    return tavlenor::Gematria(S, Param);
}

std::u16string THDate::NumToHeb(std::int32_t N, std::uint8_t Geresh, std::uint8_t Nekiya) const
{
    return tavlenor::NumToHeb(N, Geresh, Nekiya);
}

std::int32_t THDate::HebToNum(std::u16string_view S) const
{
    return tavlenor::HebToNum(S);
}

std::u16string THDate::NumToHebWords(
    double Num, std::u16string_view Major, std::u16string_view Minor, bool Zachar) const
{
    return tavlenor::NumToHebWords(Num, Major, Minor, Zachar);
}

void THDate::SetDate(const DateValue &Date)
{
    // SetDate fills the member array that DateArray() returns, while SetDates fills the caller's
    // array and leaves the member as it was.
    tavlenor::SetDates(Date, FDateArray);
}

void THDate::SetDates(const DateValue &Date, TDateArray &DateArray) const
{
    tavlenor::SetDates(Date, DateArray);
}

void THDate::SetDSTInIsrael(std::uint16_t GYear, double &StartDST, double &EndDST) const
{
    const auto summer = zmanim::IsraelDSTDates(GYear);
    StartDST = civil::DayValueOf(summer.StartDST);
    EndDST = civil::DayValueOf(summer.EndDST);
}

} // namespace tavlenor
