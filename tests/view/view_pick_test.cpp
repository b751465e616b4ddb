// Picking through GL_SELECT and the screen-to-ground mapping, on the real
// widget's context.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <QTest>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/view/view_fixture.h"
#include "view/screen_to_world.h"

namespace vantrel::test {
namespace {

// Runs the view's node pick and its screen-to-ground mapping against small scenes built in a
// fixture. Each case places nodes, may change the selection or camera, and names a world point;
// the parameterised test turns that point into a pixel and compares the two node references the
// pick returns, where 0 stands for no node. Later tests send a click through the route tool, use
// the mapping after a pick, and check the mapping against known cameras and a projection that
// cannot be inverted.
struct PickCase {
    const char* name;
    std::function<void(ViewFixture&)> setup;
    double wx, wy;  // where the click lands
    NodeRef first, second;
};

// A lone end node, root, of the given type.
void Node(ViewFixture& f, int g, int j, ObjectType type, float x, float y) {
    f.SetNode(g, j, type, 1, -1, x, y);
}

// Object g gets `links` links running under the origin, in pairs of nodes
// left and right of it that link to each other, while no node of g lies there.
void LinksUnderOrigin(ViewFixture& f, int g, int links) {
    // Even slots go left and odd ones right, each linking to its partner. Slots 0 and 1 lie at
    // (-10, 0) and (10, 0), so both their links cross the origin; 12 links make six rows, from y =
    // 0 to y = 1. Pass an even count, or the last node links to a slot not set here.
    for (int j = 0; j < links; ++j) {
        const bool left = j % 2 == 0;
        const float row = static_cast<float>(j / 2) * 0.2f;
        f.SetNode(g, j, ObjectType::Car, 1, static_cast<float>(left ? j + 1 : j - 1), left ? -10.0f : 10.0f, row);
    }
}

// The test framework calls this while registering tests, before any test has a view, so each scene
// is a function run later on that test's own fixture.
std::vector<PickCase> Cases() {
    const NodeRef a = MakeNodeRef(1, 0), a1 = MakeNodeRef(1, 1), b = MakeNodeRef(2, 0);
    return {
        {"EmptyGround", [](ViewFixture& f) { Node(f, 1, 0, ObjectType::Car, 0, 0); }, 30, 30, 0, 0},
        {"OneNode", [](ViewFixture& f) { Node(f, 1, 0, ObjectType::Car, 0, 0); }, 0, 0, a, 0},
        {"TwoObjectsInDrawingOrder",
         [](ViewFixture& f) {
             Node(f, 1, 0, ObjectType::Car, 0.5f, 0);  // drawn first though it lies right
             Node(f, 2, 0, ObjectType::Car, -0.5f, 0);
         },
         0, 0, a, b},
        {"TwoNodesOfOneObjectInSlotOrder",
         [](ViewFixture& f) {
             Node(f, 1, 0, ObjectType::Car, 0.5f, 0);
             Node(f, 1, 1, ObjectType::Car, -0.5f, 0);
         },
         0, 0, a, a1},
        {"SelectedObjectComesLast",
         [](ViewFixture& f) {
             Node(f, 1, 0, ObjectType::Car, 0, 0);
             Node(f, 2, 0, ObjectType::Car, 0, 0);
             // Object 1 would come first by number; being selected moves it behind object 2.
             f.Select({1, -1});
         },
         0, 0, b, a},
        {"HiddenTypeCannotBePicked",
         [](ViewFixture& f) {
             // No switch is set here, so the case relies on the fixture showing cars but not peds.
             Node(f, 1, 0, ObjectType::Ped, 0, 0);
             Node(f, 2, 0, ObjectType::Car, 0, 0);
         },
         0, 0, b, 0},
        {"DisabledObjectCannotBePicked", [](ViewFixture& f) { Node(f, 1, 0, ObjectType::None, 0, 0); }, 0, 0, 0,
         0},
        {"SelectedObjectPickedWhateverItsType",
         [](ViewFixture& f) {
             Node(f, 1, 0, ObjectType::Boat, 0, 0);
             f.Select({1, -1});
         },
         0, 0, a, 0},
        // Ten named records overflow the buffer: the nearest node instead.
        {"OverflowTakesTheNearestNode",
         [](ViewFixture& f) {
             for (int j = 0; j < 9; ++j) Node(f, 1, j, ObjectType::Car, -0.95f + 0.25f * j, 0.5f);
             Node(f, 2, 0, ObjectType::Car, 0.1f, 0.05f);  // drawn last, nearest
         },
         0, 0, b, 0},
        {"OverflowTakesTheSelectedObjectsNearestFirst",
         [](ViewFixture& f) {
             // Slot 4 lies at x = -0.95 + 4 * 0.25 = 0.05, about 0.5 from the click. Object 2's
             // node is only about 0.11 away, yet the selected object's node wins.
             for (int j = 0; j < 9; ++j) Node(f, 1, j, ObjectType::Car, -0.95f + 0.25f * j, 0.5f);
             Node(f, 2, 0, ObjectType::Car, 0.1f, 0.05f);
             f.Select({1, -1});
         },
         0, 0, MakeNodeRef(1, 4), 0},
        {"OverflowOfNodesAtOnePointTakesTheFirstDrawn",
         [](ViewFixture& f) {
             // All distances tie, so a later node must not replace an equally near earlier one.
             for (int j = 0; j < 10; ++j) Node(f, 1, j, ObjectType::Car, 0, 0);
         },
         0, 0, a, 0},
        {"OverflowOfLinksAloneGivesNothing", [](ViewFixture& f) { LinksUnderOrigin(f, 1, 12); }, 0, 0, 0, 0},
        {"NodeAfterAFewLinkRecordsIsSeen",
         [](ViewFixture& f) {
             // An unnamed record takes three words, so the ground and two links fill words 0..8
             // and the node's record starts at word 9, still within the scan.
             LinksUnderOrigin(f, 1, 2);
             Node(f, 2, 0, ObjectType::Car, 0, 0);
         },
         0, 0, b, 0},
        {"NamesPastTheScannedWordsAreNotSeen",
         [](ViewFixture& f) {
             LinksUnderOrigin(f, 1, 6);  // ground + six unnamed records fill words 0..20
             // This record starts at word 21. The buffer must not overflow here, since the
             // nearest-node search would then find this node.
             Node(f, 2, 0, ObjectType::Car, 0, 0);
         },
         0, 0, 0, 0},
        {"FarBeyondTheDisplayFarPlane",
         [](ViewFixture& f) {
             Node(f, 1, 0, ObjectType::Car, 0, 0);
             // Replaces the test's zoom of -100; a pick clipped at the display's far plane would
             // miss the node.
             f.view->camera.zoom = -5000;
         },
         0, 0, a, 0},
    };
}

class Pick : public ::testing::TestWithParam<PickCase> {};

TEST_P(Pick, FindsTheNodesDrawnUnderTheCursor) {
    ViewFixture f(MapFile::Missing);
    f.view->camera.zoom = -100;
    // Runs after the default zoom is set and before the pixel is computed, so a case can change
    // the camera and still click on its point.
    GetParam().setup(f);
    const PixelPos at = f.At(GetParam().wx, GetParam().wy);
    const auto [first, second] = f.view->PickNodes(static_cast<int>(at.x), static_cast<int>(at.y));
    EXPECT_EQ(first, GetParam().first);
    EXPECT_EQ(second, GetParam().second);
}

// The names become part of the test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(Cases, Pick, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Find Route's clicks pick as a double-click does, crowded spots included.
TEST(PickState, FindRoutesClickTakesTheNearestNodeWhereTheHitsOverflow) {
    ViewFixture f(MapFile::Missing);
    f.view->camera.zoom = -100;
    for (int j = 0; j < 9; ++j) Node(f, 1, j, ObjectType::Car, -0.95f + 0.25f * j, 0.5f);
    Node(f, 2, 0, ObjectType::Car, 0.1f, 0.05f);
    // The tool must be running before the click, which goes through the widget's own mouse
    // handling rather than straight to the pick.
    f.view->StartRouteTool();
    const PixelPos at = f.At(0, 0);
    QTest::mouseClick(f.view.get(), Qt::LeftButton, {}, QPoint(static_cast<int>(at.x), static_cast<int>(at.y)));
    EXPECT_EQ(f.view->Route().First(), MakeNodeRef(2, 0));
}

TEST(PickState, LeavesTheDisplayProjectionInForce) {
    ViewFixture f(MapFile::Missing);
    f.SetNode(1, 0, ObjectType::Car, 1, -1, 0, 0);
    f.view->camera = {12, -7, -300};
    f.view->PickNodes(200, 200);
    const QImage before = f.Frame();
    // ScreenToWorld reads the display projection after a pick: still the centre.
    const WorldPoint p = f.view->ScreenToWorld(kViewSize / 2, kViewSize / 2);
    // A pan of (12, -7) moves the world under a fixed eye, bringing (-12, 7) to the centre.
    EXPECT_NEAR(p.x, -12, 0.5);
    EXPECT_NEAR(p.y, 7, 0.5);
    EXPECT_EQ(f.Frame(), before);
}

// --- Screen to world ----------------------------------------------------------------

TEST(ScreenToWorld, CentreGivesMinusThePan) {
    ViewFixture f(MapFile::Missing);
    for (const Camera cam : {Camera{0, 0, -500}, Camera{30, -40, -500}, Camera{-1234.5f, 987, -60}}) {
        f.view->camera = cam;
        const WorldPoint p = f.view->ScreenToWorld(kViewSize / 2, kViewSize / 2);
        // One pixel off the exact centre is at most one pixel's worth of world units.
        const double unitsPerPixel = -cam.zoom * 0.83 / (kViewSize / 2.0);
        // The tolerance grows with the distance: at zoom -500 it is over eight times that at -60.
        EXPECT_NEAR(p.x, -cam.panX, unitsPerPixel);
        EXPECT_NEAR(p.y, -cam.panY, unitsPerPixel);
        EXPECT_NEAR(p.z, 0, 1e-2);
    }
}

TEST(ScreenToWorld, InvertsTheProjectionAwayFromTheCentre) {
    ViewFixture f(MapFile::Missing);
    f.view->camera = {15, 25, -200};
    // Unequal coordinates of opposite sign expose swapped or mirrored axes, which the centre alone
    // could not.
    for (const auto& [wx, wy] : {std::pair{-50.0, 30.0}, std::pair{60.0, -70.0}}) {
        const PixelPos at = f.At(wx, wy);
        const WorldPoint p = f.view->ScreenToWorld(static_cast<int>(at.x), static_cast<int>(at.y));
        EXPECT_NEAR(p.x, wx, 1.0);
        EXPECT_NEAR(p.y, wy, 1.0);
    }
}

TEST(ScreenToWorld, SingularProjectionReportsFailureAndLeavesThePoint) {
    ViewFixture f(MapFile::Missing);
    // The calls below go directly to GL, so the view's context has to be current first.
    f.view->makeCurrent();
    glMatrixMode(GL_PROJECTION);
    // An all-zero matrix has no inverse, so no ground point can be worked out.
    const GLdouble zero[16] = {};
    glLoadMatrixd(zero);
    glMatrixMode(GL_MODELVIEW);
    // Three distinct values show whether a failed call wrote to any coordinate.
    WorldPoint p{7, 8, 9};
    EXPECT_FALSE(ScreenToGround(10, 10, p));
    EXPECT_EQ(p.x, 7);
    EXPECT_EQ(p.y, 8);
    EXPECT_EQ(p.z, 9);
}

}  // namespace
}  // namespace vantrel::test
