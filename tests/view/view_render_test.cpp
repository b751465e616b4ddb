// Frames drawn by the real widget on Mesa, read back at the projected node
// positions.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/view/view_fixture.h"

namespace vantrel::test {
namespace {

const QColor kWhite{255, 255, 255};
const QColor kBlack{0, 0, 0};
const QColor kInnerBlue{0, 0, 255};
const QColor kEndGreen{0, 255, 0};
const QColor kSelectedEnd{204, 153, 128};  // (0.8, 0.6, 0.5)
const QColor kRootRed{255, 0, 0};
const QColor kLinkMagenta{255, 0, 255};
const QColor kSelectedLink{0, 255, 0};
const QColor kSelectedNodeLink{240, 128, 153};  // (0.94, 0.5, 0.6)
const QColor kCrossCyan{0, 255, 255};

// The test town, seen from zoom -100 (about 4.8 pixels a world unit):
//   object 1, Car: 0 inner root at (0, 0); 1 end at (-20, 0) -> 0; 2 end at (0, 20) -> 0
//   object 2, Car: 0 end root at (-20, -20); 1 end at (20, -20) -> 0
//   object 3, Ped: one end root at (30, 30)
//   object 4, Boat: one end root at (-30, 30)
void BuildTown(ViewFixture& f) {
    f.SetNode(1, 0, ObjectType::Car, 2, -1, 0, 0);
    f.SetNode(1, 1, ObjectType::Car, 1, 0, -20, 0);
    f.SetNode(1, 2, ObjectType::Car, 1, 0, 0, 20);
    f.SetNode(2, 0, ObjectType::Car, 1, -1, -20, -20);
    f.SetNode(2, 1, ObjectType::Car, 1, 0, 20, -20);
    f.SetNode(3, 0, ObjectType::Ped, 1, -1, 30, 30);
    f.SetNode(4, 0, ObjectType::Boat, 1, -1, -30, 30);
}

struct Probe {
    const char* what;
    double wx, wy;   // world point
    double dx, dy;   // pixel offset, away from links crossing the point
    QColor colour;
    bool present;    // false: the colour must not be within the radius
    int radius;
};

struct RenderCase {
    const char* name;
    std::function<void(ViewFixture&)> setup;
    std::vector<Probe> probes;
};

// Offsets off a node's centre that no link of the town crosses.
constexpr double kOff = 3;

// The end of the first stroke of the arrow on a link from `from` to the tip,
// pulled in a little: strokes are 3 units long.
Probe ArrowProbe(const char* what, float x1, float y1, float x2, float y2, QColor colour, bool present) {
    const auto s = ArrowFor(x1, y1, x2, y2);
    const double ex = x2 + (s->ax - x2) * 0.85;
    const double ey = y2 + (s->ay - y2) * 0.85;
    return {what, ex, ey, 0, 0, colour, present, 1};
}

std::vector<RenderCase> MissingMapCases() {
    auto select = [](int g, int n) {
        return [g, n](ViewFixture& f) { f.Select({g, n}); };
    };
    return {
        {"NothingSelected", [](ViewFixture&) {},
         {{"inner node", 0, 0, kOff, kOff, kInnerBlue, true, 0},
          {"end node", -20, 0, 0, kOff, kEndGreen, true, 0},
          {"root end node, unselected", -20, -20, 0, -kOff, kEndGreen, true, 0},
          {"link of object 1", -10, 0, 0, 0, kLinkMagenta, true, 2},
          {"link of object 2", 0, -20, 0, 0, kLinkMagenta, true, 2},
          ArrowProbe("no arrow on unselected links", -20, 0, 0, 0, kLinkMagenta, false),
          {"hidden Ped", 30, 30, 0, 0, kWhite, true, 0},
          {"hidden Boat", -30, 30, 0, 0, kWhite, true, 0},
          {"ground", 10, 10, 0, 0, kWhite, true, 0}}},
        {"ObjectSelected", select(1, -1),
         {{"root of the selected object", 0, 0, kOff, kOff, kRootRed, true, 0},
          {"end node of the selected object", -20, 0, 0, kOff, kSelectedEnd, true, 0},
          {"other object's node", -20, -20, 0, -kOff, kEndGreen, true, 0},
          {"other object's link is gone", 0, -20, 0, 0, kLinkMagenta, false, 2},
          {"selected object's link", -10, 0, 0, 0, kSelectedLink, true, 1},
          ArrowProbe("arrow of the horizontal link", -20, 0, 0, 0, kSelectedLink, true),
          ArrowProbe("arrow of the vertical link", 0, 20, 0, 0, kSelectedLink, true),
          {"no cross without a selected node", 0, 4, 0, 0, kCrossCyan, false, 2}}},
        {"NodeSelected", select(1, 1),
         {{"selected node's link", -10, 0, 0, 0, kSelectedNodeLink, true, 1},
          ArrowProbe("selected node's arrow", -20, 0, 0, 0, kSelectedNodeLink, true),
          {"cross above the node", -20, 4, 0, 0, kCrossCyan, true, 1},
          {"cross below the node", -20, -4, 0, 0, kCrossCyan, true, 1},
          {"the other link keeps its colour", 0, 10, 0, 0, kSelectedLink, true, 1}}},
        {"HiddenTypeStillDrawnWhenSelected", select(3, 0),
         {{"selected Ped root", 30, 30, kOff, kOff, kRootRed, true, 0}}},
        {"NoneTypeDrawnOnlyWhenSelected",
         [](ViewFixture& f) {
             f.Edit([](PathNetwork& n) { n.objects[2].type = ObjectType::None; });
         },
         {{"disabled object", -20, -20, 0, -kOff, kWhite, true, 0},
          {"disabled object's link", 0, -20, 0, 0, kLinkMagenta, false, 2}}},
        {"CarsOff", [](ViewFixture& f) { f.SetSwitch(&DisplaySwitches::carsVisible, false); },
         {{"car node hidden", -20, 0, 0, kOff, kWhite, true, 0},
          {"car link hidden", -10, 0, 0, 0, kLinkMagenta, false, 2}}},
        {"PedsOn", [](ViewFixture& f) { f.SetSwitch(&DisplaySwitches::pedsVisible, true); },
         {{"Ped node", 30, 30, 0, 0, kEndGreen, true, 0},
          {"Boat still hidden", -30, 30, 0, 0, kWhite, true, 0}}},
        {"BoatsOn", [](ViewFixture& f) { f.SetSwitch(&DisplaySwitches::boatsVisible, true); },
         {{"Boat node", -30, 30, 0, 0, kEndGreen, true, 0}}},
        {"MapDisabled", [](ViewFixture& f) { f.SetSwitch(&DisplaySwitches::mapDisabled, true); },
         {{"no ground", 10, 10, 0, 0, kBlack, true, 0},
          {"nodes still drawn", -20, 0, 0, kOff, kEndGreen, true, 0}}},
        {"LineCapsDisabled",
         [](ViewFixture& f) {
             f.Select({1, 1});
             f.SetSwitch(&DisplaySwitches::lineCapsDisabled, true);
         },
         {ArrowProbe("no arrow on the object's links", 0, 20, 0, 0, kSelectedLink, false),
          ArrowProbe("no arrow on the node's link", -20, 0, 0, 0, kSelectedNodeLink, false),
          {"links still drawn", -10, 0, 0, 0, kSelectedNodeLink, true, 1}}},
        {"ConnectionPoints",
         [](ViewFixture& f) {
             f.SetSwitch(&DisplaySwitches::mapDisabled, true);  // white points on black
             f.view->Document().ToggleConnection();
             f.view->Document().CollectConnectionNode(MakeNodeRef(2, 1));
         },
         {{"collected node", 20, -20, 0, -kOff, kWhite, true, 0},
          {"node not collected", -20, -20, 0, -kOff, kEndGreen, true, 0}}},
        {"GapEndsAnObject",
         [](ViewFixture& f) {
             f.Edit([](PathNetwork& n) { n.objects[1].nodes[1].kind = 0; });  // node 2 lies beyond the gap
         },
         {{"node before the gap", 0, 0, kOff, kOff, kInnerBlue, true, 0},
          {"node beyond the gap", 0, 20, kOff, 0, kWhite, true, 0}}},
        {"LinkThroughBadNextNodeNotDrawn",
         [](ViewFixture& f) {
             f.Edit([](PathNetwork& n) { n.objects[2].nodes[1].nextNode = 0.5f; });
             f.Edit([](PathNetwork& n) { n.objects[1].nodes[1].nextNode = 12; });
         },
         {{"fractional nextNode", 0, -20, 0, 0, kLinkMagenta, false, 2},
          {"nextNode past the object", -10, 0, 0, 0, kLinkMagenta, false, 2},
          {"the node itself", 20, -20, 0, -kOff, kEndGreen, true, 0}}},
    };
}

class MissingMapRender : public ::testing::TestWithParam<RenderCase> {};

TEST_P(MissingMapRender, ProbesShowTheExpectedColours) {
    ViewFixture f(MapFile::Missing);
    ASSERT_FALSE(f.view->MapLoaded());
    BuildTown(f);
    f.view->camera.zoom = -100;
    GetParam().setup(f);
    const QImage frame = f.Frame();
    for (const Probe& p : GetParam().probes) {
        const PixelPos at = f.At(p.wx, p.wy, p.dx, p.dy);
        const QColor seen = frame.pixelColor(static_cast<int>(at.x), static_cast<int>(at.y));
        EXPECT_EQ(ColourNear(frame, at, p.colour, p.radius), p.present)
            << p.what << ": wanted " << (p.present ? "" : "no ") << Describe(p.colour).toStdString()
            << ", centre pixel " << Describe(seen).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MissingMapRender, ::testing::ValuesIn(MissingMapCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MissingMap, GroundIsWhiteInsideItsSquareAndBlackOutside) {
    ViewFixture f(MapFile::Missing);
    f.view->camera.panX = -2000;  // the ground's right edge runs down the middle
    const QImage frame = f.Frame();
    EXPECT_TRUE(ColourNear(frame, f.At(1990, 0), kWhite, 0));
    EXPECT_TRUE(ColourNear(frame, f.At(2010, 0), kBlack, 0));
}

// Point sizes and shapes, read pixel by pixel around a lone node at the
// centre of the view (the pixel corner (200, 200)): square points of 11 for
// other objects, smoothed discs of 15 for the selected object and the
// connection-mode points.
TEST(MissingMap, PointsAreSquaresOf11OrDiscsOf15) {
    struct Pixel {
        int x, y;
        bool covered;
    };
    // Inside the square's corner, outside it beside the node.
    const std::vector<Pixel> square11 = {
        {204, 204, true}, {195, 195, true}, {204, 195, true}, {206, 200, false}, {200, 193, false}};
    // Inside the disc beside the node, outside it where a square of 15 would reach.
    const std::vector<Pixel> disc15 = {
        {206, 200, true}, {200, 193, true}, {193, 200, true}, {206, 206, false}, {193, 193, false}};
    const struct {
        const char* name;
        std::function<void(ViewFixture&)> setup;
        QColor colour;
        const std::vector<Pixel>& pixels;
    } cases[] = {
        {"node of an unselected object", [](ViewFixture&) {}, kEndGreen, square11},
        {"node of the selected object", [](ViewFixture& f) { f.Select({1, -1}); }, kRootRed, disc15},
        {"connection-mode point",
         [](ViewFixture& f) {
             f.SetSwitch(&DisplaySwitches::mapDisabled, true);
             f.view->Document().ToggleConnection();
             f.view->Document().CollectConnectionNode(MakeNodeRef(1, 0));
         },
         kWhite, disc15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ViewFixture f(MapFile::Missing);
        f.SetNode(1, 0, ObjectType::Car, 1, -1, 0, 0);
        f.view->camera.zoom = -100;
        c.setup(f);
        const QImage frame = f.Frame();
        for (const Pixel& px : c.pixels) {
            const QColor seen = frame.pixelColor(px.x, px.y);
            EXPECT_EQ(SameColour(seen, c.colour), px.covered)
                << "pixel " << px.x << "," << px.y << " shows " << Describe(seen).toStdString();
        }
    }
}

// Line widths, counted across a horizontal link through the centre of the
// view: 0.1 and the cross's 0.01 give one pixel, 2.5 two or three, 4 four.
TEST(MissingMap, LinesHaveTheirWidths) {
    const struct {
        const char* name;
        Selection selection;
        QColor colour;
        int column;  // counted down this pixel column
        int fewest, most;
    } cases[] = {
        {"link of an unselected object", {0, -1}, kLinkMagenta, 200, 1, 1},
        {"link of the selected object", {1, -1}, kSelectedLink, 200, 2, 3},
        {"link of the selected node", {1, 0}, kSelectedNodeLink, 200, 4, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ViewFixture f(MapFile::Missing);
        f.SetNode(1, 0, ObjectType::Car, 1, 1, -20, 0);
        f.SetNode(1, 1, ObjectType::Car, 1, -1, 20, 0);
        f.view->camera.zoom = -100;
        f.Select(c.selection);
        const QImage frame = f.Frame();
        int count = 0;
        for (int y = 185; y < 215; ++y) count += SameColour(frame.pixelColor(c.column, y), c.colour) ? 1 : 0;
        EXPECT_GE(count, c.fewest);
        EXPECT_LE(count, c.most);
    }

    // The cross's upright arm at node 0, counted along a row above the link.
    ViewFixture f(MapFile::Missing);
    f.SetNode(1, 0, ObjectType::Car, 1, 1, -20, 0);
    f.SetNode(1, 1, ObjectType::Car, 1, -1, 20, 0);
    f.view->camera.zoom = -100;
    f.Select({1, 0});
    const QImage frame = f.Frame();
    const int row = static_cast<int>(f.At(-20, 4).y);
    const int left = static_cast<int>(f.At(-20, 0).x) - 10;
    int count = 0;
    for (int x = left; x < left + 20; ++x) count += SameColour(frame.pixelColor(x, row), kCrossCyan) ? 1 : 0;
    EXPECT_EQ(count, 1) << "the cross is drawn one pixel wide";
}

// --- With a map.BMP ---------------------------------------------------------------

TEST(MapLoaded, GroundShowsThePictureTheRightWayUp) {
    ViewFixture f(MapFile::WhiteCorners);
    ASSERT_TRUE(f.view->MapLoaded());
    const QImage frame = f.Frame();
    // At zoom -500 the view spans about 400 units; the quadrants meet at the origin.
    const struct {
        double wx, wy;
        QColor colour;
    } quadrants[] = {{-150, 150, kMapTopLeft},
                     {150, 150, kMapTopRight},
                     {-150, -150, kMapBottomLeft},
                     {150, -150, kMapBottomRight}};
    for (const auto& q : quadrants) {
        const PixelPos at = f.At(q.wx, q.wy);
        EXPECT_TRUE(ColourNear(frame, at, q.colour, 0))
            << q.wx << "," << q.wy << " shows "
            << Describe(frame.pixelColor(int(at.x), int(at.y))).toStdString();
    }
}

TEST(MapLoaded, WhiteCornersLeaveNodeColoursAlone) {
    ViewFixture f(MapFile::WhiteCorners);
    BuildTown(f);
    f.view->camera.zoom = -100;
    f.Select({1, -1});
    const QImage frame = f.Frame();
    EXPECT_TRUE(ColourNear(frame, f.At(0, 0, kOff, kOff), kRootRed, 0));
    EXPECT_TRUE(ColourNear(frame, f.At(-20, 0, 0, kOff), kSelectedEnd, 0));
    EXPECT_TRUE(ColourNear(frame, f.At(-20, -20, 0, -kOff), kEndGreen, 0));
    // Links lie above the points: the link covers the root's centre.
    EXPECT_TRUE(ColourNear(frame, f.At(-3, 0), kSelectedLink, 1));
}

TEST(MapLoaded, MapDisabledShowsTheBlackClearColour) {
    ViewFixture f(MapFile::WhiteCorners);
    f.SetSwitch(&DisplaySwitches::mapDisabled, true);
    const QImage frame = f.Frame();
    EXPECT_TRUE(ColourNear(frame, f.At(-150, 150), kBlack, 0));
}

TEST(MapLoaded, PointsAndLinesAreModulatedByTheCornerPixels) {
    ViewFixture f(MapFile::GreyCorners);
    BuildTown(f);
    f.view->camera.zoom = -100;
    const QImage frame = f.Frame();
    EXPECT_TRUE(ColourNear(frame, f.At(-20, 0, 0, kOff), QColor(0, 128, 0), 0));
    EXPECT_TRUE(ColourNear(frame, f.At(0, -20), QColor(128, 0, 128), 2));
}

// --- Arrow geometry ----------------------------------------------------------------

TEST(Arrow, StrokesLeaveTheTipTowardTheSource) {
    const struct {
        float x1, y1, x2, y2;
    } links[] = {{-10, 0, 0, 0}, {10, 0, 0, 0}, {0, 10, 0, 0}, {0, -10, 0, 0}, {3, 4, 0, 0}, {-5, -5, 1, 2}};
    for (const auto& l : links) {
        const auto s = ArrowFor(l.x1, l.y1, l.x2, l.y2);
        ASSERT_TRUE(s.has_value());
        const double len = std::hypot(l.x1 - l.x2, l.y1 - l.y2);
        const double ux = (l.x1 - l.x2) / len, uy = (l.y1 - l.y2) / len;  // tip to source
        for (const auto& [ex, ey] : {std::pair{s->ax, s->ay}, std::pair{s->bx, s->by}}) {
            const double vx = ex - l.x2, vy = ey - l.y2;
            EXPECT_NEAR(std::hypot(vx, vy), 3.0, 1e-4);
            // 30 degrees off the link, on the source's side.
            EXPECT_NEAR((vx * ux + vy * uy) / 3.0, std::cos(std::acos(-1.0) / 6), 1e-4)
                << l.x1 << "," << l.y1 << " -> " << l.x2 << "," << l.y2;
        }
        // One stroke on either side of the link.
        const double sideA = ux * (s->ay - l.y2) - uy * (s->ax - l.x2);
        const double sideB = ux * (s->by - l.y2) - uy * (s->bx - l.x2);
        EXPECT_LT(sideA * sideB, 0);
    }
}

TEST(Arrow, LinkOfZeroLengthHasNone) {
    EXPECT_FALSE(ArrowFor(5, 7, 5, 7).has_value());
    EXPECT_FALSE(ArrowFor(0, 0, 0, 0).has_value());
}

}  // namespace
}  // namespace vantrel::test
