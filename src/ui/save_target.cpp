/*
 * Picks the file a save goes to and writes it. SaveTarget adds the ending first, so the database
 * check and the replace question both see the final name. SaveWhole turns the write's error number
 * into a thrown error and leaves a stopped write as a plain false.
 */
#include "ui/save_target.h"

#include "store/store_error.h"
#include "store/whole_file.h"
#include "ui/messages.h"

#include <QFileInfo>
#include <cerrno>

namespace tavlenor::ui
{
QString WithEnding(const QString &chosen, const QString &ending)
{
    // An empty name passes through empty, so a cancelled dialog stays cancelled; a name with any
    // suffix, even one other than ending, is kept as is.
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
    // An existing directory is not asked about; its name is returned unchanged.
    if (info.exists() && !info.isDir()
        && !AskYesNo(
            QStringLiteral("הקובץ \"%1\" כבר קיים. להחליף אותו?").arg(Ltr(target)), parent))
        return {};
    return target;
}

bool SaveWhole(const QString &path, const std::function<bool(QIODevice &)> &fill)
{
    const int error = store::WriteWhole(path, fill);
    // ECANCELED is how a stop by fill comes back, so it is reported as false rather than thrown.
    if (error == ECANCELED)
        return false;
    if (error != 0) {
        throw store::FileWriteError(
            QStringLiteral("לא ניתן לכתוב את הקובץ \"%1\"").arg(Ltr(path)), error);
    }
    return true;
}

} // namespace tavlenor::ui
