#include "ui/program.h"

#include "ui/about_box.h"
#include "ui/messages.h"
#include "ui/window_placement.h"

#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace tavlenor::ui
{

void PrepareApplication(QApplication &app)
{
    // The name keeps the program's files where they are; people read the display name.
    QApplication::setApplicationName(QStringLiteral("tavlenor"));
    QApplication::setApplicationDisplayName(kProgramTitle);
    // Every window opens inside the screen it is shown on.
    app.installEventFilter(new ScreenFit(&app));
    QApplication::setLayoutDirection(Qt::RightToLeft);
    ShowStoreWarnings();
    QLocale::setDefault(QLocale(QLocale::Hebrew, QLocale::Israel));
    // Narkisim has no fontconfig alias; the other calendar fonts (FrankRuehl, David, Arial)
    // find their Culmus and Liberation stand-ins through fontconfig.
    QFont::insertSubstitution(QStringLiteral("Narkisim"), QStringLiteral("Nachlieli CLM"));

    // Standard buttons, the font and colour dialogs and the date box's calendar in Hebrew.
    auto *qtTexts = new QTranslator(&app);
    if (qtTexts->load(QLocale(QLocale::Hebrew), QStringLiteral("qtbase"), QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(qtTexts);
}

std::unique_ptr<TfrmLuach> StartMainWindow(
    const store::ProgramFiles &files, TfrmLuach::AboutConfirmation confirmAbout)
{
    // The store's warnings reach the user through the function PrepareApplication installed.
    auto window
        = std::make_unique<TfrmLuach>(files, store::WarningFunction(), std::move(confirmAbout));
    if (!window->FormCreate())
        return nullptr;
    return window;
}

} // namespace tavlenor::ui
