#include "ui/date_edit.h"

#include <QDateEdit>

namespace tavlenor::ui
{

void SetUpGregorianDateEdit(QDateEdit &edit)
{
    // A right-to-left date edit reverses the sections of the format it is given, so the
    // box turns left to right before it takes its format.
    edit.setLayoutDirection(Qt::LeftToRight);
    edit.setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edit.setCalendarPopup(true);
}

} // namespace tavlenor::ui
