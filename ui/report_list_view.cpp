/*
 * Shows rows held in plain vectors as a Qt table and turns Qt's selection, focus, key and mouse
 * events into signals that name a row. Texts, icons and data words go from the view's setters to
 * the model, which tells the table what to redraw; the view checks indexes first, as several model
 * methods index straight into the vectors. Beside the rows the view keeps states_, the selected
 * and focused flags last reported, one entry per row in the same order. Operations that insert,
 * rewrite or remove rows hold a Batch while the model changes and then bring states_ to the new
 * length themselves.
 */
#include "ui/report_list_view.h"

#include <QAbstractTableModel>
#include <QFocusEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <algorithm>
#include <utility>

#include "ui/object_icons.h"

namespace {

constexpr Qt::ItemFlags kCellFlags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;

}  // namespace

namespace vantrel {

// The rows behind the list: texts, icon and data word kept in plain vectors,
// so that a row costs one insertion and no per-cell objects.
class ReportListModel : public QAbstractTableModel {
public:
    using Row = ReportListView::RowContent;  // texts may be shorter than the columns
    struct Column {
        QString heading;
        QString tip;
    };

    using QAbstractTableModel::QAbstractTableModel;

    // The table is flat: a valid parent would be a cell, and cells have no children, so the count
    // there is zero.
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(columns_.size());
    }

    // An icon is given for column 0 alone, and needs both an icon list and a row icon of 0 or
    // more. Roles without a case return an empty variant, which leaves font, colours and alignment
    // to the view.
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        const Row& row = rows_[index.row()];
        switch (role) {
        case Qt::DisplayRole:
            return Text(index.row(), index.column());
        case Qt::DecorationRole:
            if (index.column() == 0 && icons_ && row.icon >= 0) return icons_->Icon(row.icon);
            return {};
        default:
            return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) {
            return QAbstractTableModel::headerData(section, orientation, role);
        }
        switch (role) {
        case Qt::DisplayRole:
            return columns_[section].heading;
        case Qt::ToolTipRole:
            return columns_[section].tip.isEmpty() ? QVariant() : QVariant(columns_[section].tip);
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
        default:
            return {};
        }
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return index.isValid() ? kCellFlags : Qt::NoItemFlags;
    }

    // A row whose texts end at or before `column` is left as it is, since a missing text reads as
    // empty. Inserting one column at 1 turns {a, b} into {a, empty, b}; inserting it at 2 leaves
    // {a, b} alone.
    bool insertColumns(int column, int count, const QModelIndex& parent = {}) override {
        if (parent.isValid() || column < 0 || column > columnCount() || count < 1) return false;
        beginInsertColumns({}, column, column + count - 1);
        columns_.insert(columns_.begin() + column, count, Column{});
        for (Row& row : rows_) {
            if (column < static_cast<int>(row.texts.size())) row.texts.insert(row.texts.begin() + column, count, {});
        }
        endInsertColumns();
        return true;
    }

    // Rows may hold fewer texts than there are columns, so the erased range is cut at the row's
    // own end. Removing 4 columns from column 1 on of a row {a, b, c} erases up to min(3, 5) = 3
    // and leaves {a}.
    bool removeColumns(int column, int count, const QModelIndex& parent = {}) override {
        if (parent.isValid() || column < 0 || count < 1 || column + count > columnCount()) return false;
        beginRemoveColumns({}, column, column + count - 1);
        columns_.erase(columns_.begin() + column, columns_.begin() + column + count);
        for (Row& row : rows_) {
            const int size = static_cast<int>(row.texts.size());
            if (column < size) {
                row.texts.erase(row.texts.begin() + column, row.texts.begin() + std::min(size, column + count));
            }
        }
        endRemoveColumns();
        return true;
    }

    void SetHeading(int column, const QString& heading) {
        columns_[column].heading = heading;
        emit headerDataChanged(Qt::Horizontal, column, column);
    }
    void SetTip(int column, const QString& tip) {
        columns_[column].tip = tip;
        emit headerDataChanged(Qt::Horizontal, column, column);
    }

    // Surplus texts are cut before the insertion is announced, which keeps the rule that no row
    // holds more texts than there are columns. An empty batch returns early because the notice
    // takes an inclusive last row, which would lie before the first.
    void InsertRows(int index, std::vector<Row> rows) {
        if (rows.empty()) return;
        for (Row& row : rows) {
            if (static_cast<int>(row.texts.size()) > columnCount()) row.texts.resize(columnCount());
        }
        beginInsertRows({}, index, index + static_cast<int>(rows.size()) - 1);
        if (rows_.empty()) {
            rows_ = std::move(rows);  // a list filled afresh takes the batch itself
        } else {
            rows_.insert(rows_.begin() + index, std::make_move_iterator(rows.begin()),
                         std::make_move_iterator(rows.end()));
        }
        endInsertRows();
    }

    void RemoveAll() {
        beginResetModel();
        rows_.clear();
        endResetModel();
    }

    // Makes the rows `count` long: the rows that stay are handed to `fill` as
    // they are and told in one notice, the ones past the old end come in as
    // one insertion of rows `fill` writes from empty, and the ones past
    // `count` go as one removal.
    void Rewrite(int count, const ReportListView::RowFill& fill) {
        // With 10 rows and a count of 4, rows 4 to 9 are removed and 0 to 3 refilled; with 3 rows
        // and a count of 5, rows 0 to 2 are refilled and 3 and 4 inserted.
        const int kept = std::min(count, rowCount());
        if (count < rowCount()) {
            beginRemoveRows({}, count, rowCount() - 1);
            rows_.erase(rows_.begin() + count, rows_.end());
            endRemoveRows();
        }
        for (int row = 0; row < kept; ++row) {
            // `fill` gets a reference into rows_, so it must not add or remove rows of this list.
            // A kept row still carries its old data word here, which lets RowList reuse the record
            // it points to.
            fill(row, rows_[row]);
            if (static_cast<int>(rows_[row].texts.size()) > columnCount()) rows_[row].texts.resize(columnCount());
        }
        // Without a row and a column there is no valid corner cell to name in the notice.
        if (kept > 0 && columnCount() > 0) emit dataChanged(index(0, 0), index(kept - 1, columnCount() - 1));
        if (count > kept) {
            std::vector<Row> added(static_cast<std::size_t>(count - kept));
            for (int i = 0; i < count - kept; ++i) fill(kept + i, added[static_cast<std::size_t>(i)]);
            InsertRows(kept, std::move(added));
        }
    }

    // Out-of-range rows, negative columns and columns past the row's stored texts all give an
    // empty string, so short rows need no padding.
    QString Text(int row, int column) const {
        if (row < 0 || row >= rowCount() || column < 0) return {};
        const std::vector<QString>& texts = rows_[row].texts;
        return column < static_cast<int>(texts.size()) ? texts[column] : QString();
    }
    // Row and column must be in range; SetRowText and SetRowItem check them. A short row grows
    // just far enough to hold the column.
    void SetText(int row, int column, const QString& text) {
        std::vector<QString>& texts = rows_[row].texts;
        if (column >= static_cast<int>(texts.size())) texts.resize(column + 1);
        texts[column] = text;
        Changed(row, column);
    }
    // Writes the texts from `column` on; the cells that changed are told in one notice.
    void SetTexts(int row, int column, const std::vector<QString>& written) {
        std::vector<QString>& texts = rows_[row].texts;
        // Texts that would fall past the last column are dropped: three texts written from column
        // 1 of a three-column list give an end of min(3, 4) = 3, so the third is ignored.
        const int end = std::min(columnCount(), column + static_cast<int>(written.size()));
        int first = -1;
        int last = -1;
        for (int c = column; c < end; ++c) {
            const QString& text = written[static_cast<std::size_t>(c - column)];
            if (c < static_cast<int>(texts.size()) && texts[c] == text) continue;
            if (c >= static_cast<int>(texts.size())) texts.resize(c + 1);
            texts[c] = text;
            if (first < 0) first = c;
            last = c;
        }
        // The notice spans the first to the last changed cell, so unchanged cells between them are
        // redrawn too; if nothing changed, none is sent.
        if (first >= 0) emit dataChanged(index(row, first), index(row, last));
    }
    void SetIcon(int row, int icon) {
        rows_[row].icon = icon;
        Changed(row, 0);
    }
    int Icon(int row) const { return rows_[row].icon; }
    // The data word is not displayed, so the table gets no notice of it.
    void SetData(int row, quintptr data) { rows_[row].data = data; }
    quintptr Data(int row) const { return rows_[row].data; }

    // The list keeps the pointer without owning it, so the icons must outlive their use here. Null
    // turns the icons off.
    void SetIconList(const ObjectIconList* icons) {
        icons_ = icons;
        if (!rows_.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::DecorationRole});
    }

private:
    void Changed(int row, int column) {
        const QModelIndex cell = index(row, column);
        emit dataChanged(cell, cell);
    }

    std::vector<Row> rows_;
    std::vector<Column> columns_;
    const ObjectIconList* icons_ = nullptr;
};

ReportListView::ReportListView(QWidget* parent) : QTableView(parent), rows_(new ReportListModel(this)) {
    // setModel also creates the selection model that the connections below attach to, so it has to
    // come first. Setting another model later would bring a new selection model without these
    // connections.
    setModel(rows_);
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
    // A larger minimum would raise the narrow widths that InsertColumn may be given.
    horizontalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setStretchLastSection(false);

    // Direct connections make the reports synchronous: by the time a selection call returns, its
    // rowChanged handlers have run.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ReportListView::OnSelectionChanged, Qt::DirectConnection);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            &ReportListView::OnCurrentChanged, Qt::DirectConnection);
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        // Set even for a swallowed click, so that mouseReleaseEvent does not add a click of its
        // own for the same release.
        clickReported_ = true;
        if (swallowNextClick_) {
            // The release that ends a double-click is not a click of its own.
            swallowNextClick_ = false;
            return;
        }
        if (index.isValid()) emit rowClicked(index.row());
    }, Qt::DirectConnection);
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        // Qt's signal does not carry the button, so mouseDoubleClickEvent leaves it in
        // doubleClickButton_ while the base class handles the event.
        if (doubleClickButton_ != Qt::LeftButton || !index.isValid()) return;
        // Set before the signal goes out, since the release that follows may arrive while a
        // handler is still running, for example inside a message box.
        swallowNextClick_ = true;
        emit rowDoubleClicked(index.row());
    }, Qt::DirectConnection);
}

ReportListView::~ReportListView() = default;

int ReportListView::RowCount() const { return rows_->rowCount(); }
int ReportListView::ColumnCount() const { return rows_->columnCount(); }

QString ReportListView::ColumnHeading(int column) const {
    return rows_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
}

void ReportListView::SetColumnTip(int column, const QString& tip) {
    if (column >= 0 && column < ColumnCount()) rows_->SetTip(column, tip);
}

void ReportListView::WidenColumnToShow(int column, const QString& text, bool withIcon) {
    if (column < 0 || column >= ColumnCount()) return;
    // Measured as the cells are drawn, so that the style's margins count too.
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.text = text;
    option.features |= QStyleOptionViewItem::HasDisplay;
    if (withIcon && column == 0) {
        option.features |= QStyleOptionViewItem::HasDecoration;
        option.decorationSize = iconSize();
    }
    // The empty size leaves the measuring to the style, from the text, font and icon size in the
    // option.
    const QSize needed = style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this);
    const int width = needed.width() + (showGrid() ? 1 : 0);  // the grid line takes a pixel of the cell
    // If 57 pixels are needed, a column of 40 grows to 57 and one of 80 stays at 80.
    if (width > horizontalHeader()->sectionSize(column)) horizontalHeader()->resizeSection(column, width);
}

void ReportListView::SetIconList(const ObjectIconList* icons) { rows_->SetIconList(icons); }

// The model refuses an index past the column count, and the heading and width are set only once
// the column exists. A negative width becomes 0, as the header takes no negative size.
bool ReportListView::InsertColumn(int index, const QString& heading, int width) {
    if (index < 0 || !model()->insertColumns(index, 1)) return false;
    rows_->SetHeading(index, heading);
    horizontalHeader()->resizeSection(index, std::max(width, 0));
    return true;
}

int ReportListView::InsertRow(int index, const QString& text) { return InsertRowTexts(index, {text}); }

int ReportListView::InsertRowTexts(int index, std::vector<QString> texts) {
    std::vector<RowContent> rows(1);
    rows[0].texts = std::move(texts);
    return InsertRows(index, std::move(rows));
}

int ReportListView::InsertRows(int index, std::vector<RowContent> rows) {
    if (index < 0 || index > RowCount()) return -1;
    // While the model inserts, states_ is still one batch shorter than the rows. The Batch keeps
    // the selection signals from comparing the two until the entries below are added.
    const int count = static_cast<int>(rows.size());
    {
        Batch batch(*this);
        rows_->InsertRows(index, std::move(rows));
    }
    // Entries at and after `index` move along with their rows: if row 2 is selected and two rows
    // go in at 0, its entry is now at 4, so the shift is not mistaken for a change.
    states_.insert(states_.begin() + index, count, RowState{});
    // New rows start neither selected nor focused; only a list that has
    // either state anywhere is asked.
    if (selectionModel()->hasSelection() || selectionModel()->currentIndex().isValid()) {
        for (int row = index; row < index + count; ++row) states_[row] = ActualState(row);
    }
    return index;
}

// The data words go with the rows and nothing they point to is freed; RowList::DeleteAllItems
// therefore releases its records before this call.
void ReportListView::RemoveAllRows() {
    Batch batch(*this);
    rows_->RemoveAll();
    states_.clear();
}

void ReportListView::RewriteRows(int count, const RowFill& fill) {
    count = std::max(count, 0);
    {
        Batch batch(*this);
        // Cleared before the rewrite, or a row kept in place would stay selected with new content.
        // The Batch silences the loss, and states_ is then set to match it.
        selectionModel()->clear();
        rows_->Rewrite(count, fill);
    }
    states_.assign(static_cast<std::size_t>(count), RowState{});
}

void ReportListView::SetRowText(int row, int column, const QString& text) {
    if (row < 0 || row >= RowCount() || column < 0 || column >= ColumnCount()) return;
    rows_->SetText(row, column, text);
    // Column 0 is reported even when the new text equals the old one.
    if (column == 0) emit rowChanged(row);
}

void ReportListView::SetRowTexts(int row, int firstColumn, const std::vector<QString>& texts) {
    if (row < 0 || row >= RowCount() || firstColumn < 0 || firstColumn >= ColumnCount() || texts.empty()) return;
    rows_->SetTexts(row, firstColumn, texts);
    if (firstColumn == 0) emit rowChanged(row);
}

// The model sends a notice each for icon and text, but rowChanged comes once, after both are in
// place, so a handler never sees the new icon with the old text.
void ReportListView::SetRowItem(int row, const QString& text, int icon) {
    if (row < 0 || row >= RowCount() || ColumnCount() == 0) return;
    rows_->SetIcon(row, icon);
    rows_->SetText(row, 0, text);
    emit rowChanged(row);
}

QString ReportListView::RowText(int row, int column) const {
    return column < ColumnCount() ? rows_->Text(row, column) : QString();
}

int ReportListView::RowIcon(int row) const {
    return row >= 0 && row < RowCount() && ColumnCount() > 0 ? rows_->Icon(row) : -1;
}

// A list without columns ignores the word, and RowData then reads 0. RowList::AppendRow tests for
// the same case before it creates a record. As inserting is silent, the report here is the one
// that call gives for its new row.
void ReportListView::SetRowData(int row, quintptr data) {
    if (row < 0 || row >= RowCount() || ColumnCount() == 0) return;
    rows_->SetData(row, data);
    emit rowChanged(row);
}

quintptr ReportListView::RowData(int row) const {
    return row >= 0 && row < RowCount() && ColumnCount() > 0 ? rows_->Data(row) : 0;
}

void ReportListView::SelectRowOnly(int row) {
    if (row < 0 || row >= RowCount() || ColumnCount() == 0) return;
    // Taken from the last reported states before the selection changes, so the row about to lose
    // it is in the list. With row 2 selected, choosing row 5 gives {2, 5}, reported in that order.
    std::vector<int> rows = RowsWithState(row);
    rows.push_back(row);  // the row that gains the selection is reported last
    {
        Batch batch(*this);
        selectionModel()->select(model()->index(row, 0),
                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        // Selecting does not move the current index, so the focus has to be dropped separately. A
        // focus on another row stays where it is.
        if (selectionModel()->currentIndex().row() == row) selectionModel()->clearCurrentIndex();
    }
    SyncRows(rows);
}

void ReportListView::ClearRowStates() {
    // -1 matches no row, so none is left out. The rows are gathered first because states_ is the
    // record of what was selected or focused before.
    const std::vector<int> rows = RowsWithState(-1);
    {
        Batch batch(*this);
        selectionModel()->clearSelection();
        selectionModel()->clearCurrentIndex();
    }
    SyncRows(rows);
}

// Looking at column 0 is enough, because the list selects whole rows.
bool ReportListView::IsRowSelected(int row) const {
    return row >= 0 && row < RowCount() && selectionModel()->isSelected(model()->index(row, 0));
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

// Compares the selection model with states_ and reports the differences. A row listed twice, or
// one whose state did not change, gives no extra report.
void ReportListView::SyncRows(const std::vector<int>& rows) {
    for (const int row : rows) {
        // A handler may change this list; every row is looked at afresh.
        if (row < 0 || row >= static_cast<int>(states_.size())) continue;
        const RowState now = ActualState(row);
        if (now == states_[row]) continue;
        // Stored before the signal, so that a handler which changes the selection again compares
        // with the state being reported and does not cause the same report twice.
        states_[row] = now;
        emit rowChanged(row);
    }
}

void ReportListView::OnSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    // An operation holding a Batch settles states_ itself; reporting here as well could show
    // handlers a half-finished change.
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

// Selection and focus arrive as separate signals, so a row that gains both can be reported twice.
// A move between cells of one row changes no state and reports nothing; the -1 for a missing index
// is skipped by SyncRows.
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
        QTableView::focusInEvent(event);
        // Undone inside the Batch, so the passing focus is never reported and states_ still
        // matches.
        if (!hadCurrent && selectionModel()->currentIndex().isValid()) selectionModel()->clearCurrentIndex();
    }
}

// The base class moves the row and the rowChanged handlers run during that call, so rowMovedByKey
// follows them. Moving between columns of the same row, or losing the current row, sends no
// signal.
void ReportListView::keyPressEvent(QKeyEvent* event) {
    const int before = selectionModel()->currentIndex().isValid() ? selectionModel()->currentIndex().row() : -1;
    QTableView::keyPressEvent(event);
    const int after = selectionModel()->currentIndex().isValid() ? selectionModel()->currentIndex().row() : -1;
    if (after >= 0 && after != before) emit rowMovedByKey(after);
}

void ReportListView::mousePressEvent(QMouseEvent* event) {
    // A new press begins a new click, so a swallow left over from a double-click whose release
    // gave no click must not eat this one.
    swallowNextClick_ = false;
    if (event->button() == Qt::LeftButton) {
        const QModelIndex pressed = indexAt(event->position().toPoint());
        pressedRow_ = pressed.isValid() ? pressed.row() : -1;
        clickReported_ = false;
    }
    QTableView::mousePressEvent(event);
}

void ReportListView::mouseReleaseEvent(QMouseEvent* event) {
    // The base class comes first, because its clicked signal sets clickReported_, which decides
    // below whether a click is still owed.
    QTableView::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton) return;
    // Taking the row and resetting it to -1 means each press gives at most one click from here.
    // The second release of a double-click normally finds -1 and stops at the next test.
    const int pressed = std::exchange(pressedRow_, -1);
    // Qt reports a click only when the release hits the pressed cell; a
    // pointer that moved on has dragged the list's row along with it.
    if (pressed < 0 || clickReported_ || swallowNextClick_) return;
    const QModelIndex current = selectionModel()->currentIndex();
    // A press on row 3 dragged to row 5 gives no Qt click; the current row is then 5, and
    // rowClicked(5) is sent.
    if (current.isValid()) emit rowClicked(current.row());
}

void ReportListView::mouseDoubleClickEvent(QMouseEvent* event) {
    doubleClickButton_ = event->button();
    QTableView::mouseDoubleClickEvent(event);
    // Reset so that a doubleClicked signal from outside this event is not taken for a left
    // double-click.
    doubleClickButton_ = Qt::NoButton;
}

}  // namespace vantrel
