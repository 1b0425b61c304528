#include "store/schema.h"

#include "store/store_error.h"
#include "store/warning.h"

namespace tavlenor::store
{

const TableDef &EventsTableDef()
{
    static const TableDef def{
        QStringLiteral("Events"),
        QStringLiteral("ID"),
        {{QStringLiteral("Day"), ColumnType::Text}, {QStringLiteral("Month"), ColumnType::Text},
            {QStringLiteral("Year"), ColumnType::Text}, {QStringLiteral("Event"), ColumnType::Text},
            {QStringLiteral("Kind"), ColumnType::Integer, true}},
        // The matching rule fixes Month and Day and allows two Year texts, so the rows of
        // a day lie together in this index.
        {{QStringLiteral("EventsByDate"),
            {QStringLiteral("Month"), QStringLiteral("Day"), QStringLiteral("Year")}}},
    };
    return def;
}

const TableDef &PlacessTableDef()
{
    // LONG is in degrees WEST of Greenwich; DST_BEGIN and DST_END are empty when the
    // Israeli summer-time rule applies. TZID, added later, is the place's IANA time zone
    // ("Asia/Jerusalem"); empty, the place keeps TDFG and the summer-time days.
    static const TableDef def{
        QStringLiteral("Placess"),
        QStringLiteral("ID"),
        {{QStringLiteral("PLACE"), ColumnType::Text}, {QStringLiteral("LAT"), ColumnType::Real},
            {QStringLiteral("LONG"), ColumnType::Real},
            {QStringLiteral("HIGHT"), ColumnType::Integer},
            {QStringLiteral("TDFG"), ColumnType::Integer},
            {QStringLiteral("HDLN"), ColumnType::Integer},
            {QStringLiteral("DST_BEGIN"), ColumnType::Date},
            {QStringLiteral("DST_END"), ColumnType::Date},
            {QStringLiteral("TZID"), ColumnType::Text, true}},
        {},
    };
    return def;
}

const TableDef &CalSettingsTableDef()
{
    // Fonts in the font text format ("" keeps the built-in font); colours as 32-bit values
    // with red in the low byte (0 or less keeps the built-in colour).
    static const TableDef def{
        QStringLiteral("CalSettings"),
        QStringLiteral("ID"),
        {{QStringLiteral("FixedFont"), ColumnType::Text},
            {QStringLiteral("BodyFont"), ColumnType::Text},
            {QStringLiteral("ChagFont"), ColumnType::Text},
            {QStringLiteral("EventFont"), ColumnType::Text},
            {QStringLiteral("FixedColor"), ColumnType::Integer},
            {QStringLiteral("BodyColor"), ColumnType::Integer},
            {QStringLiteral("ChagColor"), ColumnType::Integer},
            {QStringLiteral("EventColor"), ColumnType::Integer}},
        {},
    };
    return def;
}

std::array<const TableDef *, 3> DatabaseTables()
{
    return {&EventsTableDef(), &PlacessTableDef(), &CalSettingsTableDef()};
}

int ColumnIndex(const TableDef &def, const QString &column)
{
    for (std::size_t i = 0; i < def.columns.size(); ++i)
        if (def.columns[i].name == column)
            return static_cast<int>(i);
    return -1;
}

int RequireColumn(const TableDef &def, const QString &column)
{
    const int index = ColumnIndex(def, column);
    if (index < 0)
        throw StoreError(
            QStringLiteral("אין עמודה \"%1\" בטבלה \"%2\"").arg(Ltr(column), Ltr(def.name)));
    return index;
}

} // namespace tavlenor::store
