#include "cli/gui_application.h"

namespace tavlenor::cli
{

std::unique_ptr<QGuiApplication> MakeGuiApplication()
{
    if (QCoreApplication::instance())
        return nullptr;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "tavlenor-cli";
    static char *argv[] = {name, nullptr};
    auto app = std::make_unique<QGuiApplication>(argc, argv);
    // The desktop program's name, so that its data folder is found.
    QCoreApplication::setApplicationName(QStringLiteral("tavlenor"));
    return app;
}

} // namespace tavlenor::cli
