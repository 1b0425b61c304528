// What the printed tables share ("שבתות וחגים", "זמני היום"): texts placed in boxes and
// shrunk to fit them, times on a place's clock as the tables write them, the words that
// name a place's clock, and CSV files that spreadsheet programs open in Hebrew.
#pragma once

#include "print/month_dataset.h"
#include "print/page_layout.h"

#include <QDateTime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavlenor::print
{

// A text element in a box, right to left unless said otherwise, in FrankRuehl.
PageElement TextIn(const BoxMm &box, std::u16string_view text, double points, bool bold = false,
    HAlign align = HAlign::Centre);

// Gives each text of the page that is wider than its box the smaller size that fits.
// Needs a QGuiApplication (the widths are measured with the installed fonts).
void FitPageTexts(PrintPage &page);

// A time on the place's clock, 24-hour, "HH:MM"; "—" for a time that does not occur.
std::u16string ClockText(const std::optional<QDateTime> &moment);

// The same for a CSV file: empty for a time that does not occur.
std::string CsvClockText(const std::optional<QDateTime> &moment);

// The clock a place's times are written on, in words: its zone ("Asia/Jerusalem"), or
// its time difference and summer days ("UTC+2, שעון קיץ לפי כלל ישראל").
std::u16string ClockWords(const PrintPlace &place);

// "dd mm" of a Hebrew date: "כ\"ט אלול".
std::u16string HebrewDayMonth(const THebDate &date);

// The Gregorian date as yyyy-mm-dd, and as the tables print it, "27.09".
std::string IsoText(const civil::CivilDate &date);
std::u16string ShortGregText(const civil::CivilDate &date);

// The weekday's letter, 1 Sunday "א'" .. 7 Sabbath "ש'".
std::u16string_view WeekdayLetter(int weekday);

// A CSV file of rows of fields: UTF-8 with a byte-order mark, so that spreadsheet programs
// read it as UTF-8; fields quoted where they hold a comma, a quote or a line break (a
// quote doubled), lines ended by CR LF.
class CsvText
{
public:
    CsvText();
    void Row(const std::vector<std::string> &fields);
    const std::string &Text() const { return text_; }

private:
    std::string text_;
};

std::string Utf8(std::u16string_view text);

} // namespace tavlenor::print
