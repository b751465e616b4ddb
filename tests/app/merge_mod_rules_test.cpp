// Merge Mod's change of the document without a window: the chosen sides
// arrive as one step named "Merge Mod" that undoes to OURS; a merge past the
// table or one that changes nothing leaves the document and its history alone.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "app/merge_mod.h"

namespace vantrel::test {
namespace {

using compare::MergeSide;

// A road of two nodes: the second lies 20 right and 10 up and links back to node 0, while the
// first holds -1 for no link. The remaining node slots keep their defaults.
PathObject Road(float x, float y, float wideness) {
    PathObject road;
    road.type = ObjectType::Car;
    road.nodes[0] = PathNode{1, -1, 0, x, y, 0, wideness, 1, 1, 0, 0, 1};
    road.nodes[1] = PathNode{1, 0, 0, x + 20, y + 10, 0, wideness, 1, 1, 0, 0, 1};
    return road;
}

// Fills the slots from 1 on, 100 roads to a row, 37 apart in x and 30 in y, so that no two roads
// touch. Road 250 starts at x -1900 + 37 * 50 = -50 and y + 60. The count must fit the table, as
// nothing here checks it.
std::unique_ptr<PathNetwork> Roads(int count, float y) {
    auto net = std::make_unique<PathNetwork>();
    for (int g = 1; g <= count; ++g) net->objects[g] = Road(-1900.0f + 37 * (g % 100), y + 30 * (g / 100), 1);
    net->objectCount = count;
    return net;
}

// Compares bytes over the whole table, slots past objectCount included, so a leftover in an unused
// slot counts as a difference.
bool SameTable(const PathNetwork& a, const PathNetwork& b) {
    return a.objectCount == b.objectCount && std::memcmp(a.objects.data(), b.objects.data(), sizeof a.objects) == 0;
}

// Object 2 is a conflict, as the same wideness is 1 in base, 2 in ours and 3 in theirs. Object 3
// is a clean change, as only theirs touches its flag1.
class MergeModRulesTest : public testing::Test {
protected:
    void SetUp() override {
        base_ = Roads(3, 0);
        ours_ = Roads(3, 0);
        theirs_ = Roads(3, 0);
        ours_->objects[2].nodes[1].wideness = 2;
        theirs_->objects[2].nodes[1].wideness = 3;
        theirs_->objects[3].nodes[0].flag1 = 4;
        // Puts ours in the document without an undo step, so the tests can expect an empty undo
        // name when no merge is left in the history.
        document_.Rewrite([&](PathNetwork& net, Selection&) { net = *ours_; });
    }
    std::unique_ptr<PathNetwork> base_, ours_, theirs_;
    PathDocument document_;
};

TEST_F(MergeModRulesTest, TheChosenSidesAreOneStepThatUndoesToOurs) {
    // This first merge only finds the conflict, whose key the choices below need to name it.
    const compare::MergeResult first = compare::MergeNetworks(*base_, *ours_, *theirs_, MergeSide::Ours);
    ASSERT_EQ(first.conflicts.size(), 1u);
    const compare::MergeChoices choices{MergeSide::Ours, {{first.conflicts[0].Key(), MergeSide::Theirs}}};
    const MergeModOutcome outcome = MergeMod(document_, *base_, *theirs_, choices);
    ASSERT_TRUE(outcome.applied);
    // The two changed objects are 2, by the chosen side of its conflict, and 3, by the clean
    // change.
    EXPECT_EQ(outcome.note, "Merge Mod: 2 objects (0 added, 0 removed, 2 changed) merged; 1 conflict, 1 taken from THEIRS.");
    ASSERT_NE(outcome.oursBefore, nullptr);
    EXPECT_TRUE(SameTable(*outcome.oursBefore, *ours_));
    EXPECT_EQ(document_.Network().objects[2].nodes[1].wideness, 3);
    EXPECT_EQ(document_.Network().objects[3].nodes[0].flag1, 4);
    EXPECT_EQ(document_.UndoName(), kMergeModStep);
    ASSERT_TRUE(document_.Undo());
    EXPECT_TRUE(SameTable(document_.Network(), *ours_));
    EXPECT_EQ(document_.UndoName(), "");
}

TEST_F(MergeModRulesTest, NothingToMergeIsNoStep) {
    // Base stands in for theirs too, so theirs brings no change; ours' own wideness in object 2 is
    // then no conflict and stays.
    const MergeModOutcome outcome = MergeMod(document_, *base_, *base_, compare::MergeChoices{});
    EXPECT_FALSE(outcome.applied);
    EXPECT_EQ(outcome.note, "Merge Mod: the merge changes nothing in the network (no conflicts).");
    EXPECT_EQ(document_.UndoName(), "");
    EXPECT_TRUE(SameTable(document_.Network(), *ours_));
}

// Two mods of an empty base whose roads together overflow the table: the
// merge is refused whole rather than cut at the table's end.
TEST(MergeModPastTheTableTest, IsRefusedAndChangesNothing) {
    // With an empty base, the roads of both sides all count as added: 3000 + 2500 = 5500.
    const auto base = std::make_unique<PathNetwork>();
    const auto ours = Roads(3000, -1800);
    const auto theirs = Roads(2500, 200);
    PathDocument document;
    document.Rewrite([&](PathNetwork& net, Selection&) { net = *ours; });
    const MergeModOutcome outcome = MergeMod(document, *base, *theirs, compare::MergeChoices{});
    EXPECT_FALSE(outcome.applied);
    EXPECT_EQ(outcome.note, "The merge would hold 5500 objects, more than the " + std::to_string(PathNetwork::kCapacity) +
                                " the table takes: it cannot be applied. Nothing was merged.");
    EXPECT_TRUE(SameTable(document.Network(), *ours));
    EXPECT_EQ(document.UndoName(), "");
}

}  // namespace
}  // namespace vantrel::test
