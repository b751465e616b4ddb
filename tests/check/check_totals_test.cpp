// The game's table limits: one past each limit is a finding, the limit itself
// is not. Every network here is otherwise clean, so the total is the only finding.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/check/network_check.h"
#include "model/check/table_totals.h"
#include "network_builder.h"

namespace vantrel::test {

using namespace vantrel::check;
namespace {


// Grid points far enough apart that no two end nodes nearly meet.
float GridX(int k) { return static_cast<float>(k % 100) * 3; }
float GridY(int k) { return static_cast<float>(k / 100) * 3; }

// `count` car segments in one ring: every end meets exactly one other.
void CarRing(NetworkBuilder& b, int count) {
    for (int k = 0; k < count; ++k) {
        const int next = (k + 1) % count;
        b.AddSegment(ObjectType::Car, GridX(k), GridY(k), GridX(next), GridY(next));
    }
}

void LonePeds(NetworkBuilder& b, int count) {
    for (int k = 0; k < count; ++k) b.Add(ObjectType::Ped, {Node(1, -1, GridX(k), GridY(k))});
}

// Ped paths of twelve nodes: ten inner nodes in slots 0..9 between the head
// (slot 10) and the root (slot 11).
void PedChains(NetworkBuilder& b, int count) {
    for (int k = 0; k < count; ++k) {
        std::vector<PathNode> nodes;
        for (int i = 0; i < 10; ++i) nodes.push_back(Node(2, i == 9 ? 11 : i + 1, GridX(2 * k), GridY(2 * k) + 0.1f * i));
        nodes.push_back(Node(1, 0, GridX(2 * k), GridY(2 * k)));
        nodes.push_back(Node(1, -1, GridX(2 * k + 1), GridY(2 * k + 1)));
        b.Add(ObjectType::Ped, nodes);
    }
}

// Stars: an inner centre in slot 0 and eleven end nodes linked to it. With
// `paired`, each star's leaves are shared by a second star, so cars join.
void Stars(NetworkBuilder& b, ObjectType type, int count, bool paired) {
    for (int k = 0; k < count; ++k) {
        const int leaves = paired ? k / 2 : k;
        std::vector<PathNode> nodes = {Node(2, -1, -10.0f - k, -10)};
        for (int l = 0; l < 11; ++l) {
            nodes.push_back(Node(1, 0, GridX(leaves * 11 + l), GridY(leaves * 11 + l)));
        }
        b.Add(type, nodes);
    }
}

struct TotalCase {
    const char* name;
    std::function<void(NetworkBuilder&)> build;
    const char* code;  // nullptr: clean
};

void PrintTo(const TotalCase& c, std::ostream* os) { *os << c.name; }

class CheckTotal : public ::testing::TestWithParam<TotalCase> {};

TEST_P(CheckTotal, OnlyPastTheLimit) {
    NetworkBuilder b;
    GetParam().build(b);
    const Findings findings = CheckNetwork(b.net());
    if (!GetParam().code) {
        EXPECT_TRUE(findings.empty()) << findings.front().code << ": " << findings.front().message;
        return;
    }
    ASSERT_EQ(findings.size(), 1u) << findings.front().code << ": " << findings.front().message;
    EXPECT_EQ(findings[0].code, GetParam().code);
    EXPECT_EQ(findings[0].severity, Severity::Error);
    EXPECT_EQ(findings[0].object, kNoObject);
    EXPECT_EQ(findings[0].node, kNoNode);
}

const TotalCase kTotals[] = {
    {"CarObjectsAtLimit", [](NetworkBuilder& b) { CarRing(b, 1024); }, nullptr},
    {"CarObjectsPastLimit", [](NetworkBuilder& b) { CarRing(b, 1025); }, "total-vehicle-objects"},
    {"NoneObjectsDoNotCount",
     [](NetworkBuilder& b) {
         CarRing(b, 1024);
         b.AddSegment(ObjectType::None, 5000, 5000, 6000, 6000);
     },
     nullptr},
    {"PedObjectsAtLimit", [](NetworkBuilder& b) { LonePeds(b, 1214); }, nullptr},
    {"PedObjectsPastLimit", [](NetworkBuilder& b) { LonePeds(b, 1215); }, "total-ped-objects"},
    {"InnerNodesAtLimit", [](NetworkBuilder& b) { PedChains(b, 965); }, nullptr},
    {"InnerNodesPastLimit", [](NetworkBuilder& b) { PedChains(b, 966); }, "total-inner-nodes"},
    {"PedEndNodesPastLimit", [](NetworkBuilder& b) { Stars(b, ObjectType::Ped, 419, false); },
     "total-end-nodes"},
    {"CarEndNodesAtLimit",  // 4,598 ends
     [](NetworkBuilder& b) { Stars(b, ObjectType::Car, 418, true); }, nullptr},
    {"CarEndNodesPastLimit",  // 4,620 ends
     [](NetworkBuilder& b) { Stars(b, ObjectType::Car, 420, true); }, "total-end-nodes"},
};

INSTANTIATE_TEST_SUITE_P(Totals, CheckTotal, ::testing::ValuesIn(kTotals),
                         [](const auto& info) { return std::string(info.param.name); });

// The budget pane counts straight from the table, the rules through the
// check's context: both count the same. Each total differs from the others
// here, and the objects that must not count (a None object, the nodes after
// an empty slot, an object past the count) would each change one.
TEST(TableTotalsCount, FromTheTableAsThroughTheCheck) {
    NetworkBuilder b;
    b.AddSegment(ObjectType::Car, 0, 0, 3, 0);                                    // 2 vehicle ends
    b.Add(ObjectType::Boat, {Node(1, -1, 9, 9), Node(2, 0, 9, 12), Node(1, 1, 9, 15)});  // 2 ends, 1 inner
    b.AddSegment(ObjectType::None, 50, 50, 60, 60);                               // not written
    const int gap = b.Add(ObjectType::Ped, {Node(1, -1, 30, 30)});
    b.At(gap, 2) = Node(2, 0, 31, 31);  // after the empty slot 1: not live
    PedChains(b, 2);                    // 2 objects, 20 inner, 4 ends
    const int past = b.Add(ObjectType::Car, {Node(1, -1, 70, 70)});
    b.net().objectCount = past - 1;  // the last object is past the count

    const TableTotals fromTable = CountTotals(b.net());
    const TableTotals throughCheck = CountTotals(CheckContext(b.net()));
    const TableTotals expected{2, 3, 21, 4, 5, 5};
    for (const TableTotals& totals : {fromTable, throughCheck}) {
        EXPECT_EQ(totals.vehicleObjects, expected.vehicleObjects);
        EXPECT_EQ(totals.pedObjects, expected.pedObjects);
        EXPECT_EQ(totals.innerNodes, expected.innerNodes);
        EXPECT_EQ(totals.vehicleEnds, expected.vehicleEnds);
        EXPECT_EQ(totals.pedEnds, expected.pedEnds);
        EXPECT_EQ(totals.objects, expected.objects);
    }
}

}  // namespace
}  // namespace vantrel::test
