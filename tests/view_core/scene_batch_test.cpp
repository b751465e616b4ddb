// The batch is rebuilt exactly when something it is drawn from changed, and
// holds the unselected objects in drawing order with the colours in force.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "tests/view_core/three_objects.h"
#include "view/road_bands.h"
#include "view/scene_batch.h"

namespace vantrel::test {
namespace {

class SceneBatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        FillThreeObjects(*net_);
        scene_.network = net_.get();
        ASSERT_TRUE(batch_.Update(scene_));
    }

    std::unique_ptr<PathNetwork> net_ = std::make_unique<PathNetwork>();
    SceneInputs scene_;
    SceneBatch batch_;
};

TEST_F(SceneBatchTest, RebuildsOnEveryChangeOfWhatItDraws) {
    struct Case {
        std::string what;
        std::function<void(PathNetwork&, SceneInputs&)> change;
    };
    const Case cases[] = {
        {"a node's x", [](PathNetwork& n, SceneInputs&) { n.objects[2].nodes[1].x += 0.0625f; }},
        {"a node's y", [](PathNetwork& n, SceneInputs&) { n.objects[3].nodes[2].y = 7.0f; }},
        {"a kind", [](PathNetwork& n, SceneInputs&) { n.objects[1].nodes[1].kind = 0.0f; }},
        {"a link", [](PathNetwork& n, SceneInputs&) { n.objects[1].nodes[2].nextNode = 1.0f; }},
        {"a type", [](PathNetwork& n, SceneInputs&) { n.objects[2].type = ObjectType::Ped; }},
        {"the object count", [](PathNetwork& n, SceneInputs&) { n.objectCount = 2; }},
        {"the selected object", [](PathNetwork&, SceneInputs& s) { s.selection.selectedObject = 2; }},
        {"the cars switch", [](PathNetwork&, SceneInputs& s) { s.switches.carsVisible = false; }},
        {"the peds switch", [](PathNetwork&, SceneInputs& s) { s.switches.pedsVisible = true; }},
        {"the boats switch", [](PathNetwork&, SceneInputs& s) { s.switches.boatsVisible = true; }},
        {"a field nothing draws", [](PathNetwork& n, SceneInputs&) { n.objects[1].nodes[0].flag3 = 2.0f; }},
        {"showing all links", [](PathNetwork&, SceneInputs& s) { s.looks.showAllLinks = true; }},
        {"colouring by a field", [](PathNetwork&, SceneInputs& s) { s.looks.colourBy = ColourBy::Height; }},
        {"showing lanes", [](PathNetwork&, SceneInputs& s) { s.looks.showLanes = true; }},
        {"the lane width", [](PathNetwork&, SceneInputs& s) { s.looks.laneWidth = 2.5f; }},
        {"a median", [](PathNetwork& n, SceneInputs&) { n.objects[1].nodes[1].wideness = 3.0f; }},
    };
    for (const Case& c : cases) {
        PathNetwork saved = *net_;
        const SceneInputs savedScene = scene_;
        const auto revision = batch_.Revision();
        c.change(*net_, scene_);
        EXPECT_TRUE(batch_.Update(scene_)) << c.what;
        EXPECT_NE(batch_.Revision(), revision) << c.what;
        *net_ = saved;
        scene_ = savedScene;
        EXPECT_TRUE(batch_.Update(scene_)) << c.what << " undone";
    }
}

// In the editor the batch hears of edits from the document instead of
// comparing a copy: a notice of an object it draws, or of the count, must
// rebuild it; the selected object's own edits (a drag) must not.
TEST_F(SceneBatchTest, FollowingChangesRebuildsOnNoticesOfWhatItDraws) {
    batch_.FollowChanges();
    scene_.selection = {2, 0};
    ASSERT_TRUE(batch_.Update(scene_));
    auto notice = [](int first, int last, bool count) {
        DocumentChange change;
        change.AddObjects(first, last);
        change.count = count;
        return change;
    };
    const struct {
        const char* what;
        DocumentChange change;
        bool rebuilds;
    } cases[] = {
        {"another object", notice(3, 3, false), true},
        {"a range over the selected object", notice(1, 3, false), true},
        {"the count", notice(0, -1, true), true},
        {"the selected object alone", notice(2, 2, false), false},
        {"the selection alone", notice(0, -1, false), false},
    };
    for (const auto& c : cases) {
        net_->objects[3].nodes[0].x += 1.0f;  // what a notice would announce
        batch_.NoteChange(c.change);
        EXPECT_EQ(batch_.Update(scene_), c.rebuilds) << c.what;
        EXPECT_FALSE(batch_.Update(scene_)) << c.what << ": a notice counts once";
    }
    // Without a notice an edit in place goes unseen; the inputs still count.
    net_->objects[1].nodes[0].x += 1.0f;
    EXPECT_FALSE(batch_.Update(scene_));
    scene_.selection = {0, -1};
    EXPECT_TRUE(batch_.Update(scene_));
    EXPECT_EQ(batch_.Points()[0].x, net_->objects[1].nodes[0].x);
}

TEST_F(SceneBatchTest, KeepsItsArraysWhenOnlyTheRestOfTheFrameChanges) {
    ConnectState connect;
    connect.connectMode = 1;
    connect.connectCount = 1;
    scene_.connect = &connect;
    scene_.selection.selectedNode = 2;
    scene_.switches.mapDisabled = true;
    scene_.switches.lineCapsDisabled = true;
    const auto revision = batch_.Revision();
    EXPECT_FALSE(batch_.Update(scene_));
    EXPECT_EQ(batch_.Revision(), revision);
    net_->objects[4].nodes[0].kind = 2.0f;  // above objectCount: not drawn
    EXPECT_FALSE(batch_.Update(scene_));
}

TEST_F(SceneBatchTest, DrawingOrderAndColours) {
    // Object 1: inner node 0 (blue), end nodes 1 and 2 (green) linked to 0.
    net_->objects[1].nodes[1].kind = 3.0f;  // keeps the colour set last
    scene_.selection.selectedObject = 0;
    batch_.Update(scene_);
    const auto& points = batch_.Points();
    const auto& links = batch_.Links();
    ASSERT_EQ(points.size(), 9u);
    ASSERT_EQ(links.size(), 6u);
    EXPECT_EQ(points[0].name, MakeNodeRef(1, 0));
    EXPECT_EQ(points[0].order, 0);
    EXPECT_EQ(points[1].order, 1);  // node 0 has no link
    EXPECT_EQ(links[0].order, 2);   // node 1's link follows its point
    EXPECT_EQ(points[1].b, 1.0f);   // kind 3 after a blue node: still blue
    EXPECT_EQ(points[2].r, 0.0f);
    EXPECT_EQ(points[2].g, 1.0f);
    EXPECT_EQ(batch_.SequenceLength(), 15);
    const auto end = batch_.EndColour();
    EXPECT_EQ(end[0], 1.0f);  // the last link's magenta
    EXPECT_EQ(end[1], 0.0f);
    EXPECT_EQ(end[2], 1.0f);

    // With an object selected the others keep their nodes only.
    scene_.selection.selectedObject = 2;
    batch_.Update(scene_);
    EXPECT_EQ(batch_.Points().size(), 6u);
    EXPECT_TRUE(batch_.Links().empty());
    EXPECT_EQ(batch_.Points()[3].name, MakeNodeRef(3, 0));
}

// With Show Lanes it keeps the roads of the objects it draws, bands before
// lines, and leaves the points and links as they were.
TEST_F(SceneBatchTest, RoadsOfTheUnselectedObjects) {
    for (PathObject& object : net_->objects) {
        for (PathNode& node : object.nodes) node.flag1 = 1, node.flag2 = 1;
    }
    net_->objects[3].nodes[1].wideness = 6;
    scene_.selection.selectedObject = 2;
    scene_.looks.showAllLinks = true;
    batch_.Update(scene_);
    const auto points = batch_.Points();
    EXPECT_FALSE(batch_.Roads().walked);
    EXPECT_TRUE(batch_.Roads().quads.empty());

    scene_.looks.showLanes = true;
    ASSERT_TRUE(batch_.Update(scene_));
    const BatchRoads& roads = batch_.Roads();
    EXPECT_TRUE(roads.walked);
    // Objects 1 and 3, two links each, a lane each way; one median.
    ASSERT_EQ(roads.quads.size(), 5u);
    EXPECT_EQ(roads.quads[0].r, kLaneColour[0]);
    EXPECT_EQ(roads.quads[3].r, kMedianColour[0]) << "over the road of its own link";
    EXPECT_EQ(roads.quads[4].r, kLaneColour[0]);
    EXPECT_LT(roads.quads[0].quad.corners[0].x, 15.0f) << "object 1 first";
    EXPECT_GT(roads.quads[2].quad.corners[0].x, 25.0f) << "then object 3: object 2, selected, is not batched";
    // A centre line on each link without a median.
    ASSERT_EQ(roads.lines.size(), 3u);
    EXPECT_EQ(roads.lines[0].g, kLaneLineColour[1]);
    EXPECT_EQ(roads.endColour, (std::array<float, 3>{kLaneLineColour[0], kLaneLineColour[1], kLaneLineColour[2]}));
    EXPECT_EQ(roads.endLineWidth, kLaneLineWidth);
    ASSERT_EQ(batch_.Points().size(), points.size());
    for (std::size_t i = 0; i < points.size(); ++i) EXPECT_EQ(batch_.Points()[i].order, points[i].order);
}

TEST_F(SceneBatchTest, LeadingPointsInTheStartColour) {
    net_->objects[1].nodes[0].kind = 0.5f;  // neither end nor inner node
    batch_.Update(scene_);
    EXPECT_EQ(batch_.LeadingPoints(), 1);
    EXPECT_EQ(batch_.Points()[0].r, 0.5f);
    net_->objects[1].nodes[0].kind = 2.0f;
    batch_.Update(scene_);
    EXPECT_EQ(batch_.LeadingPoints(), 0);
}

}  // namespace
}  // namespace vantrel::test
