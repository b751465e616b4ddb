// What the map draws of a comparison: whole objects removed and added, of a
// changed one only its changed nodes and their links over their old shape;
// and that a new comparison redraws the whole kept picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "model/compare/network_diff.h"
#include "view/diff_overlay.h"
#include "view/frame_change.h"

namespace vantrel {
namespace {

PathNode Node(float kind, float next, float x, float y) { return PathNode{kind, next, 0, x, y, 0, 0, 1, 1, 0, 0, 1}; }

void Road(PathObject& object, ObjectType type, std::vector<std::pair<float, float>> places) {
    object.type = type;
    for (std::size_t s = 0; s < places.size(); ++s) {
        const bool end = s == 0 || s + 1 == places.size();
        object.nodes[s] = Node(end ? 1.0f : 2.0f, s == 0 ? -1.0f : static_cast<float>(s - 1), places[s].first,
                               places[s].second);
    }
}

bool SameSegment(const DiffSegment& a, const DiffSegment& b) {
    return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
}

std::vector<DiffSegment> Links(const DiffOverlay& o, DiffMark mark) { return o.links[static_cast<int>(mark)]; }
std::vector<SceneVertex> Nodes(const DiffOverlay& o, DiffMark mark) { return o.nodes[static_cast<int>(mark)]; }

TEST(DiffOverlay, DrawsWhatDiffersEachInItsOwnKind) {
    PathNetwork file, open;
    Road(file.objects[1], ObjectType::Car, {{0, 0}, {10, 0}, {20, 0}, {30, 0}});  // its node 3 moves
    Road(file.objects[2], ObjectType::Boat, {{-500, 40}, {-480, 40}});             // gone
    file.objectCount = 2;
    Road(open.objects[1], ObjectType::Ped, {{700, 700}, {700, 720}, {700, 740}});  // new
    open.objects[2] = file.objects[1];
    open.objects[2].nodes[3].y = 6;
    open.objectCount = 2;
    const DiffOverlay o = BuildDiffOverlay(compare::DiffNetworks(file, open), file, open);

    // Whole objects by their links alone.
    ASSERT_EQ(Links(o, DiffMark::Removed).size(), 1u);
    EXPECT_TRUE(SameSegment(Links(o, DiffMark::Removed)[0], {-480, 40, -500, 40}));
    EXPECT_TRUE(Nodes(o, DiffMark::Removed).empty());
    ASSERT_EQ(Links(o, DiffMark::Added).size(), 2u);
    EXPECT_TRUE(SameSegment(Links(o, DiffMark::Added)[1], {700, 740, 700, 720}));
    // The moved node's link where it is and where it was; the rest of the road not.
    ASSERT_EQ(Links(o, DiffMark::Changed).size(), 1u);
    EXPECT_TRUE(SameSegment(Links(o, DiffMark::Changed)[0], {30, 6, 20, 0}));
    ASSERT_EQ(Links(o, DiffMark::OldShape).size(), 1u);
    EXPECT_TRUE(SameSegment(Links(o, DiffMark::OldShape)[0], {30, 0, 20, 0}));
    ASSERT_EQ(Nodes(o, DiffMark::Changed).size(), 1u);
    EXPECT_EQ(Nodes(o, DiffMark::Changed)[0].y, 6);
    ASSERT_EQ(Nodes(o, DiffMark::OldShape).size(), 1u);
    EXPECT_EQ(Nodes(o, DiffMark::OldShape)[0].y, 0);

    // The same network: nothing to draw.
    EXPECT_TRUE(BuildDiffOverlay(compare::DiffNetworks(open, open), open, open).Empty());
}

TEST(DiffOverlay, ANodeWithoutLinksIsShownByItsSquare) {
    PathNetwork file, open;
    Road(open.objects[1], ObjectType::Car, {{5, 5}});
    open.objectCount = 1;
    const DiffOverlay o = BuildDiffOverlay(compare::DiffNetworks(file, open), file, open);
    EXPECT_TRUE(Links(o, DiffMark::Added).empty());
    ASSERT_EQ(Nodes(o, DiffMark::Added).size(), 1u);
    EXPECT_EQ(Nodes(o, DiffMark::Added)[0].x, 5);
}

// What the batched frame sends of a kind: a line or square drawn again
// with the very same bits goes, anything that may light other pixels (the
// ends the other way round, -0 for 0) stays; runs cover every one once, in
// order, and what lies far apart is in runs of its own.
TEST(DiffOverlay, TheBatchSendsEachLineOnceInRunsOfNearbyOnes) {
    DiffOverlay o;
    auto& links = o.links[static_cast<int>(DiffMark::Changed)];
    links = {{0, 0, 10, 0}, {10, 0, 10, 5}, {0, 0, 10, 0}, {10, 0, 0, 0}, {-0.0f, 0, 10, 0}, {900, 900, 910, 900},
             {10, 0, 10, 5}};
    auto& nodes = o.nodes[static_cast<int>(DiffMark::Changed)];
    nodes = {{1, 2}, {3, 4}, {1, 2}, {-0.0f, 2}, {0, 2}, {800, 2}};
    o.links[static_cast<int>(DiffMark::Added)] = {{5, 6, 7, 8}};
    BatchDiffOverlay(o);

    const DiffBatch& changed = o.batches[static_cast<int>(DiffMark::Changed)];
    const std::vector<float> ends = {0, 0, 10, 0, 10, 0, 10, 5, 10, 0, 0, 0, -0.0f, 0, 10, 0, 900, 900, 910, 900};
    ASSERT_EQ(changed.linkEnds.size(), ends.size());
    for (std::size_t i = 0; i < ends.size(); ++i) {
        EXPECT_EQ(changed.linkEnds[i], ends[i]) << i;
        EXPECT_EQ(std::signbit(changed.linkEnds[i]), std::signbit(ends[i])) << i;
    }
    ASSERT_EQ(changed.nodes.size(), 5u);
    EXPECT_EQ(changed.nodes[1].y, 4);
    EXPECT_TRUE(std::signbit(changed.nodes[2].x));
    EXPECT_EQ(changed.nodes[4].x, 800);
    // Each kind keeps its own.
    EXPECT_EQ(o.batches[static_cast<int>(DiffMark::Added)].linkEnds, (std::vector<float>{5, 6, 7, 8}));
    EXPECT_TRUE(o.batches[static_cast<int>(DiffMark::Removed)].linkEnds.empty());

    const struct {
        const std::vector<BoundsGroup>& groups;
        std::size_t count;
        std::uint32_t farFirst;  // the far one starts a run of its own
    } runs[] = {{changed.linkGroups, 5, 4}, {changed.nodeGroups, 5, 4}};
    for (const auto& r : runs) {
        std::uint32_t next = 0;
        bool farApart = false;
        for (const BoundsGroup& g : r.groups) {
            EXPECT_EQ(g.first, next);
            next += g.count;
            if (g.first == r.farFirst) farApart = true;
        }
        EXPECT_EQ(next, r.count);
        EXPECT_TRUE(farApart);
    }
    EXPECT_EQ(changed.linkGroups.front().x1, 10);
    EXPECT_EQ(changed.linkGroups.front().y1, 5);
}

// The kept picture holds the last overlay's pixels: another comparison, or
// none, draws the frame anew; the same one keeps it.
TEST(DiffOverlay, ANewComparisonDrawsTheWholeFrame) {
    PathNetwork net;
    Road(net.objects[1], ObjectType::Car, {{0, 0}, {10, 0}});
    net.objectCount = 1;
    SceneInputs scene;
    scene.network = &net;
    scene.differences = std::make_shared<const DiffOverlay>();
    const FrameRecord first = RecordFrame(scene, {1.0});
    EXPECT_FALSE(ChangeBetween(first, RecordFrame(scene, {1.0})).whole);
    SceneInputs other = scene;
    other.differences = std::make_shared<const DiffOverlay>();
    EXPECT_TRUE(ChangeBetween(first, RecordFrame(other, {1.0})).whole);
    other.differences.reset();
    EXPECT_TRUE(ChangeBetween(first, RecordFrame(other, {1.0})).whole);
}

}  // namespace
}  // namespace vantrel
