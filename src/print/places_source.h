// The places of the print, read from the places table of the program's database.
#pragma once

#include "print/month_dataset.h"

#include <QSqlDatabase>

namespace tavlenor::print
{

// Every record of table Placess, through a read-only cursor of its own (the windows'
// cursors stay where they are). A record whose LAT, LONG, HIGHT, TDFG or HDLN is empty
// gives 0 there. Throws store::StoreError when the table cannot be read.
PrintPlaces ReadPrintPlaces(const QSqlDatabase &con);

// The starter places a new database is filled with, as the print reads them, without a
// database (for the benchmarks and tests).
PrintPlaces StarterPrintPlaces();

} // namespace tavlenor::print
