// The status bar's panes in rows: the message pane first, stretching over
// what its row leaves, then the other panes in order. Where a row is too
// narrow for all of them at their least widths (the 800-pixel window), the
// message pane takes a row of its own and the others wrap onto rows below,
// so that every pane shows its whole text; the bar grows by a row for each.
// The rows' height is the layout's size hint at the width it last had, not
// a height for width, which the status bar does not pass on to its window.
#pragma once

#include <QLayout>
#include <QList>

class QStatusBar;

namespace vantrel {

class StatusPaneLayout : public QLayout {
public:
    // `messageRoom`: the least width the message pane keeps beside the
    // others; below it, it goes onto its own row.
    StatusPaneLayout(QWidget* parent, int messageRoom);
    ~StatusPaneLayout() override;

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override { return static_cast<int>(items_.size()); }
    // As high as the rows at the width last laid out.
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    void setGeometry(const QRect& rect) override;

private:
    // Lays the panes out in `rect` (placing them when `place`); returns the height used.
    int Arrange(const QRect& rect, bool place) const;

    QList<QLayoutItem*> items_;
    int messageRoom_;
    int width_ = 0;  // of the latest layout; 0: one row
};

// Moves `panes` (the message pane first) out of `bar`'s own row into one
// widget laid out as above, each keeping whether it was shown; the last
// `together` (the lock keys' panes) stay side by side in one row.
void ArrangeStatusPanes(QStatusBar& bar, const QList<QWidget*>& panes, int messageRoom, int together);

}  // namespace vantrel
