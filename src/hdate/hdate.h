// THDate: the date component through which the windows use the calendar engine. It keeps
// no calendar logic of its own; every method forwards to the engine.
#pragma once

#include "engine/date_value.h"
#include "engine/formatter.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tavlenor
{

class THDate
{
public:
    // The parts of the date given to the last SetDate.
    TDateArray &DateArray() noexcept { return FDateArray; }
    const TDateArray &DateArray() const noexcept { return FDateArray; }
    void SetDateArray(const TDateArray &value) { FDateArray = value; }

    std::u16string HDFormat(const DateValue &Date, std::u16string_view SFormat) const;
    std::u16string HDFormatEx(const DateValue &Date, std::u16string_view SFormat) const;
    // The date moved forward by the positive amounts and formatted. HDAdd(u"ט\"ו ניסן
    // תשפ\"ה", 0, 1, 0, u"dd mm yy") == u"ט\"ו אייר תשפ\"ה".
    std::u16string HDAdd(const DateValue &Date, std::int32_t Days, std::int32_t Months,
        std::int32_t Years, std::u16string_view SFormat) const;
    // Difference from Date1 to Date2 in years ("Y"), months ("M") or days (anything else).
    std::int32_t HDDif(
        const DateValue &Date1, const DateValue &Date2, std::u16string_view YMD) const;
    std::u16string HDYear(const DateValue &Date, std::uint8_t Param) const;
    std::u16string HDMonth(const DateValue &Date, std::uint8_t Param) const;
    std::uint8_t HDCheck(const DateValue &Date) const;
    void HDCheckEx(const DateValue &HDate) const;
    std::int32_t HDConvTtoN(std::int32_t HYear, std::int32_t HMonthT) const;
    std::int32_t HDConvNtoT(std::int32_t HYear, std::int32_t HMonthN) const;
    std::u16string HDFirstDayOfMonth(const DateValue &Date, std::u16string_view SFormat) const;
    std::u16string HDLastDayOfMonth(const DateValue &Date, std::u16string_view SFormat) const;
    std::int32_t Gematria(std::u16string_view S, std::uint8_t Param) const;
    std::u16string NumToHeb(std::int32_t N, std::uint8_t Geresh, std::uint8_t Nekiya) const;
    std::int32_t HebToNum(std::u16string_view S) const;
    std::u16string NumToHebWords(
        double Num, std::u16string_view Major, std::u16string_view Minor, bool Zachar) const;
    void SetDate(const DateValue &Date);
    void SetDates(const DateValue &Date, TDateArray &DateArray) const;
    // Israel's first and last summer-time days of GYear as day values.
    void SetDSTInIsrael(std::uint16_t GYear, double &StartDST, double &EndDST) const;

private:
    TDateArray FDateArray;
};

} // namespace tavlenor
