// The errors of the data store: a table operation that cannot be done (a write on a
// read-only table, a delete on an empty one, a value that does not fit its column, a
// database that refuses a statement). Each carries a Hebrew message meant to be shown as
// it is; the window boundary reports it and the program goes on.
#pragma once

#include "engine/errors.h"
#include "store/db_fault.h"

#include <QString>

namespace tavlenor::store
{

class StoreError : public EngineError
{
public:
    explicit StoreError(const QString &message, DbFault fault = DbFault::Other)
        : EngineError(message.toStdU16String())
        , fault_(fault)
    {
    }
    QString Text() const { return QString::fromStdU16String(Message()); }
    // Why the database refused, where SQLite said; Other for the table layer's own errors.
    DbFault Fault() const { return fault_; }

private:
    DbFault fault_;
};

} // namespace tavlenor::store
