// Shift + left drag boxes nodes, which the picture then rings in the set's
// colour; Tab steps through the nodes under the pointer; Delete deletes the
// set's nodes as one step and Esc empties the set. The drag itself is real
// input, sent through the window system by each system's key-state test.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>

#include <functional>
#include <vector>

#include "tests/view/view_fixture.h"

namespace vantrel::test {

// `shiftDrag(from, to)` holds the left Shift, drags with the left button
// from `from` to `to` (screen points) and lets both go.
inline void CheckShiftDragBoxesNodesThatDeleteAndEscAct(const std::function<void(QPoint, QPoint)>& shiftDrag) {
    ViewFixture f(MapFile::Missing);
    PathView* v = f.view.get();
    const auto pixel = [&f](double wx, double wy) {
        const PixelPos p = f.At(wx, wy);
        return QPoint(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    const auto key = [v](int k) {
        QKeyEvent event(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(v, &event);
    };
    // Two car objects of two nodes; the second one's first node lies on the first one's last.
    f.SetNode(1, 0, ObjectType::Car, 1, -1, -60, 0);
    f.SetNode(1, 1, ObjectType::Car, 1, 0, -20, 0);
    f.SetNode(2, 0, ObjectType::Car, 1, -1, -20, 0);
    f.SetNode(2, 1, ObjectType::Car, 1, 0, 60, 0);
    v->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(v));

    shiftDrag(v->mapToGlobal(pixel(-80, 20)), v->mapToGlobal(pixel(0, -20)));
    const std::vector<NodeRef> boxed = {MakeNodeRef(1, 0), MakeNodeRef(1, 1), MakeNodeRef(2, 0)};
    static_cast<void>(QTest::qWaitFor([&] { return f.document.SelectedNodes().Refs() == boxed; }, 5000));
    EXPECT_EQ(f.document.SelectedNodes().Refs(), boxed);
    EXPECT_FLOAT_EQ(v->camera.panX, 0) << "no pan";

    // The ring of the first node, 9 pixels to its right.
    const QImage frame = v->grabFramebuffer();
    const QPoint node = pixel(-60, 0);
    int ringPixels = 0;
    for (int dx = 7; dx <= 11; ++dx) {
        const QColor seen = frame.pixelColor(node.x() + dx, node.y());
        ringPixels += seen.red() > 120 && seen.red() < 190 && seen.green() < 80 && seen.blue() > 220;
    }
    EXPECT_GT(ringPixels, 0) << "the set's ring around a boxed node";

    // Tab at the shared point takes object 1's node 1, then object 2's node 0.
    const QPoint shared = pixel(-20, 0);
    QMouseEvent move(QEvent::MouseMove, QPointF(shared), QPointF(v->mapToGlobal(shared)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(v, &move);
    key(Qt::Key_Tab);
    EXPECT_EQ(MakeNodeRef(f.Sel().selectedObject, f.Sel().selectedNode), MakeNodeRef(1, 1));
    key(Qt::Key_Tab);
    EXPECT_EQ(MakeNodeRef(f.Sel().selectedObject, f.Sel().selectedNode), MakeNodeRef(2, 0));

    const std::size_t steps = f.document.UndoHistory().Size();
    key(Qt::Key_Delete);
    EXPECT_EQ(f.document.UndoHistory().Size(), steps + 1);
    EXPECT_EQ(f.Net().objects[1].nodes[0].kind, 0) << "object 1 lost both nodes";
    EXPECT_EQ(f.Net().objects[2].nodes[0].x, 60) << "object 2 keeps its unboxed node";
    EXPECT_TRUE(f.document.SelectedNodes().Empty());

    f.document.SetSelectedNodes(NodeSet({MakeNodeRef(2, 0)}));
    key(Qt::Key_Escape);
    EXPECT_TRUE(f.document.SelectedNodes().Empty());
}

}  // namespace vantrel::test
