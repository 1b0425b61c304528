#include "cli/database.h"

#include "cli/text_io.h"
#include "store/data_store.h"
#include "store/data_table.h"
#include "store/file_paths.h"
#include "store/schema.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QStandardPaths>
#include <QStringList>
#include <cmath>
#include <cstdio>

namespace tavlenor::cli
{
namespace
{

// Qt's database drivers and standard paths want an application object; the tool makes
// one only when it reads the database.
void EnsureApplication()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "tavlenor-cli";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    // The desktop program's name, so that its data folder is found.
    QCoreApplication::setApplicationName(QStringLiteral("tavlenor"));
}

zmanim::CivilDate CivilOf(const QDate &d)
{
    return {d.year(), d.month(), d.day()};
}

std::string Utf8(const QString &text)
{
    return text.toStdString();
}

} // namespace

std::string DefaultDatabasePath()
{
    EnsureApplication();
    const QString program = QDir(QCoreApplication::applicationDirPath()).filePath("tavlenor");
    const QString fallback = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return store::ResolveProgramFiles(program, fallback).database.toStdString();
}

ProgramDatabase::ProgramDatabase(const CommandLine &c, WhenMissing missing)
{
    EnsureApplication();
    const bool given = c.Has("--db");
    path_ = QString::fromStdString(given ? c.Option("--db") : DefaultDatabasePath());
    const QFileInfo file(path_);
    if (!file.exists()) {
        if (missing == WhenMissing::Refuse)
            c.Fail("there is no database at " + Utf8(path_)
                    + (given ? "" : " (the desktop program has not run here yet); give --db FILE"),
                kExitBadInput);
        // The desktop program's own folder may not exist yet when it never ran; a folder
        // named by --db must.
        if (!given)
            QDir().mkpath(file.absolutePath());
        try {
            store::CreateDatabaseFile(file.absoluteFilePath());
        } catch (const store::StoreError &error) {
            c.Fail("cannot create the database " + Utf8(path_) + ": " + Utf8(error.Text()),
                kExitBadInput);
        }
        Error(c.Name(),
            "there was no database at " + Utf8(path_)
                + "; created it with the starter places, as the desktop program's first run "
                  "does");
    } else if (!file.isFile()) {
        c.Fail(Utf8(path_) + " is not a database file", kExitBadInput);
    }
    connection_ = std::make_unique<store::ReadOnlyConnection>(file.absoluteFilePath());
    QSqlDatabase con = connection_->Db();
    if (!con.open())
        FailDatabase(c, *this, con.lastError().text());
}

void FailDatabase(const CommandLine &c, const ProgramDatabase &db, const QString &reason)
{
    c.Fail("cannot read the database " + Utf8(db.Path()) + ": " + Utf8(reason), kExitBadInput);
}

StoredPlace ReadStoredPlace(
    const CommandLine &c, const ProgramDatabase &db, const std::string &name)
{
    store::DataTable places(
        store::PlacessTableDef(), store::TableAccess::ReadOnly, store::TableCache::Filtered);
    try {
        places.Open(db.Con());
    } catch (const store::StoreError &error) {
        FailDatabase(c, db, error.Text());
    }
    if (!places.Locate(QStringLiteral("PLACE"), QString::fromStdString(name))) {
        QStringList known;
        for (int row = 0; row < places.RecordCount(); ++row) {
            places.SetRecNo(row);
            known << places.Field(QStringLiteral("PLACE")).toString();
        }
        c.Fail("no place named '" + OneField(name) + "' in " + Utf8(db.Path())
                + "; the places are: " + Utf8(known.join(QStringLiteral(", "))),
            kExitBadInput);
    }

    // Coordinates are refused as a bad --lat or --lon is: the place and the field named.
    double coordinates[2] = {0.0, 0.0};
    const struct {
        const char *field;
        const char *meaning;
        double limit;
    } kCoordinates[] = {{"LAT", "latitude", 90.0}, {"LONG", "longitude", 180.0}};
    for (std::size_t i = 0; i < 2; ++i) {
        const auto &coordinate = kCoordinates[i];
        const QVariant value = places.Field(QString::fromLatin1(coordinate.field));
        bool ok = false;
        const double v = value.toString().trimmed().toDouble(&ok);
        if (value.isNull() || !ok || !std::isfinite(v) || std::fabs(v) > coordinate.limit) {
            std::string shown = "empty";
            if (!value.isNull() && !value.toString().trimmed().isEmpty())
                shown = std::string("'").append(OneField(Utf8(value.toString()))).append("'");
            char limits[64];
            std::snprintf(limits, sizeof limits, "%g to %g", -coordinate.limit, coordinate.limit);
            // A std::string first: g++ 12 at -O3 warns falsely (-Wrestrict) on "..." + string.
            c.Fail(std::string("place '") + OneField(name) + "' in " + Utf8(db.Path()) + " has a "
                    + coordinate.meaning + " (" + coordinate.field + ") that is " + shown
                    + "; it must be a number from " + limits,
                kExitBadInput);
        }
        coordinates[i] = v;
    }

    StoredPlace place;
    place.info.Name = places.Field(QStringLiteral("PLACE")).toString().left(30).toStdU16String();
    place.info.Latitude = coordinates[0];
    place.info.Longitude = coordinates[1];
    place.info.Height = places.Field(QStringLiteral("HIGHT")).toInt();
    place.info.TimeDiff = static_cast<std::int8_t>(places.Field(QStringLiteral("TDFG")).toInt());
    place.info.CandleMinutes
        = static_cast<std::uint8_t>(places.Field(QStringLiteral("HDLN")).toInt());
    const QDate begin = places.Field(QStringLiteral("DST_BEGIN")).toDate();
    const QDate end = places.Field(QStringLiteral("DST_END")).toDate();
    if (begin.isValid() && end.isValid())
        place.summer = zmanim::SummerTimeDays{CivilOf(begin), CivilOf(end)};
    return place;
}

} // namespace tavlenor::cli
