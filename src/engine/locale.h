// The few locale settings the engine uses: how a short Gregorian date is written and
// read, and the Gregorian month and weekday names. The program may replace them with the
// user's own; the defaults are those of a Hebrew (Israel) desktop.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tavlenor
{

// Order of day, month and year in a short date.
enum class DateOrder : std::uint8_t { DayMonthYear, MonthDayYear, YearMonthDay };

struct EngineLocale {
    DateOrder shortDateOrder = DateOrder::DayMonthYear;
    char16_t dateSeparator = u'/';
    // A year written with one or two digits in a short date is taken as the year of the
    // hundred years starting here that ends with those digits ("24" is 2024 with 1950).
    int twoDigitYearStart = 1950;
    std::array<std::u16string, 12> shortMonthNames; // January first
    std::array<std::u16string, 12> longMonthNames;
    std::array<std::u16string, 7> shortWeekdayNames; // Sunday first
};

// The Hebrew defaults: day/month/year with "/", DefaultLocale().longMonthNames[0] == u"ינואר".
EngineLocale DefaultLocale();

// The settings in force; DefaultLocale() until SetLocale is called.
const EngineLocale &CurrentLocale() noexcept;

// Replaces the settings in force.
void SetLocale(EngineLocale locale);

} // namespace tavlenor
