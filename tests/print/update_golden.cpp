// Rewrites the reviewed element list of the Nisan 5785 page after a deliberate change of
// the layout: `cmake --build build --target update-print-golden`, then review the diff.
// It is a command of its own and never part of the test run.
#include "golden_page.h"

#include <QFile>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: print_golden_update FILE\n", stderr);
        return 2;
    }
    const auto pages = tavlenor::print::testing::GoldenPages();
    if (pages.size() != 1) {
        std::fputs("the golden month is not one page\n", stderr);
        return 1;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    const std::string text = tavlenor::print::PageElementsText(pages[0]);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(text.data(), static_cast<qint64>(text.size()))
            != static_cast<qint64>(text.size())) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
