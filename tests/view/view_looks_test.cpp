// The view's looks on the shown view: the scale bar in its corner and
// nowhere else, all links while an object is selected, colours by a field
// with their legend, the height of the node under the pointer; each back at
// its default gives the frame it gave before, and picks never see the
// legend or the scale.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include <cmath>
#include <set>

#include "tests/view/view_fixture.h"
#include "view/road_bands.h"
#include "view/view_looks.h"

namespace vantrel::test {
namespace {

const QColor kMagenta(255, 0, 255);
const QColor kGreen(0, 255, 0);

QColor ColourOf(const Rgb& c) { return QColor::fromRgbF(c[0], c[1], c[2]); }

// Pixels that differ between two frames, inside and outside a rectangle.
struct Difference {
    int inside = 0, outside = 0;
};
Difference Compare(const QImage& a, const QImage& b, const QRect& area) {
    Difference d;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) == b.pixel(x, y)) continue;
            ++(area.contains(x, y) ? d.inside : d.outside);
        }
    }
    return d;
}

// The world point drawn at client pixel (px, py) of the square view.
std::pair<float, float> WorldAt(const ViewFixture& f, double px, double py) {
    const double t = std::tan(22.5 * std::acos(-1.0) / 180.0);
    const double d = -f.view->camera.zoom;
    const double wx = (px / (kViewSize / 2.0) - 1.0) * t * d - f.view->camera.panX;
    const double wy = (1.0 - py / (kViewSize / 2.0)) * t * d - f.view->camera.panY;
    return {static_cast<float>(wx), static_cast<float>(wy)};
}

class LooksTest : public ::testing::Test {
protected:
    // Object 1 on the left, selected in some tests; objects 2 to 4, each a
    // linked pair of car nodes, with speeds 0, 1 and 2.
    void SetUp() override {
        f.SetNode(1, 0, ObjectType::Car, 1, -1, -100, -60);
        f.SetNode(1, 1, ObjectType::Car, 1, 0, -100, 60);
        for (int k = 0; k < 3; ++k) {
            const int g = 2 + k;
            const float x = -20.0f + 50.0f * k;
            f.SetNode(g, 0, ObjectType::Car, 1, -1, x, -40);
            f.SetNode(g, 1, ObjectType::Car, 1, 0, x, 40);
            f.Edit([&](PathNetwork& net) {
                for (PathNode& n : net.objects[g].nodes) n.flag3 = static_cast<float>(k);
                net.objects[g].nodes[0].z = 9 + 6.0f * k;
            });
        }
    }

    void SetLooks(bool allLinks, ColourBy field) {
        ViewLooks looks;
        looks.showAllLinks = allLinks;
        looks.colourBy = field;
        f.view->SetLooks(looks);
    }

    ViewFixture f{MapFile::Missing};
};

TEST_F(LooksTest, ScaleBarChangesOnlyItsCornerAndGoesAgain) {
    const QImage plain = f.Frame();
    f.view->SetScaleShown(true);
    const QImage scaled = f.Frame();
    const Difference d = Compare(plain, scaled, QRect(0, kViewSize - 60, kViewSize / 3, 60));
    EXPECT_GT(d.inside, 50) << "the bar and its length in the bottom left corner";
    EXPECT_EQ(d.outside, 0);
    f.view->SetScaleShown(false);
    EXPECT_EQ(f.Frame(), plain);
}

TEST_F(LooksTest, ShowAllLinksDrawsTheOtherObjectsLinksWhileOneIsSelected) {
    f.Select({1, -1});
    const PixelPos middle = f.At(-20, 10);  // on object 2's link, clear of its nodes
    const QImage before = f.Frame();
    EXPECT_FALSE(ColourNear(before, middle, kMagenta, 1));
    SetLooks(true, ColourBy::Type);
    EXPECT_TRUE(ColourNear(f.Frame(), middle, kMagenta, 1));
    SetLooks(false, ColourBy::Type);
    EXPECT_EQ(f.Frame(), before);
    // Nothing selected: every link is drawn anyway, so the switch changes nothing.
    f.Select({0, -1});
    const QImage unselected = f.Frame();
    SetLooks(true, ColourBy::Type);
    EXPECT_EQ(f.Frame(), unselected);
}

TEST_F(LooksTest, ColourBySpeedTellsThreeSpeedsApartWithALegend) {
    const QImage byType = f.Frame();
    SetLooks(false, ColourBy::Speed);
    const QImage bySpeed = f.Frame();
    std::set<QRgb> seen;
    for (int k = 0; k < 3; ++k) {
        PathNode node;
        node.flag3 = static_cast<float>(k);
        const QColor expected = ColourOf(FieldColour(ColourBy::Speed, node));
        const PixelPos at = f.At(-20.0 + 50.0 * k, -40);
        EXPECT_TRUE(ColourNear(byType, at, kGreen, 3)) << "speed " << k << " by type";
        EXPECT_TRUE(ColourNear(bySpeed, at, expected, 3)) << "speed " << k << " wants " << Describe(expected).toStdString()
                                                          << ", has " << Describe(bySpeed.pixelColor(int(at.x), int(at.y))).toStdString();
        // The link between the pair takes the colour too.
        const PixelPos link = f.At(-20.0 + 50.0 * k, 10);
        EXPECT_TRUE(ColourNear(bySpeed, link, expected, 1))
            << "link of speed " << k << " has " << Describe(bySpeed.pixelColor(int(link.x) - 1, int(link.y))).toStdString()
            << Describe(bySpeed.pixelColor(int(link.x), int(link.y))).toStdString()
            << Describe(bySpeed.pixelColor(int(link.x) + 1, int(link.y))).toStdString();
        seen.insert(expected.rgb());
    }
    EXPECT_EQ(seen.size(), 3u);
    // The legend in the top left corner; the rest is the nodes and links.
    const Difference d = Compare(byType, bySpeed, QRect(0, 0, kViewSize / 2, kViewSize / 2));
    EXPECT_GT(d.inside, 200);
    SetLooks(false, ColourBy::Type);
    EXPECT_EQ(f.Frame(), byType);
}

TEST_F(LooksTest, EveryLookBackAtItsDefaultGivesTheFrameOfBefore) {
    f.Select({1, 0});
    f.Edit([](PathNetwork& net) {
        for (PathObject& object : net.objects) {
            for (PathNode& node : object.nodes) node.wideness = 4;
        }
    });
    const QImage before = f.Frame();
    for (const ColourByChoice& c : ColourByChoices()) {
        SCOPED_TRACE(c.text);
        SetLooks(true, c.field);
        ViewLooks lanes = f.view->Looks();
        lanes.showLanes = true;
        f.view->SetLooks(lanes);
        f.view->SetScaleShown(true);
        f.Frame();
        SetLooks(false, ColourBy::Type);
        f.view->SetScaleShown(false);
        EXPECT_EQ(f.Frame(), before);
    }
}

// The editor's drawing and the immediate-mode one, legend and scale included.
TEST_F(LooksTest, BatchedAndImmediateFramesAreEqualWithEveryLook) {
    for (const bool selected : {false, true}) {
        f.Select(selected ? Selection{3, 1} : Selection{0, -1});
        for (const ColourByChoice& c : ColourByChoices()) {
            SCOPED_TRACE(std::string(c.text) + (selected ? ", selected" : ""));
            SetLooks(true, c.field);
            ViewLooks lanes = f.view->Looks();
            lanes.showLanes = c.field != ColourBy::Speed;  // and once without
            f.view->SetLooks(lanes);
            f.view->SetScaleShown(true);
            f.view->UseReferenceDrawing(true);
            const QImage reference = f.Frame();
            f.view->UseReferenceDrawing(false);
            EXPECT_EQ(f.Frame(), reference);
        }
    }
    f.view->UseReferenceDrawing(ReferenceDrawingRequested());
}

TEST_F(LooksTest, PicksSeeNodesUnderTheLegendAndTheScale) {
    // Nodes where the legend and the scale bar are drawn.
    const auto [lx, ly] = WorldAt(f, 20, 20);
    const auto [sx, sy] = WorldAt(f, 20, kViewSize - 15);
    f.SetNode(5, 0, ObjectType::Car, 1, -1, lx, ly);
    f.SetNode(6, 0, ObjectType::Car, 1, -1, sx, sy);
    const auto pickAt = [&](float wx, float wy) {
        const PixelPos p = f.At(wx, wy);
        return f.view->PickNodes(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)));
    };
    const auto legendBefore = pickAt(lx, ly), scaleBefore = pickAt(sx, sy);
    EXPECT_EQ(legendBefore.first, MakeNodeRef(5, 0));
    EXPECT_EQ(scaleBefore.first, MakeNodeRef(6, 0));
    SetLooks(true, ColourBy::Height);
    f.view->SetScaleShown(true);
    const QImage shown = f.Frame();
    EXPECT_FALSE(ColourNear(shown, f.At(lx, ly), kGreen, 0)) << "the legend covers the node";
    EXPECT_EQ(pickAt(lx, ly), legendBefore);
    EXPECT_EQ(pickAt(sx, sy), scaleBefore);
}

TEST_F(LooksTest, ToolTipGivesTheHeightOfTheNodeUnderThePointer) {
    const PixelPos at = f.At(30, -40);  // object 3's first node, height 15
    const int x = static_cast<int>(std::floor(at.x)), y = static_cast<int>(std::floor(at.y));
    EXPECT_EQ(f.view->NodeTipAt(x, y).toStdString(), "Object 3 node 0: height 15");
    EXPECT_EQ(f.view->NodeTipAt(x + 3, y - 3).toStdString(), "Object 3 node 0: height 15") << "within the square";
    EXPECT_EQ(f.view->NodeTipAt(x + 30, y), "") << "between nodes";
    // The selected object's node wins over one drawn under it.
    f.SetNode(1, 2, ObjectType::Car, 1, 1, 30, -40);
    f.Edit([](PathNetwork& net) { net.objects[1].nodes[2].z = -2.5f; });
    f.Select({1, -1});
    EXPECT_EQ(f.view->NodeTipAt(x, y).toStdString(), "Object 1 node 2: height -2.5");

    QHelpEvent help(QEvent::ToolTip, QPoint(x, y), f.view->mapToGlobal(QPoint(x, y)));
    EXPECT_TRUE(QApplication::sendEvent(f.view.get(), &help));
}

// Show Lanes on roads across the view, with nothing else near them: each
// car link from its node 1 on the right to its root on the left, so its
// right lanes (flag2) lie above it.
class LanesTest : public ::testing::Test {
protected:
    static constexpr float kLeft = -150, kRight = 150;
    static constexpr float kOneSided = 120;  // 2 lanes right, none left
    static constexpr float kMedian = -20;    // 1 lane each way, a median of 15
    static constexpr float kPed = -100, kBoat = -150;

    void SetUp() override {
        Road(1, ObjectType::Car, kOneSided, 0, 2, 0);
        Road(2, ObjectType::Car, kMedian, 1, 1, 15);
        Road(3, ObjectType::Ped, kPed, 1, 1, 0);
        Road(4, ObjectType::Boat, kBoat, 1, 1, 0);
        f.SetSwitch(&DisplaySwitches::pedsVisible, true);
        f.SetSwitch(&DisplaySwitches::boatsVisible, true);
    }

    void Road(int g, ObjectType type, float y, float left, float right, float wideness) {
        f.SetNode(g, 0, type, 1, -1, kLeft, y);
        f.SetNode(g, 1, type, 1, 0, kRight, y);
        f.Edit([&](PathNetwork& net) {
            PathNode& node = net.objects[g].nodes[1];
            node.flag1 = left;
            node.flag2 = right;
            node.wideness = wideness;
        });
    }

    void ShowLanes(bool on, float laneWidth = kDefaultLaneWidth) {
        ViewLooks looks = f.view->Looks();
        looks.showLanes = on;
        looks.laneWidth = laneWidth;
        f.view->SetLooks(looks);
    }

    // The colour at world (x, y), read back from `frame`.
    QColor At(const QImage& frame, float x, float y) const {
        const PixelPos p = f.At(x, y);
        return frame.pixelColor(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)));
    }
    void ExpectColour(const QImage& frame, float x, float y, const QColor& want, const char* what) const {
        const QColor has = At(frame, x, y);
        EXPECT_TRUE(SameColour(has, want, 1))
            << what << " at (" << x << ", " << y << "): wants " << Describe(want).toStdString() << ", has "
            << Describe(has).toStdString();
    }

    ViewFixture f{MapFile::Missing};
};

// The ground quad without a map.
const QColor kGround(255, 255, 255);

TEST_F(LanesTest, TwoLanesOnOneSideAndAMedianAreToldApartAtAGlance) {
    const QImage plain = f.Frame();
    ShowLanes(true);
    const QImage lanes = f.Frame();
    const QColor lane = ColourOf(kLaneColour), median = ColourOf(kMedianColour), line = ColourOf(kLaneLineColour);
    const float w = kDefaultLaneWidth;
    // Two lanes above the one-sided road and its line between them; nothing below.
    ExpectColour(lanes, 0, kOneSided + 0.5f * w, lane, "the first right lane");
    ExpectColour(lanes, 0, kOneSided + 1.5f * w, lane, "the second right lane");
    EXPECT_TRUE(ColourNear(lanes, f.At(0, kOneSided + w), line, 1)) << "the line between them";
    ExpectColour(lanes, 0, kOneSided - 0.5f * w, kGround, "no left lane");
    ExpectColour(lanes, 0, kOneSided + 2.5f * w, kGround, "no third lane");
    // The median of 15 between a lane each way.
    ExpectColour(lanes, 0, kMedian + 4, median, "the median above the link");
    ExpectColour(lanes, 0, kMedian - 4, median, "the median below it");
    ExpectColour(lanes, 0, kMedian + 7.5f + 0.5f * w, lane, "the right lane beyond the median");
    ExpectColour(lanes, 0, kMedian - 7.5f - 0.5f * w, lane, "the left lane beyond the median");
    ExpectColour(lanes, 0, kMedian + 7.5f + 1.5f * w, kGround, "past the right lane");
    // Peds and boats as one band of a lane's width about the link.
    ExpectColour(lanes, 0, kPed + 0.3f * w, ColourOf(kPedBandColour), "the ped band");
    ExpectColour(lanes, 0, kBoat - 0.3f * w, ColourOf(kBoatBandColour), "the boat band");
    ExpectColour(lanes, 0, kPed + w, kGround, "beside the ped band");

    // The nodes and links lie over the roads as they would over the ground.
    EXPECT_TRUE(ColourNear(lanes, f.At(0, kMedian), kMagenta, 1)) << "the link over the median";
    ExpectColour(lanes, kLeft, kOneSided + 0.5f * w, kGreen, "the root node over its road");
    ExpectColour(lanes, kRight, kMedian + 4, kGreen, "node 1 over the median");

    // A wider lane from the options, and the selected object's road drawn
    // too; the others' roads only while their links are.
    ShowLanes(true, 10);
    f.Select({1, -1});
    const QImage wide = f.Frame();
    ExpectColour(wide, 0, kOneSided + 15, lane, "the second lane at width 10");
    EXPECT_TRUE(ColourNear(wide, f.At(0, kOneSided + 10), line, 1)) << "the selected road's line";
    ExpectColour(wide, 0, kMedian + 7.5f + 8, kGround, "no road where no link is drawn");
    ViewLooks allLinks = f.view->Looks();
    allLinks.showAllLinks = true;
    f.view->SetLooks(allLinks);
    ExpectColour(f.Frame(), 0, kMedian + 7.5f + 8, lane, "an unselected road at width 10");
    allLinks.showAllLinks = false;
    f.view->SetLooks(allLinks);

    // Off again: exactly the picture without roads.
    f.Select({0, -1});
    ShowLanes(false);
    EXPECT_EQ(f.Frame(), plain);
}

// A press on a road but off its nodes picks nothing; a node over a road is
// picked as before, and batched and immediate frames agree with roads.
TEST_F(LanesTest, PicksIgnoreTheRoadsAndBothDrawingsAgree) {
    const auto pickAt = [&](float x, float y) {
        const PixelPos p = f.At(x, y);
        return f.view->PickNodes(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)));
    };
    const auto onNode = pickAt(kRight, kMedian);
    EXPECT_EQ(onNode.first, MakeNodeRef(2, 1));
    ShowLanes(true, kMaxLaneWidth);
    for (const float y : {kOneSided + 30, kMedian + 5, kMedian - 40, kPed + 10}) {
        EXPECT_EQ(pickAt(0, y), (std::pair<NodeRef, NodeRef>{0, 0})) << "on the road at y " << y;
    }
    EXPECT_EQ(pickAt(kRight, kMedian), onNode);

    for (const Selection selection : {Selection{0, -1}, Selection{2, 1}}) {
        SCOPED_TRACE(selection.selectedObject);
        f.Select(selection);
        f.view->UseReferenceDrawing(true);
        const QImage reference = f.Frame();
        f.view->UseReferenceDrawing(false);
        EXPECT_EQ(f.Frame(), reference);
    }
    f.view->UseReferenceDrawing(ReferenceDrawingRequested());
}

// New Nodes Take Neighbour Height through the view: key 1 makes a car whose
// node follows the pointer; snapped onto car 1's end at height 20 it takes
// that height, gives it back when Alt lets the snap go, and keeps it once a
// click has placed it.
TEST(NeighbourHeight, APlacedNodeSnappedOntoAnEndTakesItsHeight) {
    ViewFixture f{MapFile::Missing};
    f.SetNode(1, 0, ObjectType::Car, 1, -1, 0, 0);
    f.SetNode(1, 1, ObjectType::Car, 1, 0, 120, 30);
    f.Edit([](PathNetwork& net) { net.objects[1].nodes[1].z = 20; });
    f.document.SetTakeNeighbourHeight(true);
    PathView* v = f.view.get();
    const auto move = [&](double wx, double wy, Qt::KeyboardModifiers keys) {
        const PixelPos p = f.At(wx, wy);
        const QPointF at(std::round(p.x), std::round(p.y));
        QMouseEvent event(QEvent::MouseMove, at, v->mapToGlobal(at), Qt::NoButton, Qt::NoButton, keys);
        QApplication::sendEvent(v, &event);
    };
    move(150, 70, Qt::NoModifier);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_1, Qt::NoModifier);
    QApplication::sendEvent(v, &key);
    ASSERT_TRUE(v->Document().Placing());
    const int g = f.Sel().selectedObject, n = f.Sel().selectedNode;
    ASSERT_EQ(g, 2);
    const PathNode& placed = f.Net().objects[g].nodes[n];
    EXPECT_EQ(placed.z, 9);

    move(123, 32, Qt::NoModifier);
    ASSERT_EQ(v->SnapTargetShown(), MakeNodeRef(1, 1));
    EXPECT_EQ(placed.x, 120);
    EXPECT_EQ(placed.z, 20);
    move(123, 32, Qt::AltModifier);
    EXPECT_NE(placed.x, 120);
    EXPECT_EQ(placed.z, 9) << "off the end, its own height again";
    move(123, 32, Qt::NoModifier);
    const PixelPos near = f.At(123, 32);
    QTest::mouseClick(v, Qt::LeftButton, Qt::NoModifier,
                      QPoint(static_cast<int>(std::round(near.x)), static_cast<int>(std::round(near.y))));
    EXPECT_FALSE(v->Document().Placing());
    EXPECT_EQ(placed.x, 120);
    EXPECT_EQ(placed.z, 20);
    EXPECT_EQ(f.Net().objects[1].nodes[1].z, 20);
}

}  // namespace
}  // namespace vantrel::test
