#include <gtest/gtest.h>

#include "edit/path_editor.h"
#include "tests/edit/edit_fixture.h"

namespace vantrel::test {
namespace {

struct EndNodeCase {
    const char* name;
    std::vector<KindLink> layout;
    int node;
    bool end;
};
void PrintTo(const EndNodeCase& c, std::ostream* os) { *os << c.name; }


class IsEndNodeTest : public EditFixture, public testing::WithParamInterface<EndNodeCase> {};

TEST_P(IsEndNodeTest, CountsOwnLinkAndLivePointers) {
    const EndNodeCase& c = GetParam();
    LayOutObject(net, 1, ObjectType::Car, c.layout);
    EXPECT_EQ(IsEndNode(net, 1, c.node), c.end);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IsEndNodeTest,
    testing::Values(
        EndNodeCase{"lone_root", {{1, -1}}, 0, true},
        EndNodeCase{"root_with_one_pointer", {{1, -1}, {1, 0}}, 0, true},
        EndNodeCase{"root_with_two_pointers", {{2, -1}, {1, 0}, {1, 0}}, 0, false},
        EndNodeCase{"linked_leaf", {{1, -1}, {1, 0}}, 1, true},
        EndNodeCase{"linked_with_a_pointer", {{1, -1}, {2, 0}, {1, 1}}, 1, false},
        // Pointers from empty slots do not count.
        EndNodeCase{"pointer_from_empty_slot", {{1, -1}, {1, 0}, {0, 1}}, 1, true},
        // The test ignores the node's own kind: an empty slot can be asked.
        EndNodeCase{"empty_slot_pointed_at", {{1, 1}, {0, 0}}, 1, false},
        // A node linked to itself is its own pointer.
        EndNodeCase{"self_link", {{1, 0}}, 0, false},
        // Links are compared as floats: 0.5 points at nothing.
        EndNodeCase{"fractional_pointer", {{1, -1}, {1, 0.5f}}, 0, true},
        // A link that names no slot is no link of the node's own, as -1.
        EndNodeCase{"out_of_range_own_link", {{1, 40}, {1, 0}}, 0, true},
        EndNodeCase{"fractional_own_link", {{1, 0.5f}, {1, 0}, {1, 0}}, 0, false},
        EndNodeCase{"fractional_own_link_one_pointer", {{1, 1.5f}, {1, 0}}, 0, true}),
    [](const auto& info) { return info.param.name; });

TEST_F(EditFixture, ReclassifyWritesOneOrTwoAndIgnoresMinusOne) {
    LayOutObject(net, 1, ObjectType::Car, {{0, -1}, {0, 0}, {0, 0}});
    ReclassifyNode(net, 1, 0);
    ReclassifyNode(net, 1, 1);
    EXPECT_EQ(Node(1, 0).kind, 1.0f);  // nodes 1 and 2 were empty when it was asked
    EXPECT_EQ(Node(1, 1).kind, 1.0f);
    ReclassifyNode(net, 1, 2);
    ReclassifyNode(net, 1, 0);
    EXPECT_EQ(Node(1, 0).kind, 2.0f);  // two live pointers now

    const auto before = KindsAndLinks(Obj(1));
    ReclassifyNode(net, 1, -1);
    ReclassifyNode(net, 1, 12);
    EXPECT_EQ(KindsAndLinks(Obj(1)), before);
}

struct SortCase {
    const char* name;
    std::vector<KindLink> layout;
    std::vector<KindLink> sorted;
    KindLink emptyTail;     // empty slots' links follow node 0 as well
    std::vector<int> from;  // slot each sorted node came from
};
void PrintTo(const SortCase& c, std::ostream* os) { *os << c.name; }


class SortNodesTest : public EditFixture, public testing::WithParamInterface<SortCase> {};

TEST_P(SortNodesTest, OrdersKindsAndRenumbersLinks) {
    const SortCase& c = GetParam();
    LayOutObject(net, 2, ObjectType::Ped, c.layout);
    SortNodes(net, 2);
    EXPECT_EQ(KindsAndLinks(Obj(2)), Padded(c.sorted, c.emptyTail));
    for (int i = 0; i < static_cast<int>(c.from.size()); ++i) {
        EXPECT_EQ(Node(2, i).flag1, static_cast<float>(c.from[i])) << "slot " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SortNodesTest,
    testing::Values(
        // Kinds 1, 0, 2, 1: node 0 is the root, node 2 the inner node, 3 links to 2.
        SortCase{"kinds_1_0_2_1",
                 {{1, 2}, {0, 0}, {2, -1}, {1, 2}},
                 {{2, -1}, {1, 0}, {1, 0}},
                 {0, 1},
                 {2, 0, 3, 1}},
        SortCase{"already_canonical", {{2, -1}, {1, 0}, {1, 0}}, {{2, -1}, {1, 0}, {1, 0}}, {0, 0}, {0, 1, 2}},
        // Groups keep their relative order.
        SortCase{"stable_groups",
                 {{1, 1}, {2, -1}, {1, 1}, {2, 1}, {1, 3}},
                 {{2, -1}, {2, 0}, {1, 0}, {1, 0}, {1, 1}},
                 {0, 2},
                 {1, 3, 0, 2, 4}},
        // Values that name no slot match nothing in the permutation and stay.
        SortCase{"odd_links_stay",
                 {{1, 40}, {2, 0.5f}, {1, -1}},
                 {{2, 0.5f}, {1, 40}, {1, -1}},
                 {0, 1},
                 {1, 0, 2}},
        // A node of another kind is never swapped and splits the object in two.
        SortCase{"odd_kind_splits",
                 {{1, -1}, {2, 0}, {3, -1}, {0, 0}, {1, 1}},
                 {{2, 1}, {1, -1}, {3, -1}, {1, 0}},
                 {0, 1},
                 {1, 0, 2, 4, 3}},
        // A full object whose only inner node sits in slot 11: it needs every
        // pass to reach the front, and the node moved into slot 11 keeps its link.
        SortCase{"inner_node_in_slot_11",
                 {{1, 10}, {1, 11}, {1, 11}, {1, 11}, {1, 11}, {1, 11}, {1, 11}, {1, 11}, {1, 11}, {1, 11},
                  {1, 0}, {2, -1}},
                 {{2, -1}, {1, 11}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0},
                  {1, 1}},
                 {0, 0},
                 {11, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}),
    [](const auto& info) { return info.param.name; });

// Whatever the order, a link still names the same node afterwards.
TEST_F(EditFixture, SortKeepsEveryLinkOnItsNode) {
    LayOutObject(net, 1, ObjectType::Car,
                 {{1, 5}, {1, 5}, {0, 0}, {1, 6}, {0, 0}, {2, 6}, {2, -1}, {1, 6}});
    const PathObject before = Obj(1);
    SortNodes(net, 1);
    for (int n = 0; n < PathObject::kNodeSlots; ++n) {
        const PathNode& node = Node(1, n);
        if (node.kind == 0 || node.nextNode == -1) continue;
        const int original = static_cast<int>(node.flag1);
        const int target = static_cast<int>(before.nodes[original].nextNode);
        EXPECT_EQ(Node(1, static_cast<int>(node.nextNode)).flag1, static_cast<float>(target));
    }
}

TEST(NextNodeTargetTest, PrefersSecondAndRefusesItself) {
    struct Case {
        NodeRef first, second;
        int n, target;
    } cases[] = {
        {0, 0, 3, -1},                              // empty space
        {MakeNodeRef(2, 5), 0, 3, 5},               // first only
        {MakeNodeRef(2, 5), MakeNodeRef(1, 7), 3, 7},  // second preferred
        {MakeNodeRef(1, 3), 0, 3, -1},              // the node itself
        {MakeNodeRef(4, 3), 0, 3, -1},              // same index in another object
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NextNodeTarget(c.first, c.second, c.n), c.target)
            << c.first << " " << c.second << " " << c.n;
    }
}

}  // namespace
}  // namespace vantrel::test
