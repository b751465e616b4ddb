// The graph the game builds, on small networks that each show one way a
// network that looks whole is cut (or is not): which nodes end up in one
// piece, and what the island finding says about the pieces.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "model/check/network_check.h"
#include "model/check/rules.h"
#include "model/check/traffic_graph.h"
#include "network_builder.h"

namespace vantrel::test {

using namespace vantrel::check;
namespace {

// Pieces as "type: g:n g:n ..." lines, one per piece, in the graph's order.
std::vector<std::string> Pieces(const PathNetwork& net) {
    // The graph is held by reference, so the context stays a named local for as long as its pieces
    // are read.
    const CheckContext context(net);
    const TrafficGraph& graph = context.Traffic();
    std::vector<std::string> pieces;
    for (int c = 0; c < static_cast<int>(graph.components().size()); ++c) {
        // The first two characters of the type's text are dropped, so an expected line starts with
        // the bare word, as in "Car: 1:0 1:1".
        std::string line = std::string(ObjectTypeText(graph.components()[c].type).substr(2)) + ":";
        for (NodeRef ref : graph.NodesOf(c)) {
            line += " " + std::to_string(NodeRefObject(ref)) + ":" + std::to_string(NodeRefNode(ref));
        }
        pieces.push_back(line);
    }
    return pieces;
}

// The network is built by a function, not stored, so a case starts from a fresh builder. The
// pieces are compared as a vector, so their order counts as well as their nodes.
struct GraphCase {
    const char* name;
    std::function<void(NetworkBuilder&)> build;
    std::vector<std::string> pieces;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// GraphCase. Without it a failing case would be shown as raw bytes, not by its name.
void PrintTo(const GraphCase& c, std::ostream* os) { *os << c.name; }

class GraphPieces : public ::testing::TestWithParam<GraphCase> {};

TEST_P(GraphPieces, AreWhatTheGameJoins) {
    NetworkBuilder b;
    GetParam().build(b);
    EXPECT_EQ(Pieces(b.net()), GetParam().pieces);
}

// Works on a copy, so the caller must assign the result back to the node. The value decides the
// effect, not the function's name: the cases below show 1 and 7 cutting a node off, while 2 leaves
// it carrying.
PathNode Disabled(PathNode node, float flag4) {
    node.flag4 = flag4;
    return node;
}

// No name generator is given, so the tests are numbered from 0 in the order of this list, and a
// case put in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, GraphPieces,
    ::testing::Values(
        GraphCase{"ExactJoint",
                  [](NetworkBuilder& b) {
                      b.AddSegment(ObjectType::Car, 0, 0, 10, 0);
                      b.AddSegment(ObjectType::Car, 10, 0, 20, 0);
                  },
                  {"Car: 1:0 1:1 2:0 2:1"}},
        GraphCase{"NearMissWithinAUnitIsJoined",
                  [](NetworkBuilder& b) {
                      b.AddSegment(ObjectType::Car, 0, 0, 10, 0);
                      // Half a unit off on both axes is about 0.71 in a straight line, inside the
                      // one unit that still joins.
                      b.AddSegment(ObjectType::Car, 10.5f, 0.5f, 20, 0);
                  },
                  {"Car: 1:0 1:1 2:0 2:1"}},
        GraphCase{"EndsMoreThanAUnitApartAreNot",
                  [](NetworkBuilder& b) {
                      b.AddSegment(ObjectType::Car, 0, 0, 10, 0);
                      // The gap is 1.01 along x alone, just past the limit.
                      b.AddSegment(ObjectType::Car, 11.01f, 0, 20, 0);
                  },
                  {"Car: 1:0 1:1", "Car: 2:0 2:1"}},
        GraphCase{"EndNearAnInnerNodeIsNotJoined",
                  [](NetworkBuilder& b) {
                      // Node 0 is the inner node at (10, 0), with kind 2; nodes 1 and 2 are the
                      // ends. The second path starts 0.5 from node 0, near enough for two ends,
                      // but an inner node takes no joint.
                      b.Add(ObjectType::Ped, {Node(2, 2, 10, 0), Node(1, 0, 0, 0), Node(1, -1, 20, 0)});
                      b.AddSegment(ObjectType::Ped, 10, 0.5f, 10, 30);
                  },
                  {"Ped: 1:0 1:1 1:2", "Ped: 2:0 2:1"}},
        // Three ends at one point: the lowest end with the lowest of another
        // object; the third end stays out.
        GraphCase{"CrowdedPointJoinsTheFirstTwo",
                  [](NetworkBuilder& b) {
                      // At (0, 0) lie 1:1, 2:0 and 3:0. The first two make the joint, which leaves
                      // object 3 a piece of its own.
                      b.AddSegment(ObjectType::Car, -10, 0, 0, 0);
                      b.AddSegment(ObjectType::Car, 0, 0, 10, 0);
                      b.AddSegment(ObjectType::Car, 0, 0, 0, 10);
                  },
                  {"Car: 1:0 1:1 2:0 2:1", "Car: 3:0 3:1"}},
        GraphCase{"CrowdedPointWhoseFirstTwoShareAnObject",
                  [](NetworkBuilder& b) {
                      // 1:0 cannot pair with 1:1 of its own object, so it takes 2:0. 1:1 and 3:0
                      // are then left over at the same point, yet they do not form a second joint.
                      b.AddSegment(ObjectType::Car, 0, 0, 0, 0);  // both ends on the point
                      b.AddSegment(ObjectType::Car, 0, 0, 10, 0);
                      b.AddSegment(ObjectType::Car, 0, 0, 0, 10);
                  },
                  {"Car: 1:0 1:1 2:0 2:1", "Car: 3:0 3:1"}},
        GraphCase{"DisabledNodeCutsARoad",
                  [](NetworkBuilder& b) {
                      // Following the next indexes gives the chain 3, 1, 0, 2, 4, from x 30 down
                      // to x 0. Node order and road order differ on purpose here: taking out node
                      // 1 leaves 3 alone and keeps 0, 2 and 4 together.
                      b.Add(ObjectType::Car,
                            {Node(2, 2, 10, 0), Node(2, 0, 20, 0), Node(2, 4, 5, 0), Node(1, 1, 30, 0),
                             Node(1, -1, 0, 0)});
                      b.At(1, 1) = Disabled(b.At(1, 1), 1);
                  },
                  {"Car: 1:0 1:2 1:4", "Car: 1:3"}},
        GraphCase{"DisabledBitAmongOthers",
                  [](NetworkBuilder& b) {
                      b.AddSegment(ObjectType::Car, 0, 0, 10, 0);
                      // 7 is 4 + 2 + 1, so the lowest bit is set among others and the node drops
                      // out. Its joint at (10, 0) goes with it, and object 2 stands apart.
                      b.At(1, 1) = Disabled(b.At(1, 1), 7);
                      b.AddSegment(ObjectType::Car, 10, 0, 20, 0);
                  },
                  {"Car: 1:0", "Car: 2:0 2:1"}},
        GraphCase{"RoadblockAloneStillCarries",
                  [](NetworkBuilder& b) {
                      b.AddSegment(ObjectType::Car, 0, 0, 10, 0);
                      // 2 leaves the lowest bit clear, so both the node and its joint hold.
                      b.At(1, 1) = Disabled(b.At(1, 1), 2);
                      b.AddSegment(ObjectType::Car, 10, 0, 20, 0);
                  },
                  {"Car: 1:0 1:1 2:0 2:1"}},
        // The disabled end still takes its place in the joint: the third end
        // at the point does not get it instead.
        GraphCase{"DisabledEndStillTakesItsJoint",
                  [](NetworkBuilder& b) {
                      b.AddSegment(ObjectType::Car, -10, 0, 0, 0);
                      // The flag is set on 1:1, the end at (0, 0) that pairs with 2:0. That joint
                      // carries nothing, and 3:0 is not offered 2:0 in its place.
                      b.At(1, 1) = Disabled(b.At(1, 1), 1);
                      b.AddSegment(ObjectType::Car, 0, 0, 10, 0);
                      b.AddSegment(ObjectType::Car, 0, 0, 0, 10);
                  },
                  {"Car: 1:0", "Car: 2:0 2:1", "Car: 3:0 3:1"}},
        GraphCase{"BoatsApartFromCars",
                  [](NetworkBuilder& b) {
                      b.AddSegment(ObjectType::Car, 0, 0, 10, 0);
                      // The boat route touches both car roads, at (10, 0) and (20, 0), but a joint
                      // needs two objects of one type. The pieces come out in object order, not
                      // grouped by type.
                      b.AddSegment(ObjectType::Boat, 10, 0, 20, 0);
                      b.AddSegment(ObjectType::Car, 20, 0, 30, 0);
                  },
                  {"Car: 1:0 1:1", "Boat: 2:0 2:1", "Car: 3:0 3:1"}},
        GraphCase{"PedsApartFromCars",
                  [](NetworkBuilder& b) {
                      b.AddSegment(ObjectType::Car, 0, 0, 10, 0);
                      b.AddSegment(ObjectType::Ped, 10, 0, 20, 0);
                  },
                  {"Car: 1:0 1:1", "Ped: 2:0 2:1"}},
        GraphCase{"ObjectWithTwoTreesIsTwoPieces",
                  [](NetworkBuilder& b) {
                      // Node 1 leads to 0 and node 3 to 2, with no link between the pairs. Sharing
                      // an object does not join nodes.
                      b.Add(ObjectType::Ped, {Node(1, -1, 0, 0), Node(1, 0, 10, 0), Node(1, -1, 50, 0),
                                              Node(1, 2, 60, 0)});
                  },
                  {"Ped: 1:0 1:1", "Ped: 1:2 1:3"}},
        GraphCase{"NodesAfterTheGapAndNoneObjectsCarryNothing",
                  [](NetworkBuilder& b) {
                      // The default node at index 2 is the gap. Node 3 names node 1 as its next,
                      // yet it is in no piece because it comes after the gap.
                      b.Add(ObjectType::Car, {Node(1, -1, 0, 0), Node(1, 0, 10, 0), PathNode{}, Node(1, 1, 20, 0)});
                      const int none = b.AddSegment(ObjectType::Car, 10, 0, 20, 0);
                      // The type is changed after the segment is added, so its nodes remain and
                      // one still lies on 1:1 at (10, 0). Nothing of it may show up in the pieces.
                      b.net().objects[none].type = ObjectType::None;
                  },
                  {"Car: 1:0 1:1"}}));

// --- Islands ---------------------------------------------------------------

std::vector<Finding> Islands(const PathNetwork& net) {
    const CheckContext context(net);
    Findings findings;
    CheckIslands(context, findings);
    return findings;
}

// A main road of four objects and, apart from it, a district of three.
void MainRoad(NetworkBuilder& b) {
    // Segment k runs from x 100k to 100(k + 1), so neighbours share an exact point and the road
    // ends at x 400 with 8 nodes. Tests call this first, since they count on the road being
    // objects 1 to 4.
    for (int k = 0; k < 4; ++k) b.AddSegment(ObjectType::Car, 100.0f * k, 0, 100.0f * (k + 1), 0);
}

TEST(Islands, DistrictCutOffByOneNearMissIsOneIslandWithItsObjects) {
    NetworkBuilder b;
    MainRoad(b);
    // Its first end lies 1.5 from the main road's end at (400, 0): close on the map, not joined.
    b.Add(ObjectType::Car, {Node(2, 2, 401.5f, 50), Node(1, 0, 401.5f, 0), Node(1, -1, 401.5f, 100)});
    // The district has 3 + 2 + 2 = 7 nodes against the road's 8, so the road is the rest and the
    // district the island. Adding a node or two here could turn the finding around.
    b.AddSegment(ObjectType::Car, 401.5f, 100, 500, 100);
    b.AddSegment(ObjectType::Car, 500, 100, 600, 100);
    const Findings islands = Islands(b.net());
    ASSERT_EQ(islands.size(), 1u);
    // The finding points at the island's first object and at no node, as it concerns the whole
    // piece. The message names node 1, because node 0 is the inner node at y 50.
    EXPECT_EQ(islands[0], (Finding{Severity::Warning, 5, kNoNode, "island",
                                   "objects 5, 6 and 7 (7 nodes) are not joined to the rest of the car network; "
                                   "the nearest end of the rest is 1.5 units from object 5 node 1"}));
}

TEST(Islands, IslandOfOneObject) {
    NetworkBuilder b;
    MainRoad(b);
    // Node 0 at (0, 10) is 10 from the road's end at (0, 0); node 1 at (40, 10) is over 41 from
    // any end.
    b.AddSegment(ObjectType::Car, 0, 10, 40, 10);
    const Findings islands = Islands(b.net());
    ASSERT_EQ(islands.size(), 1u);
    EXPECT_EQ(islands[0].message,
              "object 5 (2 nodes) is not joined to the rest of the car network; "
              "the nearest end of the rest is 10.0 units from object 5 node 0");
    EXPECT_EQ(islands[0].object, 5);
    EXPECT_EQ(islands[0].node, kNoNode);
}

TEST(Islands, EachTypeHasItsOwnRestAndTiesForLargestAreNoIslands) {
    NetworkBuilder b;
    MainRoad(b);                                              // cars 1-4
    b.AddSegment(ObjectType::Boat, 0, 500, 10, 500);         // boat 5: the boats' rest
    b.AddSegment(ObjectType::Boat, 10, 500, 20, 500);        // boat 6, joined to it
    b.Add(ObjectType::Boat, {Node(1, -1, 0, 520)});          // boat 7: one node apart
    // Two nodes each, so neither piece can be called the rest and neither is reported.
    b.AddSegment(ObjectType::Ped, 0, 900, 10, 900);          // peds 8 and 9: two pieces of one size
    b.AddSegment(ObjectType::Ped, 50, 900, 60, 900);
    const Findings islands = Islands(b.net());
    ASSERT_EQ(islands.size(), 1u);
    EXPECT_EQ(islands[0].message,
              "object 7 (1 node) is not joined to the rest of the boat network; "
              "the nearest end of the rest is 20.0 units from object 7 node 0");
}

TEST(Islands, LongListsNameSixObjectsAndCountTheRest) {
    NetworkBuilder b;
    for (int k = 0; k < 12; ++k) b.AddSegment(ObjectType::Car, 100.0f * k, 0, 100.0f * (k + 1), 0);
    // The second road has 10 objects and 20 nodes against 12 and 24, so it is the island. Six of
    // its objects are named, 13 to 18, and 10 - 6 leaves "4 more". Many pairs of ends are 300
    // apart; the message names the first.
    for (int k = 0; k < 10; ++k) b.AddSegment(ObjectType::Car, 100.0f * k, 300, 100.0f * (k + 1), 300);
    const Findings islands = Islands(b.net());
    ASSERT_EQ(islands.size(), 1u);
    EXPECT_EQ(islands[0].object, 13);
    EXPECT_EQ(islands[0].message,
              "objects 13, 14, 15, 16, 17, 18 and 4 more (20 nodes) are not joined to the rest of the car "
              "network; the nearest end of the rest is 300.0 units from object 13 node 0");
}

// A hand-edited file may carry any type word and any float.
TEST(Islands, UnknownTypesAndFarCoordinatesAreTakenSafely) {
    NetworkBuilder b;
    MainRoad(b);
    const int odd = b.AddSegment(ObjectType::Car, 0, 50, 10, 50);
    // Object 5 gets a type value outside the named ones and must bring no finding of its own, so
    // the two islands expected are 6 and 7.
    b.net().objects[odd].type = static_cast<ObjectType>(7);
    // These values are close to the largest float, about 3.4e38. A difference such as 3e38 -
    // (-3e38) no longer fits in one, and squares fit even less.
    b.AddSegment(ObjectType::Car, -3e38f, 3e38f, 3e38f, -3e38f);
    b.AddSegment(ObjectType::Car, 3e38f, 3e38f, 3e38f, 3e38f);
    const Findings islands = Islands(b.net());
    ASSERT_EQ(islands.size(), 2u);
    EXPECT_EQ(islands[0].object, 6);
    EXPECT_EQ(islands[1].object, 7);
    // Just the named end is checked, not the distance printed before it.
    EXPECT_NE(islands[0].message.find("units from object 6 node 0"), std::string::npos) << islands[0].message;
}

TEST(Islands, JoinedNetworkHasNone) {
    NetworkBuilder b;
    MainRoad(b);
    // The path is far from the cars but is the whole ped network, so there is no rest for it to be
    // cut off from.
    b.AddSegment(ObjectType::Ped, 0, 900, 10, 900);
    EXPECT_TRUE(Islands(b.net()).empty());
}

}  // namespace
}  // namespace vantrel::test
