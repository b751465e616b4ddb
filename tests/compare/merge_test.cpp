// The three-way merge on small cases: what each kind of change on each side
// gives, and where the two sides collide, what is listed and what is taken.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "model/check/finding.h"
#include "model/check/network_check.h"
#include "model/compare/merge_format.h"
#include "model/compare/network_diff.h"
#include "model/compare/network_merge.h"
#include "tests/compare/random_network.h"

namespace vantrel::test {
namespace {

using namespace vantrel::compare;

// Merges a base of four generated roads with two edited copies and checks the merged network, the
// object count and the listed conflicts. The copies start equal to the base, so whatever a test
// edits in one of them is that side's change. Merge reads the three networks as they are at the
// call, which lets a test edit, merge, edit again and merge once more. Results are compared by
// direct reads, by DiffNetworks against a side, or by the text of ConflictLine. The table-limit
// test at the end builds its own networks without the fixture.
class MergeTest : public testing::Test {
protected:
    void SetUp() override {
        // A fixed seed gives the same roads on every run, and the loop below numbers them 1 to 4.
        SplitMix64 random(77);
        base_ = std::make_unique<PathNetwork>();
        for (int g = 0; g < 4; ++g) AppendObject(*base_, RandomRoad(random, 5, 200.0 * g, 0));
        ours_ = CopyOf(*base_);
        theirs_ = CopyOf(*base_);
    }
    MergeResult Merge(MergeSide prefer = MergeSide::Ours) { return MergeNetworks(*base_, *ours_, *theirs_, prefer); }
    // The reference leads into the network held by `merged`, so a caller keeps the MergeResult in
    // a variable for as long as it reads the network. A result that does not fit is recorded as a
    // failure, but the test goes on.
    static const PathNetwork& Filled(const MergeResult& merged) {
        EXPECT_TRUE(merged.Fits());
        return *merged.network;
    }

    std::unique_ptr<PathNetwork> base_, ours_, theirs_;
};

TEST_F(MergeTest, ChangesOnDifferentThingsAllArrive) {
    ours_->objects[1].nodes[0].flag3 = 4;    // a field
    theirs_->objects[1].nodes[0].flag4 = 2;  // another field of the same node
    // The generated type is not known here, so the new one is picked to differ from it: Boat
    // becomes Car, and any other type becomes Boat.
    theirs_->objects[2].type = ObjectType::Boat == theirs_->objects[2].type ? ObjectType::Car : ObjectType::Boat;
    RemoveObject(*ours_, 3);                 // ours removed object 3
    SplitMix64 random(5);
    AppendObject(*theirs_, RandomRoad(random, 4, 900, 900));
    const MergeResult merged = Merge();
    EXPECT_TRUE(merged.conflicts.empty());
    const PathNetwork& result = Filled(merged);
    // Four base objects, less the one ours removed, plus the one theirs added. Base object 4
    // therefore moves up to number 3, and theirs' object 5 lands at 4.
    ASSERT_EQ(result.objectCount, 4);
    EXPECT_EQ(result.objects[1].nodes[0].flag3, 4);
    EXPECT_EQ(result.objects[1].nodes[0].flag4, 2);
    EXPECT_EQ(result.objects[2].type, theirs_->objects[2].type);
    // Ours' order, then what only theirs holds.
    EXPECT_EQ(result.objects[3].nodes[0].x, base_->objects[4].nodes[0].x);
    EXPECT_EQ(result.objects[4].nodes[0].x, theirs_->objects[5].nodes[0].x);
}

TEST_F(MergeTest, AnObjectBothAddedIsKeptOnce) {
    SplitMix64 random(9);
    const PathObject road = RandomRoad(random, 6, -700, 700);
    AppendObject(*ours_, road);
    AppendObject(*theirs_, road);
    const MergeResult merged = Merge();
    EXPECT_TRUE(merged.conflicts.empty());
    // Four shared roads and one new one; pairing the two additions by content keeps the count from
    // reaching 6.
    EXPECT_EQ(merged.objects, 5);

    // At the same places with one value apart: one object, one conflict without a base value.
    theirs_->objects[5].nodes[2].flag1 = 2 + road.nodes[2].flag1;
    const MergeResult apart = Merge();
    EXPECT_EQ(apart.objects, 5);
    ASSERT_EQ(apart.conflicts.size(), 1u);
    EXPECT_EQ(apart.conflicts[0].field, "flag1");
    EXPECT_EQ(apart.conflicts[0].values[kBase].text, "none");
}

TEST_F(MergeTest, BothExtendingOneRoadKeepsEveryNodeInCanonicalOrder) {
    SplitMix64 random(3);
    // Ours at a leaf, theirs at the root's end.
    std::vector<int> ends = Leaves(base_->objects[2]);
    // The root is the node that links to nothing, nextNode -1, and it counts as an end only when
    // its kind is 1. Put last in the list, it is what ends.back() gives; if the root is an inner
    // node, a second leaf serves instead.
    for (int s = 0; s < 5; ++s) {
        const PathNode& node = base_->objects[2].nodes[s];
        if (node.nextNode == -1 && node.kind == 1) ends.push_back(s);
    }
    // With a single entry, front and back would be the same node and both sides would extend the
    // road at one place.
    ASSERT_GE(ends.size(), 2u);
    ExtendRoad(ours_->objects[2], ends.front(), random);
    ExtendRoad(theirs_->objects[2], ends.back(), random);
    const MergeResult merged = Merge();
    EXPECT_TRUE(merged.conflicts.empty()) << (merged.conflicts.empty() ? "" : ConflictLine(merged.conflicts[0]));
    const PathNetwork& result = Filled(merged);
    const PathObject& object = result.objects[2];
    // Five base nodes and one new node from each side.
    EXPECT_EQ(HeldNodes(object), 7);
    // Inner nodes first, and every link names a held node.
    bool endSeen = false;
    for (int s = 0; s < 7; ++s) {
        if (object.nodes[s].kind == 1) endSeen = true;
        // Once an end has been seen, a later slot of kind 2 breaks the canonical order.
        EXPECT_FALSE(endSeen && object.nodes[s].kind == 2) << "slot " << s;
        const float next = object.nodes[s].nextNode;
        EXPECT_TRUE(next == -1 || (next >= 0 && next < 7)) << "slot " << s;
    }
    // Both new nodes are there: the result differs from each side by the other's node.
    const NetworkDiff fromOurs = DiffNetworks(*ours_, result);
    ASSERT_EQ(fromOurs.changed.size(), 1u);
    int added = 0;
    // A negative `a` marks a node that ours lacks. Changed fields on nodes held by both, such as
    // the end that was extended, are left out of the count.
    for (const NodeChange& node : fromOurs.changed[0].nodes) added += node.a < 0;
    EXPECT_EQ(added, 1);
}

TEST_F(MergeTest, ACollisionIsListedWithItsThreeValuesAndOneSideTaken) {
    // The copies were made in SetUp, so this edit reaches the base alone; each side then gets its
    // own value and all three differ.
    base_->objects[2].nodes[1].x = 100;
    ours_->objects[2].nodes[1].x = 101;
    theirs_->objects[2].nodes[1].x = 102;
    for (const MergeSide prefer : {MergeSide::Ours, MergeSide::Theirs}) {
        const MergeResult merged = Merge(prefer);
        ASSERT_EQ(merged.conflicts.size(), 1u);
        const Conflict& c = merged.conflicts[0];
        EXPECT_EQ(c.object, 2);
        EXPECT_EQ(c.node, 1);
        EXPECT_EQ(c.field, "x");
        // The values in the file are the coordinates times 16: 100 gives 1600, 101 gives 1616 and
        // 102 gives 1632.
        EXPECT_EQ(ConflictLine(c), "object 2 node 1 (base object 2 node 1, ours object 2 node 1, theirs object 2 node 1): "
                                   "x: base 100, ours 101, theirs 102 (in the file 1600, 1616, 1632); took " +
                                       std::string(prefer == MergeSide::Ours ? "ours" : "theirs"));
        EXPECT_EQ(merged.network->objects[2].nodes[1].x, prefer == MergeSide::Ours ? 101 : 102);
    }
}

TEST_F(MergeTest, RemovedOnOneSideAndChangedOnTheOther) {
    RemoveObject(*ours_, 2);
    theirs_->objects[2].nodes[0].flag3 = 7;
    const MergeResult keepOurs = Merge(MergeSide::Ours);
    ASSERT_EQ(keepOurs.conflicts.size(), 1u);
    EXPECT_EQ(keepOurs.conflicts[0].field, "object");
    // Object number 0 says the object is not in the result, because ours' removal was taken.
    EXPECT_EQ(keepOurs.conflicts[0].object, 0);
    EXPECT_EQ(keepOurs.conflicts[0].values[kOurs].text, "removed");
    EXPECT_EQ(keepOurs.conflicts[0].values[kTheirs].text, "changed");
    EXPECT_EQ(keepOurs.objects, 3);
    const MergeResult keepTheirs = Merge(MergeSide::Theirs);
    ASSERT_EQ(keepTheirs.conflicts.size(), 1u);
    EXPECT_EQ(keepTheirs.objects, 4);
    // The object kept from theirs follows the three that ours still holds, so it ends up as number
    // 4 and not at its old number 2.
    EXPECT_EQ(keepTheirs.conflicts[0].object, 4);

    // Removed on one side, left alone on the other: simply removed.
    theirs_->objects[2].nodes[0].flag3 = base_->objects[2].nodes[0].flag3;
    const MergeResult clean = Merge();
    EXPECT_TRUE(clean.conflicts.empty());
    EXPECT_EQ(clean.objects, 3);

    // A node removed on one side and changed on the other.
    const std::vector<int> leaves = Leaves(base_->objects[1]);
    // Fresh copies are needed, because ours_ has already lost an object and this part wants a
    // single difference, at one node.
    auto ours = CopyOf(*base_);
    RemoveLeaf(ours->objects[1], leaves[0]);
    auto theirs = CopyOf(*base_);
    theirs->objects[1].nodes[leaves[0]].wideness = 5;
    const MergeResult node = MergeNetworks(*base_, *ours, *theirs, MergeSide::Ours);
    ASSERT_EQ(node.conflicts.size(), 1u);
    EXPECT_EQ(node.conflicts[0].field, "node");
    // The node is gone from ours, so it is identified by its slot in the base.
    EXPECT_EQ(node.conflicts[0].nodes[kBase], leaves[0]);
}

TEST_F(MergeTest, TypesChangedBothWays) {
    base_->objects[1].type = ObjectType::Car;
    ours_->objects[1].type = ObjectType::Boat;
    theirs_->objects[1].type = ObjectType::Ped;
    const MergeResult merged = Merge(MergeSide::Theirs);
    ASSERT_EQ(merged.conflicts.size(), 1u);
    EXPECT_EQ(merged.conflicts[0].field, "type");
    EXPECT_EQ(ConflictLine(merged.conflicts[0]),
              "object 1 (base object 1, ours object 1, theirs object 1): type: base car, ours boat, theirs ped "
              "(in the file 1, 2, 0); took theirs");
    EXPECT_EQ(merged.network->objects[1].type, ObjectType::Ped);
}

TEST_F(MergeTest, AnObjectGrownPastTwelveNodesIsOneSidesObject) {
    SplitMix64 random(11);
    // Leaves is asked again on each turn, since a leaf that has been extended is no longer an end.
    // Each side grows from 5 to 9 nodes; with both sets of additions the object would need 5 + 4 +
    // 4 = 13 slots, one more than twelve.
    for (int i = 0; i < 4; ++i) ExtendRoad(ours_->objects[3], Leaves(ours_->objects[3])[0], random);
    for (int i = 0; i < 4; ++i) ExtendRoad(theirs_->objects[3], Leaves(theirs_->objects[3]).back(), random);
    const MergeResult merged = Merge(MergeSide::Theirs);
    ASSERT_EQ(merged.conflicts.size(), 1u);
    EXPECT_EQ(merged.conflicts[0].field, "nodes");
    EXPECT_EQ(merged.conflicts[0].values[kBase].text, "5");
    EXPECT_EQ(merged.conflicts[0].values[kOurs].text, "9");
    EXPECT_EQ(merged.conflicts[0].values[kTheirs].text, "9");
    const PathNetwork& result = Filled(merged);
    // Nothing else was changed on either side, so taking theirs' object makes the whole result
    // equal to theirs.
    EXPECT_TRUE(DiffNetworks(*theirs_, result).Same());
}

// git's add/add: no base. What both hold alike is kept once; what they hold
// in different forms is a conflict with ours' form taken, never both forms.
TEST_F(MergeTest, WithoutABaseEveryDifferenceIsAConflict) {
    const auto empty = std::make_unique<PathNetwork>();
    theirs_->objects[2].nodes[1].y += 8;  // a node moved
    theirs_->objects[3].nodes[0].flag3 = 2 + ours_->objects[3].nodes[0].flag3;
    SplitMix64 random(21);
    ExtendRoad(theirs_->objects[4], Leaves(theirs_->objects[4])[0], random);  // a node only theirs holds
    // The shuffle changes which number an object has, so the two sides have to be paired by what
    // the objects hold.
    ShuffleObjects(*theirs_, random);
    for (const MergeSide prefer : {MergeSide::Ours, MergeSide::Theirs}) {
        const MergeResult merged = MergeNetworks(*empty, *ours_, *theirs_, prefer);
        const PathNetwork& result = Filled(merged);
        EXPECT_EQ(result.objectCount, 4);
        std::vector<std::string> fields;
        for (const Conflict& c : merged.conflicts) {
            fields.push_back(c.field);
            EXPECT_EQ(c.values[kBase].text, "none");
            EXPECT_EQ(c.taken, prefer);
            EXPECT_NE(c.object, 0);
        }
        // The extended end became an inner node: its kind differs too.
        std::sort(fields.begin(), fields.end());
        // Three edits give four conflicts: y from object 2, flag3 from object 3, and both node and
        // kind from the extended object 4. The names are sorted first because the order in which
        // conflicts are listed is not under test.
        EXPECT_EQ(fields, (std::vector<std::string>{"flag3", "kind", "node", "y"}));
        // Since every difference is a conflict and all of them take one side, the result must hold
        // the same as that side in full.
        EXPECT_TRUE(DiffNetworks(prefer == MergeSide::Ours ? *ours_ : *theirs_, result).Same());
        EXPECT_TRUE(check::CheckNetwork(result).empty() || check::CheckNetwork(result).front().severity != check::Severity::Error);
    }
    // Both alike: nothing to say.
    const MergeResult same = MergeNetworks(*empty, *ours_, *CopyOf(*ours_), MergeSide::Ours);
    EXPECT_TRUE(same.conflicts.empty());
    EXPECT_EQ(same.objects, 4);
}

// Each side joins a new road to one free end: each alone is a joint, both
// together three ends on one point, which the game cannot join.
TEST_F(MergeTest, AnErrorNeitherSideHadIsAConflictAndOneSideIsTaken) {
    const PathObject& road = base_->objects[1];
    const std::vector<int> leaves = Leaves(road);
    ASSERT_FALSE(leaves.empty());
    const PathNode& end = road.nodes[leaves[0]];
    SplitMix64 random(8);
    PathObject oursRoad = RandomRoad(random, 3, end.x, end.y);
    PathObject theirsRoad = RandomRoad(random, 4, end.x, end.y);
    // The new roads take the type of the road they join, so that the three ends can meet as one
    // joint.
    oursRoad.type = theirsRoad.type = road.type;
    AppendObject(*ours_, oursRoad);
    AppendObject(*theirs_, theirsRoad);
    theirs_->objects[2].nodes[0].wideness += 1;  // a clean change elsewhere still arrives
    // Neither side may have an error by itself; otherwise an error after the merge would not show
    // that joining the two caused it.
    for (const auto* side : {ours_.get(), theirs_.get()}) {
        for (const check::Finding& finding : check::CheckNetwork(*side)) {
            ASSERT_NE(finding.severity, check::Severity::Error) << finding.code << " " << finding.message;
        }
    }
    for (const MergeSide prefer : {MergeSide::Ours, MergeSide::Theirs}) {
        const MergeResult merged = Merge(prefer);
        const PathNetwork& result = Filled(merged);
        for (const check::Finding& finding : check::CheckNetwork(result)) {
            EXPECT_NE(finding.severity, check::Severity::Error) << finding.code << " " << finding.message;
        }
        // The three objects at the point are listed; the other side's new road is not merged.
        std::vector<std::array<int, 3>> listed;
        for (const Conflict& c : merged.conflicts) {
            EXPECT_EQ(c.field, "joint-crowded");
            EXPECT_NE(c.error.find("3 end nodes meet at"), std::string::npos) << c.error;
            EXPECT_EQ(c.taken, prefer);
            listed.push_back(c.objects);
        }
        // The numbers are those in base, ours and theirs, with 0 where the object does not exist.
        // Preferring ours drops the road that theirs added as object 5, hence {0, 0, 5}.
        const std::array<int, 3> dropped = prefer == MergeSide::Ours ? std::array<int, 3>{0, 0, 5} : std::array<int, 3>{0, 5, 0};
        EXPECT_EQ(listed.size(), 3u);
        EXPECT_NE(std::find(listed.begin(), listed.end(), std::array<int, 3>{1, 1, 1}), listed.end());
        EXPECT_NE(std::find(listed.begin(), listed.end(), dropped), listed.end());
        EXPECT_EQ(result.objectCount, 5);
        // Against ours, the result still differs by the clean wideness change on object 2. Against
        // theirs there is no difference, because ours' only change was the road that was dropped.
        EXPECT_TRUE(DiffNetworks(prefer == MergeSide::Ours ? *ours_ : *theirs_, result).changed.size() ==
                    (prefer == MergeSide::Ours ? 1u : 0u));
        const std::string line = ConflictLine(merged.conflicts.front());
        EXPECT_NE(line.find("joint-crowded: base "), std::string::npos) << line;
        EXPECT_NE(line.find("; merged, it would be an error: 3 end nodes meet at ("), std::string::npos) << line;
    }
}

TEST(MergeLimitsTest, PastTheTableOnlyTheCountGoesOnAndTheGameLimitsAreTheChecks) {
    SplitMix64 random(1);
    auto base = std::make_unique<PathNetwork>();
    auto ours = std::make_unique<PathNetwork>();
    auto theirs = std::make_unique<PathNetwork>();
    // Roads stand on a grid of 60 to a row, 60 units apart; g / 60 is an integer division and
    // gives the row. The grid for theirs starts 30 units further on both axes, so its roads do not
    // lie on those of ours and none should be paired.
    for (int g = 0; g < 3000; ++g) AppendObject(*ours, RandomRoad(random, 2, -1900 + (g % 60) * 60.0, -1900 + (g / 60) * 60.0));
    for (int g = 0; g < 2500; ++g) AppendObject(*theirs, RandomRoad(random, 2, -1870 + (g % 60) * 60.0, -1870 + (g / 60) * 60.0));
    const MergeResult merged = MergeNetworks(*base, *ours, *theirs, MergeSide::Ours);
    // With no pairs, 3000 + 2500 objects are counted, although the table stops filling at
    // kCapacity.
    EXPECT_EQ(merged.objects, 5500);
    EXPECT_FALSE(merged.Fits());
    EXPECT_EQ(merged.network->objectCount, PathNetwork::kCapacity);

    // Passing the empty base as theirs means that side changed nothing, so just ours' 3000 roads
    // arrive. They fit the table but still exceed limits that LimitFindings reports.
    const MergeResult fits = MergeNetworks(*base, *ours, *base, MergeSide::Ours);
    ASSERT_TRUE(fits.Fits());
    const check::Findings limits = LimitFindings(*fits.network);
    ASSERT_FALSE(limits.empty());
    for (const check::Finding& finding : limits) EXPECT_EQ(finding.code.substr(0, 6), "total-");
    EXPECT_TRUE(LimitFindings(*base).empty());
}

}  // namespace
}  // namespace vantrel::test
