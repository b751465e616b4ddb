// The graph and its routes against plain references on random networks:
// pieces against a breadth-first search over links and joints found pair by
// pair, route lengths against Floyd-Warshall, gaps against every pair of nodes.
// The networks crowd their ends on a coarse lattice, so exact joints, near
// misses and crowded points all come up, with disabled nodes among them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <queue>
#include <vector>

#include "model/check/route.h"
#include "model/check/rules.h"
#include "model/check/traffic_graph.h"
#include "network_builder.h"
#include "tools/random/splitmix64.h"

namespace vantrel::test {

using namespace vantrel::check;
namespace {

// Expects a freshly reset network, because it leaves the kind of unused slots and most flag4
// values untouched. The same seed gives the same network, so a failing seed can be run again by
// itself.
void FillRandomNetwork(PathNetwork& net, SplitMix64& random) {
    net.objectCount = 3 + random.below(16);
    for (int g = 1; g <= net.objectCount; ++g) {
        PathObject& object = net.objects[g];
        // Out of ten rolls, five give a car object, two a ped, two a boat and one an object of
        // type None, which the graph must leave out.
        const int roll = random.below(10);
        object.type = roll < 5 ? ObjectType::Car : roll < 7 ? ObjectType::Ped : roll < 9 ? ObjectType::Boat
                                                                                      : ObjectType::None;
        const int count = 1 + random.below(6);
        std::vector<int> degree(count, 0);
        for (int n = 0; n < count; ++n) {
            PathNode& node = object.nodes[n];
            // Linking to a lower node makes the object a tree rooted at node 0, so its links
            // cannot form a ring.
            const int parent = n == 0 ? -1 : random.below(n);
            node.nextNode = static_cast<float>(parent);
            // A link counts for both of its nodes. With links 1 to 0 and 2 to 0 the degrees are 2,
            // 1 and 1, so node 0 becomes an inner node and the others end nodes.
            if (parent >= 0) ++degree[n], ++degree[parent];
            // Lattice points 10 apart, now and then nudged within or just beyond a unit.
            node.x = 10.0f * random.below(5);
            node.y = 10.0f * random.below(5);
            if (random.chance(25)) node.x += static_cast<float>(random.between(-1.3, 1.3));
            // Odd values disable the node. The 2 is there to show that a value other than zero is
            // not enough.
            if (random.chance(10)) node.flag4 = random.pick({1.0f, 2.0f, 3.0f, 5.0f});
            node.flag1 = node.flag2 = node.flag5 = 1;
        }
        for (int n = 0; n < count; ++n) object.nodes[n].kind = degree[n] <= 1 ? 1.0f : 2.0f;
        // An object has at most six live nodes, so slot 11 is empty and the link leads nowhere.
        // The kinds were set from the tree before this and stay as they are.
        if (random.chance(5)) object.nodes[random.below(count)].nextNode = 11;  // beyond the live nodes
    }
}

// The plain model: which nodes carry traffic and what joins them, one pair at a time.
struct Reference {
    std::vector<NodeRef> nodes;  // ascending
    std::map<NodeRef, std::vector<NodeRef>> next;
    // Numbered from 0 in the order of their lowest nodes. Disabled nodes have no entry.
    std::map<NodeRef, int> piece;
};

// Measures in the plane only and leaves out height. The result is 0 exactly when both coordinates
// agree, which the search for exact joints relies on.
double Length(const PathNetwork& net, NodeRef a, NodeRef b) {
    const PathNode& p = net.objects[NodeRefObject(a)].nodes[NodeRefNode(a)];
    const PathNode& q = net.objects[NodeRefObject(b)].nodes[NodeRefNode(b)];
    return std::hypot(double{p.x} - q.x, double{p.y} - q.y);
}

// Gathers the live nodes, joins them by links, exact joints and near misses, then numbers the
// pieces. The joins must all be in place before the search starts.
Reference BuildReference(const PathNetwork& net) {
    Reference r;
    std::vector<NodeRef> ends;
    std::map<NodeRef, bool> carries;
    for (int g = 1; g <= net.objectCount; ++g) {
        const PathObject& object = net.objects[g];
        if (object.type == ObjectType::None) continue;
        for (int n = 0; n < PathObject::kNodeSlots && object.nodes[n].kind != 0; ++n) {
            const NodeRef ref = MakeNodeRef(g, n);
            // Disabled ends are kept here on purpose: one can still be the partner at its point,
            // and join then refuses the pair instead of passing it on to the next end.
            if (object.nodes[n].kind == 1) ends.push_back(ref);
            const bool disabled = static_cast<int>(object.nodes[n].flag4) % 2 == 1;
            carries[ref] = !disabled;
            if (!disabled) r.nodes.push_back(ref);
        }
    }
    // Enters the pair in both directions, or not at all if either node is disabled.
    const auto join = [&](NodeRef a, NodeRef b) {
        if (!carries[a] || !carries[b]) return;
        r.next[a].push_back(b);
        r.next[b].push_back(a);
    };
    for (NodeRef a : r.nodes) {
        const PathObject& object = net.objects[NodeRefObject(a)];
        const int t = static_cast<int>(object.nodes[NodeRefNode(a)].nextNode);
        // An entry in carries, true or false, means the node is live. This drops the -1 of a root,
        // a link to the node itself and the link to slot 11.
        if (t >= 0 && t != NodeRefNode(a) && carries.count(MakeNodeRef(NodeRefObject(a), t))) {
            join(a, MakeNodeRef(NodeRefObject(a), t));
        }
    }
    const auto type = [&](NodeRef ref) { return net.objects[NodeRefObject(ref)].type; };
    // Cars and boats share one graph and peds have the other. A boat end can therefore be a car
    // end's partner, although the two are not joined.
    const auto graph = [&](NodeRef ref) { return type(ref) == ObjectType::Ped; };
    // At each point of one graph: its lowest end with the lowest end there of another object.
    for (NodeRef a : ends) {
        bool lowest = true;
        NodeRef partner = 0;
        for (NodeRef b : ends) {
            if (b == a || graph(b) != graph(a) || Length(net, a, b) != 0) continue;
            if (b < a) lowest = false;
            // The ends are in ascending order, so the first match is the lowest. Zero can stand
            // for no partner because objects are numbered from 1.
            if (NodeRefObject(b) != NodeRefObject(a) && partner == 0) partner = b;
        }
        // One joint per point at most. If car objects 2, 5 and 7 each have an end there, 2 joins 5
        // and 7 stays apart. If 5 were a boat, nothing would be joined, not even 2 with 7.
        if (lowest && partner != 0 && type(a) == type(partner)) join(a, partner);
    }
    for (const NearEnds& pair : NearEndPairs(net)) {
        if (type(pair.end) == type(pair.other)) join(pair.end, pair.other);
    }

    int pieces = 0;
    // Taking the starts in ascending order is what numbers the pieces by their lowest node.
    for (NodeRef start : r.nodes) {
        if (r.piece.count(start)) continue;
        std::queue<NodeRef> queue;
        queue.push(start);
        r.piece[start] = pieces;
        while (!queue.empty()) {
            const NodeRef at = queue.front();
            queue.pop();
            // Indexing also gives a node without neighbours an empty list, so a later lookup with
            // at() finds an entry for it.
            for (NodeRef to : r.next[at]) {
                // The emplace succeeds only the first time a node is reached, so no node is queued
                // twice.
                if (r.piece.emplace(to, pieces).second) queue.push(to);
            }
        }
        ++pieces;
    }
    return r;
}

TEST(TrafficGraphProperty, PiecesMatchABreadthFirstSearch) {
    auto net = std::make_unique<PathNetwork>();
    for (std::uint64_t seed = 1; seed <= 400; ++seed) {
        SplitMix64 random(seed);
        *net = PathNetwork{};
        FillRandomNetwork(*net, random);
        const Reference ref = BuildReference(*net);
        const CheckContext context(*net);
        const TrafficGraph& graph = context.Traffic();

        // Both number pieces by their lowest node, so the numbers agree too.
        std::size_t carried = 0;
        // Walks all slots, including those of object 0 and the empty ones, which must report -1.
        for (NodeRef at = 0; at < PathNetwork::kSlots * PathObject::kNodeSlots; ++at) {
            const auto it = ref.piece.find(at);
            ASSERT_EQ(graph.ComponentOf(at), it == ref.piece.end() ? -1 : it->second) << "seed " << seed << " node " << at;
            carried += graph.Carries(at);
        }
        ASSERT_EQ(carried, ref.nodes.size()) << "seed " << seed;
        std::size_t listed = 0;
        for (int c = 0; c < static_cast<int>(graph.components().size()); ++c) {
            for (NodeRef at : graph.NodesOf(c)) ASSERT_EQ(graph.ComponentOf(at), c) << "seed " << seed;
            listed += graph.NodesOf(c).size();
            // Joins keep to one type, so the first node speaks for the whole piece.
            EXPECT_EQ(graph.components()[c].type, net->objects[NodeRefObject(graph.NodesOf(c)[0])].type);
        }
        EXPECT_EQ(listed, carried) << "seed " << seed;
    }
}

TEST(TrafficGraphProperty, RoutesAreShortestAndGapsAreNearest) {
    auto net = std::make_unique<PathNetwork>();
    int routes = 0;
    int gaps = 0;
    for (std::uint64_t seed = 1; seed <= 150; ++seed) {
        SplitMix64 random(seed);
        *net = PathNetwork{};
        FillRandomNetwork(*net, random);
        const Reference ref = BuildReference(*net);
        const std::size_t n = ref.nodes.size();
        if (n == 0) continue;

        // Floyd-Warshall over the reference's links and joints.
        std::map<NodeRef, std::size_t> index;
        // Turns a node into its row and column in the distance table.
        for (std::size_t i = 0; i < n; ++i) index[ref.nodes[i]] = i;
        constexpr double kFar = std::numeric_limits<double>::infinity();
        // Infinity stays infinity when a length is added, so pairs in different pieces keep it to
        // the end.
        std::vector<std::vector<double>> d(n, std::vector<double>(n, kFar));
        for (std::size_t i = 0; i < n; ++i) {
            d[i][i] = 0;
            const auto it = ref.next.find(ref.nodes[i]);
            if (it == ref.next.end()) continue;
            for (NodeRef to : it->second) d[i][index[to]] = std::min(d[i][index[to]], Length(*net, ref.nodes[i], to));
        }
        // The intermediate node k must be the outermost loop, or some distances would be settled
        // before the shorter parts they build on are known.
        for (std::size_t k = 0; k < n; ++k)
            for (std::size_t i = 0; i < n; ++i)
                for (std::size_t j = 0; j < n; ++j) d[i][j] = std::min(d[i][j], d[i][k] + d[k][j]);

        const CheckContext context(*net);
        for (int q = 0; q < 10; ++q) {
            const NodeRef from = ref.nodes[random.below(static_cast<int>(n))];
            const NodeRef to = ref.nodes[random.below(static_cast<int>(n))];
            const Route route = FindRoute(context.Traffic(), from, to);
            const double best = d[index[from]][index[to]];
            // A finite distance means both nodes lie in one piece. The two picks may be the same
            // node, with distance 0.
            if (best < kFar) {
                ++routes;
                ASSERT_TRUE(route.found()) << "seed " << seed;
                EXPECT_NEAR(route.length, best, 1e-9) << "seed " << seed;
                ASSERT_EQ(route.nodes.front(), from);
                ASSERT_EQ(route.nodes.back(), to);
                // Several routes can be equally short, so the nodes are not compared with a fixed
                // list. Instead every step must be a link or joint of the reference, and the steps
                // must add up to the length reported.
                double walked = 0;
                for (std::size_t i = 1; i < route.nodes.size(); ++i) {
                    const std::vector<NodeRef>& next = ref.next.at(route.nodes[i - 1]);
                    ASSERT_NE(std::find(next.begin(), next.end(), route.nodes[i]), next.end()) << "seed " << seed;
                    walked += Length(*net, route.nodes[i - 1], route.nodes[i]);
                }
                EXPECT_NEAR(walked, route.length, 1e-9) << "seed " << seed;
            } else {
                ++gaps;
                ASSERT_FALSE(route.found()) << "seed " << seed;
                double nearest = kFar;
                for (NodeRef a : ref.nodes) {
                    if (ref.piece.at(a) != ref.piece.at(from)) continue;
                    for (NodeRef b : ref.nodes) {
                        if (ref.piece.at(b) == ref.piece.at(to)) nearest = std::min(nearest, Length(*net, a, b));
                    }
                }
                // More than one pair can be equally near, so the checks ask for the right distance
                // and for ends in the right pieces, not for a particular pair.
                EXPECT_NEAR(route.gap, nearest, 1e-9) << "seed " << seed;
                EXPECT_EQ(ref.piece.at(route.nearest), ref.piece.at(from)) << "seed " << seed;
                EXPECT_EQ(ref.piece.at(route.across), ref.piece.at(to)) << "seed " << seed;
                EXPECT_NEAR(Length(*net, route.nearest, route.across), route.gap, 1e-9) << "seed " << seed;
            }
        }
    }
    // The networks must give both kinds of answer often enough to mean something.
    EXPECT_GT(routes, 300);
    EXPECT_GT(gaps, 300);
}

TEST(TrafficGraphProperty, IslandsAreThePiecesSmallerThanTheirTypesLargest) {
    auto net = std::make_unique<PathNetwork>();
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        SplitMix64 random(seed);
        *net = PathNetwork{};
        FillRandomNetwork(*net, random);
        const Reference ref = BuildReference(*net);
        std::map<int, int> size;
        std::map<int, ObjectType> typeOf;
        for (const auto& [at, piece] : ref.piece) {
            ++size[piece];
            typeOf[piece] = net->objects[NodeRefObject(at)].type;
        }
        std::map<ObjectType, int> largest;
        // A type's entry starts at 0 and grows to the size of its biggest piece.
        for (const auto& [piece, count] : size) largest[typeOf[piece]] = std::max(largest[typeOf[piece]], count);
        int expected = 0;
        // Strictly smaller: car pieces of 6, 6 and 2 nodes give one island, as the two that tie
        // for largest do not count. A boat piece is measured against boats only.
        for (const auto& [piece, count] : size) expected += count < largest[typeOf[piece]];

        const CheckContext context(*net);
        Findings findings;
        // Called directly, so the list holds this rule's findings and can be compared by its size.
        CheckIslands(context, findings);
        EXPECT_EQ(static_cast<int>(findings.size()), expected) << "seed " << seed;
    }
}

}  // namespace
}  // namespace vantrel::test
