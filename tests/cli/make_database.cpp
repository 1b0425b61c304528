// Makes a places database for the command-line tests: the program's starter places and
// one place with summer-time days of its own; with a second argument "zone", also the
// same place on its time zone; with "unusable", also two places whose coordinates cannot be used
// and one whose zone the system does not know; with "old", a database from before the events kept
// their kind (no Kind column), which opening it for writing would change.
#include "store/data_store.h"

#include <QCoreApplication>
#include <QDate>
#include <QSqlQuery>
#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const bool unusable = argc == 3 && std::strcmp(argv[2], "unusable") == 0;
    const bool old = argc == 3 && std::strcmp(argv[2], "old") == 0;
    const bool zone = argc == 3 && std::strcmp(argv[2], "zone") == 0;
    if (argc != 2 && !unusable && !old && !zone) {
        std::fputs("usage: make_database FILE [unusable|old|zone]\n", stderr);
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
    if (zone) {
        places.Append();
        places.SetField(QStringLiteral("PLACE"), QStringLiteral("ניו יורק לפי אזור"));
        places.SetField(QStringLiteral("LAT"), 40.7128);
        places.SetField(QStringLiteral("LONG"), 74.006);
        places.SetField(QStringLiteral("HIGHT"), 10);
        places.SetField(QStringLiteral("TDFG"), -5);
        places.SetField(QStringLiteral("HDLN"), 18);
        places.SetField(QStringLiteral("TZID"), QStringLiteral("America/New_York"));
        places.Post();
        return 0;
    }
    if (old) {
        QSqlQuery query(data.Con());
        return query.exec(QStringLiteral("ALTER TABLE \"Events\" DROP COLUMN \"Kind\"")) ? 0 : 1;
    }
    if (!unusable)
        return 0;

    places.Append();
    places.SetField(QStringLiteral("PLACE"), QStringLiteral("מחוץ לעולם"));
    places.SetField(QStringLiteral("LAT"), 95.5);
    places.SetField(QStringLiteral("LONG"), -35.2);
    places.Post();
    places.Append();
    places.SetField(QStringLiteral("PLACE"), QStringLiteral("בלי קו אורך"));
    places.SetField(QStringLiteral("LAT"), 31.7);
    places.Post();
    places.Append();
    places.SetField(QStringLiteral("PLACE"), QStringLiteral("על מאדים"));
    places.SetField(QStringLiteral("LAT"), 31.7);
    places.SetField(QStringLiteral("LONG"), -35.2);
    places.SetField(QStringLiteral("HIGHT"), 0);
    places.SetField(QStringLiteral("TDFG"), 2);
    places.SetField(QStringLiteral("HDLN"), 20);
    places.SetField(QStringLiteral("TZID"), QStringLiteral("Mars/Olympus"));
    places.Post();
    return 0;
}
