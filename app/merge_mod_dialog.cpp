/*
 * Shows the conflicts of a three-way merge in a table and lets the user pick a side for each.
 * Every choice goes the same way: it is written to choices_, Merge() computes merged_ afresh from
 * the three networks, and FillRows() rebuilds the table, the summary and the state of Apply from
 * that result. shown_ keeps the conflict key of each table row, so that a selection survives a
 * rebuild in which rows come, go or move. The networks are held by reference and must outlive the
 * dialog.
 */
#include "app/merge_mod_dialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <array>
#include <set>

#include "app/merge_mod.h"

namespace vantrel {

namespace {

using compare::Conflict;
using compare::MergeSide;

constexpr int kRowsMeasured = 500;

// A place in OURS, which the map shows now; in THEIRS where OURS holds none.
QString PlaceText(const std::array<int, 3>& numbers, int none) {
    // `none` is the number that stands for no place: 0 for objects, -1 for nodes. With base 4,
    // ours -1 and theirs 7 a node reads "theirs 7"; with -1 in all three the cell stays empty.
    if (numbers[compare::kOurs] != none) return QString::number(numbers[compare::kOurs]);
    if (numbers[compare::kTheirs] != none) return QStringLiteral("theirs %1").arg(numbers[compare::kTheirs]);
    if (numbers[compare::kBase] != none) return QStringLiteral("base %1").arg(numbers[compare::kBase]);
    return QString();
}

QString ValueText(const compare::ConflictValue& value) {
    QString text = QString::fromStdString(value.text);
    // The file's own spelling is added only where it differs from the shown value, so equal texts
    // are not printed twice.
    if (!value.fileText.empty() && value.fileText != value.text) {
        text += QStringLiteral(" (file %1)").arg(QString::fromStdString(value.fileText));
    }
    return text;
}

}  // namespace

MergeModDialog::MergeModDialog(const PathNetwork& base, const PathNetwork& ours, const PathNetwork& theirs,
                               const QString& baseName, const QString& theirsName, QWidget* parent)
    : QDialog(parent), base_(base), ours_(ours), theirs_(theirs) {
    setObjectName("MergeModDialog");
    setWindowTitle("Merge Mod");
    auto* layout = new QVBoxLayout(this);
    auto* files = new QLabel(QStringLiteral("OURS: the open network; BASE: %1; THEIRS: %2").arg(baseName, theirsName));
    files->setObjectName("mergeFiles");
    layout->addWidget(files);

    // The clean changes are those of the first merge, which takes OURS
    // everywhere: no choice changes them.
    Merge();
    // Has to come before any choice is made: merged_ is still the all-OURS merge that
    // CleanChangesText needs.
    auto* clean = new QLabel(QString::fromStdString(CleanChangesText(ours_, merged_)));
    clean->setObjectName("cleanChanges");
    layout->addWidget(clean);
    conflictSummary_ = new QLabel;
    conflictSummary_->setObjectName("conflictSummary");
    layout->addWidget(conflictSummary_);

    list_ = new QTableWidget(0, kColumns);
    list_->setObjectName("conflicts");
    list_->setHorizontalHeaderLabels({"Object", "Node", "Field", "Base", "Ours", "Theirs", "Taken", "New error"});
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->verticalHeader()->hide();
    list_->horizontalHeader()->setStretchLastSection(true);
    list_->setMinimumSize(720, 240);
    layout->addWidget(list_);

    auto* sides = new QHBoxLayout;
    const auto addButton = [&](const char* name, const char* text, auto action) {
        auto* button = new QPushButton(text);
        button->setObjectName(name);
        // An auto-default button in a dialog answers Enter when it has the focus; turned off,
        // Enter does not change sides by accident.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, action);
        sides->addWidget(button);
        return button;
    };
    addButton("takeOurs", "Take &Ours", [this] { TakeSelected(MergeSide::Ours); });
    addButton("takeTheirs", "Take &Theirs", [this] { TakeSelected(MergeSide::Theirs); });
    sides->addStretch();
    addButton("allOurs", "All O&urs", [this] { TakeAll(MergeSide::Ours); });
    addButton("allTheirs", "All T&heirs", [this] { TakeAll(MergeSide::Theirs); });
    layout->addLayout(sides);

    refusal_ = new QLabel;
    refusal_->setObjectName("mergeRefusal");
    refusal_->setWordWrap(true);
    layout->addWidget(refusal_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel);
    apply_ = buttons->addButton("&Apply", QDialogButtonBox::AcceptRole);
    apply_->setObjectName("applyMerge");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // Comes last, since it writes to the table, both labels and the Apply button, which must all
    // exist by then.
    FillRows();
}

// Starts again from the three networks each time, never from the previous result, so choices can
// be changed back and forth in any order. Callers follow it with FillRows(), or the table would
// show the old conflicts.
void MergeModDialog::Merge() { merged_ = compare::MergeNetworks(base_, ours_, theirs_, choices_); }

void MergeModDialog::TakeSelected(MergeSide side) {
    const QModelIndexList rows = list_->selectionModel()->selectedRows();
    if (rows.isEmpty()) return;
    for (const QModelIndex& row : rows) {
        // Table rows and merged_.conflicts share their order since the last FillRows(), so the row
        // number finds the conflict. The choice is stored by key, because the next merge may put
        // the same conflict in another row.
        if (row.row() < static_cast<int>(merged_.conflicts.size())) {
            choices_.sides[merged_.conflicts[row.row()].Key()] = side;
        }
    }
    Merge();
    FillRows();
}

void MergeModDialog::TakeAll(MergeSide side) {
    // Replaces the default side and empties the choices made row by row, so none of those can
    // override the new side.
    choices_ = compare::MergeChoices{side, {}};
    Merge();
    FillRows();
}

void MergeModDialog::FillRows() {
    // The rows selected stay selected, found by their keys.
    std::set<compare::ConflictKey> selected;
    // merged_ already holds the new merge here, while the selected rows still number the old
    // table; shown_ still matches that old table and gives the right keys. It may be cleared only
    // after this loop.
    for (const QModelIndex& row : list_->selectionModel()->selectedRows()) {
        if (row.row() < static_cast<int>(shown_.size())) selected.insert(shown_[row.row()]);
    }
    list_->clearSelection();
    list_->setRowCount(static_cast<int>(merged_.conflicts.size()));
    shown_.clear();
    std::size_t theirs = 0;
    for (int r = 0; r < list_->rowCount(); ++r) {
        const Conflict& c = merged_.conflicts[r];
        shown_.push_back(c.Key());
        theirs += c.taken == MergeSide::Theirs;
        const QString texts[kColumns] = {
            PlaceText(c.objects, 0),
            PlaceText(c.nodes, -1),
            QString::fromStdString(c.field),
            ValueText(c.values[compare::kBase]),
            ValueText(c.values[compare::kOurs]),
            ValueText(c.values[compare::kTheirs]),
            c.taken == MergeSide::Ours ? QStringLiteral("Ours") : QStringLiteral("Theirs"),
            QString::fromStdString(c.error),
        };
        for (int column = 0; column < kColumns; ++column) {
            auto* item = new QTableWidgetItem(texts[column]);
            // The value taken stands out.
            if (column == (c.taken == MergeSide::Ours ? kOurs : kTheirs)) {
                // kOurs and kTheirs in this test are the dialog's own columns 4 and 5, not the
                // indexes of the same name in compare that pick a value above.
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
            }
            // The table takes ownership of the item and deletes the one it replaces.
            list_->setItem(r, column, item);
        }
        if (selected.count(shown_.back())) {
            // Select without Clear adds this row to those already restored; selectRow() would drop
            // them in this selection mode. The Rows flag widens the one index to the full row,
            // which selectedRows() requires.
            list_->selectionModel()->select(list_->model()->index(r, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
    // Measuring every row of a two-way merge's thousands would take seconds.
    if (list_->rowCount() <= kRowsMeasured) list_->resizeColumnsToContents();
    const auto count = static_cast<long long>(merged_.conflicts.size());
    // With 3 conflicts and 1 from THEIRS this reads "3 conflicts: 1 taken from THEIRS, 2 from
    // OURS."
    conflictSummary_->setText(count == 0 ? QStringLiteral("No conflicts.")
                                         : QStringLiteral("%1 %2: %3 taken from THEIRS, %4 from OURS.")
                                               .arg(count)
                                               .arg(count == 1 ? "conflict" : "conflicts")
                                               .arg(theirs)
                                               .arg(count - static_cast<long long>(theirs)));
    // Worked out after every merge, since another side can change the number of objects: Apply
    // goes off when the result is too large and comes back when a later choice makes it fit.
    const std::string refusal = MergeRefusal(merged_);
    refusal_->setText(QString::fromStdString(refusal));
    refusal_->setVisible(!refusal.empty());
    apply_->setEnabled(refusal.empty());
}

}  // namespace vantrel
