// Which object is which: the matching by what objects hold, on small cases
// each showing one way two files can hold the same roads or differ.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/compare/network_diff.h"
#include "model/compare/network_match.h"
#include "model/check/finding.h"
#include "tests/check/network_builder.h"

namespace vantrel::test {
namespace {

using namespace vantrel::compare;

// A chain of `count` nodes east from (x, y), 20 units apart, in canonical
// order: the inner nodes first, then the two ends.
PathObject Chain(ObjectType type, int count, float x, float y) {
    PathObject object;
    object.type = type;
    // Chain order 0..count-1 is stored as: inner 1..count-2 in slots 0..count-3,
    // then end 0 in slot count-2 and end count-1 in slot count-1.
    std::vector<int> slotOf(count);
    for (int i = 1; i < count - 1; ++i) slotOf[i] = i - 1;
    slotOf[0] = count - 2;
    slotOf[count - 1] = count - 1;
    for (int i = 0; i < count; ++i) {
        const bool end = i == 0 || i == count - 1;
        object.nodes[slotOf[i]] = Node(end ? 1.0f : 2.0f, i == 0 ? -1.0f : static_cast<float>(slotOf[i - 1]),
                                       x + 20.0f * static_cast<float>(i), y);
    }
    return object;
}

std::unique_ptr<PathNetwork> NetworkOf(const std::vector<PathObject>& objects) {
    auto net = std::make_unique<PathNetwork>();
    for (const PathObject& object : objects) net->objects[++net->objectCount] = object;
    return net;
}

void Shift(PathObject& object, float dx, float dy) {
    for (PathNode& node : object.nodes) {
        if (node.kind == 0) continue;
        node.x += dx;
        node.y += dy;
    }
}

// Swaps two slots and renumbers the links that named them.
void SwapSlots(PathObject& object, int a, int b, bool renumber) {
    std::swap(object.nodes[a], object.nodes[b]);
    if (!renumber) return;
    for (PathNode& node : object.nodes) {
        if (node.nextNode == static_cast<float>(a)) {
            node.nextNode = static_cast<float>(b);
        } else if (node.nextNode == static_cast<float>(b)) {
            node.nextNode = static_cast<float>(a);
        }
    }
}

struct MatchCase {
    const char* name;
    std::vector<PathObject> a;
    std::function<std::vector<PathObject>(std::vector<PathObject>)> makeB;
    int pairs;
    int removed;
    int added;
    int changed;
    int nodeChanges;  // lines of node changes (nodes added, removed, or with fields) of all changed objects
};

TEST(MatchTest, FindsWhichObjectIsWhich) {
    const PathObject r1 = Chain(ObjectType::Car, 5, 0, 0);
    const PathObject r2 = Chain(ObjectType::Ped, 3, 0, 100);
    const PathObject r3 = Chain(ObjectType::Boat, 4, 300, 300);
    const std::vector<PathObject> three = {r1, r2, r3};
    const MatchCase cases[] = {
        {"the same roads in another order", three, [](auto o) { return std::vector{o[2], o[0], o[1]}; }, 3, 0, 0, 0, 0},
        {"a road moved whole", three,
         [](auto o) { Shift(o[0], 10, 5); return o; }, 3, 0, 0, 1, 5},
        {"a road moved farther than a move is looked for", three,
         [](auto o) { Shift(o[0], 100, 0); return o; }, 2, 1, 1, 0, 0},
        {"one node moved", three,
         [](auto o) { o[0].nodes[1].y += 8; return o; }, 3, 0, 0, 1, 1},
        {"two neighbouring nodes moved", three,
         [](auto o) { o[0].nodes[0].y += 8; o[0].nodes[1].y -= 6; return o; }, 3, 0, 0, 1, 2},
        {"a road split in two", {Chain(ObjectType::Car, 6, 0, 0)},
         [](auto) { return std::vector{Chain(ObjectType::Car, 4, 0, 0), Chain(ObjectType::Car, 3, 60, 0)}; },
         1, 0, 1, 1, 3},  // two nodes removed, the new end an end node
        {"nodes in other slots, links renumbered", three,
         [](auto o) { SwapSlots(o[0], 0, 2, true); SwapSlots(o[2], 1, 3, true); return o; }, 3, 0, 0, 0, 0},
        {"nodes in other slots, links left as they were", three,
         [](auto o) { SwapSlots(o[0], 0, 1, false); return o; }, 3, 0, 0, 1, 2},
        {"a type changed", three,
         [](auto o) { o[1].type = ObjectType::Car; return o; }, 3, 0, 0, 1, 0},
        {"a road that only meets another at a joint", {r1},
         [](auto o) { return std::vector{Chain(ObjectType::Car, 4, o[0].nodes[4].x, 0)}; }, 0, 1, 1, 0, 0},
        {"every node within a file unit of where it was", three,
         [](auto o) { Shift(o[1], 0.03f, -0.03f); return o; }, 3, 0, 0, 1, 3},
        {"values the file holds alike", three,
         [](auto o) { o[0].nodes[2].x += 0.00001f; o[0].nodes[3].flag1 = 1.5f; return o; }, 3, 0, 0, 0, 0},
        {"a road twice, then once", {r1, r1, r2},
         [](auto o) { return std::vector{o[2], o[0]}; }, 2, 1, 0, 0, 0},
        {"a field changed on one of two equal roads", {r1, r1},
         [](auto o) { o[0].nodes[0].flag3 = 1; return std::vector{o[1], o[0]}; }, 2, 0, 0, 1, 1},
    };
    for (const MatchCase& c : cases) {
        const auto a = NetworkOf(c.a);
        const auto b = NetworkOf(c.makeB(c.a));
        const NetworkMatch match = MatchNetworks(*a, *b);
        const NetworkDiff diff = DiffMatched(*a, *b, match);
        EXPECT_EQ(static_cast<int>(match.pairs.size()), c.pairs) << c.name;
        EXPECT_EQ(static_cast<int>(diff.removed.size()), c.removed) << c.name;
        EXPECT_EQ(static_cast<int>(diff.added.size()), c.added) << c.name;
        EXPECT_EQ(static_cast<int>(diff.changed.size()), c.changed) << c.name;
        int nodeChanges = 0;
        for (const ObjectChange& change : diff.changed) nodeChanges += static_cast<int>(change.nodes.size());
        EXPECT_EQ(nodeChanges, c.nodeChanges) << c.name;
        EXPECT_EQ(diff.Same(), c.removed + c.added + c.changed == 0) << c.name;
        // Every object of either side is in exactly one place of the match.
        EXPECT_EQ(match.pairs.size() + match.onlyA.size(), c.a.size()) << c.name;
        EXPECT_EQ(match.pairs.size() + match.onlyB.size(), static_cast<std::size_t>(b->objectCount)) << c.name;
    }
}

// What the node changes name: a moved node by both its slots, with both values.
TEST(MatchTest, AMovedNodeIsOneNodeWithItsNewPlace) {
    const auto a = NetworkOf({Chain(ObjectType::Car, 5, 0, 0)});
    auto b = NetworkOf({Chain(ObjectType::Car, 5, 0, 0)});
    b->objects[1].nodes[1].y = 8;
    SwapSlots(b->objects[1], 1, 2, true);
    const NetworkDiff diff = DiffNetworks(*a, *b);
    ASSERT_EQ(diff.changed.size(), 1u);
    ASSERT_EQ(diff.changed[0].nodes.size(), 1u);
    const NodeChange& node = diff.changed[0].nodes[0];
    EXPECT_EQ(node.a, 1);
    EXPECT_EQ(node.b, 2);
    ASSERT_EQ(node.fields.size(), 1u);
    EXPECT_EQ(node.fields[0].field, kFieldY);
    EXPECT_EQ(node.fields[0].a, 0.0f);
    EXPECT_EQ(node.fields[0].b, 8.0f);
}

// A link counts by the node it names: relinking a node is a change of its
// nextNode even when the slot numbers happen to agree after a reorder.
TEST(MatchTest, ALinkIsComparedByTheNodeItNames) {
    const auto a = NetworkOf({Chain(ObjectType::Car, 5, 0, 0)});
    auto b = NetworkOf({Chain(ObjectType::Car, 5, 0, 0)});
    // Chain node 3 (slot 2) linked to chain node 1 (slot 0) instead of node 2 (slot 1).
    b->objects[1].nodes[2].nextNode = 0;
    const NetworkDiff diff = DiffNetworks(*a, *b);
    ASSERT_EQ(diff.changed.size(), 1u);
    ASSERT_EQ(diff.changed[0].nodes.size(), 1u);
    EXPECT_EQ(diff.changed[0].nodes[0].a, 2);
    ASSERT_EQ(diff.changed[0].nodes[0].fields.size(), 1u);
    EXPECT_EQ(diff.changed[0].nodes[0].fields[0].field, kFieldNextNode);
}

// Many objects with most of their nodes on one place: each is still paired
// with its counterpart by the nodes they share, in either file order.
TEST(MatchTest, ObjectsPiledOnOnePlaceArePairedByTheirSharedNodes) {
    constexpr int kCount = 300;
    std::vector<PathObject> objects;
    for (int g = 0; g < kCount; ++g) {
        PathObject object = Chain(ObjectType::Car, 12, 0, 0);
        for (int n = 0; n < 11; ++n) object.nodes[n].x = object.nodes[n].y = 0;
        object.nodes[11].x = static_cast<float>(10 + g);
        object.nodes[11].y = 40;
        objects.push_back(object);
    }
    const auto a = NetworkOf(objects);
    for (PathObject& object : objects) object.nodes[11].y += 2;  // every own node moved
    for (const bool reversed : {false, true}) {
        auto b = NetworkOf(objects);
        if (reversed) std::reverse(b->objects.begin() + 1, b->objects.begin() + 1 + kCount);
        const NetworkDiff diff = DiffNetworks(*a, *b);
        EXPECT_TRUE(diff.removed.empty()) << "reversed " << reversed;
        EXPECT_TRUE(diff.added.empty()) << "reversed " << reversed;
        ASSERT_EQ(diff.changed.size(), static_cast<std::size_t>(kCount)) << "reversed " << reversed;
        if (reversed) continue;
        // In the same order, each with its own: only the moved node differs.
        for (const ObjectChange& change : diff.changed) {
            EXPECT_EQ(change.a, change.b);
            ASSERT_EQ(change.nodes.size(), 1u);
            EXPECT_EQ(change.nodes[0].a, 11);
            ASSERT_EQ(change.nodes[0].fields.size(), 1u);
            EXPECT_EQ(change.nodes[0].fields[0].field, kFieldY);
        }
    }
}

TEST(MatchTest, EmptyNetworksAndNoneObjects) {
    const auto empty = NetworkOf({});
    EXPECT_TRUE(DiffNetworks(*empty, *empty).Same());
    // A None object is never written, so it is no difference.
    PathObject disabled = Chain(ObjectType::Car, 3, 5, 5);
    disabled.type = ObjectType::None;
    const auto withNone = NetworkOf({disabled});
    EXPECT_TRUE(DiffNetworks(*empty, *withNone).Same());
    const auto one = NetworkOf({Chain(ObjectType::Car, 3, 5, 5)});
    const NetworkDiff diff = DiffNetworks(*empty, *one);
    EXPECT_EQ(diff.added, std::vector<int>{1});
}

}  // namespace
}  // namespace vantrel::test
