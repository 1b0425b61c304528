/*
 * Finds the program's database and reads one named place from it for the zmanim command, as
 * coordinates, height, two numeric fields and summer-time days. A Qt application object is made on
 * first use, because Qt's paths and database drivers need one. Each failure prints one message on
 * standard error and gives nullopt.
 */
#include "cli/places.h"

#include "store/data_store.h"
#include "store/file_paths.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <cmath>
#include <cstdio>
#include <memory>

namespace tavlenor::cli
{
namespace
{

// Qt's database drivers and standard paths want an application object; the tool makes
// one only when it reads places.
void EnsureApplication()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "tavlenor-cli";
    static char *argv[] = {name, nullptr};
    // The object is static, so it is made once and lives until the process ends. The instance()
    // check above skips it when the program already has one.
    static QCoreApplication app(argc, argv);
    // The desktop program's name, so that its data folder is found.
    QCoreApplication::setApplicationName(QStringLiteral("tavlenor"));
}

zmanim::CivilDate CivilOf(const QDate &d)
{
    return {d.year(), d.month(), d.day()};
}

} // namespace

std::string DefaultDatabasePath()
{
    EnsureApplication();
    // The database is looked for through a "tavlenor" folder beside the executable, with Qt's
    // per-user application data folder given as the fallback; ResolveProgramFiles picks between
    // them.
    const QString program = QDir(QCoreApplication::applicationDirPath()).filePath("tavlenor");
    const QString fallback = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return store::ResolveProgramFiles(program, fallback).database.toStdString();
}

std::optional<StoredPlace> ReadStoredPlace(const std::string &name, const std::string &path)
{
    EnsureApplication();
    const QString file = QString::fromStdString(path);
    // A missing database is reported here rather than opened, which keeps the read from making a
    // new, empty one.
    if (!QFileInfo(file).isFile()) {
        std::fprintf(stderr,
            "tavlenor-cli zmanim: there is no database at %s; start the desktop "
            "program once, or give --db\n",
            path.c_str());
        return std::nullopt;
    }
    // Errors from the data store are printed through this callback with the command's prefix.
    store::DataStore data([](const QString &text) {
        std::fprintf(stderr, "tavlenor-cli zmanim: %s\n", text.toStdString().c_str());
    });
    if (!data.Open(file))
        return std::nullopt;

    auto &places = data.tblPlacess;
    const QString wanted = QString::fromStdString(name);
    // When no place matches, every stored name is listed so the user can pick one. The listing
    // moves the table's current record to each row in turn.
    if (!places.Locate(QStringLiteral("PLACE"), wanted)) {
        QStringList known;
        for (int row = 0; row < places.RecordCount(); ++row) {
            places.SetRecNo(row);
            known << places.Field(QStringLiteral("PLACE")).toString();
        }
        std::fprintf(stderr, "tavlenor-cli zmanim: no place named '%s'; the places are: %s\n",
            name.c_str(), known.join(QStringLiteral(", ")).toStdString().c_str());
        return std::nullopt;
    }

    // Coordinates are refused as a bad --lat or --lon is: the place and the field named.
    double coordinates[2] = {0.0, 0.0};
    // Each coordinate field is checked against its own limit, so one loop covers both latitude and
    // longitude.
    const struct {
        const char *field;
        const char *meaning;
        double limit;
    } kCoordinates[] = {{"LAT", "latitude", 90.0}, {"LONG", "longitude", 180.0}};
    for (std::size_t i = 0; i < 2; ++i) {
        const auto &c = kCoordinates[i];
        const QVariant value = places.Field(QString::fromLatin1(c.field));
        bool ok = false;
        const double v = value.toString().trimmed().toDouble(&ok);
        // A coordinate is refused if it is null, not a number, infinite or NaN, or beyond its
        // limit: a LAT of "91" fails because 91 > 90, while "-90" passes.
        if (value.isNull() || !ok || !std::isfinite(v) || std::fabs(v) > c.limit) {
            // Built by appending: g++ 12 at -O3 warns falsely (-Wrestrict) on "'" + string.
            std::string shown = "empty";
            // A null or blank field is shown as "empty"; any other field is shown in quotes as
            // stored.
            if (!value.isNull() && !value.toString().trimmed().isEmpty())
                shown = std::string("'").append(value.toString().toStdString()).append("'");
            std::fprintf(stderr,
                "tavlenor-cli zmanim: place '%s' in %s has a %s (%s) that is %s; it must be "
                "a number from %g to %g\n",
                name.c_str(), path.c_str(), c.meaning, c.field, shown.c_str(), -c.limit, c.limit);
            return std::nullopt;
        }
        coordinates[i] = v;
    }

    StoredPlace place;
    // The name is cut to its first 30 UTF-16 units.
    place.info.Name = places.Field(QStringLiteral("PLACE")).toString().left(30).toStdU16String();
    place.info.Latitude = coordinates[0];
    place.info.Longitude = coordinates[1];
    place.info.Height = places.Field(QStringLiteral("HIGHT")).toInt();
    // The TDFG and HDLN integers are narrowed by static_cast to std::int8_t and std::uint8_t.
    place.info.TimeDiff = static_cast<std::int8_t>(places.Field(QStringLiteral("TDFG")).toInt());
    place.info.CandleMinutes
        = static_cast<std::uint8_t>(places.Field(QStringLiteral("HDLN")).toInt());
    const QDate begin = places.Field(QStringLiteral("DST_BEGIN")).toDate();
    const QDate end = places.Field(QStringLiteral("DST_END")).toDate();
    // Summer-time days are kept only when both stored dates are valid; otherwise the place has
    // none.
    if (begin.isValid() && end.isValid())
        place.summer = zmanim::SummerTimeDays{CivilOf(begin), CivilOf(end)};
    return place;
}

} // namespace tavlenor::cli
