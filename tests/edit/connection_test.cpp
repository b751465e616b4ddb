/*
 * Drives the editor through building a star object from clicked nodes and checks what it writes.
 * One toggle starts collecting, clicks add node references, and the next toggle builds the object
 * or gives up. The editor works on the fixture's own network and selection, so each test reads the
 * outcome straight from those and from the editor's connect state.
 */
#include <gtest/gtest.h>

#include "edit/path_editor.h"
#include "tests/edit/consistency.h"
#include "tests/edit/edit_fixture.h"

namespace vantrel::test {
namespace {


class ConnectionTest : public EditFixture {
protected:
    // The three types differ so that a test can tell whose type the new object takes. The
    // selection starts on object 2, so that the first toggle clearing it is visible.
    void SetUp() override {
        LayOutObject(net, 1, ObjectType::Car, {{1, -1}, {1, 0}});
        LayOutObject(net, 2, ObjectType::Ped, {{1, -1}, {1, 0}});
        LayOutObject(net, 3, ObjectType::Boat, {{1, -1}, {1, 0}});
        Select(2, 1);
    }
    void Collect(std::initializer_list<NodeRef> refs) {
        for (NodeRef ref : refs) editor.CollectConnectionNode(ref);
    }
};

TEST_F(ConnectionTest, ThreeClicksMakeAStarAtTheirMean) {
    Node(1, 1) = {1, 0, 4, 1, 10, 2, 3, 2, 2, 1, 0, 0.5f};
    Node(2, 0).x = 2;
    Node(2, 0).z = 5;
    Node(3, 1).x = 4;

    editor.ToggleConnection();
    EXPECT_EQ(sel.selectedObject, 0);
    EXPECT_EQ(sel.selectedNode, -1);
    EXPECT_EQ(editor.connect.connectMode, 1);

    Collect({MakeNodeRef(1, 1), MakeNodeRef(2, 0), MakeNodeRef(3, 1)});
    EXPECT_EQ(editor.connect.connectCount, 3);
    EXPECT_EQ(editor.connect.connectType, ObjectType::Car);

    editor.ToggleConnection();
    ASSERT_EQ(net.objectCount, 4);
    EXPECT_EQ(Obj(4).type, ObjectType::Car);  // the first clicked node's object
    EXPECT_EQ(sel.selectedObject, 4);
    EXPECT_EQ(sel.selectedNode, 0);
    EXPECT_EQ(editor.connect.connectMode, 0);
    EXPECT_EQ(editor.connect.connectCount, 0);

    const PathNode& centre = Node(4, 0);
    EXPECT_EQ(centre.kind, 2);
    EXPECT_EQ(centre.nextNode, 1);
    EXPECT_EQ(centre.unknown, 0);
    EXPECT_EQ(centre.x, (1.0f + 2.0f + 4.0f) / 3.0f);
    EXPECT_EQ(centre.y, (10.0f + 100.0f + 101.0f) / 3.0f);
    EXPECT_EQ(centre.z, (2.0f + 5.0f + 9.0f) / 3.0f);
    EXPECT_EQ(centre.wideness, 0);
    EXPECT_EQ(centre.flag1, 1);
    EXPECT_EQ(centre.flag2, 1);
    EXPECT_EQ(centre.flag3, 0);
    EXPECT_EQ(centre.flag4, 0);
    EXPECT_EQ(centre.flag5, 1);

    const PathNode expected[] = {Node(1, 1), Node(2, 0), Node(3, 1)};
    for (int i = 0; i < 3; ++i) {
        const PathNode& copy = Node(4, i + 1);
        EXPECT_EQ(copy.kind, 1);
        // The first copy is the root: slots 2 and 3 link to the centre in slot 0, the centre links
        // to slot 1, and slot 1 ends the chain with -1. The sources' own links (0, -1, 0) number
        // slots of other objects, so they are not carried over.
        EXPECT_EQ(copy.nextNode, i == 0 ? -1 : 0);
        for (int f = kFieldUnknown; f < PathNode::kFieldCount; ++f) {
            EXPECT_EQ(copy.field(f), expected[i].field(f)) << "copy " << i << " field " << f;
        }
    }
    EXPECT_EQ(Node(4, 4).kind, 0);
    EXPECT_TRUE(CheckObject(net, 4).empty());
}

// The sums are held in 32-bit floats, in the order of the clicks.
TEST_F(ConnectionTest, CentreIsSummedInFloats) {
    // From 2^24 up, floats are 2 apart, so 16777216 + 1 rounds back to 16777216, both times.
    // Adding the ones first, or summing in doubles, would give 16777218 / 3 = 5592406 instead of
    // about 5592405.5.
    Node(1, 0).x = 16777216.0f;
    Node(1, 1).x = 1.0f;
    Node(2, 0).x = 1.0f;
    editor.ToggleConnection();
    Collect({MakeNodeRef(1, 0), MakeNodeRef(1, 1), MakeNodeRef(2, 0)});
    editor.ToggleConnection();
    EXPECT_EQ(Node(4, 0).x, 16777216.0f / 3.0f);  // each +1 is lost to rounding
}

TEST_F(ConnectionTest, FewerThanThreeNodesCancel) {
    // One editor goes through 0, 1 and then 2 clicks, so a click left over from the second round
    // would make three in the last and create an object.
    for (int clicks = 0; clicks < 3; ++clicks) {
        editor.ToggleConnection();
        for (int i = 0; i < clicks; ++i) editor.CollectConnectionNode(MakeNodeRef(1, 0));
        editor.ToggleConnection();
        EXPECT_EQ(net.objectCount, 3);
        EXPECT_EQ(editor.connect.connectMode, 0);
        EXPECT_EQ(editor.connect.connectCount, 0);
        EXPECT_EQ(sel.selectedObject, 0);
        EXPECT_EQ(sel.selectedNode, -1);
    }
}

TEST_F(ConnectionTest, TenNodesAtMostAndTheSameNodeMayRepeat) {
    editor.ToggleConnection();
    // The clicks cycle through three objects and two slots, so click 6 repeats click 0. Click 9 is
    // object 1 node 1, the last one kept; click 10, object 2 node 0, is dropped.
    for (int i = 0; i < 11; ++i) editor.CollectConnectionNode(MakeNodeRef(1 + i % 3, i % 2));
    EXPECT_EQ(editor.connect.connectCount, 10);
    EXPECT_EQ(editor.connect.connectNodes[9], MakeNodeRef(1, 1));
    editor.ToggleConnection();
    EXPECT_EQ(Node(4, 10).kind, 1);  // centre and ten copies fill eleven slots
    EXPECT_EQ(Node(4, 11).kind, 0);
    EXPECT_TRUE(CheckObject(net, 4).empty());
}

TEST_F(ConnectionTest, CollectingNeedsTheModeAndANode) {
    editor.CollectConnectionNode(MakeNodeRef(1, 0));
    EXPECT_EQ(editor.connect.connectCount, 0);
    editor.ToggleConnection();
    editor.CollectConnectionNode(0);
    EXPECT_EQ(editor.connect.connectCount, 0);
}

TEST_F(ConnectionTest, FullNetworkRefusesTheObjectAndEndsCollecting) {
    // Only the count is raised and the objects above 3 stay blank, so anything written to the last
    // one would show in the kind check below.
    net.objectCount = PathNetwork::kCapacity;
    editor.ToggleConnection();
    Collect({MakeNodeRef(1, 0), MakeNodeRef(2, 0), MakeNodeRef(3, 0)});
    editor.ToggleConnection();
    EXPECT_TRUE(editor.networkFull);
    EXPECT_EQ(editor.connect.connectMode, 0);
    EXPECT_EQ(net.objectCount, PathNetwork::kCapacity);
    EXPECT_EQ(Node(PathNetwork::kCapacity, 0).kind, 0);
    EXPECT_EQ(editor.connect.connectMode, 0);
    EXPECT_EQ(sel.selectedObject, 0);
}

// Keys 1, 2, 3 keep working while nodes are collected.
TEST_F(ConnectionTest, CreatingAnObjectDoesNotEndCollecting) {
    editor.ToggleConnection();
    editor.CollectConnectionNode(MakeNodeRef(1, 0));
    editor.CreateObject(ObjectType::Ped, WorldPoint{});
    EXPECT_EQ(editor.connect.connectMode, 1);
    EXPECT_EQ(editor.connect.connectCount, 1);
}

}  // namespace
}  // namespace vantrel::test
