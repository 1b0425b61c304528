// "זמני היום": a Gregorian month of day times at one place, a row per day, on one A4 page
// (upright up to eight times, on its side beyond), and the same as a CSV file.
#pragma once

#include "engine/calendar.h"
#include "engine/holidays.h"
#include "places/zone_clock.h"
#include "print/month_dataset.h"
#include "print/page_layout.h"

#include <QDateTime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavlenor::print
{

// A day time by the name the tool and the zmanim command use ("Netz", "CandleLighting")
// and its Hebrew column title ("נץ החמה").
struct DayTimeName {
    places::DayTime time;
    std::string_view word;
    std::u16string_view title;
};

// All the named times, in the order of the tool's zmanim lines.
const std::vector<DayTimeName> &DayTimeNames();

// The sixteen of the day-times panel, in its order (dawn by 90 minutes).
std::vector<places::DayTime> PanelDayTimes();

// The time of a word ("Netz"), exactly as written; none for another word.
std::optional<places::DayTime> DayTimeOfWord(std::string_view word);
std::u16string_view DayTimeTitle(places::DayTime time);

// Columns past which the page is turned on its side.
inline constexpr std::size_t kUprightTimeColumns = 8;

struct DayTableRow {
    civil::CivilDate date;
    THebDate hebrew;
    int weekday = 0; // 1 Sunday .. 7 Sabbath
    std::u16string note; // the holiday, and on a Sabbath the portion
    bool restDay = false; // a Sabbath or a festival day of rest (shaded)
    bool summer = false; // the times are on summer time
    std::vector<std::optional<QDateTime>> times; // one per column; none where it does not occur
};

struct DayTable {
    std::u16string place;
    std::u16string clock; // ClockWords of the place
    int year = 0; // the Gregorian month
    int month = 0;
    std::vector<places::DayTime> columns;
    std::vector<DayTableRow> rows;

    // "הזמנים לפי שעון קיץ", "... לפי שעון חורף", or when the clock changes within the
    // month, from which day summer time holds or until which it held.
    std::u16string SummerNote() const;
};

// The month's rows at the place, with the holidays and portions of schedule. Throws
// std::out_of_range for a month outside the calendar.
DayTable DayTableOf(const PrintPlace &place, int year, int month,
    const std::vector<places::DayTime> &columns, FestivalSchedule schedule);

// The table on one A4 page. Needs a QGuiApplication.
std::vector<PrintPage> LayoutDayTable(const DayTable &table);

// A header row ("תאריך", "תאריך עברי", then the columns' titles), then a row per day:
// yyyy-mm-dd, the Hebrew date, one HH:MM per column (empty where it does not occur).
std::string DayTableCsv(const DayTable &table);

// "זמני היום דצמבר 2026".
std::u16string DayTableTitle(const DayTable &table);

} // namespace tavlenor::print
