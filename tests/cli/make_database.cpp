// Makes a places database for the command-line tests: the program's starter places and
// one place with summer-time days of its own.
#include "store/data_store.h"

#include <QCoreApplication>
#include <QDate>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: make_database FILE\n", stderr);
        return 2;
    }
    tavlenor::store::DataStore data(
        [](const QString &text) { std::fprintf(stderr, "%s\n", text.toStdString().c_str()); });
    if (!data.Open(QString::fromLocal8Bit(argv[1])))
        return 1;
    auto &places = data.tblPlacess;
    places.Append();
    places.SetField(QStringLiteral("PLACE"), QStringLiteral("ניו יורק"));
    places.SetField(QStringLiteral("LAT"), 40.7128);
    places.SetField(QStringLiteral("LONG"), 74.006);
    places.SetField(QStringLiteral("HIGHT"), 10);
    places.SetField(QStringLiteral("TDFG"), -5);
    places.SetField(QStringLiteral("HDLN"), 18);
    places.SetField(QStringLiteral("DST_BEGIN"), QDate(2024, 3, 10));
    places.SetField(QStringLiteral("DST_END"), QDate(2024, 11, 2));
    places.Post();
    return 0;
}
