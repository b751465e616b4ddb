// A report-style list on a Qt table view over its own light model: rows of
// texts, an icon in the first column, a data word per row, full-row single
// selection. It reports a change
// of one row, synchronously, whenever the row's selected or focused state
// changes, its first column's text or icon is rewritten, or its data word is
// set. Inserting rows and writing other columns report nothing.
#pragma once

#include <QString>
#include <QTableView>
#include <functional>
#include <vector>

namespace vantrel {

class ObjectIconList;
class ReportListModel;

class ReportListView : public QTableView {
    Q_OBJECT
public:
    explicit ReportListView(QWidget* parent = nullptr);
    ~ReportListView() override;

    // Inserts a left-aligned column; false when the list refuses the index.
    bool InsertColumn(int index, const QString& heading, int width);

    // Inserts a row with `text` in its first column; returns its index, or -1
    // when the index is refused.
    int InsertRow(int index, const QString& text);
    int RowCount() const;
    int ColumnCount() const;
    QString ColumnHeading(int column) const;
    // The header's tool tip over a column.
    void SetColumnTip(int column, const QString& tip);
    // Widens the column, never narrows it, until `text` shows whole in its
    // cells in the list's font and style (with room for the icon in column 0
    // when `withIcon`).
    void WidenColumnToShow(int column, const QString& text, bool withIcon = false);
    // Removes every row (the rows are not reported).
    void RemoveAllRows();

    void SetRowText(int row, int column, const QString& text);
    // Writes columns firstColumn, firstColumn + 1, ... of the row at once,
    // as that many SetRowText would, with one redraw of the cells that changed.
    void SetRowTexts(int row, int firstColumn, const std::vector<QString>& texts);
    // Rewrites the first column's text and icon at once (one report).
    void SetRowItem(int row, const QString& text, int icon);
    QString RowText(int row, int column) const;
    int RowIcon(int row) const;  // -1: none
    void SetRowData(int row, quintptr data);
    quintptr RowData(int row) const;

    // The row becomes selected and loses the focus; the others lose the selection.
    void SelectRowOnly(int row);
    // No row stays selected or focused.
    void ClearRowStates();
    bool IsRowSelected(int row) const;
    bool IsRowFocused(int row) const;

    void SetIconList(const ObjectIconList* icons);

    // What a row of a batch holds: one text per column (missing ones empty),
    // the first column's icon (-1: none) and the data word.
    struct RowContent {
        std::vector<QString> texts;
        int icon = -1;
        quintptr data = 0;
    };
    // Writes a row in place: the row's content as it stands, empty for a new row.
    using RowFill = std::function<void(int row, RowContent& content)>;

signals:
    void rowChanged(int row);
    // Left click on a row. A press on a row whose pointer moved on before the
    // release (Qt reports no click then) counts as a click on the row the
    // list ended on, so that the row shown is the row picked.
    void rowClicked(int row);
    void rowDoubleClicked(int row);  // left double-click on a row
    void rowMovedByKey(int row);     // a key made another row the focused one

protected:
    // Inserts a row holding one text per column at once (nothing reported).
    int InsertRowTexts(int index, std::vector<QString> texts);
    // Inserts the rows before row `index` as one insertion of the model, so
    // that the view lays out once for all of them (nothing reported).
    // Returns the first new row's index, or -1 when the index is refused.
    int InsertRows(int index, std::vector<RowContent> rows);
    // Leaves `count` rows as removing every row and inserting `count` would
    // (no row selected or focused, the scroll kept as far as the rows
    // reach), but rewrites the rows already there in place, so that a long
    // list filled again costs no allocation for the rows it keeps (nothing
    // reported).
    void RewriteRows(int count, const RowFill& fill);

    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    struct RowState {
        bool selected = false;
        bool focused = false;
        bool operator==(const RowState&) const = default;
    };

    // While held, the selection model's signals report nothing; the operation
    // reports the rows it changed itself once it is done.
    class Batch {
    public:
        explicit Batch(ReportListView& view) : view_(view) { ++view_.batchDepth_; }
        ~Batch() { --view_.batchDepth_; }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        ReportListView& view_;
    };

    RowState ActualState(int row) const;
    // Reports each listed row whose state differs from the one last reported.
    void SyncRows(const std::vector<int>& rows);
    std::vector<int> RowsWithState(int except) const;
    void OnSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void OnCurrentChanged(const QModelIndex& current, const QModelIndex& previous);

    ReportListModel* rows_;
    std::vector<RowState> states_;
    int batchDepth_ = 0;
    Qt::MouseButton doubleClickButton_ = Qt::NoButton;
    bool swallowNextClick_ = false;
    int pressedRow_ = -1;         // row under the latest left press, -1: none
    bool clickReported_ = false;  // the release of that press was reported as a click
};

}  // namespace vantrel
