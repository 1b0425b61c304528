// The desktop program: prepare the application, start the main window, run until it closes.
#include "store/file_paths.h"
#include "ui/program.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    tavlenor::ui::PrepareApplication(app);
    const auto window = tavlenor::ui::StartMainWindow(tavlenor::store::DefaultProgramFiles());
    if (!window)
        return 0; // the About window was not confirmed
    window->show();
    return QApplication::exec();
}
