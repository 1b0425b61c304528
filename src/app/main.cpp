// The desktop program: prepare the application, start the main window (or hand over to the
// copy already running), run until it closes.
#include "tavlenor_version.h"
#include "ui/main/font_config.h"
#include "ui/main/program.h"

#include <QApplication>
#include <cerrno>
#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    // Answered before any window exists, so that it works without a display.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        const bool written = std::printf("tavlenor %s\n", tavlenor::kVersion) > 0
            && std::fflush(stdout) == 0 && !std::ferror(stdout);
        if (!written)
            std::fprintf(stderr, "tavlenor: cannot write the version: %s\n", std::strerror(errno));
        return written ? 0 : 1;
    }
    const tavlenor::ui::FontConfigReading fonts; // while Qt starts
    QApplication app(argc, argv);
    tavlenor::ui::PrepareApplication(app);
    return tavlenor::ui::RunProgram(QApplication::arguments());
}
