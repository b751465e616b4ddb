#include <gtest/gtest.h>

#include "edit/path_editor.h"
#include "tests/edit/consistency.h"
#include "tests/edit/edit_fixture.h"

namespace vantrel::test {
namespace {


struct LinkCase {
    const char* name;
    std::vector<KindLink> layout;
    int n;
    int t;
    std::vector<KindLink> after;
    KindLink emptyTail;
};
void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }


class SetNextNodeTest : public EditFixture, public testing::WithParamInterface<LinkCase> {};

TEST_P(SetNextNodeTest, ReclassifiesNodeTargetAndFormerTargetThenSorts) {
    const LinkCase& c = GetParam();
    LayOutObject(net, 1, ObjectType::Car, c.layout);
    Select(1, c.n);
    editor.SetNextNode(1, c.n, c.t);
    EXPECT_EQ(KindsAndLinks(Obj(1)), Padded(c.after, c.emptyTail));
    EXPECT_TRUE(CheckObject(net, 1).empty());
    EXPECT_EQ(sel.selectedNode, c.n);  // keeps its index even where the sort moved the node
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SetNextNodeTest,
    testing::Values(
        // A click on the node itself or on empty space unlinks it.
        LinkCase{"unlink", {{2, -1}, {1, 0}, {1, 0}}, 1, -1, {{1, -1}, {1, -1}, {1, 0}}, {0, 0}},
        // A root with one pointer linked to an end node: both turn inner.
        LinkCase{"root_to_end_node",
                 {{1, -1}, {1, 0}, {1, -1}, {1, 2}}, 0, 3,
                 {{2, 1}, {2, 3}, {1, 0}, {1, -1}}, {0, 0}},
        LinkCase{"move_leaf_to_sibling", {{2, -1}, {1, 0}, {1, 0}}, 2, 1, {{2, 1}, {1, -1}, {1, 0}}, {0, 1}},
        // Linking to an empty slot brings it alive with what it held, as a
        // root: the link its slot held (0 here) names nothing.
        LinkCase{"target_empty_slot",
                 {{1, -1}, {1, 0}, {1, -1}, {1, 2}}, 3, 5,
                 {{1, -1}, {1, 0}, {1, -1}, {1, 4}, {1, -1}}, {0, 0}},
        // Closing a cycle is allowed; both nodes then have two links.
        LinkCase{"close_cycle", {{1, -1}, {1, 0}}, 0, 1, {{2, 1}, {2, 0}}, {0, 0}}),
    [](const auto& info) { return info.param.name; });

TEST_F(EditFixture, SetNextNodeGestureNeedsAnObjectAndANode) {
    LayOutObject(net, 1, ObjectType::Car, {{2, -1}, {1, 0}, {1, 0}});
    LayOutObject(net, 2, ObjectType::Car, {{1, -1}, {1, 0}});
    const auto before = KindsAndLinks(Obj(1));

    Select(0, -1);
    EXPECT_FALSE(editor.SetNextNodeGesture(MakeNodeRef(1, 1), 0));  // an ordinary press then
    Select(1, -1);
    EXPECT_TRUE(editor.SetNextNodeGesture(MakeNodeRef(1, 1), 0));
    EXPECT_EQ(KindsAndLinks(Obj(1)), before);

    // The second node under the cursor wins; its object is not looked at.
    Select(1, 2);
    EXPECT_TRUE(editor.SetNextNodeGesture(MakeNodeRef(1, 0), MakeNodeRef(2, 1)));
    EXPECT_EQ(KindsAndLinks(Obj(2)), Padded({{1, -1}, {1, 0}}));
    EXPECT_EQ(Node(1, 0).kind, 2);  // node at slot 0 has the former node 2 hanging on it
    EXPECT_TRUE(CheckObject(net, 1).empty());
}

struct RootCase {
    const char* name;
    std::vector<KindLink> layout;
    int r;
    std::vector<KindLink> after;
    KindLink emptyTail;
};
void PrintTo(const RootCase& c, std::ostream* os) { *os << c.name; }


class MakeRootNodeTest : public EditFixture, public testing::WithParamInterface<RootCase> {};

TEST_P(MakeRootNodeTest, ReversesTheWayToTheOldRoot) {
    const RootCase& c = GetParam();
    LayOutObject(net, 1, ObjectType::Ped, c.layout);
    Select(1, 0);
    editor.MakeRootNode(1, c.r);
    EXPECT_EQ(KindsAndLinks(Obj(1)), Padded(c.after, c.emptyTail));
    EXPECT_EQ(sel.selectedNode, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MakeRootNodeTest,
    testing::Values(
        // The chain 0 -> 1 -> 2 -> -1 made root at 0. Kinds stay; no sort.
        RootCase{"chain", {{1, 1}, {2, 2}, {1, -1}}, 0, {{1, -1}, {2, 0}, {1, 1}}, {0, 0}},
        RootCase{"already_root", {{2, -1}, {1, 0}, {1, 0}}, 0, {{2, -1}, {1, 0}, {1, 0}}, {0, 0}},
        RootCase{"branch",
                 {{2, -1}, {2, 0}, {1, 0}, {1, 1}}, 3,
                 {{2, 1}, {2, 3}, {1, 0}, {1, -1}}, {0, 0}},
        // A link that names no slot ends the walk like -1.
        RootCase{"odd_link_ends_walk", {{1, 1}, {1, 40}}, 0, {{1, -1}, {1, 0}}, {0, 0}},
        // Round a cycle the walk never meets a root; cut open, the nodes at its
        // ends have one link fewer, so they are classified again and sorted.
        RootCase{"cycle", {{2, 1}, {2, 2}, {2, 0}}, 0, {{2, 1}, {1, -1}, {1, 0}}, {0, 1}}),
    [](const auto& info) { return info.param.name; });

TEST_F(EditFixture, MakeRootNodeGestureWantsANodeOfTheSelectedObject) {
    LayOutObject(net, 1, ObjectType::Ped, {{1, 1}, {2, 2}, {1, -1}});
    LayOutObject(net, 2, ObjectType::Ped, {{1, 1}, {2, 2}, {1, -1}});
    const auto before = KindsAndLinks(Obj(1));

    Select(1, 2);
    editor.MakeRootNodeGesture(MakeNodeRef(2, 0), 0);  // another object
    editor.MakeRootNodeGesture(0, 0);                  // nothing picked
    Select(0, -1);
    editor.MakeRootNodeGesture(MakeNodeRef(1, 0), 0);  // no object selected
    EXPECT_EQ(KindsAndLinks(Obj(1)), before);
    EXPECT_EQ(KindsAndLinks(Obj(2)), before);

    Select(1, 2);
    editor.MakeRootNodeGesture(MakeNodeRef(2, 2), MakeNodeRef(1, 0));  // the second wins
    EXPECT_EQ(KindsAndLinks(Obj(1)), Padded({{1, -1}, {2, 0}, {1, 1}}));
    EXPECT_EQ(KindsAndLinks(Obj(2)), before);
}

// After its last node was deleted an object has slot 0 selected but no node.
// A link from there brings slot 0 alive; its old field value is no link.
TEST_F(EditFixture, SetNextNodeFromAnEmptiedObjectMakesAPair) {
    LayOutObject(net, 1, ObjectType::Car, {});
    Node(1, 0).nextNode = 7;  // what an earlier sort may have left in an empty slot
    Node(1, 3).nextNode = 7;
    Select(1, 0);
    editor.SetNextNode(1, 0, 3);
    EXPECT_EQ(KindsAndLinks(Obj(1)), Padded({{1, 1}, {1, -1}}));
    EXPECT_TRUE(CheckNetwork(net, sel).empty());
}

}  // namespace
}  // namespace vantrel::test
