#include "ui/report_list_view.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>
#include <utility>

#include "ui/object_icons.h"

namespace vantrel {
namespace {

constexpr int kIconRole = Qt::UserRole + 1;
constexpr int kDataRole = Qt::UserRole + 2;
constexpr Qt::ItemFlags kCellFlags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;

}  // namespace

ReportListView::ReportListView(QWidget* parent) : QTableWidget(parent) {
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setShowGrid(false);
    setCornerButtonEnabled(false);
    verticalHeader()->hide();
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setStretchLastSection(false);

    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ReportListView::OnSelectionChanged, Qt::DirectConnection);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            &ReportListView::OnCurrentChanged, Qt::DirectConnection);
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        clickReported_ = true;
        if (swallowNextClick_) {
            // The release that ends a double-click is not a click of its own.
            swallowNextClick_ = false;
            return;
        }
        if (index.isValid()) emit rowClicked(index.row());
    }, Qt::DirectConnection);
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (doubleClickButton_ != Qt::LeftButton || !index.isValid()) return;
        swallowNextClick_ = true;
        emit rowDoubleClicked(index.row());
    }, Qt::DirectConnection);
}

bool ReportListView::InsertColumn(int index, const QString& heading, int width) {
    if (index < 0 || !model()->insertColumns(index, 1)) return false;
    auto* header = new QTableWidgetItem(heading);
    header->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setHorizontalHeaderItem(index, header);
    horizontalHeader()->resizeSection(index, std::max(width, 0));
    return true;
}

int ReportListView::InsertRow(int index, const QString& text) {
    if (index < 0 || index > rowCount()) return -1;
    {
        Batch batch(*this);
        insertRow(index);
        Cell(index, 0)->setText(text);
    }
    states_.insert(states_.begin() + index, ActualState(index));
    return index;
}

void ReportListView::RemoveAllRows() {
    Batch batch(*this);
    setRowCount(0);
    states_.clear();
}

QTableWidgetItem* ReportListView::Cell(int row, int column) {
    QTableWidgetItem* cell = item(row, column);
    if (!cell) {
        cell = new QTableWidgetItem;
        cell->setFlags(kCellFlags);
        setItem(row, column, cell);
    }
    return cell;
}

void ReportListView::SetRowText(int row, int column, const QString& text) {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return;
    Cell(row, column)->setText(text);
    if (column == 0) emit rowChanged(row);
}

void ReportListView::SetRowItem(int row, const QString& text, int icon) {
    if (row < 0 || row >= rowCount() || columnCount() == 0) return;
    QTableWidgetItem* cell = Cell(row, 0);
    cell->setText(text);
    cell->setData(kIconRole, icon);
    cell->setIcon(icons_ ? icons_->Icon(icon) : QIcon());
    emit rowChanged(row);
}

QString ReportListView::RowText(int row, int column) const {
    const QTableWidgetItem* cell = item(row, column);
    return cell ? cell->text() : QString();
}

int ReportListView::RowIcon(int row) const {
    const QTableWidgetItem* cell = item(row, 0);
    const QVariant icon = cell ? cell->data(kIconRole) : QVariant();
    return icon.isValid() ? icon.toInt() : -1;
}

void ReportListView::SetRowData(int row, quintptr data) {
    if (row < 0 || row >= rowCount() || columnCount() == 0) return;
    Cell(row, 0)->setData(kDataRole, QVariant::fromValue(data));
    emit rowChanged(row);
}

quintptr ReportListView::RowData(int row) const {
    const QTableWidgetItem* cell = item(row, 0);
    return cell ? cell->data(kDataRole).value<quintptr>() : 0;
}

void ReportListView::SelectRowOnly(int row) {
    if (row < 0 || row >= rowCount() || columnCount() == 0) return;
    std::vector<int> rows = RowsWithState(row);
    rows.push_back(row);  // the row that gains the selection is reported last
    {
        Batch batch(*this);
        selectionModel()->select(model()->index(row, 0),
                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        if (selectionModel()->currentIndex().row() == row) selectionModel()->clearCurrentIndex();
    }
    SyncRows(rows);
}

void ReportListView::ClearRowStates() {
    const std::vector<int> rows = RowsWithState(-1);
    {
        Batch batch(*this);
        selectionModel()->clearSelection();
        selectionModel()->clearCurrentIndex();
    }
    SyncRows(rows);
}

bool ReportListView::IsRowSelected(int row) const {
    return row >= 0 && row < rowCount() && selectionModel()->isSelected(model()->index(row, 0));
}

bool ReportListView::IsRowFocused(int row) const {
    const QModelIndex current = selectionModel()->currentIndex();
    return row >= 0 && current.isValid() && current.row() == row;
}

ReportListView::RowState ReportListView::ActualState(int row) const {
    return {IsRowSelected(row), IsRowFocused(row)};
}

std::vector<int> ReportListView::RowsWithState(int except) const {
    std::vector<int> rows;
    for (int row = 0; row < static_cast<int>(states_.size()); ++row) {
        if (row != except && states_[row] != RowState{}) rows.push_back(row);
    }
    return rows;
}

void ReportListView::SyncRows(const std::vector<int>& rows) {
    for (const int row : rows) {
        // A handler may change this list; every row is looked at afresh.
        if (row < 0 || row >= static_cast<int>(states_.size())) continue;
        const RowState now = ActualState(row);
        if (now == states_[row]) continue;
        states_[row] = now;
        emit rowChanged(row);
    }
}

void ReportListView::OnSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    if (batchDepth_ > 0) return;
    std::vector<int> rows;
    // Rows losing the selection first, so that the row gaining it reports last.
    for (const QItemSelection* part : {&deselected, &selected}) {
        for (const QItemSelectionRange& range : *part) {
            for (int row = range.top(); row <= range.bottom(); ++row) rows.push_back(row);
        }
    }
    SyncRows(rows);
}

void ReportListView::OnCurrentChanged(const QModelIndex& current, const QModelIndex& previous) {
    if (batchDepth_ > 0) return;
    SyncRows({previous.isValid() ? previous.row() : -1, current.isValid() ? current.row() : -1});
}

void ReportListView::focusInEvent(QFocusEvent* event) {
    // The base class makes the first row current when the focus arrives by
    // keyboard or window activation; here rows change only by the user's
    // clicks and keys or by the editor.
    const bool hadCurrent = selectionModel()->currentIndex().isValid();
    {
        Batch batch(*this);
        QTableWidget::focusInEvent(event);
        if (!hadCurrent && selectionModel()->currentIndex().isValid()) selectionModel()->clearCurrentIndex();
    }
}

void ReportListView::keyPressEvent(QKeyEvent* event) {
    const int before = selectionModel()->currentIndex().isValid() ? currentRow() : -1;
    QTableWidget::keyPressEvent(event);
    const int after = selectionModel()->currentIndex().isValid() ? currentRow() : -1;
    if (after >= 0 && after != before) emit rowMovedByKey(after);
}

void ReportListView::mousePressEvent(QMouseEvent* event) {
    swallowNextClick_ = false;
    if (event->button() == Qt::LeftButton) {
        const QModelIndex pressed = indexAt(event->position().toPoint());
        pressedRow_ = pressed.isValid() ? pressed.row() : -1;
        clickReported_ = false;
    }
    QTableWidget::mousePressEvent(event);
}

void ReportListView::mouseReleaseEvent(QMouseEvent* event) {
    QTableWidget::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton) return;
    const int pressed = std::exchange(pressedRow_, -1);
    // Qt reports a click only when the release hits the pressed cell; a
    // pointer that moved on has dragged the list's row along with it.
    if (pressed < 0 || clickReported_ || swallowNextClick_) return;
    const QModelIndex current = selectionModel()->currentIndex();
    if (current.isValid()) emit rowClicked(current.row());
}

void ReportListView::mouseDoubleClickEvent(QMouseEvent* event) {
    doubleClickButton_ = event->button();
    QTableWidget::mouseDoubleClickEvent(event);
    doubleClickButton_ = Qt::NoButton;
}

}  // namespace vantrel
