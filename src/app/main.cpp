// The desktop program: a right-to-left application with Qt's own texts in Hebrew, the
// store's warnings in message boxes, and the main window's start-up.
#include "store/file_paths.h"
#include "store/messages.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tavlenor"));
    QApplication::setLayoutDirection(Qt::RightToLeft);
    QLocale::setDefault(QLocale(QLocale::Hebrew, QLocale::Israel));

    // Standard buttons, the font and colour dialogs and the date box's calendar in Hebrew.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::Hebrew), QStringLiteral("qtbase"), QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);

    tavlenor::ui::TfrmLuach window(tavlenor::store::DefaultProgramFiles(),
        [](const QString &text) { tavlenor::store::ShowWarning(text); });
    if (!window.FormCreate())
        return 0;
    window.show();
    return QApplication::exec();
}
