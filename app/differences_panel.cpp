/*
 * Lists a comparison's rows in a dock, under a colour legend and a one-line summary. The model
 * shares the comparison and reads its rows in place, so a new result is shown by swapping one
 * pointer. Between an edit and the next result the list is disabled, and ShowComparison enables it
 * again. Double-clicks and closing leave the dock as signals, for its owner to act on.
 */
#include "app/differences_panel.h"

#include <QColor>
#include <QHeaderView>
#include <QLabel>
#include <QTreeView>
#include <QVBoxLayout>

#include "model/compare/diff_format.h"

namespace vantrel {

namespace {

// Object 0 gives an empty text; object 12 with node -1 gives "12", and with node 3 "12 node 3".
QString Place(int object, int node) {
    if (object <= 0) return {};
    return node < 0 ? QString::number(object) : QStringLiteral("%1 node %2").arg(object).arg(node);
}

QColor DiffColour(DiffMark mark) {
    // The mark's number is the index into kDiffColours, so the marks and the colours must keep the
    // same order.
    const float* c = kDiffColours[static_cast<int>(mark)];
    return QColor::fromRgbF(c[0], c[1], c[2]);
}

QString LegendText() {
    const struct {
        DiffMark mark;
        const char* text;
    } items[] = {{DiffMark::Added, "added"},
                 {DiffMark::Removed, "removed (where it was)"},
                 {DiffMark::Changed, "changed"},
                 {DiffMark::OldShape, "its shape in the file"}};
    QString text;
    for (const auto& item : items) {
        if (!text.isEmpty()) text += QStringLiteral("&nbsp;&nbsp; ");
        // The filled square takes its colour from the span, which works only because the label is
        // set to rich text.
        text += QStringLiteral("<span style=\"color:%1\">&#9632;</span>&nbsp;%2")
                    .arg(DiffColour(item.mark).name(), QString::fromLatin1(item.text));
    }
    return text;
}

}  // namespace

void DifferencesModel::SetComparison(SharedComparison comparison) {
    // The swap stands between the two reset calls so that the view gives up its indexes into the
    // old rows, which may be freed here. Null empties the list.
    beginResetModel();
    comparison_ = std::move(comparison);
    endResetModel();
}

// Null for a row out of range, including the -1 of an invalid index. The pointer is good only
// while the model holds this comparison.
const DiffRow* DifferencesModel::At(int row) const {
    if (!comparison_ || row < 0 || row >= static_cast<int>(comparison_->rows.size())) return nullptr;
    return &comparison_->rows[row];
}

int DifferencesModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a row, and rows have no children: the tree view shows a flat list.
    return parent.isValid() || !comparison_ ? 0 : static_cast<int>(comparison_->rows.size());
}

int DifferencesModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

QVariant DifferencesModel::data(const QModelIndex& index, int role) const {
    const DiffRow* r = At(index.row());
    // The tooltip repeats the cell's text, so a value cut off by a narrow column can still be read
    // in full.
    if (!r || (role != Qt::DisplayRole && role != Qt::ToolTipRole)) return {};
    switch (index.column()) {
        // The first two columns speak of the open network and stay empty for a removed object,
        // which only the third column then locates.
        case kObject: return r->openObject > 0 ? QString::number(r->openObject) : QString();
        case kNode: return r->openObject > 0 && r->openNode >= 0 ? QString::number(r->openNode) : QString();
        case kFileObject: return Place(r->fileObject, r->fileNode);
        case kChange: return QString::fromStdString(r->change);
        case kFileValue: return QString::fromStdString(r->fileShown);
        case kNetworkValue: return QString::fromStdString(r->openShown);
        default: return {};
    }
}

QVariant DifferencesModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    // Looked up by column number, so the headings must stand in the order of the column constants.
    static const char* const kHeadings[kColumnCount] = {"Object", "Node", "In the File", "Change", "File", "Network"};
    return section >= 0 && section < kColumnCount ? QString::fromLatin1(kHeadings[section]) : QVariant();
}

DifferencesPanel::DifferencesPanel(QWidget* parent) : QDockWidget("Differences", parent) {
    setObjectName("DifferencesPanel");
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(2, 2, 2, 2);
    legend_ = new QLabel(LegendText(), body);
    legend_->setObjectName("DifferencesLegend");
    legend_->setTextFormat(Qt::RichText);
    summary_ = new QLabel(body);
    summary_->setObjectName("DifferencesSummary");
    view_ = new QTreeView(body);
    view_->setObjectName("DifferencesList");
    view_->setAccessibleName("Differences");
    // Set before the columns are sized: without a model the header has no sections to resize.
    view_->setModel(&model_);
    view_->setRootIsDecorated(false);
    view_->setUniformRowHeights(true);  // a whole network's rows at capacity
    view_->setAllColumnsShowFocus(true);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QHeaderView* header = view_->header();
    // The last column gets no width below because it takes whatever room is left.
    header->setStretchLastSection(true);
    header->resizeSection(DifferencesModel::kObject, 54);
    header->resizeSection(DifferencesModel::kNode, 40);
    header->resizeSection(DifferencesModel::kFileObject, 80);
    header->resizeSection(DifferencesModel::kChange, 90);
    header->resizeSection(DifferencesModel::kFileValue, 160);
    layout->addWidget(legend_);
    layout->addWidget(summary_);
    layout->addWidget(view_);
    setWidget(body);
    connect(view_, &QTreeView::doubleClicked, this, [this](const QModelIndex& index) {
        // The row is passed by reference into the model's comparison; a receiver that needs it
        // after the comparison is replaced must copy it.
        if (const DiffRow* row = model_.At(index.row())) emit rowActivated(*row);
    });
}

// Null clears the list and the summary and also lifts the outdated state, so the next comparison
// starts with a plain title and an enabled list.
void DifferencesPanel::ShowComparison(const SharedComparison& comparison, const QString& file) {
    model_.SetComparison(comparison);
    file_ = file;
    outdated_ = false;
    setWindowTitle(QStringLiteral("Differences"));
    view_->setEnabled(true);
    summary_->setText(comparison ? file + QStringLiteral(": ") +
                                       QString::fromStdString(compare::DiffSummary(comparison->diff, *comparison->file,
                                                                                   *comparison->open))
                                 : QString());
}

void DifferencesPanel::closeEvent(QCloseEvent* event) {
    QDockWidget::closeEvent(event);
    // Hiding the dock from code sends no close event, so a receiver may call hide() without coming
    // back here.
    emit closed();
}

void DifferencesPanel::MarkOutdated() {
    // A run of edits marks the dock once; the flag falls when the next comparison is shown.
    if (outdated_) return;
    outdated_ = true;
    setWindowTitle(QStringLiteral("Differences (comparing...)"));
    // The rows still number the objects of the network before the edit, so a double-click could
    // lead to another object.
    view_->setEnabled(false);
}

}  // namespace vantrel
