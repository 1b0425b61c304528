#include "ui/main/program.h"

#include "ui/main/single_instance.h"
#include "ui/main/window_placement.h"
#include "ui/messages.h"
#include "ui/reminders/tray_keeper.h"
#include "ui/settings/about_box.h"

#include <QFileInfo>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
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

StartKind StartKindOf(const QStringList &arguments)
{
    return arguments.contains(QStringLiteral("--tray")) ? StartKind::InTray : StartKind::Manual;
}

std::unique_ptr<TfrmLuach> OpenMainWindow(
    const store::ProgramFiles &files, StartKind start, TfrmLuach::AboutConfirmation confirmAbout)
{
    if (start == StartKind::InTray) {
        // Nobody sits at the screen at login: no About window, and the reminders go on when
        // the window the user opens later is closed. A message shown while the window is
        // hidden would be the last window to close and end the program: here only the main
        // window's close and the tray's quit end it.
        QApplication::setQuitOnLastWindowClosed(false);
        auto window = StartMainWindow(files, [](QWidget *) { return true; });
        if (window != nullptr && window->Tray() != nullptr)
            window->Tray()->SetStartedInTray(true);
        return window;
    }
    auto window = StartMainWindow(files, std::move(confirmAbout));
    if (window != nullptr)
        window->show();
    return window;
}

void BringToFront(TfrmLuach *window)
{
    if (window != nullptr && window->Tray() != nullptr) {
        window->BringUp();
        return;
    }
    if (QWidget *about = QApplication::activeModalWidget()) {
        about->raise();
        about->activateWindow();
    }
}

int RunProgram(const QStringList &arguments)
{
    const store::ProgramFiles files = store::DefaultProgramFiles();
    const StartKind start = StartKindOf(arguments);
    SingleInstance instance(QFileInfo(files.database).absolutePath());
    if (!instance.Claim()) {
        // Another copy runs over these files: it shows its window, and this one ends. A
        // start at login leaves the running copy as it is.
        if (start == StartKind::InTray || instance.AskToShow())
            return 0;
        ShowWarning(QStringLiteral("הלוח כבר פועל, אך אינו עונה. אפשר לסגור אותו ולהפעיל שוב."));
        return 1;
    }
    QPointer<TfrmLuach> running;
    QObject::connect(
        &instance, &SingleInstance::ShowRequested, [&running] { BringToFront(running.data()); });
    const auto window = OpenMainWindow(files, start);
    if (window == nullptr)
        return 0; // the About window was not confirmed
    running = window.get();
    return QApplication::exec();
}

} // namespace tavlenor::ui
