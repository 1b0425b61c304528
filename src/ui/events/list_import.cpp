/*
 * Shows the import preview: one read-only table row per line of the list, each cell tinted when
 * its line has a fault, a summary above and an Add button. The constructor counts the lines
 * without a fault, writes the summary from that count and the rest, and enables Add only when at
 * least one line is good. Add calls the commit function. If it throws StoreError, the window shows
 * the error and stays as it was so the user can press again. If it succeeds, added_ is set, the
 * summary is replaced by the counts of added and skipped events, and Cancel becomes Close. Both
 * text functions use the singular for exactly one and add their second clause only for a count
 * above zero.
 */
#include "ui/events/list_import.h"

#include "ui/guard.h"
#include "ui/messages.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tavlenor::ui
{
namespace
{

QString Q(const std::u16string &s)
{
    return QString::fromStdU16String(s);
}

// The columns of the preview, right to left.
enum Column { kLine, kName, kKind, kStored, kNext, kNote, kColumns };

} // namespace

// For example, good 1 and bad 0 give the singular sentence alone, and good 5 and bad 2 give the
// plural "5" sentence followed by the plural clause for 2 rows.
QString ListSummaryText(std::size_t good, std::size_t bad)
{
    QString text = good == 1 ? QStringLiteral("ארוע אחד מוכן להוספה")
                             : QStringLiteral("%1 ארועים מוכנים להוספה").arg(good);
    if (bad > 0)
        text += bad == 1
            ? QStringLiteral("; שורה אחת אינה קריאה ולא תתווסף (מסומנת באדום)")
            : QStringLiteral("; %1 שורות אינן קריאות ולא יתווספו (מסומנות באדום)").arg(bad);
    // The full stop is added once, after whichever clauses were chosen.
    return text + u'.';
}

QString ImportCountsText(const store::ImportCounts &counts)
{
    QString text = counts.added == 1 ? QStringLiteral("נוסף ארוע אחד")
                                     : QStringLiteral("נוספו %1 ארועים").arg(counts.added);
    if (counts.skipped > 0)
        text += counts.skipped == 1
            ? QStringLiteral("; ארוע אחד כבר היה ולא נוסף שוב")
            : QStringLiteral("; %1 ארועים כבר היו ולא נוספו שוב").arg(counts.skipped);
    return text + u'.';
}

TfrmListImport::TfrmListImport(
    const std::vector<ListPreviewLine> &lines, Commit commit, QWidget *parent)
    : QDialog(parent)
    , commit_(std::move(commit))
{
    setWindowTitle(QStringLiteral("ייבוא רשימה"));
    setLayoutDirection(Qt::RightToLeft);
    resize(760, 420);

    lblSummary = new QLabel(this);
    lblSummary->setWordWrap(true);
    QFont bold = lblSummary->font();
    bold.setBold(true);
    lblSummary->setFont(bold);

    // The table has one row per line and kColumns columns, and the header labels follow the Column
    // enum's order.
    tblRows = new QTableWidget(static_cast<int>(lines.size()), kColumns, this);
    tblRows->setHorizontalHeaderLabels(
        {QStringLiteral("שורה"), QStringLiteral("שם"), QStringLiteral("סוג"),
            QStringLiteral("התאריך שיישמר"), QStringLiteral("המועד הבא"), QStringLiteral("הערה")});
    tblRows->setAccessibleName(QStringLiteral("שורות הרשימה"));
    tblRows->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblRows->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblRows->verticalHeader()->hide();
    tblRows->horizontalHeader()->setStretchLastSection(true);
    std::size_t good = 0;
    const QColor faultColour(255, 215, 215);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const ListPreviewLine &line = lines[i];
        // The texts are indexed by Column, so they must stay in the same order as the header
        // labels and the enum.
        const QString texts[kColumns] = {QString::number(line.line), Q(line.name), Q(line.kind),
            Q(line.stored), Q(line.next), Q(line.fault)};
        const int row = static_cast<int>(i);
        for (int c = 0; c < kColumns; ++c) {
            auto *item = new QTableWidgetItem(texts[c]);
            // Every cell of a faulty row gets the colour, not only its note, so the whole row
            // stands out.
            if (!line.fault.empty())
                item->setBackground(faultColour);
            // The note column holds the reason a line cannot be read, and the tooltip shows it in
            // full when the column is too narrow.
            if (c == kNote)
                item->setToolTip(texts[c]);
            tblRows->setItem(row, c, item);
        }
        if (line.fault.empty())
            ++good;
    }
    tblRows->resizeColumnsToContents();
    // The unreadable count is the total minus the good lines, since each line is either good or
    // has a fault.
    lblSummary->setText(ListSummaryText(good, lines.size() - good));

    auto *buttons = new QDialogButtonBox(this);
    btnAdd = buttons->addButton(QStringLiteral("הוסף"), QDialogButtonBox::ActionRole);
    btnClose = buttons->addButton(QStringLiteral("ביטול"), QDialogButtonBox::RejectRole);
    // With no good line there is nothing to commit, so Add stays disabled.
    btnAdd->setEnabled(good > 0);
    btnAdd->setDefault(true);
    connect(btnAdd, &QPushButton::clicked, this, GuardedSlot(this, &TfrmListImport::btnAddClick));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblSummary);
    layout->addWidget(tblRows, 1);
    layout->addWidget(buttons);
}

QString TfrmListImport::Summary() const
{
    return lblSummary->text();
}

void TfrmListImport::btnAddClick()
{
    // Once the rows were added a second press does nothing, and with no commit function the press
    // is ignored.
    if (added_ || !commit_)
        return;
    store::ImportCounts counts;
    try {
        counts = commit_();
    } catch (const store::StoreError &e) {
        // The rows go in together or not at all: nothing was added, and the window stays
        // so that the user can try again once the database takes them.
        const QString cause = store::DbFaultText(e.Fault());
        // When the fault has no text of its own, the exception's text is shown; otherwise the
        // fault's text follows a fixed prefix. Either way a line saying nothing from the list was
        // added is appended.
        ShowError(this,
            (cause.isEmpty() ? e.Text() : QStringLiteral("הרשימה לא נוספה: ") + cause)
                + QStringLiteral("\nלא נוסף מהרשימה דבר."),
            StoreFailureText(e).details);
        return;
    }
    // Only after a commit that returned normally are added_ set and the window changed to its
    // finished state.
    added_ = true;
    lblSummary->setText(ImportCountsText(counts));
    btnAdd->setEnabled(false);
    // The reject button keeps its reject role and only its caption changes, so closing works as
    // before.
    btnClose->setText(QStringLiteral("סגור"));
    btnClose->setDefault(true);
}

} // namespace tavlenor::ui
