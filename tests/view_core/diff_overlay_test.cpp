// What the map draws of a comparison: whole objects removed and added, of a
// changed one only its changed nodes and their links over their old shape;
// and that a new comparison redraws the whole kept picture.
#include <gtest/gtest.h>

#include <algorithm>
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
