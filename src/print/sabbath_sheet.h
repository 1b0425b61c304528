// "שבתות וחגים": a year's Sabbaths, festivals and fasts at one place on one A4 page, with
// candle lighting, the end of each Sabbath and festival, and the start and end of each
// fast, on the place's own clock; and the same times as a CSV file.
#pragma once

#include "engine/calendar.h"
#include "engine/holidays.h"
#include "print/month_dataset.h"
#include "print/page_layout.h"
#include "zmanim/sabbath_end.h"

#include <QDateTime>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tavlenor::print
{

enum class SheetTimeKind : std::uint8_t { CandleLighting, Havdalah, FastStart, FastEnd };

// "הדלקת נרות", "הבדלה", "תחילת הצום", "סוף הצום".
std::u16string_view SheetTimeKindText(SheetTimeKind kind);

struct SheetTime {
    SheetTimeKind kind = SheetTimeKind::CandleLighting;
    civil::CivilDate day; // the date it falls on, on the place's clock
    std::optional<QDateTime> moment; // none where it does not occur (the sun does not set)
    bool afterNightfall = false; // candles lit once the day before has ended
};

enum class SheetRowKind : std::uint8_t { Sabbath, Festival, Fast };

struct SheetRow {
    SheetRowKind kind = SheetRowKind::Sabbath;
    // The eve of a Sabbath or festival (the day candles are lit), the day of a fast.
    civil::CivilDate date;
    THebDate hebrew;
    int weekday = 0; // of date, 1 Sunday .. 7 Sabbath
    std::u16string name; // the portion, the festival or the fast
    std::optional<SheetTime> start; // candle lighting, or the start of the fast
    std::optional<SheetTime> end; // the end of the Sabbath or festival, or of the fast
};

struct SabbathSheet {
    std::u16string place;
    std::u16string clock; // ClockWords of the place
    THebDate first; // the first and last days of the range
    THebDate last;
    FestivalSchedule schedule = FestivalSchedule::Israel;
    zmanim::SabbathEnd end;
    std::vector<SheetRow> rows; // in date order

    // Whether some time of the rows does not occur at the place.
    bool MissingTimes() const;
};

// The rows from first to last, both Hebrew dates included: a row for each evening whose
// Sabbath or festival day lies in the range (its candles are lit on the evening before,
// which may be before first), and one for each fast in it. Candles are lit before sunset
// on a working day, at the end of the day (as the Sabbath ends) on a Sabbath or festival
// day before a festival; a Sabbath or festival ends at sabbathEnd on its last day; a
// minor fast runs from dawn to nightfall, the 9th of Av from sunset before it to
// nightfall, Yom Kippur from sunset before it to sabbathEnd. A fast that falls on a
// Sabbath is kept on the Sunday after it (the fast of Esther on the Thursday before).
// Throws std::out_of_range when the range lies outside the calendar.
SabbathSheet SabbathSheetOf(const PrintPlace &place, const THebDate &first, const THebDate &last,
    FestivalSchedule schedule, zmanim::SabbathEnd sabbathEnd);

// The whole Hebrew year: 1 Tishri to 29 Elul.
SabbathSheet SabbathYearSheet(const PrintPlace &place, std::uint16_t hYear,
    FestivalSchedule schedule, zmanim::SabbathEnd sabbathEnd);

// The sheet on one A4 portrait page (two columns when one does not hold the rows; more
// pages only for a range longer than a year). Needs a QGuiApplication.
std::vector<PrintPage> LayoutSabbathSheet(const SabbathSheet &sheet);

// One row per time, in date order, under a Hebrew header row: the date it falls on
// (yyyy-mm-dd), its Hebrew date, the name, the kind (SheetTimeKindText), the time (HH:MM
// on the place's clock; empty where it does not occur).
std::string SabbathSheetCsv(const SabbathSheet &sheet);

// The sheet's title: "שבתות וחגים תשפ\"ה" for a whole year, else its months
// ("שבתות וחגים ניסן–אלול תשפ\"ה").
std::u16string SabbathSheetTitle(const SabbathSheet &sheet);

} // namespace tavlenor::print
