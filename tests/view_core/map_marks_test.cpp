// The marks' scale, which findings get a ring, and the search for the end
// node a moving node snaps onto.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "view/map_marks.h"

namespace vantrel::test {
namespace {

// Where ground point (x, y) lands, in pixels, by perspective(45) of the camera
// for a square viewport `size` pixels high, worked out by hand.
double PixelX(const Camera& c, double x, int size) {
    const double f = 1.0 / std::tan(22.5 * std::acos(-1.0) / 180.0);
    return (f * (x + c.panX) / -c.zoom + 1.0) * size / 2.0;
}

TEST(GroundUnitsPerPixel, IsThePixelScaleOfTheProjectionAtTheGround) {
    const struct {
        Camera camera;
        int size;
    } cases[] = {{{0, 0, -500}, 400}, {{30, -12, -25}, 400}, {{-800, 400, -3900}, 757}, {{0, 0, -50}, 1}};
    for (const auto& c : cases) {
        const float units = GroundUnitsPerPixel(c.camera, c.size);
        // 100 pixels apart on screen, wherever the two points lie.
        const double x0 = 17.0 - c.camera.panX, x1 = x0 + 100.0 * units;
        EXPECT_NEAR(PixelX(c.camera, x1, c.size) - PixelX(c.camera, x0, c.size), 100.0, 1e-3)
            << "zoom " << c.camera.zoom << " size " << c.size;
    }
    EXPECT_EQ(GroundUnitsPerPixel({0, 0, -500}, 0), 0.0f);
}

class MarksTest : public ::testing::Test {
protected:
    // Car 1, ped 2, boat 3, car 4: an inner node 0, end nodes 1 and 2, and
    // after an empty slot a stray end node 4; node j at (100 g + 20 j, -20 j).
    void SetUp() override {
        const ObjectType types[] = {ObjectType::Car, ObjectType::Ped, ObjectType::Boat, ObjectType::Car};
        for (int g = 1; g <= 4; ++g) {
            PathObject& object = net_->objects[g];
            object.type = types[g - 1];
            for (int j : {0, 1, 2, 4}) {
                object.nodes[j].kind = j == 0 ? 2.0f : 1.0f;
                object.nodes[j].x = static_cast<float>(100 * g + 20 * j);
                object.nodes[j].y = static_cast<float>(-20 * j);
            }
        }
        net_->objectCount = 4;
    }

    std::unique_ptr<PathNetwork> net_ = std::make_unique<PathNetwork>();
};

check::Finding Joint(const char* code, int object, int node) {
    return {check::Severity::Warning, object, node, code, "message"};
}

TEST_F(MarksTest, JointFindingsOfShownLiveNodesGetARingAtTheNodeAsItIsNow) {
    DisplaySwitches onlyCars;  // the start: cars shown, peds and boats not
    DisplaySwitches all;
    all.pedsVisible = all.boatsVisible = true;
    const struct {
        const char* what;
        check::Finding finding;
        DisplaySwitches switches;
        int selected;
        bool ringed;
    } cases[] = {
        {"an open end", Joint("joint-open", 1, 1), onlyCars, 0, true},
        {"a crowded point", Joint("joint-crowded", 4, 2), onlyCars, 0, true},
        {"a near miss", Joint("joint-near", 3, 1), all, 0, true},
        {"a node of another rule", Joint("link-loop", 1, 1), onlyCars, 0, false},
        {"a finding about a whole object", Joint("joint-open", 1, check::kNoNode), onlyCars, 0, false},
        {"a finding about the file", Joint("joint-open", check::kNoObject, 1), onlyCars, 0, false},
        {"a hidden ped", Joint("joint-near", 2, 1), onlyCars, 0, false},
        {"a hidden ped that is selected", Joint("joint-near", 2, 1), onlyCars, 2, true},
        {"a node past the first empty slot", Joint("joint-open", 1, 4), onlyCars, 0, false},
        {"an empty slot", Joint("joint-open", 1, 3), onlyCars, 0, false},
        {"an object beyond the count", Joint("joint-open", 5, 1), all, 0, false},
        {"an object number out of range", Joint("joint-open", PathNetwork::kSlots, 1), all, 0, false},
    };
    for (const auto& c : cases) {
        const auto marks = ProblemMarks(*net_, {c.finding}, c.switches, c.selected);
        if (!c.ringed) {
            EXPECT_TRUE(marks.empty()) << c.what;
            continue;
        }
        const PathNode& node = net_->objects[c.finding.object].nodes[c.finding.node];
        EXPECT_EQ(marks, (std::vector<SceneMark>{{node.x, node.y, MarkKind::Problem}})) << c.what;
    }
}

TEST_F(MarksTest, ARingFollowsItsNodeAndEachFindingHasOne) {
    net_->objects[1].nodes[2].x = -7.5f;
    net_->objects[1].nodes[2].y = 3.25f;
    const check::Findings findings = {Joint("joint-open", 1, 2), Joint("joint-open", 4, 1),
                                      Joint("joint-crowded", 1, 2)};
    EXPECT_EQ(ProblemMarks(*net_, findings, {}, 0),
              (std::vector<SceneMark>{{-7.5f, 3.25f, MarkKind::Problem},
                                      {420.0f, -20.0f, MarkKind::Problem},
                                      {-7.5f, 3.25f, MarkKind::Problem}}));
}

// At zoom -500 over 400 pixels one pixel spans about 1.035 units: 8 pixels
// reach 8.28 units.
TEST_F(MarksTest, SnapTargetIsTheNearestEndOfAnotherShownObjectOfTheSameGraph) {
    const float units = GroundUnitsPerPixel({0, 0, -500}, 400);
    const double reach = 8.0 * units;
    DisplaySwitches all;
    all.pedsVisible = all.boatsVisible = true;
    const struct {
        const char* what;
        int moving;
        WorldPoint pointer;
        DisplaySwitches switches;
        NodeRef target;
    } cases[] = {
        {"just inside the reach", 1, {static_cast<float>(420 + reach * 0.99), -20}, all, MakeNodeRef(4, 1)},
        {"just beyond the reach", 1, {static_cast<float>(420 + reach * 1.01), -20}, all, 0},
        {"on the diagonal inside", 1, {static_cast<float>(440 + reach * 0.7), static_cast<float>(-40 - reach * 0.7)},
         all, MakeNodeRef(4, 2)},
        {"the moving object's own end", 4, {421.5f, -20}, all, 0},
        {"a car's end for a boat", 3, {421.5f, -20}, all, MakeNodeRef(4, 1)},
        {"a boat's end for a car", 1, {321.5f, -20}, all, MakeNodeRef(3, 1)},
        {"a ped's end for a car", 1, {221.5f, -20}, all, 0},
        {"a car's end for a ped", 2, {421.5f, -20}, all, 0},
        {"an inner node", 1, {401.5f, 0}, all, 0},
        {"an end past the first empty slot", 1, {481.5f, -80}, all, 0},
        {"a hidden boat's end", 1, {321.5f, -20}, {}, 0},
        {"nothing moves", 0, {421.5f, -20}, all, 0},
    };
    for (const auto& c : cases) {
        const SnapTarget t = FindSnapTarget(*net_, c.moving, c.pointer, units, c.switches);
        EXPECT_EQ(t.node, c.target) << c.what;
        if (c.target == 0) continue;
        const PathNode& node = net_->objects[NodeRefObject(c.target)].nodes[NodeRefNode(c.target)];
        EXPECT_EQ(t.x, node.x) << c.what;
        EXPECT_EQ(t.y, node.y) << c.what;
    }
    // Both of car 4's ends within 24 pixels: the nearer one.
    EXPECT_EQ(FindSnapTarget(*net_, 1, {431, -31}, units, all, 24.0).node, MakeNodeRef(4, 2));
    EXPECT_EQ(FindSnapTarget(*net_, 1, {429, -29}, units, all, 24.0).node, MakeNodeRef(4, 1));
}

TEST_F(MarksTest, EquallyNearEndsGoToTheLowestNodeRefAndTheReachScalesWithTheZoom) {
    // End 1 of boat 3 and end 1 of car 4 moved 2 units either side of a point.
    net_->objects[3].nodes[1].x = 500.0f;
    net_->objects[3].nodes[1].y = 10.0f;
    net_->objects[4].nodes[1].x = 504.0f;
    net_->objects[4].nodes[1].y = 10.0f;
    net_->objects[3].type = ObjectType::Car;
    const WorldPoint between{502.0f, 10.0f};
    const float near = GroundUnitsPerPixel({0, 0, -500}, 400);
    EXPECT_EQ(FindSnapTarget(*net_, 2, between, near, {}).node, 0) << "peds never reach cars";
    net_->objects[2].type = ObjectType::Car;
    EXPECT_EQ(FindSnapTarget(*net_, 2, between, near, {}).node, MakeNodeRef(3, 1));
    // Far out, 2 units are well under a pixel; close in, far over 8.
    const float far = GroundUnitsPerPixel({0, 0, -3000}, 400);
    const float close = GroundUnitsPerPixel({0, 0, -25}, 400);
    EXPECT_EQ(FindSnapTarget(*net_, 2, {510, 10}, far, {}).node, MakeNodeRef(4, 1));
    EXPECT_EQ(FindSnapTarget(*net_, 2, {510, 10}, close, {}).node, 0);
}

// Snapping never crowds a joint: an end that already meets another end of
// its graph is passed over, and what it meets is told. Car 4's end 1 lies at
// (420, -20); a fifth object puts an end of its own there, or not.
TEST_F(MarksTest, SnapTargetIsFreeOrTheNearestPairedEndIsNamed) {
    const float units = GroundUnitsPerPixel({0, 0, -500}, 400);
    DisplaySwitches cars;  // cars only, as at the start
    const struct {
        const char* what;
        std::optional<ObjectType> fifth;  // the fifth object's type; none: no fifth object
        bool fifthEnd;                    // its node at (420, -20) is an end (else inner)
        int movingNodeAtJoint;            // a node of car 1 moved onto (420, -20); -1: none
        int movingNode;                   // the node of car 1 that moves
        NodeRef node, paired, meets;
    } cases[] = {
        {"another car's end pairs it", ObjectType::Car, true, -1, 1, 0, MakeNodeRef(4, 1), MakeNodeRef(5, 0)},
        {"a hidden boat's end pairs it too", ObjectType::Boat, true, -1, 1, 0, MakeNodeRef(4, 1), MakeNodeRef(5, 0)},
        {"a ped's end is of another graph", ObjectType::Ped, true, -1, 1, MakeNodeRef(4, 1), 0, 0},
        {"a disabled object is never written", ObjectType::None, true, -1, 1, MakeNodeRef(4, 1), 0, 0},
        {"an inner node is no end", ObjectType::Car, false, -1, 1, MakeNodeRef(4, 1), 0, 0},
        {"the moving object's other end pairs it", std::nullopt, false, 2, 1, 0, MakeNodeRef(4, 1),
         MakeNodeRef(1, 2)},
        {"the moving node itself on the joint", std::nullopt, false, 1, 1, MakeNodeRef(4, 1), 0, 0},
        {"nothing there but the end", std::nullopt, false, -1, 1, MakeNodeRef(4, 1), 0, 0},
    };
    for (const auto& c : cases) {
        SetUp();
        net_->objects[5] = PathObject{};
        net_->objectCount = 4;
        if (c.fifth) {
            net_->objectCount = 5;
            net_->objects[5].type = *c.fifth;
            net_->objects[5].nodes[0] = {c.fifthEnd ? 1.0f : 2.0f, -1, 0, 420, -20};
        }
        if (c.movingNodeAtJoint >= 0) {
            net_->objects[1].nodes[c.movingNodeAtJoint].x = 420;
            net_->objects[1].nodes[c.movingNodeAtJoint].y = -20;
        }
        const SnapTarget t = FindSnapTarget(*net_, 1, {421.5f, -20}, units, cars, kSnapPixels, c.movingNode);
        EXPECT_EQ(t.node, c.node) << c.what;
        EXPECT_EQ(t.paired, c.paired) << c.what;
        EXPECT_EQ(t.meets, c.meets) << c.what;
    }
}

TEST_F(MarksTest, AFartherFreeEndWinsOverANearerPairedOne) {
    net_->objectCount = 5;
    net_->objects[5].type = ObjectType::Car;
    net_->objects[5].nodes[0] = {1.0f, -1, 0, 420, -20};
    const float units = GroundUnitsPerPixel({0, 0, -500}, 400);
    // (429, -29) is nearer car 4's end 1 at (420, -20) than its end 2 at (440, -40).
    const SnapTarget t = FindSnapTarget(*net_, 1, {429, -29}, units, {}, 24.0, 1);
    EXPECT_EQ(t.node, MakeNodeRef(4, 2));
    EXPECT_EQ(t.paired, 0) << "nothing to tell once it snaps";
    EXPECT_EQ(t.x, 440.0f);
    EXPECT_EQ(t.y, -40.0f);
}

TEST_F(MarksTest, ThePairedEndNoteSaysWhyAndHowAJunctionTakesANewRoad) {
    EXPECT_EQ(PairedEndNote(*net_, {}), "");
    // Car 4 (ends 1 and 2) meets car 1: two roads.
    SnapTarget roads;
    roads.paired = MakeNodeRef(4, 1);
    roads.meets = MakeNodeRef(1, 2);
    EXPECT_EQ(PairedEndNote(*net_, roads),
              "Not snapped: object 4 node 1 already meets object 1 node 2, and the game joins only two ends. "
              "Snap onto a free end, or join the roads at a junction object.");
    // Car 1's empty slot 3 filled with an end: its stray end 4 counts again, four in all.
    net_->objects[1].nodes[3] = {1.0f, -1, 0, 160, -60};
    EXPECT_EQ(PairedEndNote(*net_, roads),
              "Not snapped: object 4 node 1 already meets object 1 node 2, and the game joins only two ends. "
              "To join junction 1, select object 1 and press A at your road's free end: the new arm's end "
              "snaps onto it.");
}

}  // namespace
}  // namespace vantrel::test
