/*
 * Turns one date's solar times at a place into the two columns of clock texts that the panel
 * shows. It switches to the 72-minute variants when that dawn rule is chosen. The first overload
 * works on a clock the caller keeps; the second builds a clock for this one call and forwards to
 * the first.
 */
#include "ui/main/day_times.h"

#include "zmanim/time_text.h"

#include <QDate>
#include <cmath>

namespace tavlenor::ui
{

// The order must match the order in which ComputeDayTimes fills rows.morning, because the panel
// writes name r beside time r.
const std::array<QString, kDayTimesRows> kMorningNames = {
    QStringLiteral("עלות השחר"),
    QStringLiteral("זמן ציצית ותפילין"),
    QStringLiteral("נץ החמה"),
    QStringLiteral("זמן ק\"ש מג\"א"),
    QStringLiteral("זמן ק\"ש גר\"א"),
    QStringLiteral("זמן תפלה מג\"א"),
    QStringLiteral("זמן תפלה גר\"א"),
    QStringLiteral("חצות היום והלילה"),
};

// Kept in the same order as rows.evening, with candle lighting last.
const std::array<QString, kDayTimesRows> kEveningNames = {
    QStringLiteral("מנחה גדולה"),
    QStringLiteral("מנחה קטנה"),
    QStringLiteral("פלג המנחה"),
    QStringLiteral("שקיעת החמה"),
    QStringLiteral("צאת הכוכבים"),
    QStringLiteral("צאה\"כ לחומרא"),
    QStringLiteral("צאה\"כ ר\"ת"),
    QStringLiteral("זמן הדלקת נרות"),
};

DayTimesRows ComputeDayTimes(
    places::PlaceClock &clock, int candleMinutes, const zmanim::CivilDate &date, DawnRule rule)
{
    // The day's clock is read first: its summer flag becomes inSummer, and its addHour goes into
    // every text.
    const places::DayClock dayClock = clock.For(date);
    const zmanim::TZmanim z = clock.Times(date);
    DayTimesRows rows;
    rows.inSummer = dayClock.summer;
    // Every row is written with the same addHour of this date, so all sixteen texts share one
    // clock.
    auto text = [addHour = dayClock.addHour](double minutes) {
        return QString::fromStdU16String(zmanim::ZmanText(1, minutes, addHour));
    };
    // Alot72 swaps only the rows reckoned from dawn: dawn itself, the Magen Avraham Shema and
    // prayer rows, and the two afternoon prayer rows. Sunrise, midday, plag, sunset and nightfall
    // do not change.
    const bool alot72 = rule == DawnRule::Alot72;
    rows.morning = {
        text(alot72 ? z.Alot72 : z.Alot),
        text(z.Misheyakir),
        text(z.Netz),
        text(alot72 ? z.ShemaMga72 : z.ShemaMga),
        text(z.ShemaGra),
        text(alot72 ? z.TfilaMga72 : z.TfilaMga),
        text(z.TfilaGra),
        text(z.Hatzot),
    };
    rows.evening = {
        text(alot72 ? z.MinchaGedolaMga72 : z.MinchaGedolaGra),
        text(alot72 ? z.MinchaKetanaMga72 : z.MinchaKetanaGra),
        text(z.PlagGra),
        text(z.Shkia),
        text(z.Tzeit),
        text(z.TzeitStrict),
        text(z.TzeitRT),
        text(zmanim::CandleLighting(z, candleMinutes)),
    };
    return rows;
}

DayTimesRows ComputeDayTimes(const zmanim::TPlaceInfo &place, const zmanim::CivilDate &date,
    DawnRule rule, const std::optional<zmanim::SummerTimeDays> &placeSummer)
{
    // The clock lives only for this call, so every call sets it up anew; the panel instead keeps
    // one across dates.
    places::PlaceClock clock(place, placeSummer);
    return ComputeDayTimes(clock, place.CandleMinutes, date, rule);
}

} // namespace tavlenor::ui
