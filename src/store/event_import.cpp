/*
 * Adds listed events to the Events table and counts those added and those passed over.
 * AddListedEvents prepares a look-up SELECT and an INSERT once, then for each row checks an
 * in-memory set of the list's earlier rows, then the table, and inserts only when neither holds
 * it. Outside a dry run one transaction wraps everything: a StoreError from any step rolls it back
 * and is rethrown, and a failed commit is rolled back and reported the same way.
 */
#include "store/event_import.h"

#include "store/db_fault.h"
#include "store/store_error.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <set>
#include <tuple>

namespace tavlenor::store
{

namespace
{

QString Q(const std::u16string &s)
{
    return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size()));
}

[[noreturn]] void Refuse(const QSqlError &error)
{
    throw StoreError(QStringLiteral("הוספת הרשימה נכשלה: %1").arg(error.text()), DbFaultOf(error));
}

} // namespace

bool KeepsEventKinds(const QSqlDatabase &con)
{
    return con.record(QStringLiteral("Events")).contains(QStringLiteral("Kind"));
}

ImportCounts AddListedEvents(
    const QSqlDatabase &constCon, const std::vector<ListedEvent> &rows, bool dryRun)
{
    // A copy of the handle, since transaction, commit and rollback are not const; a copied
    // QSqlDatabase uses the same connection.
    QSqlDatabase con = constCon;
    if (!dryRun && !con.transaction())
        Refuse(con.lastError());
    ImportCounts counts;
    try {
        QSqlQuery find(con);
        // A row without a kind is yearly when its year is empty, else one-time.
        if (!find.prepare(QStringLiteral(
                "SELECT 1 FROM \"Events\" WHERE \"Day\" = ? AND \"Month\" = ? AND "
                "COALESCE(\"Year\", '') = ? AND COALESCE(\"Event\", '') = ? AND "
                "COALESCE(\"Kind\", CASE WHEN TRIM(COALESCE(\"Year\", '')) = '' THEN %1 ELSE %2 "
                "END) = ? LIMIT 1")
                              .arg(static_cast<int>(EventKindOf(std::nullopt, true)))
                              .arg(static_cast<int>(EventKindOf(std::nullopt, false)))))
            Refuse(find.lastError());
        QSqlQuery insert(con);
        if (!insert.prepare(QStringLiteral("INSERT INTO \"Events\" (\"Day\", \"Month\", \"Year\", "
                                           "\"Event\", \"Kind\") VALUES (?, ?, ?, ?, ?)")))
            Refuse(insert.lastError());
        // The rows of the list added so far, for a dry run, which writes none.
        std::set<std::tuple<std::u16string, std::u16string, std::u16string, std::u16string, int>>
            listed;
        for (const ListedEvent &row : rows) {
            const int kind = static_cast<int>(row.kind);
            const QVariantList values{
                Q(row.day), Q(row.month), Q(row.year), Q(row.name), QVariant(kind)};
            // The set is filled in both modes, so a row repeated in the list counts as skipped
            // even in a dry run, where the first copy was never written and the table look-up
            // could not find it.
            if (!listed.insert({row.day, row.month, row.year, row.name, kind}).second) {
                ++counts.skipped;
                continue;
            }
            for (int i = 0; i < values.size(); ++i)
                find.bindValue(i, values[i]);
            if (!find.exec())
                Refuse(find.lastError());
            if (find.next()) {
                ++counts.skipped;
                continue;
            }
            // Releases the look-up's result before the insert runs on the same connection.
            find.finish();
            if (!dryRun) {
                for (int i = 0; i < values.size(); ++i)
                    insert.bindValue(i, values[i]);
                if (!insert.exec())
                    Refuse(insert.lastError());
            }
            ++counts.added;
        }
    } catch (const StoreError &) {
        if (!dryRun)
            con.rollback();
        throw;
    }
    if (!dryRun && !con.commit()) {
        // Taken before rollback, which would replace the connection's last error.
        const QSqlError error = con.lastError();
        con.rollback();
        Refuse(error);
    }
    return counts;
}

} // namespace tavlenor::store
