// The ground under a pixel, the zoom toward it, the framing of nodes, the
// pointer's status line and the reading of a Go to request, without a window.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <memory>
#include <string>

#include "fake_input_host.h"
#include "view/navigation.h"

namespace vantrel::test {
namespace {

// Pixel y counts down from the top of the view, while ground y runs up the screen; Project makes
// the flip.
struct Pixel {
    double x, y;
};

// Where ground point (wx, wy) lands: the projection written out by hand.
Pixel Project(const Camera& cam, ViewSize size, double wx, double wy) {
    // Cotangent of half a 45 degree vertical view angle, about 2.414. At zoom -500 the ground seen
    // reaches 500 / 2.414 = 207.1 units above and below the middle.
    const double f = 1.0 / std::tan(22.5 * std::acos(-1.0) / 180.0);
    const double aspect = size.width / size.height;
    // The pan is added to the ground point, so the middle of the view shows (-panX, -panY). The
    // zoom is negative, hence the sign change to get a distance. Only x is divided by the aspect,
    // as the view angle is the vertical one.
    const double ndcX = f / aspect * (wx + cam.panX) / -cam.zoom;
    const double ndcY = f * (wy + cam.panY) / -cam.zoom;
    return {(ndcX + 1.0) * size.width / 2.0, (1.0 - ndcY) * size.height / 2.0};
}

struct PixelCase {
    const char* name;
    Camera camera;
    ViewSize size;
    Pixel pixel;
};

// Both pixel tests run over these. The views that are not square show up a wrong aspect, and the
// uneven pans show up a swapped axis or sign.
const PixelCase kPixelCases[] = {
    {"centre of a square view", {0, 0, -500}, {400, 400}, {200, 200}},
    {"corner of a square view", {0, 0, -500}, {400, 400}, {0, 0}},
    {"panned, wide view", {-1200.5f, 830.25f, -500}, {800, 600}, {13, 577}},
    {"tall view, far eye", {35, -71, -3000}, {300, 900}, {299, 1}},
    {"near eye", {-3, 4, -26}, {640, 480}, {600, 40}},
};

// Project is worked out apart from the code under test, so the round trip fails if
// GroundUnderPixel gets the angle, aspect, pan or flip wrong.
TEST(GroundUnderPixel, ProjectsBackOntoThePixel) {
    for (const PixelCase& c : kPixelCases) {
        SCOPED_TRACE(c.name);
        const WorldPoint w = GroundUnderPixel(c.camera, c.size, c.pixel.x, c.pixel.y);
        EXPECT_EQ(w.z, 0.0f);
        const Pixel back = Project(c.camera, c.size, w.x, w.y);
        EXPECT_NEAR(back.x, c.pixel.x, 1e-2);
        EXPECT_NEAR(back.y, c.pixel.y, 1e-2);
    }
}

TEST(ZoomedToward, KeepsTheGroundUnderThePixelAndTakesTheNewDistance) {
    for (const PixelCase& c : kPixelCases) {
        // Factors below 1 bring the eye nearer, those above 1 take it away. From zoom -3000 the
        // factor 3 asks for -9000, well past where the wheel stops, and still has to come back
        // unchanged: ZoomedToward sets no limits itself.
        for (float factor : {0.5f, 0.8f, 1.25f, 3.0f}) {
            SCOPED_TRACE(testing::Message() << c.name << ", factor " << factor);
            const WorldPoint before = GroundUnderPixel(c.camera, c.size, c.pixel.x, c.pixel.y);
            const Camera zoomed = ZoomedToward(c.camera, c.size, c.pixel.x, c.pixel.y, c.camera.zoom * factor);
            EXPECT_FLOAT_EQ(zoomed.zoom, c.camera.zoom * factor);
            // The ground point found with the old camera is projected with the new one. It lands
            // on the same pixel only if the pan has made up for the change of distance.
            const Pixel back = Project(zoomed, c.size, before.x, before.y);
            EXPECT_NEAR(back.x, c.pixel.x, 0.05);
            EXPECT_NEAR(back.y, c.pixel.y, 0.05);
        }
    }
}

// Objects 1 (car), 2 (ped), 3 (boat), 4 (none): each node i at (base + i, -base - i).
std::unique_ptr<PathNetwork> FourObjects() {
    // Objects are numbered from 1, so slot 0 stays as it was made.
    auto net = std::make_unique<PathNetwork>();
    const ObjectType types[] = {ObjectType::Car, ObjectType::Ped, ObjectType::Boat, ObjectType::None};
    for (int g = 1; g <= 4; ++g) {
        PathObject& object = net->objects[g];
        object.type = types[g - 1];
        for (int i = 0; i < 3; ++i) {
            // A kind of 2 fills the slot. Nodes from 3 on keep their initial kind and count as
            // empty, which the box and Go to tests rely on.
            object.nodes[i].kind = 2;
            // The hundreds tell the object and the units the node: node 2 of object 3 lies at
            // (302, -302), so the edge of a box shows which objects went into it.
            object.nodes[i].x = 100.0f * g + i;
            object.nodes[i].y = -100.0f * g - i;
        }
    }
    // Lookups go by this count: with 4, object 5 is refused although its slot may exist.
    net->objectCount = 4;
    return net;
}

TEST(VisibleNodesBox, CoversTheShownTypesAndTheSelectedObject) {
    const auto net = FourObjects();
    struct Case {
        const char* name;
        DisplaySwitches switches;
        int selected;
        float minX, maxX;  // the box's y runs the other way: -maxX .. -minX
    };
    // Switches stand in the order cars, peds, boats, and selected 0 means none. A selected object
    // counts even when its type is hidden: with cars shown and boat 3 selected, the box runs from
    // 100 (object 1) to 302 (object 3).
    const Case cases[] = {
        {"cars only", {true, false, false}, 0, 100, 102},
        {"cars and boats", {true, false, true}, 0, 100, 302},
        {"peds only", {false, true, false}, 0, 200, 202},
        {"a hidden type selected", {true, false, false}, 3, 100, 302},
        {"an object of no type selected", {false, true, false}, 4, 200, 402},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto box = VisibleNodesBox(*net, {c.selected, -1}, c.switches);
        ASSERT_TRUE(box);
        EXPECT_EQ(box->minX, c.minX);
        EXPECT_EQ(box->maxX, c.maxX);
        EXPECT_EQ(box->minY, -c.maxX);
        EXPECT_EQ(box->maxY, -c.minX);
    }
}

TEST(VisibleNodesBox, StopsAtTheFirstEmptySlotAndIsNoneWhenNothingShows) {
    auto net = FourObjects();
    // Copying a filled node gives slot 5 a drawable kind, so only the gap at slots 3 and 4 can
    // keep its x of 9000 out of the box.
    net->objects[1].nodes[5] = net->objects[1].nodes[0];
    net->objects[1].nodes[5].x = 9000;  // after the empty slot 3: never drawn
    const auto box = VisibleNodesBox(*net, {}, {true, false, false});
    ASSERT_TRUE(box);
    EXPECT_EQ(box->maxX, 102);
    // Nothing shown and nothing selected gives no box at all, not an empty one at the origin that
    // a caller might frame.
    EXPECT_FALSE(VisibleNodesBox(*net, {}, {false, false, false}));
    EXPECT_FALSE(ObjectNodesBox(*net, 5));
    EXPECT_FALSE(ObjectNodesBox(*net, 0));
}

struct FramingCase {
    const char* name;
    GroundBox box;
    ViewSize size;
};

// Boxes are minX, minY, maxX, maxY. Each must be framed from a distance inside the zoom limits,
// since a limited distance would miss the share.
const FramingCase kFramingCases[] = {
    {"square box, square view", {-100, -100, 100, 100}, {400, 400}},
    {"wide box, square view", {10, 20, 810, 120}, {400, 400}},
    {"tall box, wide view", {-500, -900, -400, 300}, {800, 450}},
    {"wide box, tall view", {0, 0, 400, 10}, {300, 900}},
};

TEST(Framing, TheBoxFillsItsShareOfTheViewAroundTheMiddle) {
    for (const FramingCase& c : kFramingCases) {
        for (double share : {kFitShare, kFrameShare}) {
            SCOPED_TRACE(testing::Message() << c.name << ", share " << share);
            const Camera cam = Framing(c.box, c.size.width / c.size.height, share);
            // The low corner has the smallest ground y and so the largest pixel y; that is why the
            // height below is low.y - high.y.
            const Pixel low = Project(cam, c.size, c.box.minX, c.box.minY);
            const Pixel high = Project(cam, c.size, c.box.maxX, c.box.maxY);
            // Centred: the corners lie either side of the middle alike.
            EXPECT_NEAR(low.x + high.x, c.size.width, 1e-2);
            EXPECT_NEAR(low.y + high.y, c.size.height, 1e-2);
            // The wider side reaches the share, the other stays within it.
            const double shareX = (high.x - low.x) / c.size.width;
            const double shareY = (low.y - high.y) / c.size.height;
            // For the box of 800 by 100 in a square view the width decides: it takes the whole
            // share, and the height an eighth of it.
            EXPECT_NEAR(std::max(shareX, shareY), share, 1e-4);
            // The slack is needed for the square box, where both sides equal the share and
            // rounding may put either just above it.
            EXPECT_LE(std::min(shareX, shareY), share + 1e-4);
        }
    }
}

TEST(Framing, KeepsWithinTheZoomLimits) {
    struct Case {
        const char* name;
        GroundBox box;
        float zoom;
    };
    // A single point has no size and would put the eye on the ground. The box 8000 wide would need
    // a distance of at least 4000 * 2.414, about 9657.
    const Case cases[] = {
        {"one point", {5, 5, 5, 5}, kNearestFitZoom},
        {"a tiny box", {0, 0, 1, 1}, kNearestFitZoom},
        {"more than the far plane allows", {-4000, -4000, 4000, 4000}, kFarthestZoom},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Camera cam = Framing(c.box, 1.0, kFitShare);
        EXPECT_EQ(cam.zoom, c.zoom);
        // The limits change the distance only; the middle of the box is still centred, at a pan of
        // -0.5 for the tiny box.
        EXPECT_EQ(cam.panX, -(c.box.minX + c.box.maxX) / 2);
        EXPECT_EQ(cam.panY, -(c.box.minY + c.box.maxY) / 2);
    }
    // Zooms are negative, so the farther one is the smaller number.
    EXPECT_LT(kFarthestZoom, kNearestFitZoom);
    EXPECT_LE(kNearestFitZoom, kWheelZoomLimit) << "no nearer than the wheel goes";
    EXPECT_GT(-kFarthestZoom, 0.0f);
    EXPECT_LT(-kFarthestZoom, kDisplayFarPlane) << "the ground stays short of the far plane";
}

TEST(PointerStatusText, ShowsEditorAndFileUnitsAndTheDistanceInEveryLocale) {
    struct Case {
        WorldPoint ground;
        float zoom;
        const char* text;
    };
    // File units are 16 to an editor unit: 568.97 * 16 = 9103.52, shown as 9103.5. The zoom
    // appears as a positive distance, and -0.001 must round to 0.00 without a minus sign.
    const Case cases[] = {
        {{568.97f, 918.22f, 0}, -500, "x 568.97 y 918.22 (file 9103.5, 14691.5)  zoom 500.0"},
        {{-1355.0f, -1500.0f, 0}, -25.5f, "x -1355.00 y -1500.00 (file -21680.0, -24000.0)  zoom 25.5"},
        {{-0.001f, 0.0f, 0}, -3900, "x 0.00 y 0.00 (file 0.0, 0.0)  zoom 3900.0"},
        {{1234567.0f, 0.5f, 0}, -1234.25f, "x 1234567.00 y 0.50 (file 19753072.0, 8.0)  zoom 1234.2"},
    };
    // Copied into a string, because later setlocale calls may overwrite the text behind the
    // returned pointer.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    // The German locale writes a decimal comma; the status line must keep its point there.
    for (const char* locale : {"C", "de_DE.UTF-8"}) {
        if (!std::setlocale(LC_ALL, locale)) continue;  // not installed here
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << locale << ": " << c.text);
            EXPECT_EQ(PointerStatusText(c.ground, c.zoom), c.text);
        }
    }
    // The locale belongs to the whole process and would otherwise leak into later tests.
    std::setlocale(LC_ALL, before.c_str());
}

TEST(ReadGoToRequest, AcceptsAnObjectOfTheNetworkAndAFilledNode) {
    const auto net = FourObjects();
    struct Case {
        const char* object;
        const char* node;
        int wantObject, wantNode;
        const char* problem;
    };
    // Spaces and tabs around a number are dropped, and a blank node means none, -1. A number must
    // be whole and fit: the one of twenty digits reads as no number. Node 3 of object 2 is the
    // first empty slot. A bad node is quoted as typed, such as 1.5.
    const Case cases[] = {
        {"1", "", 1, -1, ""},
        {" 4 ", "  ", 4, -1, ""},
        {"3", "2", 3, 2, ""},
        {"\t2", " 0\t", 2, 0, ""},
        {"0", "", 0, -1, "There is no object 0: the objects are numbered 1 to 4."},
        {"5", "", 0, -1, "There is no object 5: the objects are numbered 1 to 4."},
        {"-1", "", 0, -1, "There is no object -1: the objects are numbered 1 to 4."},
        {"", "", 0, -1, "Type an object number."},
        {"2.0", "", 0, -1, "Type an object number."},
        {"2,0", "", 0, -1, "Type an object number."},
        {"two", "", 0, -1, "Type an object number."},
        {"99999999999999999999", "", 0, -1, "Type an object number."},
        {"2", "3", 2, -1, "Object 2 has no node 3."},
        {"2", "12", 2, -1, "Object 2 has no node 12."},
        {"2", "-1", 2, -1, "Object 2 has no node -1."},
        {"2", "1.5", 2, -1, "Object 2 has no node 1.5."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "'" << c.object << "' '" << c.node << "'");
        const GoToRequest r = ReadGoToRequest(c.object, c.node, *net);
        EXPECT_EQ(r.problem, c.problem);
        // The wanted object and node are compared only for accepted requests.
        if (r.problem.empty()) {
            EXPECT_EQ(r.object, c.wantObject);
            EXPECT_EQ(r.node, c.wantNode);
        }
    }
    // A network without objects has its own message, as a range of 1 to 0 would make no sense.
    const auto empty = std::make_unique<PathNetwork>();
    EXPECT_EQ(ReadGoToRequest("1", "", *empty).problem, "There is no object 1: the network is empty.");
}

// --- The wheel with the pointer --------------------------------------------------

struct WheelCase {
    const char* name;
    bool towardPointer;
    float zoom;
    // One notch of the wheel is 120; positive is forward, toward the ground.
    int delta;
    float wantZoom;
    bool pointFixed;  // the ground under the pointer stays
};

TEST(PointerWheel, StepsByTheModeAndKeepsThePointWhenTowardThePointer) {
    const float far = kFarthestZoom;
    // Toward the pointer, each notch forward takes 0.8 of the distance: two give 500 * 0.64 = 320.
    // The near limit is tested before the step, so 50.5 may still go to 40.4, while 50 stays.
    // Going back is cut off at the far limit: 3800 / 0.8 = 4750 is too far.
    const WheelCase cases[] = {
        {"off: forward by 25 units", false, -500, 120, -475, false},
        {"off: back by 25 units", false, -500, -120, -525, false},
        {"off: no forward step at the limit", false, -50, 120, -50, false},
        {"on: forward divides the distance", true, -500, 120, -400, true},
        {"on: back multiplies it", true, -400, -120, -500, true},
        {"on: two notches at once", true, -500, 240, -320, true},
        {"on: no forward step at the limit", true, -50, 120, -50, true},
        {"on: just past the limit still steps", true, -50.5f, 120, -40.4f, true},
        {"on: back stops at the far limit", true, -3800, -120, far, true},
    };
    // The pointer must lie off the middle (200, 150), where the ground would stay put without any
    // pan.
    const ClientPoint pointer{310, 45};
    const ViewSize size{400, 300};
    for (const WheelCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new rig for each case, so that no camera or option carries over from the one before.
        DispatchRig rig;
        rig.input.SetViewSize(static_cast<int>(size.width), static_cast<int>(size.height));
        rig.SetOption(&ToolOptions::zoomTowardPointer, c.towardPointer);
        rig.camera = {120, -35, c.zoom};
        // Taken before the wheel turns, as MouseWheel changes rig.camera.
        const WorldPoint before = GroundUnderPixel(rig.camera, size, pointer.x, pointer.y);
        // The wheel message counts as handled even when a limit leaves the zoom as it was.
        EXPECT_TRUE(rig.input.MouseWheel(c.delta, pointer));
        EXPECT_NEAR(rig.camera.zoom, c.wantZoom, 1e-3);
        const Pixel back = Project(rig.camera, size, before.x, before.y);
        if (c.pointFixed) {
            EXPECT_NEAR(back.x, pointer.x, 0.05);
            EXPECT_NEAR(back.y, pointer.y, 0.05);
        } else {
            // With the option off the pan is left exactly alone, so the zoom goes toward the
            // middle of the view.
            EXPECT_EQ(rig.camera.panX, 120);
            EXPECT_EQ(rig.camera.panY, -35);
        }
    }
}

}  // namespace
}  // namespace vantrel::test
