/*
 * Turns failures into DbFault causes and user texts: DbFaultOf sorts a QSqlError by the SQLite
 * result code its driver reports, DbFaultText gives each cause its Hebrew sentence, and
 * FileErrorText and FileFault sort the errno of a failed file call. The two errno functions group
 * the values almost alike: EROFS has its own phrase but is ReadOnly together with EACCES and
 * EPERM, and EISDIR has its own phrase but is Other.
 */
#include "store/db_fault.h"

#include <QSqlError>
#include <cerrno>
#include <sqlite3.h>

namespace tavlenor::store
{

DbFault DbFaultOf(const QSqlError &error)
{
    bool isNumber = false;
    // The native code arrives as text; empty or non-numeric text, as from an error with no code,
    // gives Other.
    const int code = error.nativeErrorCode().toInt(&isNumber);
    if (!isNumber)
        return DbFault::Other;
    // An extended result code keeps its primary one in the low byte
    // (SQLITE_READONLY_DIRECTORY is SQLITE_READONLY | 6 << 8).
    switch (code & 0xff) {
    // Busy and locked both mean another connection holds the file at that moment, so both are told
    // as Locked.
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return DbFault::Locked;
    case SQLITE_READONLY:
        return DbFault::ReadOnly;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return DbFault::Damaged;
    case SQLITE_FULL:
        return DbFault::DiskFull;
    case SQLITE_CANTOPEN:
        return DbFault::CannotOpen;
    default:
        return DbFault::Other;
    }
}

QString DbFaultText(DbFault fault)
{
    switch (fault) {
    case DbFault::ReadOnly:
        return QStringLiteral("קובץ הנתונים או התיקייה שלו מוגנים מפני כתיבה.");
    case DbFault::DiskFull:
        return QStringLiteral("אין מקום פנוי בדיסק.");
    case DbFault::Locked:
        return QStringLiteral("תוכנה אחרת תופסת את קובץ הנתונים; נסו שוב בעוד רגע.");
    case DbFault::Damaged:
        return QStringLiteral("קובץ הנתונים פגום.");
    case DbFault::CannotOpen:
        return QStringLiteral("לא ניתן לפתוח את קובץ הנתונים.");
    case DbFault::Other:
        break;
    }
    // Other has no sentence, and any value outside the enumerators also ends here with an empty
    // string.
    return {};
}

QString FileErrorText(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("אין מקום פנוי בדיסק");
    case EACCES:
    case EPERM:
        return QStringLiteral("אין הרשאה לכתוב בו או בתיקייה שלו");
    case EROFS:
        return QStringLiteral("הדיסק מוגן מפני כתיבה");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("התיקייה אינה קיימת");
    case EISDIR:
        return QStringLiteral("זוהי תיקייה");
    default:
        return QStringLiteral("תקלה בכתיבה לדיסק");
    }
}

DbFault FileFault(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return DbFault::DiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
        return DbFault::ReadOnly;
    case ENOENT:
    case ENOTDIR:
        return DbFault::CannotOpen;
    default:
        return DbFault::Other;
    }
}

} // namespace tavlenor::store
