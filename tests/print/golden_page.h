// The page whose element list is kept in golden/nisan_5785_jerusalem.txt, built the same
// way by the test that compares it and by the command that rewrites it.
#pragma once

#include "print/page_layout.h"
#include "print/print_job.h"
#include "print_test_support.h"

#include <string>

namespace tavlenor::print::testing
{

// Nisan 5785 at Jerusalem, the first place of the starter list.
inline std::vector<PrintPage> GoldenPages()
{
    PrintRequest request;
    request.from = THebDate{5785, 1, 1};
    return MonthCalendarPages(request, StarterPrintPlaces());
}

} // namespace tavlenor::print::testing
