/*
 * Converts a value from a caller or from the database into the form its column keeps, and turns a
 * kept value into what SQLite is bound with. ColumnValue picks one converter per column type. Each
 * converter turns a null or whitespace-only text into an empty QVariant and throws StoreError for
 * anything it cannot read, so a caller gets either a fitting value or an exception. ToStorage is
 * the reverse step, used when binding: texts never become NULL and dates become ISO text.
 */
#include "store/column_value.h"

#include "store/store_error.h"

#include <QDate>
#include <QLocale>
#include <cmath>

namespace tavlenor::store
{

namespace
{

bool IsTextType(const QVariant &value)
{
    const int type = value.typeId();
    return type == QMetaType::QString || type == QMetaType::QByteArray;
}

// Blank means null, or a string or byte array that is empty after trimming: "  " is blank, "0" is
// not.
bool IsBlank(const QVariant &value)
{
    return value.isNull() || (IsTextType(value) && value.toString().trimmed().isEmpty());
}

[[noreturn]] void ThrowBadValue(const QVariant &value, const QString &column, const QString &what)
{
    throw StoreError(
        QStringLiteral("\"%1\" אינו %2 (עמודה %3)").arg(value.toString(), what, column));
}

// Text is trimmed and parsed in base 10, so " 754 " gives 754, while "0x10" and "7.5" throw.
// Doubles pass only when they are whole and finite. Booleans fall through to the throw, so true
// never becomes 1. Other types go through toLongLong.
QVariant IntegerValue(const QVariant &value, const QString &column)
{
    if (IsBlank(value))
        return {};
    bool ok = false;
    if (IsTextType(value)) {
        const qlonglong n = value.toString().trimmed().toLongLong(&ok, 10);
        if (ok)
            return n;
    } else if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
        const double d = value.toDouble();
        // Whole numbers only, and within the 64-bit range SQLite keeps.
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.2e18)
            return static_cast<qlonglong>(d);
    } else if (value.typeId() != QMetaType::Bool) {
        const qlonglong n = value.toLongLong(&ok);
        if (ok)
            return n;
    }
    ThrowBadValue(value, column, QStringLiteral("מספר שלם תקין"));
}

// Text tries the C locale first, so "31.5" reads the same everywhere, and then the user's locale
// as a second chance. Infinite or NaN results throw like unreadable text, and booleans always
// throw.
QVariant RealValue(const QVariant &value, const QString &column)
{
    if (IsBlank(value))
        return {};
    bool ok = false;
    double d = 0.0;
    if (IsTextType(value)) {
        const QString text = value.toString().trimmed();
        d = QLocale::c().toDouble(text, &ok);
        if (!ok)
            d = QLocale().toDouble(text, &ok);
    } else if (value.typeId() != QMetaType::Bool) {
        d = value.toDouble(&ok);
    }
    if (!ok || !std::isfinite(d))
        ThrowBadValue(value, column, QStringLiteral("מספר תקין"));
    return d;
}

QVariant DateValue(const QVariant &value, const QString &column)
{
    if (IsBlank(value))
        return {};
    // A QDateTime keeps only its date part. Any other type, such as a number, leaves the date
    // invalid and throws.
    QDate date;
    if (value.typeId() == QMetaType::QDate)
        date = value.toDate();
    else if (value.typeId() == QMetaType::QDateTime)
        date = value.toDateTime().date();
    else if (IsTextType(value)) {
        // The stored form first, then day/month/year, the short date of Hebrew locales.
        const QString text = value.toString().trimmed();
        date = QDate::fromString(text, Qt::ISODate);
        if (!date.isValid())
            date = QDate::fromString(text, QStringLiteral("d/M/yyyy"));
        if (!date.isValid())
            date = QLocale().toDate(text, QLocale::ShortFormat);
    }
    if (!date.isValid())
        ThrowBadValue(value, column, QStringLiteral("תאריך תקין"));
    return date;
}

} // namespace

// Text columns take any value through toString. A null QString, from a null value or from a type
// with no text form, becomes the empty text, so a text column never holds null. The other types
// may throw.
QVariant ColumnValue(const ColumnDef &column, const QVariant &value)
{
    switch (column.type) {
    case ColumnType::Text: {
        QString text = value.isNull() ? QString() : value.toString();
        return text.isNull() ? EmptyText() : text;
    }
    case ColumnType::Integer:
        return IntegerValue(value, column.name);
    case ColumnType::Real:
        return RealValue(value, column.name);
    case ColumnType::Date:
        return DateValue(value, column.name);
    }
    // Reached only by a ColumnType outside the four cases, which gives an empty value.
    return {};
}

// Dates become yyyy-MM-dd text, while integers and reals pass unchanged. A null non-text value
// stays null, so SQLite stores NULL.
QVariant ToStorage(ColumnType type, const QVariant &value)
{
    if (type == ColumnType::Text)
        return value.isNull() ? EmptyText() : value.toString();
    if (value.isNull())
        return {};
    if (type == ColumnType::Date)
        return value.toDate().toString(Qt::ISODate);
    return value;
}

} // namespace tavlenor::store
