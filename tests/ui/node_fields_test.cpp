// The node editor's fields as a user meets them: tool tips that say what the
// game reads, columns wide enough for their values, a node list that scrolls
// sideways once a column is widened.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QToolTip>
#include <vector>

#include "editor_fixture.h"
#include "tests/support/event_wait.h"

namespace vantrel::test {
namespace {

using NodeFields = EditorFixture;

// Hovers `point` of `target` as the window system does, and returns the tip shown.
QString TipShownAt(QWidget* target, QPoint point) {
    QToolTip::hideText();
    // QHelpEvent takes the point twice, first in the target's own coordinates and then in screen
    // coordinates, so `point` must be relative to `target`.
    QHelpEvent hover(QEvent::ToolTip, point, target->mapToGlobal(point));
    QApplication::sendEvent(target, &hover);
    // This has to be a non-fatal check, because gtest's fatal ones return void and this function
    // returns a QString. If no tip appears, the failure is recorded and the text read next is
    // empty, so the caller's comparison with a non-empty tip fails too.
    EXPECT_EVENTUALLY(QToolTip::isVisible());
    const QString shown = QToolTip::text();
    QToolTip::hideText();
    return shown;
}

struct TipCase {
    int box;     // 0: the column has no box
    int column;  // in the node list
    // Every part must occur, with the same upper and lower case, in the header's tip and, where
    // there is a box, in the box's tip.
    std::vector<const char*> says;
};

// One row per column of the node list, 0 to 12. The test compares the row count with the column
// count, so a column added to the list needs a row here.
const TipCase kTipCases[] = {
    {0, 0, {"number"}},
    {kIdKindBox, 1, {"1 an end node", "2 an inner node"}},
    {kIdNextNodeBox, 2, {"links to", "-1: none"}},
    {0, 3, {"no box"}},
    {kIdXBox, 4, {"X", "editor's units", "a sixteenth of the file's"}},
    {kIdYBox, 5, {"Y", "editor's units", "a sixteenth of the file's"}},
    {kIdZBox, 6, {"Z", "editor's units", "a sixteenth of the file's"}},
    {kIdWidenessBox, 7, {"median width", "0 to 15"}},
    {kIdFlag1Box, 8, {"left lanes"}},
    {kIdFlag2Box, 9, {"right lanes"}},
    {kIdFlag3Box, 10, {"speed limit", "0 to 3"}},
    {kIdFlag4Box, 11, {"bit flags", "1 disabled", "2 roadblock", "4 between levels"}},
    {kIdFlag5Box, 12, {"spawn rate", "0 to 1"}},
};

// Takes each column's tip from the model, then hovers the header and the box to check that the
// user really sees that same text.
TEST_F(NodeFields, EveryBoxAndNodeHeaderSaysWhatTheGameReads) {
    ReportListView* nodes = editor->nodeList;
    QHeaderView* header = nodes->horizontalHeader();
    ASSERT_EQ(nodes->ColumnCount(), static_cast<int>(std::size(kTipCases)));
    for (const TipCase& c : kTipCases) {
        SCOPED_TRACE(testing::Message() << "column " << c.column);
        QString headerTip = nodes->model()->headerData(c.column, Qt::Horizontal, Qt::ToolTipRole).toString();
        // A section of size 0 is hidden and has no spot to hover. Its tip is still checked below,
        // through the model's text.
        if (header->sectionSize(c.column) > 0) {
            // The point is in viewport coordinates because the event goes to the header's
            // viewport. A section at 100 that is 60 wide is hovered at 100 + 60 / 2 = 130.
            const QPoint centre(header->sectionViewportPosition(c.column) + header->sectionSize(c.column) / 2,
                                header->height() / 2);
            EXPECT_EQ(TipShownAt(header->viewport(), centre), headerTip);
        }
        std::vector<QString> tips{headerTip};
        if (c.box != 0) {
            QWidget* box = editor->Control(c.box);
            const QString boxTip = TipShownAt(box, box->rect().center());
            EXPECT_EQ(boxTip, headerTip) << "a box and its column say the same";
            tips.push_back(boxTip);
        }
        for (const QString& tip : tips) {
            for (const char* part : c.says) EXPECT_TRUE(tip.contains(QLatin1String(part))) << tip.toStdString() << " lacks " << part;
        }
    }
}

// The text area of a cell as the style lays it out for drawing.
int TextRoom(const ReportListView* list, int row, int column, bool withIcon) {
    QStyleOptionViewItem option;
    option.text = list->RowText(row, column);
    // initFrom() sets the rectangle to the whole widget's, so it must run before the cell's own
    // rectangle is assigned below.
    option.initFrom(list);
    option.font = list->font();
    option.rect = list->visualRect(list->model()->index(row, column));
    option.features = QStyleOptionViewItem::HasDisplay;
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    if (withIcon) {
        // The style sets aside room for a decoration only when this flag is present, which leaves
        // less width for the text.
        option.features |= QStyleOptionViewItem::HasDecoration;
        option.decorationSize = list->iconSize();
    }
    const QRect text = list->style()->subElementRect(QStyle::SE_ItemViewItemText, &option, list);
    // The delegate keeps this margin on either side of the text it draws.
    const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    // Both sides lose the margin: a text area 60 wide with a margin of 3 leaves 54.
    return text.width() - 2 * margin;
}

TEST_F(NodeFields, EachColumnShowsItsWidestValueWhole) {
    // Node 11 holds the widest usual values in every column.
    PathObject object = SampleObject(1, ObjectType::Boat, 12);
    // A reference, so the values set below land in `object`. They must be set before `object` is
    // copied into the vector.
    PathNode& node = object.nodes[11];
    node.nextNode = node.wideness = node.flag1 = node.flag2 = node.flag3 = node.flag4 = node.flag5 = -10;
    node.x = node.y = node.z = -1500;
    std::vector<PathObject> objects(4999, SampleObject(1, ObjectType::Car, 2));
    // Objects count from 1 on screen, so index 4998 is number 4999, the four-digit value expected
    // in the object list's column 1.
    objects[4998] = object;
    host.Load(objects);
    DoubleClick(editor->objectList, 0);
    host.Select({4999, -1});  // lists object 4999

    const struct {
        ReportListView* list;
        int row, column;
        const char* widest;
        bool icon;
    } cells[] = {
        {editor->objectList, 4998, 0, "  Boat", true},
        {editor->objectList, 4998, 1, "4999", false},
        {editor->nodeList, 11, 0, "11", false},
        {editor->nodeList, 11, 2, "-10", false},
        {editor->nodeList, 11, 4, "-1500.000", false},
        {editor->nodeList, 11, 5, "-1500.000", false},
        {editor->nodeList, 11, 6, "-1500.000", false},
        {editor->nodeList, 11, 7, "-10", false},
        {editor->nodeList, 11, 8, "-10", false},
        {editor->nodeList, 11, 9, "-10", false},
        {editor->nodeList, 11, 10, "-10", false},
        {editor->nodeList, 11, 11, "-10", false},
        {editor->nodeList, 11, 12, "-10", false},
    };
    for (const auto& cell : cells) {
        SCOPED_TRACE(testing::Message() << cell.list->accessibleName().toStdString() << " column " << cell.column);
        // Ties the measured string to what the cell holds. Without this, the width check could
        // pass for a text the cell doesn't show.
        ASSERT_EQ(cell.list->RowText(cell.row, cell.column), cell.widest);
        const int textWidth = QFontMetrics(cell.list->font()).horizontalAdvance(QString::fromLatin1(cell.widest));
        // An exact fit counts as whole, hence less than or equal.
        EXPECT_LE(textWidth, TextRoom(cell.list, cell.row, cell.column, cell.icon));
    }
    EXPECT_EQ(editor->nodeList->horizontalHeader()->sectionSize(3), 0);  // UnKnown stays hidden
}

TEST_F(NodeFields, TheNodeListScrollsSidewaysOnceAColumnIsWidened) {
    ReportListView* nodes = editor->nodeList;
    QHeaderView* header = nodes->horizontalHeader();
    // QRect::bottom() is the last pixel row inside the rectangle, so the comparison is strict: in
    // a viewport 240 high, a bottom of 239 fits and 240 is cut off.
    const auto allRowsShow = [nodes] {
        return nodes->visualRect(nodes->model()->index(11, 0)).bottom() < nodes->viewport()->height();
    };
    // The starting state, which shows that the bar found later comes from the widening.
    EXPECT_FALSE(nodes->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(allRowsShow());

    // Drag the right edge of "X pos" 150 pixels to the right.
    const int edge = header->sectionViewportPosition(4) + header->sectionSize(4) - 1;
    const int before = header->sectionSize(4);
    const int y = header->height() / 2;
    // `edge` is the last pixel inside column 4, close enough to the border for the header to start
    // a resize.
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, QPoint(edge, y));
    // The header measures a resize from the press point, so the two moves don't add up: the column
    // ends 150 wider, not 75 + 150 = 225.
    QTest::mouseMove(header->viewport(), QPoint(edge + 75, y));
    QTest::mouseMove(header->viewport(), QPoint(edge + 150, y));
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, QPoint(edge + 150, y));
    // Fatal, since everything after this depends on the column having grown.
    ASSERT_EQ(header->sectionSize(4), before + 150);

    QScrollBar* bar = nodes->horizontalScrollBar();
    // The table may update its scroll bars only once the event loop runs again, so this waits
    // instead of checking at once.
    ASSERT_EVENTUALLY(bar->isVisible());
    EXPECT_GT(bar->maximum(), 0);
    // The horizontal bar takes height from the viewport. If that cut off the last row, a vertical
    // bar would be needed as well.
    EXPECT_FALSE(nodes->verticalScrollBar()->isVisible());
    EXPECT_TRUE(allRowsShow()) << "the rows make room for the bar";

    // A click on the bar's far end moves the columns to the left.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 3, bar->height() / 2));
    EXPECT_EVENTUALLY(bar->value() > 0);
    EXPECT_GT(header->offset(), 0);
    // These agree only when the list scrolls by pixel. Scrolling by item would make the bar's
    // value count columns while the header's offset stayed in pixels.
    EXPECT_EQ(header->offset(), bar->value());
}

}  // namespace
}  // namespace vantrel::test
