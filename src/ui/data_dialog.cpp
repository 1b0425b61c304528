#include "ui/data_dialog.h"

#include "store/data_table.h"
#include "ui/guard.h"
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
    // After a refused save the user knows that nothing is stored: Cancel just leaves.
    if (!commitFailed_ && HasUnsavedChanges() && !AskYesNo(kUnsavedQuestion, this))
        return;
    QDialog::reject();
}

void TDataDialog::accept()
{
    if (commit_ && !Guarded(this, commit_)) {
        commitFailed_ = true;
        return; // told once; the window stays open with the user's text
    }
    QDialog::accept();
}

} // namespace tavlenor::ui
