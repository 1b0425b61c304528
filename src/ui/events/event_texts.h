// What the event window says, computed without it: the date an event is for, and the
// Gregorian dates on which a Hebrew day and month come again.
#pragma once

// moc reads the headers a widget's header includes and cannot parse the standard
// library's <chrono> the calendar brings in; it needs none of these declarations.
#ifndef Q_MOC_RUN
#include "engine/anniversary.h"
#endif
#include "ui/events/event_day.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace tavlenor::ui
{

// The kinds of event: once, every year by its texts, a birthday, a yahrzeit.
using EventKind = tavlenor::EventKind;

inline const QString kOneTimeCaption = QStringLiteral("חד פעמי");
inline const QString kYearlyCaption = QStringLiteral("קבוע");
inline const QString kBirthdayCaption = QStringLiteral("יום הולדת");
inline const QString kYahrzeitCaption = QStringLiteral("יום זיכרון");

// The date label, written as the program's other dates are, with geresh and gershayim:
// "לתאריך: ח' ניסן" for a yearly event, and with the year and the Gregorian date for
// the other kinds, which keep their year: "לתאריך: ח' ניסן תשע"ט - 13/04/2019".
QString EventDateLabel(EventKind kind, const THebDate &date, double dayValue);

// The Gregorian dates in years fromYear..fromYear+years-1 on which a yearly event of a
// Hebrew day and month (HMonth, Nisan = 1) falls, by the matching rule: only years in
// which that month has that day (30 Cheshvan, Adar I and Adar II exist only in some).
std::vector<QDate> YearlyOccurrences(
    std::uint16_t hDay, std::uint16_t hMonth, std::uint16_t fromYear, int years);

// The Gregorian dates in years fromYear..fromYear+years-1 on which a birthday or yahrzeit
// of the date falls (engine/anniversary.h): the date itself in its own year, its rule's
// day in later years, nothing before.
std::vector<QDate> AnniversaryOccurrences(
    EventKind kind, const THebDate &date, std::uint16_t fromYear, int years);

// The date a birth or a death typed as its Gregorian day is kept on: the Hebrew date of
// that day, or of the next one when it happened after sunset (the Hebrew day begins at
// nightfall). The texts are the events table's, the day value that of the day typed.
// Nothing when the day lies outside the calendar's range.
// BirthEventDay(QDate(2024, 12, 31), true)->hebday == u"א" (1 Tevet 5785).
std::optional<EventDay> BirthEventDay(const QDate &gregorian, bool afterSunset);

// The line under the Gregorian date box that says which Hebrew date will be stored:
// "התאריך העברי שיישמר: א' טבת תשפ"ה"; a note when the day is outside the calendar.
QString StoredDateText(const std::optional<EventDay> &day);

// The occurrences written for the event window: "13/04/2019, 31/03/2020, …", or a note
// that the day does not come in those years.
QString OccurrencesText(const std::vector<QDate> &dates);

} // namespace tavlenor::ui
