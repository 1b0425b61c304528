#include "ui/data_dialog.h"

#include "store/data_table.h"
#include "ui/messages.h"

namespace tavlenor::ui
{

TDataDialog::TDataDialog(store::DataTable &table, QWidget *parent)
    : QDialog(parent)
    , table_(table)
{
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);
}

bool TDataDialog::HasUnsavedChanges() const
{
    return table_.Modified();
}

void TDataDialog::reject()
{
    if (HasUnsavedChanges() && !AskYesNo(kUnsavedQuestion, this))
        return;
    QDialog::reject();
}

} // namespace tavlenor::ui
