#include "ui/save_target.h"

#include "store/store_error.h"
#include "store/whole_file.h"
#include "ui/messages.h"

#include <QFileInfo>
#include <cerrno>
#include <cstring>

namespace tavlenor::ui
{
namespace
{

// The cause of a failed write in a user's words; empty when there are none better than
// the system's.
QString WriteCause(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("אין מקום פנוי בדיסק.");
    case EACCES:
    case EPERM:
    case EROFS:
        return QStringLiteral("אין הרשאה לכתוב בתיקייה או בקובץ.");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("התיקייה אינה קיימת.");
    case EISDIR:
        return QStringLiteral("זו תיקייה ולא קובץ.");
    default:
        return {};
    }
}

} // namespace

QString WithEnding(const QString &chosen, const QString &ending)
{
    if (chosen.isEmpty() || !QFileInfo(chosen).suffix().isEmpty())
        return chosen;
    return chosen + ending;
}

QString SaveTarget(
    QWidget *parent, const QString &chosen, const QString &ending, const QString &databasePath)
{
    const QString target = WithEnding(chosen, ending);
    if (target.isEmpty())
        return {};
    if (store::SameFile(target, databasePath)) {
        ShowWarning(
            QStringLiteral("הקובץ \"%1\" הוא קובץ הנתונים של הלוח; בחרו שם אחר.").arg(Ltr(target)),
            parent);
        return {};
    }
    const QFileInfo info(target);
    if (info.exists() && !info.isDir()
        && !AskYesNo(
            QStringLiteral("הקובץ \"%1\" כבר קיים. להחליף אותו?").arg(Ltr(target)), parent))
        return {};
    return target;
}

bool SaveWhole(const QString &path, const std::function<bool(QIODevice &)> &fill)
{
    const int error = store::WriteWhole(path, fill);
    if (error == ECANCELED)
        return false;
    if (error != 0) {
        QString line = QStringLiteral("לא ניתן לכתוב את הקובץ \"%1\".").arg(Ltr(path));
        const QString cause = WriteCause(error);
        if (!cause.isEmpty())
            line += u' ' + cause;
        throw store::StoreError(
            line, store::DbFault::Other, QString::fromLocal8Bit(std::strerror(error)));
    }
    return true;
}

} // namespace tavlenor::ui
