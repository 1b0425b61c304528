// The base of the edit windows that work on one row of a table: the caller puts the row
// into insert or edit state, shows the window, posts when it is confirmed and cancels
// otherwise. Closing it unconfirmed with unsaved changes asks first; No keeps it open.
#pragma once

#include <QDialog>

namespace tavlenor::store
{
class DataTable;
}

namespace tavlenor::ui
{

inline const QString kUnsavedQuestion
    = QStringLiteral("הנתונים לא נשמרו, האם אתה רוצה לצאת בכל אופן?");

class TDataDialog : public QDialog
{
    Q_OBJECT

public:
    TDataDialog(store::DataTable &table, QWidget *parent);

    // Escape, "ביטול" and the title bar's close button (through QDialog::closeEvent) all
    // come here.
    void reject() override;

protected:
    // True when the row (or the window's own edits) hold changes not yet confirmed.
    virtual bool HasUnsavedChanges() const;
    store::DataTable &Table() const { return table_; }

private:
    store::DataTable &table_;
};

} // namespace tavlenor::ui
