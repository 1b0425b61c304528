// The base of the edit windows that work on one row of a table: the caller puts the row
// into insert or edit state, shows the window, and cancels the row when the window closes
// unconfirmed. Confirming runs the caller's commit (which posts) while the window is
// open: when it fails, the user is told why, the window stays with what the user typed,
// and OK tries again. Closing it unconfirmed with unsaved changes asks first; No keeps it
// open.
#pragma once

#include <QDialog>
#include <functional>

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
    // "אישור": runs the commit; closes with the confirm result when it went through.
    void accept() override;
    // What confirming does (writes and posts the row). Without one, confirming only closes.
    void SetCommit(std::function<void()> commit)
    {
        commit_ = std::move(commit);
        commitFailed_ = false;
    }

protected:
    // True when the row (or the window's own edits) hold changes not yet confirmed.
    virtual bool HasUnsavedChanges() const;
    store::DataTable &Table() const { return table_; }

private:
    store::DataTable &table_;
    std::function<void()> commit_;
    bool commitFailed_ = false; // the user has been told that the row cannot be saved
};

} // namespace tavlenor::ui
