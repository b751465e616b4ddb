// Each case puts one fault into a small, clean network and names every
// finding the check must give for it, no more and no fewer.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "model/check/network_check.h"
#include "network_builder.h"

namespace vantrel::test {

using namespace vantrel::check;
namespace {


// The clean network every case starts from.
constexpr int kCarA = 1;   // (0,0) -> inner (10,0) -> (20,0)
constexpr int kCarB = 2;   // (20,0) -> (0,0): closes the ring with A
constexpr int kBoatC = 3;  // (100,100) -> (120,100)
constexpr int kBoatD = 4;  // (120,100) -> (100,100)
constexpr int kPedE = 5;   // (0,5) -> inner (10,5) -> (20,5), ends open
constexpr int kNew = 6;    // the first object a case adds

// The order of the calls fixes the numbers kCarA to kPedE, by which the cases name objects; one
// more object here would also move kNew. Node takes the kind (1 end, 2 inner), nextNode (-1 for
// none), x and y.
void BuildTown(NetworkBuilder& b) {
    // Inner nodes first; slot 1 links into slot 0, which links to the root in slot 2.
    b.Add(ObjectType::Car, {Node(2, 2, 10, 0), Node(1, 0, 0, 0), Node(1, -1, 20, 0)});
    // Runs against object 1: its node 0 meets that object's node 2 at (20, 0), and its node 1
    // meets node 1 at (0, 0), so no car end is open.
    b.AddSegment(ObjectType::Car, 20, 0, 0, 0);
    b.AddSegment(ObjectType::Boat, 100, 100, 120, 100);
    b.AddSegment(ObjectType::Boat, 120, 100, 100, 100);
    // Ped ends may stay open without a finding, so object 5 needs no partner, and a case can move
    // its ends without adding joint-open.
    b.Add(ObjectType::Ped, {Node(2, 2, 10, 5), Node(1, 0, 0, 5), Node(1, -1, 20, 5)});
}

struct Expected {
    std::string code;
    int object;
    int node;
    // The default gives both the < that sorting needs and the == that comparing the vectors needs;
    // it goes by code, then object, then node.
    auto operator<=>(const Expected&) const = default;
};

// Sorting takes the order of the findings out of the comparison; CheckOrder tests that. Nothing is
// dropped, so a finding given twice makes the lists differ.
std::vector<Expected> Codes(const Findings& findings) {
    std::vector<Expected> codes;
    for (const Finding& f : findings) codes.push_back({f.code, f.object, f.node});
    std::sort(codes.begin(), codes.end());
    return codes;
}

std::string Listing(const Findings& findings) {
    std::string text;
    for (const Finding& f : findings) {
        text += "  " + f.code + " object " + std::to_string(f.object) + " node " +
                std::to_string(f.node) + ": " + f.message + "\n";
    }
    return text;
}

struct FaultCase {
    const char* name;
    std::function<void(NetworkBuilder&)> fault;
    std::vector<Expected> expected;
    const char* messagePart = "";  // some finding's message holds this
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name where it would
// otherwise print the struct's bytes.
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class CheckFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(CheckFault, FindsExactlyTheFault) {
    const FaultCase& c = GetParam();
    NetworkBuilder b;
    BuildTown(b);
    c.fault(b);
    const Findings findings = CheckNetwork(b.net());
    std::vector<Expected> expected = c.expected;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Codes(findings), expected) << Listing(findings);
    for (const Finding& f : findings) EXPECT_FALSE(f.message.empty()) << f.code;
    // An empty messagePart skips this; otherwise one finding with the text is enough.
    if (*c.messagePart) {
        EXPECT_TRUE(std::any_of(findings.begin(), findings.end(), [&](const Finding& f) {
            return f.message.find(c.messagePart) != std::string::npos;
        })) << Listing(findings);
    }
}

// The node is captured by value, because the lambda runs only later, when the test has built its
// town. The object it adds gets the number kNew.
auto Single(ObjectType type, PathNode node) {
    return [=](NetworkBuilder& b) { b.Add(type, {node}); };
}

// Slot n need not hold a node yet: object 5 fills slots 0 to 2, and writing to slot 4 is how a
// case leaves a gap at 3.
template <class Edit>
auto OnNode(int g, int n, Edit edit) {
    return [=](NetworkBuilder& b) { edit(b.At(g, n)); };
}

// A new object that joins nothing brings findings besides its own fault: as a rule an island, and
// joint-open for each loose car or boat end. Kind and lanes are judged by the whole number that is
// written: kind 0.5 becomes 0 and is a mismatch, while 3.5 lanes become 3 and pass the range.
// Wideness is judged as it stands, so 15.5 is above 15. Positions in messages come with the file's
// value, 16 times as large: 200 is 3200 there, and 0.5 is 8.
const FaultCase kFaults[] = {
    {"Clean", [](NetworkBuilder&) {}, {}},

    // Links.
    {"LinkPastLastIndex", Single(ObjectType::Ped, Node(1, 12, 50, 50)),
     {{"link-range", kNew, 0}, {"island", kNew, kNoNode}}, "nextNode 12"},
    {"LinkBelowMinusOne", Single(ObjectType::Ped, Node(1, -2, 50, 50)),
     {{"link-range", kNew, 0}, {"island", kNew, kNoNode}}},
    {"LinkWithFraction", Single(ObjectType::Ped, Node(1, 0.5f, 50, 50)),
     {{"link-range", kNew, 0}, {"value-fraction", kNew, 0}, {"island", kNew, kNoNode}}},
    {"LinkToEmptySlot", Single(ObjectType::Ped, Node(1, 5, 50, 50)),
     {{"link-to-empty", kNew, 0}, {"island", kNew, kNoNode}}, "slot 5, which is empty"},
    {"LinkToNodeAfterGap",
     [](NetworkBuilder& b) {
         // Slots 1 to 3 stay empty, so the object ends at slot 1. The node in slot 4 counts as
         // past that end, and the link to it is reported as leading to an empty slot.
         const int g = b.Add(ObjectType::Ped, {Node(1, 4, 50, 50)});
         b.At(g, 4) = Node(1, -1, 60, 60);
     },
     {{"link-to-empty", kNew, 0}, {"node-after-gap", kNew, 4}, {"island", kNew, kNoNode}}, "after the first empty slot"},
    {"NodeAfterGap", OnNode(kPedE, 4, [](PathNode& n) { n = Node(1, -1, 30, 5); }),
     {{"node-after-gap", kPedE, 4}}, "empty slot 3"},
    {"FaultsAfterGapAreIgnored",
     OnNode(kPedE, 5,
            [](PathNode& n) {
                // The kind's fraction, link 12, x 5000 and nine lanes would each be a finding in
                // slots 0 to 2. Behind the empty slot 3 only the node's place is reported.
                n = Node(1.5f, 12, 5000, 5);
                n.flag1 = 9;
             }),
     {{"node-after-gap", kPedE, 5}}},
    {"SelfLink", Single(ObjectType::Ped, Node(2, 0, 50, 50)), {{"link-cycle", kNew, 0}, {"island", kNew, kNoNode}},
     "0 -> 0"},
    {"CycleWithTail",
     [](NetworkBuilder& b) {
         // Nodes 0, 1 and 2 form the ring and node 3 leads into it; the ring is reported once, at
         // node 0, without the tail. This object has four nodes to object 5's three, and here it
         // is object 5 that is the island.
         b.Add(ObjectType::Ped, {Node(2, 1, 50, 50), Node(2, 2, 60, 50), Node(2, 0, 60, 60),
                                 Node(1, 0, 40, 50)});
     },
     {{"link-cycle", kNew, 0}, {"island", kPedE, kNoNode}}, "0 -> 1 -> 2 -> 0"},

    // Kinds and order.
    {"EndNodeMarkedInner", OnNode(kPedE, 1, [](PathNode& n) { n.kind = 2; }),
     {{"kind-mismatch", kPedE, 1}}, "an end node (1)"},
    {"InnerNodeMarkedEnd", OnNode(kPedE, 0, [](PathNode& n) { n.kind = 1; }),
     {{"kind-mismatch", kPedE, 0}}, "an inner node (2)"},
    {"KindThree", OnNode(kPedE, 1, [](PathNode& n) { n.kind = 3; }),
     {{"kind-mismatch", kPedE, 1}}},
    {"KindWrittenAsZero", OnNode(kPedE, 1, [](PathNode& n) { n.kind = 0.5f; }),
     {{"kind-mismatch", kPedE, 1}, {"value-fraction", kPedE, 1}}},
    {"EndNodeBeforeInner",
     [](NetworkBuilder& b) {
         // The kinds fit the links; only the order is wrong, since inner node 1 follows an end
         // node. Object 5 and this one have three nodes each, and neither is expected as an
         // island.
         b.Add(ObjectType::Ped, {Node(1, 1, 50, 50), Node(2, 2, 60, 50), Node(1, -1, 70, 50)});
     },
     {{"node-order", kNew, 1}}, "after end node 0"},

    // Joints.
    {"CarDeadEnds", [](NetworkBuilder& b) { b.AddSegment(ObjectType::Car, 200, 200, 210, 200); },
     {{"joint-open", kNew, 0}, {"joint-open", kNew, 1}, {"island", kNew, kNoNode}}, "(200, 200; in the file 3200, 3200)"},
    {"BoatDeadEnds", [](NetworkBuilder& b) { b.AddSegment(ObjectType::Boat, 200, 200, 210, 200); },
     {{"joint-open", kNew, 0}, {"joint-open", kNew, 1}, {"island", kNew, kNoNode}}},
    {"CarEndsOnPedEnds", [](NetworkBuilder& b) { b.AddSegment(ObjectType::Car, 0, 5, 20, 5); },
     {{"joint-open", kNew, 0}, {"joint-open", kNew, 1}, {"island", kNew, kNoNode}}},
    {"CarMeetsBoat",
     [](NetworkBuilder& b) {
         // The two run opposite ways over the same points, so each car end meets a boat end and
         // none is open. Both objects are still islands, away from the town's cars and boats.
         b.AddSegment(ObjectType::Car, 300, 300, 310, 300);
         b.AddSegment(ObjectType::Boat, 310, 300, 300, 300);
     },
     {{"island", kNew, kNoNode}, {"island", kNew + 1, kNoNode}}},
    {"CarEndsOnlyMeetTheirOwnObject",
     [](NetworkBuilder& b) { b.AddSegment(ObjectType::Car, 200, 200, 200, 200); },
     {{"joint-open", kNew, 0}, {"joint-open", kNew, 1}, {"island", kNew, kNoNode}}},
    {"ThreeCarEndsMeet", [](NetworkBuilder& b) { b.AddSegment(ObjectType::Car, 0, 0, 20, 0); },
     {{"joint-crowded", kCarA, 1}, {"joint-crowded", kCarA, 2}, {"island", kNew, kNoNode}},
     "3 end nodes meet at (0, 0; in the file 0, 0) (object 1 node 1, object 2 node 1, object 6 node 0); "
     "the game joins only two: object 1 node 1 and object 2 node 1"},
    {"ThreePedEndsMeet",
     [](NetworkBuilder& b) {
         // Both stand on object 5's node 1. The first is joined to it; the second is the third end
         // at that point, is left out and so becomes the island.
         b.Add(ObjectType::Ped, {Node(1, -1, 0, 5)});
         b.Add(ObjectType::Ped, {Node(1, -1, 0, 5)});
     },
     {{"joint-crowded", kPedE, 1}, {"island", kNew + 1, kNoNode}}},
    {"CarEndsNearlyMeet", OnNode(kCarB, 1, [](PathNode& n) { n.x = 0.5f; }),
     // The game joins ends within a unit: one near miss, not two open ends.
     {{"joint-near", kCarA, 1}},
     "0.5 from the end node at (0.5, 0; in the file 8, 0) (object 2 node 1)"},
    {"PedEndsOneUnitApart", Single(ObjectType::Ped, Node(1, -1, 0, 6)),
     {{"joint-near", kPedE, 1}}},
    {"PedEndsFartherThanOneUnit", Single(ObjectType::Ped, Node(1, -1, 0, 6.01f)), {{"island", kNew, kNoNode}}},
    {"NearAcrossACellBorder", Single(ObjectType::Ped, Node(1, -1, -0.25f, 4.5f)),
     {{"joint-near", kPedE, 1}}, "0.559017"},
    {"MinusZeroMeetsZero",
     [](NetworkBuilder& b) {
         // -0 and 0 compare equal but differ in their bits, so ends matched by bits would not meet
         // here. The two objects form one group, reported as an island once, at the lower number.
         b.AddSegment(ObjectType::Car, -0.0f, 300, 50, -0.0f);
         b.AddSegment(ObjectType::Car, 50, 0.0f, 0.0f, 300);
     },
     {{"island", kNew, kNoNode}}},
    // Heights of joined ends: the game joins on x and y alone.
    {"BridgeEndSixAboveTheRoad", OnNode(kCarB, 1, [](PathNode& n) { n.z = 3; }),
     {{"joint-height", kCarA, 1}},
     "end node at height 9 is joined to object 2 node 1 at height 3, 6 apart (more than 3)"},
    {"JoinedHeightsAtTheBound", OnNode(kCarB, 1, [](PathNode& n) { n.z = 12; }), {}},
    {"JoinedHeightsJustPastTheBound", OnNode(kBoatD, 0, [](PathNode& n) { n.z = 5.9375f; }),
     {{"joint-height", kBoatC, 1}}, "3.0625 apart"},
    {"NearEndsAtDifferentHeights",
     OnNode(kCarB, 1, [](PathNode& n) {
         // Half a unit apart, the ends are still joined, so their heights count as well: 20
         // against 9 is 11, over the bound of 3.
         n.x = 0.5f;
         n.z = 20;
     }),
     {{"joint-near", kCarA, 1}, {"joint-height", kCarA, 1}}, "at height 20, 11 apart"},
    {"PedEndsAtDifferentHeights",
     [](NetworkBuilder& b) {
         PathNode low = Node(1, -1, 0, 5);
         low.z = -1;
         b.Add(ObjectType::Ped, {low});
     },
     {{"joint-height", kPedE, 1}}},
    {"CrowdedEndsAreNotCompared",
     [](NetworkBuilder& b) {
         // Where three ends meet only joint-crowded is given; the 41 units between heights 50 and
         // 9 bring no joint-height.
         const int g = b.AddSegment(ObjectType::Car, 0, 0, 20, 0);
         b.At(g, 0).z = 50;
     },
     {{"island", kNew, kNoNode}, {"joint-crowded", kCarA, 1}, {"joint-crowded", kCarA, 2}}},
    {"EndNearInnerNode", Single(ObjectType::Ped, Node(1, -1, 10.5f, 5)), {{"island", kNew, kNoNode}}},
    {"NearAcrossGraphs", Single(ObjectType::Ped, Node(1, -1, 0.5f, 0)), {{"island", kNew, kNoNode}}},

    // Fields.
    {"LanesAboveThree", OnNode(kPedE, 0, [](PathNode& n) { n.flag1 = 4; }),
     {{"lanes-range", kPedE, 0}}, "flag1 (lanes) is 4"},
    {"LanesBelowZero", OnNode(kPedE, 0, [](PathNode& n) { n.flag2 = -1; }),
     {{"lanes-range", kPedE, 0}}},
    {"LanesFractionInRange", OnNode(kPedE, 0, [](PathNode& n) { n.flag1 = 3.5f; }),
     {{"value-fraction", kPedE, 0}}},
    {"CarEndWithoutLanes", OnNode(kCarA, 1, [](PathNode& n) { n.flag1 = n.flag2 = 0; }),
     {{"lanes-none", kCarA, 1}}},
    {"CarInnerWithoutLanes", OnNode(kCarA, 0, [](PathNode& n) { n.flag1 = n.flag2 = 0; }), {}},
    {"PedEndWithoutLanes", OnNode(kPedE, 1, [](PathNode& n) { n.flag1 = n.flag2 = 0; }), {}},
    {"BoatEndWithoutLanes", OnNode(kBoatC, 0, [](PathNode& n) { n.flag1 = n.flag2 = 0; }), {}},
    {"SpeedAboveThree", OnNode(kPedE, 0, [](PathNode& n) { n.flag3 = 4; }),
     {{"speed-range", kPedE, 0}}},
    {"SpawnAboveOne", OnNode(kPedE, 0, [](PathNode& n) { n.flag5 = 1.5f; }),
     {{"spawn-range", kPedE, 0}}},
    {"SpawnBelowZero", OnNode(kPedE, 0, [](PathNode& n) { n.flag5 = -0.5f; }),
     {{"spawn-range", kPedE, 0}}},
    {"SpawnHalf", OnNode(kPedE, 0, [](PathNode& n) { n.flag5 = 0.5f; }), {}},
    {"WidenessAboveFifteen", OnNode(kPedE, 0, [](PathNode& n) { n.wideness = 16; }),
     {{"wideness-range", kPedE, 0}}},
    {"WidenessFifteenAndAHalf", OnNode(kPedE, 0, [](PathNode& n) { n.wideness = 15.5f; }),
     {{"wideness-range", kPedE, 0}}},
    {"WidenessFraction", OnNode(kPedE, 0, [](PathNode& n) { n.wideness = 2.5f; }), {}},
    {"XAtLimit", OnNode(kPedE, 0, [](PathNode& n) { n.x = 4096; }),
     {{"coord-range", kPedE, 0}}, "x is 4096"},
    {"ZBelowLimit", OnNode(kPedE, 0, [](PathNode& n) { n.z = -5000; }),
     {{"coord-range", kPedE, 0}}, "z is -5000"},
    {"EndNodeYBeyondLimit", OnNode(kPedE, 1, [](PathNode& n) { n.y = 4100; }),
     {{"coord-range", kPedE, 1}}},
    {"XJustInside", OnNode(kPedE, 0, [](PathNode& n) { n.x = 4095.9375f; }), {}},

    // Fractions in integer fields.
    {"UnknownFraction", OnNode(kPedE, 0, [](PathNode& n) { n.unknown = 0.5f; }),
     {{"value-fraction", kPedE, 0}}, "unknown is 0.5, which is written as 0"},
    {"Flag4Fraction", OnNode(kPedE, 0, [](PathNode& n) { n.flag4 = -2.25f; }),
     {{"value-fraction", kPedE, 0}}, "written as -2"},
    {"KindFraction", OnNode(kPedE, 1, [](PathNode& n) { n.kind = 1.5f; }),
     {{"value-fraction", kPedE, 1}}},

    // Objects that are not written.
    {"NoneObjectJoinsNothing",
     [](NetworkBuilder& b) { b.net().objects[kCarB].type = ObjectType::None; },
     {{"joint-open", kCarA, 1}, {"joint-open", kCarA, 2}}},
    {"BoatsJoinOnlyWrittenObjects",
     [](NetworkBuilder& b) { b.net().objects[kBoatD].type = ObjectType::None; },
     {{"joint-open", kBoatC, 0}, {"joint-open", kBoatC, 1}}},
    {"NoneObjectIsNotChecked",
     [](NetworkBuilder& b) {
         // Two of these nodes fill slots 0 and 1 and a third goes behind the gap, so kind, link,
         // position, lanes and slot are all wrong at once. The type None alone keeps the object
         // out of the findings.
         PathNode bad = Node(7.5f, 14, 9000, 0);
         bad.flag1 = 8;
         const int g = b.Add(ObjectType::None, {bad, bad});
         b.At(g, 5) = bad;
     },
     {}},
};

// The name becomes part of the test's own, so it must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Rules, CheckFault, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// The bound comes from the options; a difference equal to it passes.
TEST(CheckJointHeight, BoundFromTheOptions) {
    NetworkBuilder b;
    BuildTown(b);
    b.At(kCarB, 1).z = 3;  // 6 below the end it joins
    const auto count = [&](double bound) {
        const Findings findings = CheckNetwork(b.net(), CheckOptions{bound});
        return std::count_if(findings.begin(), findings.end(),
                             [](const Finding& f) { return f.code == "joint-height"; });
    };
    EXPECT_EQ(count(3.0), 1);
    EXPECT_EQ(count(5.99), 1);
    EXPECT_EQ(count(6.0), 0);
    EXPECT_EQ(count(100.0), 0);
    // The town's other joints have equal heights, and a difference of 0 is not above a bound of 0,
    // so the count stays at 1.
    EXPECT_EQ(count(0.0), 1);
}

TEST(CheckOrder, MostSeriousFirstThenByObjectAndNode) {
    NetworkBuilder b;
    BuildTown(b);
    b.AddSegment(ObjectType::Car, 200, 200, 210, 200);  // two warnings on object 6
    b.At(kPedE, 0).flag3 = 9;                            // an error on object 5
    // Its ends come third at both points and go unjoined, which makes object 7 an island; the
    // crowding is named at object 1, the lowest number there.
    b.AddSegment(ObjectType::Car, 0, 0, 20, 0);          // crowds both ends of object 1
    // Objects 6 and 7 are islands: a whole object's finding comes before its nodes'.
    const Findings findings = CheckNetwork(b.net());
    // Stops the test on a mismatch, because the loop below indexes findings by the expected list's
    // length. The seven are two crowded joints, one speed, two islands and two open ends.
    ASSERT_EQ(findings.size(), 7u) << Listing(findings);
    // Severity outranks the object number, so the error on object 5 stands ahead of the warnings
    // whatever their objects are.
    const std::vector<std::tuple<Severity, int, int>> expected = {
        {Severity::Error, kCarA, 1},        {Severity::Error, kCarA, 2}, {Severity::Error, kPedE, 0},
        {Severity::Warning, kNew, kNoNode}, {Severity::Warning, kNew, 0}, {Severity::Warning, kNew, 1},
        {Severity::Warning, kNew + 1, kNoNode},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(std::tuple(findings[i].severity, findings[i].object, findings[i].node),
                  expected[i])
            << i << "\n" << Listing(findings);
    }
}

}  // namespace
}  // namespace vantrel::test
