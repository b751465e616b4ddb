// The view as an observer of a document it does not own: the cursor follows
// the connection state, a refused creation says so, and every change the
// document tells reaches the picture.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "tests/view/view_fixture.h"
#include "view/path_view.h"

namespace vantrel::test {
namespace {

TEST(ViewHost, AFullNetworkSaysSoInTheStatusBar) {
    PathDocument document;
    PathView view(document);
    document.Rewrite([](PathNetwork& net, Selection&) { net.objectCount = PathNetwork::kCapacity; });
    QSignalSpy spy(&view, &PathView::statusMessage);
    document.CreateObject(ObjectType::Car, WorldPoint{});
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toString(), QStringLiteral("The network is full: 4,999 objects."));
    EXPECT_EQ(view.Network().objectCount, PathNetwork::kCapacity);
}

TEST(ViewHost, TheCursorFollowsTheConnectionState) {
    PathDocument document;
    PathView view(document);
    EXPECT_EQ(view.cursor().shape(), Qt::ArrowCursor);
    document.ToggleConnection();  // collecting
    EXPECT_EQ(view.cursor().shape(), Qt::CrossCursor);
    document.ToggleConnection();  // too few nodes: collecting ends
    EXPECT_EQ(view.cursor().shape(), Qt::ArrowCursor);
}

TEST(ViewHost, AChangeMadeWithoutTheViewReachesThePicture) {
    ViewFixture f(MapFile::Missing);
    f.SetNode(1, 0, ObjectType::Car, 1, -1, 0, 0);
    const QImage before = f.Frame();
    // As the node editor writes a node: through the document alone.
    PathNode node = f.Net().objects[1].nodes[0];
    node.x = 60;
    f.document.SetNode(1, 0, node);
    const QImage after = f.Frame();
    EXPECT_NE(before, after);
    EXPECT_TRUE(ColourNear(after, f.At(60, 0), QColor(0, 255, 0), 4));
}

}  // namespace
}  // namespace vantrel::test
