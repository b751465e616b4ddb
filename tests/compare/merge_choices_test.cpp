// A side chosen at each conflict: every conflict takes its own choice, the
// others the fallback, and a conflict is known by its key whatever is taken
// elsewhere. Each conflict has its own three values, so a wrong side shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "model/check/finding.h"
#include "model/check/network_check.h"
#include "model/compare/merge_format.h"
#include "model/compare/network_merge.h"
#include "tests/compare/random_network.h"

namespace vantrel::test {
namespace {

using namespace vantrel::compare;

// Sets up a four-road base and two copies that collide with it at three places, then merges them
// under different sets of per-conflict choices. A test edits the copies first, takes conflict keys
// from KeyOf, puts them in a MergeChoices and merges again. The outcome is read twice: from the
// values in the merged network and from the side a conflict reports as taken. The last test spells
// out its keys by hand and works on a joint that becomes crowded when both sides' roads come
// together.
class MergeChoicesTest : public testing::Test {
protected:
    void SetUp() override {
        SplitMix64 random(41);
        base_ = std::make_unique<PathNetwork>();
        for (int g = 0; g < 4; ++g) AppendObject(*base_, RandomRoad(random, 5, 250.0 * g, 40));
        // Base, ours and theirs must all differ at a place to make it a conflict: 1, 2, 3 for
        // wideness, 100, 101, 102 for x, and Car, Boat, Ped for type. If one side equalled the
        // base, the other side's change would simply be merged. Object 4 stays alike in all three.
        base_->objects[1].nodes[0].wideness = 1;
        base_->objects[2].nodes[1].x = 100;
        base_->objects[3].type = ObjectType::Car;
        ours_ = CopyOf(*base_);
        theirs_ = CopyOf(*base_);
        ours_->objects[1].nodes[0].wideness = 2;
        theirs_->objects[1].nodes[0].wideness = 3;
        ours_->objects[2].nodes[1].x = 101;
        theirs_->objects[2].nodes[1].x = 102;
        ours_->objects[3].type = ObjectType::Boat;
        theirs_->objects[3].type = ObjectType::Ped;
    }
    MergeResult Merge(const MergeChoices& choices) const { return MergeNetworks(*base_, *ours_, *theirs_, choices); }
    // The key of the conflict on `field` of an all-ours merge.
    ConflictKey KeyOf(const std::string& field) const {
        // The key comes from one merge and is used in another with other choices, so this works
        // only while a key does not depend on the side taken. The first conflict on the field is
        // enough, as the tests make at most one for a field name they ask for.
        const MergeResult merged = MergeNetworks(*base_, *ours_, *theirs_, MergeSide::Ours);
        for (const Conflict& c : merged.conflicts) {
            if (c.field == field) return c.Key();
        }
        // ADD_FAILURE marks the test failed but does not stop it, so a default key still has to be
        // returned.
        ADD_FAILURE() << "no conflict on " << field;
        return {};
    }
    static MergeSide TakenAt(const MergeResult& merged, const std::string& field) {
        for (const Conflict& c : merged.conflicts) {
            if (c.field == field) return c.taken;
        }
        ADD_FAILURE() << "no conflict on " << field;
        return MergeSide::Ours;
    }

    std::unique_ptr<PathNetwork> base_, ours_, theirs_;
};

TEST_F(MergeChoicesTest, EachConflictTakesItsOwnSide) {
    struct Case {
        MergeSide fallback;
        std::vector<std::string> flipped;  // conflicts that take the other side
        float wideness;
        float x;
        ObjectType type;
    };
    // A row reads like this: with fallback Theirs and "x" flipped, wideness 3 and Ped come from
    // theirs, while x is ours' 101.
    const std::vector<Case> cases = {
        {MergeSide::Ours, {}, 2, 101, ObjectType::Boat},
        {MergeSide::Ours, {"x"}, 2, 102, ObjectType::Boat},
        {MergeSide::Ours, {"wideness", "type"}, 3, 101, ObjectType::Ped},
        {MergeSide::Theirs, {}, 3, 102, ObjectType::Ped},
        {MergeSide::Theirs, {"x"}, 3, 101, ObjectType::Ped},
        {MergeSide::Theirs, {"wideness", "x", "type"}, 2, 101, ObjectType::Boat},
    };
    for (const Case& c : cases) {
        const MergeSide other = c.fallback == MergeSide::Ours ? MergeSide::Theirs : MergeSide::Ours;
        MergeChoices choices{c.fallback, {}};
        // Only flipped conflicts get an entry; the others are left to the fallback.
        for (const std::string& field : c.flipped) choices.sides[KeyOf(field)] = other;
        const MergeResult merged = Merge(choices);
        ASSERT_EQ(merged.conflicts.size(), 3u);
        const PathNetwork& result = *merged.network;
        SCOPED_TRACE(testing::Message() << "fallback " << (c.fallback == MergeSide::Ours ? "ours" : "theirs")
                                        << ", flipped " << c.flipped.size());
        EXPECT_EQ(result.objects[1].nodes[0].wideness, c.wideness);
        EXPECT_EQ(result.objects[2].nodes[1].x, c.x);
        EXPECT_EQ(result.objects[3].type, c.type);
        for (const std::string field : {"wideness", "x", "type"}) {
            const bool flipped = std::find(c.flipped.begin(), c.flipped.end(), field) != c.flipped.end();
            EXPECT_EQ(TakenAt(merged, field), flipped ? other : c.fallback) << field;
        }
    }
}

TEST_F(MergeChoicesTest, AKeyStaysWhenAnotherChoiceRenumbersTheResult) {
    // Ours removed object 1, theirs changed it: taking theirs keeps it, last.
    RemoveObject(*ours_, 1);
    theirs_->objects[1].nodes[0].wideness = 3;
    const ConflictKey removed = KeyOf("object");
    const ConflictKey x = KeyOf("x");
    const MergeResult merged = Merge(MergeChoices{MergeSide::Ours, {{removed, MergeSide::Theirs}, {x, MergeSide::Theirs}}});
    // Ours holds three objects after the removal, and the one kept from theirs makes four.
    EXPECT_EQ(merged.objects, 4);
    for (const Conflict& c : merged.conflicts) EXPECT_NE(c.object, 0) << ConflictLine(c);
    // x is still known and still theirs, in the object's new number.
    bool seen = false;
    for (const Conflict& c : merged.conflicts) {
        if (c.Key() != x) continue;
        seen = true;
        EXPECT_EQ(c.taken, MergeSide::Theirs);
        // The place is read from the conflict, since the object's number in the result need not be
        // its base number 2.
        EXPECT_EQ(merged.network->objects[c.object].nodes[c.node].x, 102);
    }
    EXPECT_TRUE(seen);
    EXPECT_EQ(merged.network->objects[4].nodes[0].wideness, 3);
}

TEST_F(MergeChoicesTest, TheObjectsOfANewErrorTakeTheirOwnSides) {
    // Each side joins a road of its own to one free end: three ends there.
    const PathObject& road = base_->objects[4];
    const PathNode& end = road.nodes[Leaves(road)[0]];
    SplitMix64 random(6);
    // A road whose free end lies on `end`.
    const auto roadTo = [&](int nodes) {
        PathObject road = RandomRoad(random, nodes, end.x + 30, end.y + 30);
        const PathNode& own = road.nodes[Leaves(road)[0]];
        // The offsets are worked out before the loop because `own` refers to one of the nodes the
        // loop moves; read inside it, the distance would change once that node had moved.
        const float dx = end.x - own.x, dy = end.y - own.y;
        for (PathNode& node : road.nodes) {
            if (node.kind == 0) continue;
            node.x += dx;
            node.y += dy;
        }
        return road;
    };
    PathObject oursRoad = roadTo(3);
    PathObject theirsRoad = roadTo(4);
    // One type for all three roads, so that their ends can count toward the same joint.
    oursRoad.type = theirsRoad.type = road.type;
    AppendObject(*ours_, oursRoad);
    AppendObject(*theirs_, theirsRoad);
    // The numbers stand in the order base, ours, theirs, with 0 for a network that lacks the
    // object: {0, 5, 0} is the road ours appended as its fifth. The node slots are -1 because the
    // conflict is about a whole object.
    const ConflictKey oursAdded{{0, 5, 0}, {{-1, -1, -1}}, "joint-crowded"};
    const ConflictKey theirsAdded{{0, 0, 5}, {{-1, -1, -1}}, "joint-crowded"};
    struct Case {
        MergeSide atOurs, atTheirs;
        std::array<bool, 2> kept;  // ours' road, theirs' road
    };
    // Taking a side that lacks the road drops it. In the third case ours' road follows theirs and
    // theirs' road follows ours, so neither is kept and four objects remain.
    for (const Case& c : {Case{MergeSide::Ours, MergeSide::Ours, {true, false}},
                          Case{MergeSide::Theirs, MergeSide::Theirs, {false, true}},
                          Case{MergeSide::Theirs, MergeSide::Ours, {false, false}}}) {
        const MergeResult merged =
            Merge(MergeChoices{MergeSide::Ours, {{oursAdded, c.atOurs}, {theirsAdded, c.atTheirs}}});
        const PathNetwork& result = *merged.network;
        EXPECT_EQ(result.objectCount, 4 + c.kept[0] + c.kept[1]);
        bool oursThere = false, theirsThere = false;
        for (int g = 1; g <= result.objectCount; ++g) {
            // The bytes are compared at every number, so a road must arrive unchanged but may
            // stand anywhere.
            oursThere = oursThere || std::memcmp(&result.objects[g], &oursRoad, sizeof oursRoad) == 0;
            theirsThere = theirsThere || std::memcmp(&result.objects[g], &theirsRoad, sizeof theirsRoad) == 0;
        }
        EXPECT_EQ(oursThere, c.kept[0]);
        EXPECT_EQ(theirsThere, c.kept[1]);
        for (const check::Finding& finding : check::CheckNetwork(result)) {
            EXPECT_NE(finding.code, "joint-crowded") << finding.message;
        }
    }
}

}  // namespace
}  // namespace vantrel::test
