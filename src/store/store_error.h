// The errors of the data store: a table operation that cannot be done (a write on a
// read-only table, a delete on an empty one, a value that does not fit its column, a
// database that refuses a statement). Each carries a Hebrew message meant to be shown as
// it is; the window boundary reports it and the program goes on.
#pragma once

#include "engine/errors.h"
#include "store/db_fault.h"

#include <QString>
#include <cstring>

namespace tavlenor::store
{

class StoreError : public EngineError
{
public:
    explicit StoreError(
        const QString &message, DbFault fault = DbFault::Other, const QString &detail = {})
        : EngineError(message.toStdU16String())
        , fault_(fault)
        , detail_(detail)
    {
    }
    QString Text() const { return QString::fromStdU16String(Message()); }
    // The technical words behind the message (SQLite's or the system's), kept apart so
    // that the user reads one clear sentence; empty when there are none.
    QString Detail() const { return detail_; }
    // The message and its technical words on one line, for a log or the tool.
    QString FullText() const
    {
        return detail_.isEmpty() ? Text() : Text() + QStringLiteral(": ") + detail_;
    }
    // Why the database refused, where SQLite said; Other for the table layer's own errors.
    DbFault Fault() const { return fault_; }

private:
    DbFault fault_;
    QString detail_;
};

// A file that could not be made or written: the sentence naming it, then the cause in
// the user's words from the errno of the call that failed
// ("לא ניתן לכתוב את הקובץ "x": אין מקום פנוי בדיסק"), the cause as a fault, and the
// system's own words as the detail.
inline StoreError FileWriteError(const QString &sentence, int error)
{
    return StoreError(sentence + QStringLiteral(": ") + FileErrorText(error), FileFault(error),
        QString::fromLocal8Bit(std::strerror(error)));
}

} // namespace tavlenor::store
