// TfrmListImport, the preview of a list of events brought in at once ("ייבוא רשימה…"): every
// row of the file with the Hebrew date it will keep and the next day it falls on, the rows
// that cannot be read marked with the reason. "הוסף" adds the good rows in one step (all
// or none) and then shows how many were added and how many were there already.
#pragma once

// moc reads the headers a widget's header includes and cannot parse the standard
// library's <chrono> the calendar brings in; it needs none of these declarations.
#ifndef Q_MOC_RUN
#include "engine/list_preview.h"
#include "store/event_import.h"
#endif

#include <QDialog>
#include <functional>
#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;

namespace tavlenor::ui
{

// The summary above the rows: "נקראו 12 שורות; 1 מהן אינה קריאה ולא תתווסף."
QString ListSummaryText(std::size_t good, std::size_t bad);

// What the preview says once the rows were added: "נוספו 10 ארועים; 2 כבר היו ולא נוספו שוב."
QString ImportCountsText(const store::ImportCounts &counts);

class TfrmListImport : public QDialog
{
    Q_OBJECT

public:
    using Commit = std::function<store::ImportCounts()>;

    // The preview of lines; commit adds the good rows and throws StoreError, having
    // changed nothing, when the database refuses them.
    TfrmListImport(
        const std::vector<ListPreviewLine> &lines, Commit commit, QWidget *parent = nullptr);

    QTableWidget *Rows() const { return tblRows; }
    QString Summary() const;
    QPushButton *AddButton() const { return btnAdd; }
    // True once the rows have been added.
    bool Added() const { return added_; }

private slots:
    void btnAddClick();

private:
    Commit commit_;
    bool added_ = false;
    QLabel *lblSummary = nullptr;
    QTableWidget *tblRows = nullptr;
    QPushButton *btnAdd = nullptr;
    QPushButton *btnClose = nullptr;
};

} // namespace tavlenor::ui
