// The main of the test programs that need Qt: the tests run inside a QApplication (QtSql
// loads its SQLite driver as a plugin, fonts need a GUI application, windows need
// widgets). They use the offscreen platform unless told otherwise, so that running and
// listing them works without a display.
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tavlenor-tests"));
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
