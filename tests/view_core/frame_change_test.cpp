// Where one frame differs from the last: the selected object, the rings and
// the selection box mark a part of the ground; any other change, the whole.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "view/frame_change.h"

namespace vantrel::test {
namespace {

// Three objects of three nodes each, object 2 selected, two rings.
struct ThreeObjects {
    ThreeObjects() {
        for (int g = 1; g <= 3; ++g) {
            net->objectCount = 3;
            net->objects[g].type = ObjectType::Car;
            for (int n = 0; n < 3; ++n) {
                PathNode& node = net->objects[g].nodes[n];
                node.kind = n == 0 ? 1.0f : 2.0f;
                node.x = 100.0f * g + 10.0f * n, node.y = -50.0f * g + 5.0f * n;
            }
        }
        scene.network = net.get();
        scene.selection = Selection{2, 0};
        scene.marks = {{10, 20, MarkKind::Problem}, {300, -140, MarkKind::SnapTarget}};
        scene.worldPerPixel = 0.5f;
    }
    FrameRecord Record() const { return RecordFrame(scene, {1, 2, 3}); }

    std::unique_ptr<PathNetwork> net = std::make_unique<PathNetwork>();
    SceneInputs scene;
};

struct Frames : ::testing::Test, ThreeObjects {};

TEST_F(Frames, ASceneDrawnAgainChangesNothing) {
    const FrameChange change = ChangeBetween(Record(), Record());
    EXPECT_FALSE(change.whole);
    EXPECT_FALSE(change.changed);
}

TEST_F(Frames, AnythingButTheSelectedObjectRingsAndBoxRedrawsTheWhole) {
    const std::pair<std::string, std::function<void(ThreeObjects&)>> cases[] = {
        {"another selected object", [](ThreeObjects& f) { f.scene.selection.selectedObject = 3; }},
        {"a switch", [](ThreeObjects& f) { f.scene.switches.pedsVisible = true; }},
        {"the looks", [](ThreeObjects& f) { f.scene.looks.showAllLinks = true; }},
        {"lanes under a selection", [](ThreeObjects& f) { f.scene.looks.showLanes = true; }},
        {"the route", [](ThreeObjects& f) { f.scene.route = {{1, 2}, {3, 4}}; }},
        {"the scale", [](ThreeObjects& f) { f.scene.worldPerPixel = 0.25f; }},
        {"the object count", [](ThreeObjects& f) { f.net->objectCount = 2; }},
        {"a node not a number", [](ThreeObjects& f) {
             f.net->objects[2].nodes[5].x = std::numeric_limits<float>::quiet_NaN();
         }},
    };
    for (const auto& [what, change] : cases) {
        ThreeObjects f;
        const FrameRecord before = f.Record();
        change(f);
        EXPECT_TRUE(ChangeBetween(before, f.Record()).whole) << what;
    }
    // The drawing's state (camera, viewport, batch) too.
    EXPECT_TRUE(ChangeBetween(RecordFrame(scene, {1, 2, 3}), RecordFrame(scene, {1, 2, 4})).whole);
}

TEST_F(Frames, RingsAddedOrGoneMarkOnlyTheirOwnPlaces) {
    const FrameRecord two = Record();
    scene.marks.insert(scene.marks.begin() + 1, SceneMark{-40, 70, MarkKind::Selected});  // 9 pixels
    const FrameRecord three = Record();
    for (const auto& [from, to] : {std::pair{&two, &three}, std::pair{&three, &two}}) {
        const FrameChange change = ChangeBetween(*from, *to);
        ASSERT_FALSE(change.whole);
        ASSERT_TRUE(change.changed);
        EXPECT_FLOAT_EQ(change.changed->minX, -44.5f);
        EXPECT_FLOAT_EQ(change.changed->maxX, -35.5f);
        EXPECT_FLOAT_EQ(change.changed->minY, 65.5f);
        EXPECT_FLOAT_EQ(change.changed->maxY, 74.5f);
    }
}

TEST_F(Frames, AMovedNodeMarksBothPlacesOfItsObject) {
    const FrameRecord before = Record();
    net->objects[2].nodes[1].x = 400;  // from 210
    const FrameChange change = ChangeBetween(before, Record());
    ASSERT_FALSE(change.whole);
    ASSERT_TRUE(change.changed);
    // Every slot of object 2 before and after (empty ones at 0, 0), with the cross's reach.
    EXPECT_LE(change.changed->minX, 0 - kCrossHalf);
    EXPECT_GE(change.changed->maxX, 400 + kCrossHalf);
    EXPECT_LE(change.changed->minY, -100 - kCrossHalf);
    // Object 3 (x from 300) lies partly inside only because object 2 reaches there.
    EXPECT_LT(change.changed->maxX, 400 + 2 * kCrossHalf + 1);
}

TEST_F(Frames, AMovedRingAndABoxMarkWhereTheyWereAndAre) {
    const FrameRecord before = Record();
    scene.marks[0].x = 30;  // a problem ring, 12 pixels of 0.5 each
    scene.box = std::array<float, 4>{-200, 50, -150, 10};
    const FrameChange change = ChangeBetween(before, Record());
    ASSERT_FALSE(change.whole);
    ASSERT_TRUE(change.changed);
    EXPECT_FLOAT_EQ(change.changed->minX, -200);
    EXPECT_FLOAT_EQ(change.changed->maxX, 30 + 6);
    EXPECT_FLOAT_EQ(change.changed->minY, 10);
    EXPECT_FLOAT_EQ(change.changed->maxY, 50);
    // Another selected node of the same object: that object only.
    const FrameRecord now = Record();
    scene.selection.selectedNode = 2;
    const FrameChange node = ChangeBetween(now, Record());
    ASSERT_TRUE(node.changed);
    EXPECT_FLOAT_EQ(node.changed->minY, -100 - (kCrossHalf + 1));
}

}  // namespace
}  // namespace vantrel::test
