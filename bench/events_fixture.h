// What the benchmarks over Qt share: a database of many user events (random days of all
// fourteen months over a hundred years, one in ten of them yearly, with an empty Year), and
// the body of their main().
#pragma once

#include "engine/calendar.h"
#include "engine/numerals.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <benchmark/benchmark.h>
#include <random>

namespace tavlenor::bench
{

inline QString DayText(int day)
{
    return QString::fromStdU16String(NumToHeb(day, 0, 0));
}

inline QString MonthText(int month)
{
    return QString::fromStdU16String(StripChars(MonthNames[month], u"'\""));
}

inline QString YearText(int year)
{
    return QString::fromStdU16String(NumToHeb(year % 1000, 0, 0));
}

// Inserts count events in one transaction; the same seed gives the same events.
inline void InsertRandomEvents(QSqlDatabase con, int count, unsigned seed = 5785)
{
    con.transaction();
    QSqlQuery insert(con);
    insert.prepare(
        QStringLiteral("INSERT INTO Events (Day, Month, Year, Event) VALUES (?, ?, ?, ?)"));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> day(1, 30), month(1, 14), year(5740, 5839), kind(0, 9);
    for (int i = 0; i < count; ++i) {
        insert.bindValue(0, DayText(day(random)));
        insert.bindValue(1, MonthText(month(random)));
        insert.bindValue(2, kind(random) == 0 ? QStringLiteral("") : YearText(year(random)));
        insert.bindValue(3, QStringLiteral("ארוע מספר %1").arg(i));
        insert.exec();
    }
    insert.finish();
    con.commit();
}

// The body of a benchmark program's main() once its Qt application exists.
inline int RunBenchmarks(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace tavlenor::bench
