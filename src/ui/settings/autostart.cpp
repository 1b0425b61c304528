#include "ui/settings/autostart.h"

#include "store/whole_file.h"
#include "ui/messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace tavlenor::ui
{
namespace
{

// A path for the Exec key: in double quotes, with ", `, $ and \ escaped by a backslash,
// and every backslash of the result doubled again, as a string value of the format has it.
QString ExecArgument(const QString &path)
{
    QString quoted;
    for (const QChar c : path) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    quoted.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

QString AutostartPath()
{
    // GenericConfigLocation is $XDG_CONFIG_HOME, or ~/.config when it is unset.
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return config + QStringLiteral("/autostart/tavlenor.desktop");
}

QString AutostartEntryText(const QString &programPath)
{
    QString text = QStringLiteral("[Desktop Entry]\n"
                                  "Type=Application\n"
                                  "Name=Tavlenor\n"
                                  "Name[he]=לוח שנה עברי\n"
                                  "Comment=Hebrew calendar: reminders and the tray icon\n"
                                  "Icon=tavlenor\n"
                                  "Exec=");
    // At login the program goes to the tray: no window until the user opens it.
    text += ExecArgument(programPath) + QStringLiteral(" --tray");
    text += QStringLiteral("\nTerminal=false\nX-GNOME-Autostart-enabled=true\n");
    return text;
}

bool AutostartOn()
{
    return QFileInfo::exists(AutostartPath());
}

QString SetAutostart(bool on, const QString &programPath)
{
    const QString path = AutostartPath();
    if (!on) {
        if (QFileInfo::exists(path) && !QFile::remove(path))
            return QStringLiteral("לא ניתן להסיר את ההפעלה עם הכניסה למערכת (\"%1\").")
                .arg(Ltr(path));
        return {};
    }
    const QString failed
        = QStringLiteral("לא ניתן לרשום את ההפעלה עם הכניסה למערכת בקובץ \"%1\".").arg(Ltr(path));
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return failed;
    if (store::WriteWholeFile(path, AutostartEntryText(programPath).toUtf8()) != 0)
        return failed;
    return {};
}

} // namespace tavlenor::ui
