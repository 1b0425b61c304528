// Holidays, fasts, Rosh Chodesh and the other special days of the Hebrew calendar, in the
// schedule of the Land of Israel (one festival day) or of the diaspora (a second festival
// day after Pesach, its seventh day, Shavuot and Sukkot, and Simchat Torah on 23 Tishri),
// and the evenings on which candles are lit.
#pragma once

#include <cstdint>
#include <string_view>

namespace tavlenor
{

// Which festival days are kept: Israel's one day or the diaspora's two.
enum class FestivalSchedule : std::uint8_t { Israel, Diaspora };

// The text of the holiday, fast, Rosh Chodesh or named Sabbath on a Hebrew date, empty
// when the day has none. month is an HMonth (1 Nisan .. 14 Adar II), weekday 1 Sunday ..
// 7 Sabbath as HebToGreg gives it. Nothing is checked: a day that names no rule is empty.
// ChagText(5784, 1, 14, 2) == u"ערב פסח, תענית בכורות";
// ChagText(5785, 1, 22, 1, FestivalSchedule::Diaspora) == u"אחרון של פסח".
std::u16string_view ChagText(std::uint16_t hYear, std::uint16_t hMonth, std::uint16_t hDay,
    std::uint8_t weekday, FestivalSchedule schedule = FestivalSchedule::Israel) noexcept;

// How the user chooses the schedule: by the place (a place on Israel's clock, or one
// without a time zone, keeps Israel's; any other zone the diaspora's), or always one.
enum class ScheduleChoice : std::uint8_t { ByPlace, Israel, Diaspora };

// The schedule a choice gives at a place whose IANA time zone is zone ("" for none).
// ChosenSchedule(ScheduleChoice::ByPlace, "America/New_York") == FestivalSchedule::Diaspora.
FestivalSchedule ChosenSchedule(ScheduleChoice choice, std::string_view zone) noexcept;

// The schedule whose festival days the formatter's holiday texts ("c") follow; Israel's
// from start-up.
FestivalSchedule HolidaySchedule() noexcept;
void SetHolidaySchedule(FestivalSchedule schedule) noexcept;

// Sets the formatter's schedule for its lifetime and restores the one before.
class HolidayScheduleScope
{
public:
    explicit HolidayScheduleScope(FestivalSchedule schedule) noexcept
        : saved_(HolidaySchedule())
    {
        SetHolidaySchedule(schedule);
    }
    ~HolidayScheduleScope() { SetHolidaySchedule(saved_); }
    HolidayScheduleScope(const HolidayScheduleScope &) = delete;
    HolidayScheduleScope &operator=(const HolidayScheduleScope &) = delete;

private:
    FestivalSchedule saved_;
};

// Whether a date is a festival day of rest (work is forbidden): Rosh Hashanah, Yom Kippur,
// the first and last days of Sukkot and Pesach, and Shavuot, each with its second day in
// the diaspora. The intermediate days are not.
bool IsFestivalRestDay(
    std::uint16_t hMonth, std::uint16_t hDay, FestivalSchedule schedule) noexcept;

// When candles are lit on the evening of a date for the Sabbath or festival day that
// begins at its end: before sunset on a working day (every Friday included), after
// nightfall when the date is itself a Sabbath or a festival day of rest and the next day
// is a festival day (the second night of Rosh Hashanah, a festival beginning as the
// Sabbath ends); a festival day before a Sabbath lights before sunset.
enum class CandleTime : std::uint8_t { None, BeforeSunset, AfterNightfall };
CandleTime CandleLightingOn(std::uint16_t hMonth, std::uint16_t hDay, std::uint8_t weekday,
    FestivalSchedule schedule) noexcept;

// Whether a festival's days of rest end at nightfall of this date on a weekday: the date
// is a festival day of rest, not a Sabbath, and neither a Sabbath nor a festival day
// follows it.
bool FestivalEndsOn(std::uint16_t hMonth, std::uint16_t hDay, std::uint8_t weekday,
    FestivalSchedule schedule) noexcept;

// Whether candles are lit before sunset for a festival that begins at the day's end: the
// eves of Rosh Hashanah, Yom Kippur, Sukkot, Shemini Atzeret, Pesach, its seventh day and
// Shavuot, unless the eve is a Sabbath (the candles are then lit after it ends, not before
// sunset). weekday 1 Sunday .. 7 Sabbath. IsFestivalEve(1, 14, 7) == false (Pesach eve on
// a Sabbath), IsFestivalEve(6, 29, 3) == true.
bool IsFestivalEve(std::uint16_t hMonth, std::uint16_t hDay, std::uint8_t weekday) noexcept;

} // namespace tavlenor
