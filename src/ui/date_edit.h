// The Gregorian date boxes of the windows.
#pragma once

class QDateEdit;

namespace tavlenor::ui
{

// Makes edit a Gregorian date box that reads day/month/year with a four-digit year, left
// to right ("13/04/2019") inside a right-to-left window, with a drop-down calendar.
void SetUpGregorianDateEdit(QDateEdit &edit);

} // namespace tavlenor::ui
