/*
 * Lays the status bar's panes out in rows and moves them from the bar into a holder widget that
 * uses this layout. Arrange breaks the rows both for measuring and for placing, so the height
 * minimumSize reports and the positions setGeometry gives follow the same rule. Size queries
 * answer for width_, the width of the latest setGeometry; when a new width changes the height, the
 * holder and the bar are asked to measure again. The first item is taken as the message pane, so
 * it has to be added first.
 */
#include "app/status_pane_layout.h"

#include <QHBoxLayout>
#include <QStatusBar>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace vantrel {

namespace {
constexpr int kSpacing = 4;  // between panes, as the status bar's own row has
}  // namespace

StatusPaneLayout::StatusPaneLayout(QWidget* parent, int messageRoom) : QLayout(parent), messageRoom_(messageRoom) {
    setContentsMargins(0, 0, 0, 0);
    setSpacing(kSpacing);
}

// The layout owns its items but not the widgets in them, which belong to their parent widget.
StatusPaneLayout::~StatusPaneLayout() {
    while (QLayoutItem* item = takeAt(0)) delete item;
}

void StatusPaneLayout::addItem(QLayoutItem* item) { items_.append(item); }

// An index out of range gives null, which is how Qt's own walks over a layout find the end.
QLayoutItem* StatusPaneLayout::itemAt(int index) const { return items_.value(index); }

QLayoutItem* StatusPaneLayout::takeAt(int index) {
    // QList::takeAt needs a valid index, hence the check; the null past the end also stops the
    // destructor's loop.
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

QSize StatusPaneLayout::sizeHint() const {
    int width = 0;
    for (QLayoutItem* item : items_) {
        if (!item->isEmpty()) width += item->sizeHint().width() + kSpacing;
    }
    return {width, minimumSize().height()};
}

// As narrow as the widest pane: the rows take the rest.
QSize StatusPaneLayout::minimumSize() const {
    int width = 0, height = 0;
    for (QLayoutItem* item : items_) {
        if (item->isEmpty()) continue;
        width = std::max(width, item->minimumSize().width());
        height = std::max(height, item->sizeHint().height());
    }
    // A dry run at the last known width. The height of 0 does no harm, as Arrange reads only the
    // position and width of the rectangle.
    if (width_ > 0) height = Arrange(QRect(0, 0, width_, 0), false);
    return {width, height};
}

void StatusPaneLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    // Taken while width_ still holds the old width, so that comparing it with the height
    // afterwards shows whether the rows changed.
    const int before = minimumSize().height();
    width_ = rect.width();
    Arrange(rect, true);
    // Another number of rows: the bar and its window make room again.
    if (minimumSize().height() == before) return;
    // Reached only when the height changed: a layout repeated at the same width asks for nothing,
    // so the requests do not feed themselves.
    invalidate();
    if (QWidget* holder = parentWidget()) {
        holder->updateGeometry();
        if (QWidget* bar = holder->parentWidget()) bar->updateGeometry();
    }
}

int StatusPaneLayout::Arrange(const QRect& rect, bool place) const {
    std::vector<QLayoutItem*> shown;
    for (QLayoutItem* item : items_) {
        if (!item->isEmpty()) shown.push_back(item);
    }
    if (shown.empty()) return 0;
    // With the message pane hidden this is null, no row starts with it, and the rows all keep to
    // the right.
    QLayoutItem* message = items_.first()->isEmpty() ? nullptr : items_.first();
    const auto least = [](QLayoutItem* item) { return item->minimumSize().width(); };
    const auto wanted = [](QLayoutItem* item) { return std::max(item->sizeHint().width(), item->minimumSize().width()); };

    // One row where the message pane keeps its room beside all the others at
    // their least widths; else the message's own row, and the others after
    // it in rows, greedily.
    int all = 0;
    // Example: message room 300 and two panes of least widths 80 and 60 give 304 + 84 + 64 = 452,
    // less the last spacing 448. At width 448 all share one row; at 447 the message stands alone
    // and the others share the second row, 80 + 4 + 60 = 144.
    for (QLayoutItem* item : shown) all += (item == message ? messageRoom_ : least(item)) + kSpacing;
    std::vector<std::vector<QLayoutItem*>> rows(1);
    int used = 0;
    for (QLayoutItem* item : shown) {
        const std::vector<QLayoutItem*>& row = rows.back();
        // Behind the message pane the test is the same for each pane, so either all of them join
        // it or none does. An empty row takes its pane unasked, so a pane wider than the bar still
        // gets a row.
        const bool fits = row.empty() || (row.front() == message ? all - kSpacing <= rect.width()
                                                                 : used + kSpacing + least(item) <= rect.width());
        if (!fits) {
            rows.emplace_back();
            used = 0;
        }
        used += (rows.back().empty() ? 0 : kSpacing) + least(item);
        rows.back().push_back(item);
    }

    int top = rect.top();
    for (const auto& row : rows) {
        int height = 0, wantedSum = 0;
        for (QLayoutItem* item : row) {
            height = std::max(height, item->sizeHint().height());
            wantedSum += wanted(item);
        }
        const int gaps = kSpacing * static_cast<int>(row.size() - 1);
        const bool stretches = row.front() == message;
        // The message pane counts with its room, not its wanted width, because it can give way.
        // With the others wanting 100 and 70 and a room of 300, the row is roomy from 300 + 170 +
        // 8 = 478 on.
        const int messageLeast = stretches ? std::max(least(message), messageRoom_) : 0;
        // Each pane at its wanted width where the row holds that, else at its least.
        const bool roomy = wantedSum - (stretches ? wanted(message) : 0) + messageLeast + gaps <= rect.width();
        if (place) {
            // The other panes keep to the right, as a status bar's own do.
            int x = rect.left();
            if (!stretches) {
                for (QLayoutItem* item : row) x += roomy ? wanted(item) : least(item);
                // Here x - rect.left() is the summed width of the panes, and QRect::right() is one
                // less than the true edge. Panes of 100 and 70 in a row 447 wide from 0 start at
                // 447 - 170 - 4 = 273.
                x = rect.right() + 1 - (x - rect.left()) - gaps;
            }
            for (QLayoutItem* item : row) {
                int width = roomy ? wanted(item) : least(item);
                if (item == message) {
                    int others = 0;
                    for (QLayoutItem* other : row) {
                        if (other != message) others += roomy ? wanted(other) : least(other);
                    }
                    width = std::max(rect.width() - others - gaps, least(message));
                }
                item->setGeometry(QRect(x, top, width, height));
                x += width + kSpacing;
            }
        }
        top += height + kSpacing;
    }
    // Each row added a spacing below itself, so the last one is taken off: two rows of 20 give 48
    // - 4 = 44.
    return top - kSpacing - rect.top();
}

void ArrangeStatusPanes(QStatusBar& bar, const QList<QWidget*>& panes, int messageRoom, int together) {
    auto* holder = new QWidget(&bar);
    holder->setObjectName("StatusPanes");
    auto* layout = new StatusPaneLayout(holder, messageRoom);
    QHBoxLayout* group = nullptr;
    for (qsizetype i = 0; i < panes.size(); ++i) {
        QWidget* pane = panes[i];
        // isHidden tells whether the pane itself was hidden, even while its window is not shown
        // yet, which isVisible would not. It has to be read before removeWidget.
        const bool hidden = pane->isHidden();
        bar.removeWidget(pane);  // which hides it
        // With five panes and `together` 3 the group starts at index 2 and takes the rest. The
        // layout sees it as one item, so it is never split over rows; with 0 no group is made.
        if (i == panes.size() - together) {
            auto* keeper = new QWidget(holder);
            keeper->setObjectName("StatusPaneGroup");
            group = new QHBoxLayout(keeper);
            group->setContentsMargins(0, 0, 0, 0);
            group->setSpacing(kSpacing);
            layout->addWidget(keeper);
        }
        if (group) group->addWidget(pane);
        else layout->addWidget(pane);
        pane->setVisible(!hidden);
    }
    holder->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Temporary status messages do not cover a permanent widget, and the stretch of 1 lets the
    // holder take the bar's free width.
    bar.addPermanentWidget(holder, 1);
}

}  // namespace vantrel
