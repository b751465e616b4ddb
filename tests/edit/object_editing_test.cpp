#include <gtest/gtest.h>

#include <functional>

#include "edit/path_editor.h"
#include "tests/edit/consistency.h"
#include "tests/edit/edit_fixture.h"

namespace vantrel::test {
namespace {


struct CreateCase {
    ObjectType type;
    const char* row;
};

class CreateObjectTest : public EditFixture, public testing::WithParamInterface<CreateCase> {};

TEST_P(CreateObjectTest, FreshNetworkGetsObjectOneWithARootUnderTheMouse) {
    editor.CreateObject(GetParam().type, WorldPoint{12.5f, -40.0f, 77.0f});

    EXPECT_EQ(net.objectCount, 1);
    EXPECT_EQ(Obj(1).type, GetParam().type);
    const PathNode& n = Node(1, 0);
    EXPECT_EQ(n.kind, 1);
    EXPECT_EQ(n.nextNode, -1);
    EXPECT_EQ(n.unknown, 0);
    EXPECT_EQ(n.x, 12.5f);
    EXPECT_EQ(n.y, -40.0f);
    EXPECT_EQ(n.z, 9);  // the point's z is not used
    EXPECT_EQ(n.wideness, 0);
    EXPECT_EQ(n.flag1, 1);
    EXPECT_EQ(n.flag2, 1);
    EXPECT_EQ(n.flag3, 0);
    EXPECT_EQ(n.flag4, 0);
    EXPECT_EQ(n.flag5, 1);
    for (int i = 1; i < PathObject::kNodeSlots; ++i) EXPECT_EQ(Node(1, i).kind, 0);

    EXPECT_EQ(sel.selectedObject, 1);
    EXPECT_EQ(sel.selectedNode, 0);
}

INSTANTIATE_TEST_SUITE_P(Types, CreateObjectTest,
                         testing::Values(CreateCase{ObjectType::Car, "row+ 1   Car icon 2"},
                                         CreateCase{ObjectType::Ped, "row+ 1   Ped icon 0"},
                                         CreateCase{ObjectType::Boat, "row+ 1   Boat icon 4"}));

TEST_F(EditFixture, CreateTakesTheLastSlotAndThenRefuses) {
    net.objectCount = PathNetwork::kCapacity - 1;
    Select(3, 0);
    editor.CreateObject(ObjectType::Boat, WorldPoint{1, 2, 0});
    EXPECT_EQ(net.objectCount, PathNetwork::kCapacity);
    EXPECT_EQ(Obj(PathNetwork::kCapacity).type, ObjectType::Boat);
    EXPECT_EQ(sel.selectedObject, PathNetwork::kCapacity);

    const Selection before = sel;
    editor.CreateObject(ObjectType::Car, WorldPoint{5, 6, 0});
    EXPECT_EQ(net.objectCount, PathNetwork::kCapacity);
    EXPECT_TRUE(editor.networkFull);
    EXPECT_EQ(sel.selectedObject, before.selectedObject);
    EXPECT_EQ(sel.selectedNode, before.selectedNode);
    EXPECT_EQ(Node(PathNetwork::kCapacity, 0).x, 1);  // the last object is untouched
}

// A chain built with key A: every step keeps the object consistent and the
// selection on the new node.
TEST_F(EditFixture, AddNodeExtendsAChainAndTurnsLinkedEndsInner) {
    editor.CreateObject(ObjectType::Car, WorldPoint{0, 0, 0});
    editor.AddNode(WorldPoint{10, 0, 0});  // 1 -> 0
    EXPECT_EQ(KindsAndLinks(Obj(1)), Padded({{1, -1}, {1, 0}}));
    EXPECT_EQ(sel.selectedNode, 1);

    editor.AddNode(WorldPoint{20, 0, 0});  // the node at x 10 gains a link and becomes inner
    EXPECT_EQ(Node(1, 0).x, 10);
    EXPECT_EQ(Node(1, 0).kind, 2);
    EXPECT_EQ(sel.selectedNode, 2);
    EXPECT_EQ(Node(1, 2).x, 20);
    EXPECT_EQ(Node(1, 2).nextNode, 0);  // still linked to the node at x 10
    EXPECT_EQ(Node(1, 1).x, 0);
    EXPECT_EQ(Node(1, 0).nextNode, 1);
    EXPECT_TRUE(CheckObject(net, 1).empty());
}

TEST_F(EditFixture, AddNodeCopiesTheSelectedNodesUnknownAndOtherFields) {
    LayOutObject(net, 1, ObjectType::Ped, {{1, -1}});
    Node(1, 0).unknown = 7;
    Node(1, 0).wideness = 3;
    Select(1, 0);
    editor.AddNode(WorldPoint{4, 5, 0});
    EXPECT_EQ(Node(1, 1).unknown, 7);
    EXPECT_EQ(Node(1, 1).wideness, 0);
    EXPECT_EQ(Node(1, 1).z, 9);
}

// With the switch on, a node added after a node takes its height; one
// that hangs on no node, or any node with the switch off, gets 9.
TEST_F(EditFixture, AddNodeTakesTheNeighboursHeightOnlyWhenAskedAndAfterANode) {
    const struct {
        const char* name;
        bool takeNeighbourHeight;
        int selectedNode;
        float expected;
    } cases[] = {
        {"switch off", false, 0, 9},
        {"after the node", true, 0, 15.5f},
        {"after no node", true, -1, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        net.objectCount = 0;
        LayOutObject(net, 1, ObjectType::Car, {{1, -1}});
        Node(1, 0).z = 15.5f;
        Select(1, c.selectedNode);
        editor.takeNeighbourHeight = c.takeNeighbourHeight;
        editor.AddNode(WorldPoint{4, 5, 0});
        EXPECT_EQ(Node(1, 1).z, c.expected);
        EXPECT_EQ(Node(1, 0).z, 15.5f) << "the neighbour keeps its own";
    }
    editor.takeNeighbourHeight = true;
    editor.CreateObject(ObjectType::Car, WorldPoint{50, 50, 0});
    EXPECT_EQ(Node(net.objectCount, 0).z, 9) << "a new object's first node has no neighbour";
}

// With the switch on, a node being placed (made by key 1 or A) takes the
// height of an end of another object of its graph that it lands exactly on,
// as a snap puts it, and its own height back when it moves on. Nothing else
// it lands on counts, nor a node moved by a drag.
TEST_F(EditFixture, APlacedNodeOnAnEndTakesTheEndsHeight) {
    struct Move {
        float x, y;
    };
    const struct {
        const char* name;
        bool takeNeighbourHeight;
        bool added;  // by A after a node of height 15.5; else by key 1
        bool placing;
        std::vector<Move> moves;
        float expected;
    } cases[] = {
        {"onto an end", true, false, true, {{21, 101}}, 20},
        {"onto the object's other end", true, false, true, {{22, 102}}, 30},
        {"onto a boat's end: cars and boats join", true, false, true, {{40, 100}}, 60},
        {"onto an end, then off it", true, false, true, {{21, 101}, {25, 101}}, 9},
        {"from one end to another", true, false, true, {{21, 101}, {40, 100}}, 60},
        {"added after a node, onto an end", true, true, true, {{22, 102}}, 30},
        {"added after a node, onto an end and off", true, true, true, {{22, 102}, {0, 0}}, 15.5f},
        {"switch off", false, false, true, {{21, 101}}, 9},
        {"onto an inner node", true, false, true, {{20, 100}}, 9},
        {"beside an end", true, false, true, {{21.0625f, 101}}, 9},
        {"onto a ped's end: peds are apart", true, false, true, {{30, 100}}, 9},
        {"onto a disabled object's end", true, false, true, {{50, 100}}, 9},
        {"dragged, not placed", true, false, false, {{21, 101}}, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClearNetwork(net);
        LayOutObject(net, 1, ObjectType::Car, {{1, -1}});
        Node(1, 0).z = 15.5f;
        LayOutObject(net, 2, ObjectType::Car, {{2, -1}, {1, 0}, {1, 0}});  // ends at (21, 101) and (22, 102)
        Node(2, 0).z = 40;
        Node(2, 1).z = 20;
        Node(2, 2).z = 30;
        LayOutObject(net, 3, ObjectType::Ped, {{1, -1}});  // (30, 100)
        Node(3, 0).z = 50;
        LayOutObject(net, 4, ObjectType::Boat, {{1, -1}});  // (40, 100)
        Node(4, 0).z = 60;
        LayOutObject(net, 5, ObjectType::None, {{1, -1}});  // (50, 100)
        Node(5, 0).z = 70;
        editor.takeNeighbourHeight = c.takeNeighbourHeight;
        if (c.added) {
            Select(1, 0);
            editor.AddNode(WorldPoint{0, 0, 0});
        } else {
            editor.CreateObject(ObjectType::Car, WorldPoint{0, 0, 0});
        }
        const int g = sel.selectedObject, n = sel.selectedNode;
        for (const Move& m : c.moves) {
            if (c.placing) {
                editor.MovePlacedNode(WorldPoint{m.x, m.y, 0});
            } else {
                editor.MoveSelectedNode(WorldPoint{m.x, m.y, 0});
            }
        }
        EXPECT_EQ(Node(g, n).x, c.moves.back().x);
        EXPECT_EQ(Node(g, n).z, c.expected);
        EXPECT_EQ(Node(2, 1).z, 20) << "the end keeps its own";
    }
}

TEST_F(EditFixture, AddNodeFillsTheLastFreeSlotThenAFullObjectRefuses) {
    std::vector<KindLink> eleven{{2, -1}};
    for (int i = 1; i < 11; ++i) eleven.push_back({1, 0});
    LayOutObject(net, 1, ObjectType::Car, eleven);
    Select(1, 10);
    editor.AddNode(WorldPoint{-3, -4, 0});
    EXPECT_EQ(Node(1, 11).kind, 1);
    EXPECT_EQ(Node(1, 11).x, -3);
    EXPECT_EQ(Node(1, 11).nextNode, 1);  // the end node it hung on became inner and moved to slot 1
    EXPECT_EQ(Node(1, 1).flag1, 10);
    EXPECT_EQ(Node(1, 1).kind, 2);
    EXPECT_EQ(sel.selectedNode, 11);
    EXPECT_TRUE(CheckObject(net, 1).empty());

    const PathObject before = Obj(1);
    editor.AddNode(WorldPoint{100, 100, 0});
    EXPECT_EQ(KindsAndLinks(Obj(1)), KindsAndLinks(before));
    EXPECT_EQ(sel.selectedNode, 11);
}

TEST_F(EditFixture, AddNodeWithoutAnObjectDoesNothing) {
    editor.AddNode(WorldPoint{1, 1, 0});
    EXPECT_EQ(net.objectCount, 0);
}

// An object selected without a node (the node editor can leave it so).
TEST_F(EditFixture, AddNodeWithoutANodeMakesAnUnlinkedRootInTheFirstFreeSlot) {
    LayOutObject(net, 1, ObjectType::Car, {{2, -1}, {1, 0}, {1, 0}});
    for (int i = 0; i < 3; ++i) Node(1, i).unknown = 5;
    Select(1, -1);
    editor.AddNode(WorldPoint{8, 9, 0});
    EXPECT_EQ(KindsAndLinks(Obj(1)), Padded({{2, -1}, {1, 0}, {1, 0}, {1, -1}}));
    EXPECT_EQ(Node(1, 3).unknown, 0);
    EXPECT_EQ(Node(1, 3).x, 8);
    EXPECT_EQ(Node(1, 3).flag1, 1);
    EXPECT_EQ(sel.selectedNode, 3);
}

struct DeleteCase {
    const char* name;
    std::vector<KindLink> layout;
    int node;
    std::vector<KindLink> after;
    KindLink emptyTail;
};
void PrintTo(const DeleteCase& c, std::ostream* os) { *os << c.name; }


class DeleteNodeTest : public EditFixture, public testing::WithParamInterface<DeleteCase> {};

TEST_P(DeleteNodeTest, RelinksPointersAndKeepsCanonicalOrder) {
    const DeleteCase& c = GetParam();
    LayOutObject(net, 1, ObjectType::Car, c.layout);
    Select(1, c.node);
    editor.DeleteNode(1, c.node);
    EXPECT_EQ(KindsAndLinks(Obj(1)), Padded(c.after, c.emptyTail));
    EXPECT_EQ(sel.selectedObject, 1);
    EXPECT_EQ(sel.selectedNode, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DeleteNodeTest,
    testing::Values(
        // An inner root: every node that pointed at it becomes a root.
        DeleteCase{"inner_root", {{2, -1}, {1, 0}, {1, 0}, {1, 0}}, 0,
                   {{1, -1}, {1, -1}, {1, -1}}, {0, 3}},
        // The middle of the chain leaf -> middle -> root: the leaf now points at the root.
        DeleteCase{"chain_middle", {{2, 2}, {1, 0}, {1, -1}}, 0, {{1, 1}, {1, -1}}, {0, 2}},
        // An inner node with two leaves under a root: the leaves hang on the root,
        // which turns inner.
        DeleteCase{"fork", {{2, 3}, {1, 0}, {1, 0}, {1, -1}}, 0, {{2, -1}, {1, 0}, {1, 0}}, {0, 3}},
        // A root left with one pointer turns into an end node.
        DeleteCase{"leaf", {{2, -1}, {1, 0}, {1, 0}}, 2, {{1, -1}, {1, 0}}, {0, 0}},
        DeleteCase{"only_node", {{1, -1}}, 0, {}, {0, 0}},
        // A link that names no slot names no node: the pointers become roots.
        DeleteCase{"link_out_of_range", {{2, 40}, {1, 0}}, 0, {{1, -1}}, {0, 1}},
        DeleteCase{"fractional_link", {{2, 1.5f}, {1, 0}}, 0, {{1, -1}}, {0, 1}},
        // A node linked to itself leaves its pointers as roots, not linked to the
        // slot it emptied.
        DeleteCase{"self_link", {{2, 0}, {1, 0}}, 0, {{1, -1}}, {0, 1}}),
    [](const auto& info) { return info.param.name; });

TEST_F(EditFixture, DeleteNodeKeepsTheRemainingLinksOnTheirNodes) {
    // 0 root; 1 -> 0; 2 -> 1; 3 -> 1; 4 -> 0; delete node 1.
    LayOutObject(net, 1, ObjectType::Ped, {{2, -1}, {2, 0}, {1, 1}, {1, 1}, {1, 0}});
    editor.DeleteNode(1, 1);
    EXPECT_TRUE(CheckObject(net, 1).empty());
    int live = 0;
    for (const PathNode& n : Obj(1).nodes) {
        if (n.kind == 0) continue;
        ++live;
        const float original = n.flag1;
        if (original == 0) {
            EXPECT_EQ(n.nextNode, -1);
        } else {
            ASSERT_NE(n.nextNode, -1) << original;  // 2, 3, 4 all hang on node 0 now
            EXPECT_EQ(Node(1, static_cast<int>(n.nextNode)).flag1, 0) << original;
        }
    }
    EXPECT_EQ(live, 4);
    EXPECT_EQ(Node(1, 0).flag1, 0);  // node 0, now with three pointers, is the inner node
    EXPECT_EQ(Node(1, 0).kind, 2);
}

TEST_F(EditFixture, MoveSelectedNodeSetsXAndYOnly) {
    LayOutObject(net, 1, ObjectType::Car, {{1, -1}, {1, 0}});
    Select(1, 1);
    editor.MoveSelectedNode(WorldPoint{-7, 3, 55});
    EXPECT_EQ(Node(1, 1).x, -7);
    EXPECT_EQ(Node(1, 1).y, 3);
    EXPECT_EQ(Node(1, 1).z, 9);

    Select(1, -1);
    editor.MoveSelectedNode(WorldPoint{100, 100, 0});
    EXPECT_EQ(Node(1, 0).x, 10);
    EXPECT_EQ(Node(1, 1).x, -7);
}

TEST_F(EditFixture, MatchUpCopiesXAndYAcrossObjects) {
    LayOutObject(net, 1, ObjectType::Car, {{1, -1}, {1, 0}});
    LayOutObject(net, 2, ObjectType::Ped, {{1, -1}, {1, 0}});
    Node(2, 1).z = 30;
    Select(1, 0);
    editor.MatchUpNodes(MakeNodeRef(1, 0), MakeNodeRef(2, 1));
    EXPECT_EQ(Node(2, 1).x, Node(1, 0).x);
    EXPECT_EQ(Node(2, 1).y, Node(1, 0).y);
    EXPECT_EQ(Node(2, 1).z, 30);
}

TEST_F(EditFixture, MatchUpWithOneNodeMissingChangesNothing) {
    LayOutObject(net, 1, ObjectType::Car, {{1, -1}, {1, 0}});
    const PathObject before = Obj(1);
    for (auto [a, b] : {std::pair{MakeNodeRef(1, 0), 0}, std::pair{0, MakeNodeRef(1, 1)}, std::pair{0, 0}}) {
        editor.MatchUpNodes(a, b);
    }
    EXPECT_EQ(Node(1, 1).x, before.nodes[1].x);
    EXPECT_EQ(Node(1, 0).x, before.nodes[0].x);
}

// Deleting an object's last node leaves slot 0 selected in an empty object;
// key A then starts the object again with a root in slot 0.
TEST_F(EditFixture, AddNodeAfterTheLastNodeWasDeletedStartsAgainAtSlotZero) {
    editor.CreateObject(ObjectType::Ped, WorldPoint{3, 4, 0});
    editor.DeleteNode(1, 0);
    EXPECT_EQ(Node(1, 0).kind, 0);
    EXPECT_EQ(sel.selectedNode, 0);
    EXPECT_TRUE(CheckNetwork(net, sel).empty());

    editor.AddNode(WorldPoint{5, 6, 0});
    EXPECT_EQ(KindsAndLinks(Obj(1)), Padded({{1, -1}}));
    EXPECT_EQ(Node(1, 0).x, 5);
    EXPECT_EQ(sel.selectedNode, 0);
}

// A selected slot that holds no node has nothing to copy or hang on: as with
// no node selected, the new node is an unlinked root.
TEST_F(EditFixture, AddNodeOnASelectedEmptySlotMakesAnUnlinkedRoot) {
    LayOutObject(net, 1, ObjectType::Car, {{1, -1}, {1, 0}});
    Node(1, 5).unknown = 3;
    Select(1, 5);
    editor.AddNode(WorldPoint{8, 9, 0});
    EXPECT_EQ(KindsAndLinks(Obj(1)), Padded({{1, -1}, {1, 0}, {1, -1}}));
    EXPECT_EQ(Node(1, 2).unknown, 0);
    EXPECT_EQ(Node(1, 5).kind, 0);
    EXPECT_TRUE(CheckObject(net, 1).empty());
}

// Load keeps the selection as it was, so it may name an object the new file
// did not have. Such an object is no object: every slot above the count must
// stay empty for the object that is created there next.
TEST_F(EditFixture, ASelectionAboveTheCountNamesNoObject) {
    struct Case {
        const char* gesture;
        std::function<void(PathEditor&)> run;
    } const cases[] = {
        {"A", [](PathEditor& e) { e.AddNode(WorldPoint{8, 9, 0}); }},
        {"D", [](PathEditor& e) { e.DeleteNode(3, 4); }},
        {"Ctrl drag", [](PathEditor& e) { e.MoveSelectedNode(WorldPoint{8, 9, 0}); }},
        {"Ctrl Shift click", [](PathEditor& e) { e.SetNextNode(3, 4, 1); }},
        {"Ctrl right double-click", [](PathEditor& e) { e.MakeRootNode(3, 4); }},
    };
    for (const Case& c : cases) {
        for (int g = 1; g <= 3; ++g) LayOutObject(net, g, ObjectType::Car, {{2, -1}, {1, 0}, {1, 0}});
        ClearNetwork(net);  // what Load does before it reads a file of one object
        LayOutObject(net, 1, ObjectType::Car, {{1, -1}});
        Select(3, 4);
        c.run(editor);
        EXPECT_EQ(net.objectCount, 1) << c.gesture;
        EXPECT_EQ(KindsAndLinks(Obj(3)), Padded({})) << c.gesture;
        EXPECT_TRUE(CheckNetwork(net, Selection{}).empty()) << c.gesture << ": "
                                                             << CheckNetwork(net, Selection{}).front();
    }
}

}  // namespace
}  // namespace vantrel::test
