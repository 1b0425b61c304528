// The application object the commands that paint need.
#pragma once

#include <QCoreApplication>
#include <QGuiApplication>
#include <memory>

namespace tavlenor::cli
{

// Qt's painting of text needs an application object with a platform; the offscreen one
// needs no display. It lives for the one command, so that Qt lets go of its fonts before
// the process ends. Nothing when an application object exists already.
inline std::unique_ptr<QGuiApplication> MakeGuiApplication()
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
