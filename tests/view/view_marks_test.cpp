// The marks on the shown view: rings where the check's joint findings are,
// gone when switched off, never picked; and a dragged or placed node that
// snaps onto a near end node, sent as a user sends the mouse.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QToolTip>

#include <cmath>

#include "tests/view/view_fixture.h"
#include "model/check/network_check.h"
#include "view/map_marks.h"

namespace vantrel::test {
namespace {

const QColor kYellow(255, 255, 0);
const QColor kOrange(255, 128, 0);

void Mouse(QWidget* w, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPoint p,
           Qt::KeyboardModifiers keys) {
    QMouseEvent event(type, QPointF(p), QPointF(w->mapToGlobal(p)), button, held, keys);
    QApplication::sendEvent(w, &event);
}

QPoint Pixel(const ViewFixture& f, double wx, double wy) {
    const PixelPos p = f.At(wx, wy);
    return {static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))};
}

// How many pixels of the colour lie on the ring of `radius` pixels around p,
// out of 16 looked at.
int RingPixels(const QImage& image, PixelPos p, double radius, QColor colour) {
    int found = 0;
    for (int k = 0; k < 16; ++k) {
        const double a = k * std::acos(-1.0) / 8.0 + 0.2;
        found += ColourNear(image, {p.x + radius * std::cos(a), p.y + radius * std::sin(a)}, colour, 1);
    }
    return found;
}

// Car 1 ends at (0, 0) and (60, 0), car 2 at (60, 30) and (120, 30): the
// check finds both objects' ends open. The node editor shows cars only.
class MarksView : public ::testing::TestWithParam<MapFile> {
protected:
    void SetUp() override {
        f_ = std::make_unique<ViewFixture>(GetParam());
        for (int g : {1, 2}) {
            const float y = g == 1 ? 0.0f : 30.0f;
            const float x0 = g == 1 ? 0.0f : 60.0f;
            f_->SetNode(g, 0, ObjectType::Car, 1.0f, 1.0f, x0, y);
            f_->SetNode(g, 1, ObjectType::Car, 1.0f, -1.0f, x0 + 60.0f, y);
        }
    }
    void TearDown() override { f_.reset(); }

    check::Finding Open(int object, int node) { return {check::Severity::Warning, object, node, "joint-open", "open"}; }

    std::unique_ptr<ViewFixture> f_;
};

TEST_P(MarksView, RingsStandAtTheFindingsNodesAndGoWhenSwitchedOff) {
    PathView* v = f_->view.get();
    const QImage before = f_->Frame();
    v->ShowProblems({Open(1, 0), Open(2, 1), {check::Severity::Error, 2, 0, "link-loop", "not ringed"}});
    const QImage marked = f_->Frame();
    const double radius = kProblemMarkPixels;  // on screen, whatever the zoom
    EXPECT_GE(RingPixels(marked, f_->At(0, 0), radius, kYellow), 12) << "object 1 node 0";
    EXPECT_GE(RingPixels(marked, f_->At(120, 30), radius, kYellow), 12) << "object 2 node 1";
    EXPECT_EQ(RingPixels(marked, f_->At(60, 30), radius, kYellow), 0) << "a finding of another code";
    EXPECT_EQ(RingPixels(marked, f_->At(60, 0), radius, kYellow), 0) << "no finding";
    EXPECT_EQ(RingPixels(before, f_->At(0, 0), radius, kYellow), 0);
    // Away from the rings the picture is as before.
    for (const QPoint p : {Pixel(*f_, 0, 0), Pixel(*f_, 60, 0), Pixel(*f_, 30, 0), QPoint(5, 5)}) {
        EXPECT_EQ(marked.pixel(p), before.pixel(p)) << p.x() << "," << p.y();
    }
    v->SetProblemsOnMap(false);
    EXPECT_EQ(f_->Frame(), before);
    v->SetProblemsOnMap(true);
    EXPECT_EQ(f_->Frame(), marked);
    v->ShowProblems(check::Findings{});
    EXPECT_EQ(f_->Frame(), before);
}

TEST_P(MarksView, RingsKeepTheirSizeOnScreenAtEveryZoom) {
    PathView* v = f_->view.get();
    v->ShowProblems({Open(1, 1)});
    for (const float zoom : {-150.0f, -500.0f, -1500.0f}) {
        v->camera.zoom = zoom;
        const QImage frame = f_->Frame();
        const PixelPos node = f_->At(60, 0);
        EXPECT_GE(RingPixels(frame, node, kProblemMarkPixels, kYellow), 12) << zoom;
        EXPECT_EQ(RingPixels(frame, node, kProblemMarkPixels / 2, kYellow), 0) << zoom;
        EXPECT_EQ(RingPixels(frame, node, kProblemMarkPixels * 1.5, kYellow), 0) << zoom;
    }
}

TEST_P(MarksView, AClickOnARingPicksWhatItPickedWithoutIt) {
    PathView* v = f_->view.get();
    const PixelPos centre = f_->At(0, 0);
    const QPoint onRing(static_cast<int>(centre.x + kProblemMarkPixels), static_cast<int>(centre.y));
    const QPoint onNode = Pixel(*f_, 0, 0);
    const auto plainRing = v->PickNodes(onRing.x(), onRing.y());
    const auto plainNode = v->PickNodes(onNode.x(), onNode.y());
    v->ShowProblems({Open(1, 0), Open(1, 1), Open(2, 0), Open(2, 1)});
    ASSERT_TRUE(ColourNear(f_->Frame(), {static_cast<double>(onRing.x()), static_cast<double>(onRing.y())}, kYellow, 1));
    EXPECT_EQ(v->PickNodes(onRing.x(), onRing.y()), plainRing);
    EXPECT_EQ(v->PickNodes(onNode.x(), onNode.y()), plainNode);
    EXPECT_EQ(plainNode.first, MakeNodeRef(1, 0));
}

// Car 1's end node 1, at (60, 0), dragged with Ctrl held towards car 2's end
// node 0 at (60, 30); one world unit spans about a pixel.
TEST_P(MarksView, ACtrlDraggedNodeSnapsOntoANearEndUnlessAltIsHeldOrSnappingIsOff) {
    PathView* v = f_->view.get();
    const struct {
        const char* what;
        Qt::KeyboardModifiers keys;
        bool snapping;
        double x, y;  // where the pointer stops
        bool snaps;
    } cases[] = {
        {"within 8 pixels", Qt::ControlModifier, true, 64, 27, true},
        {"with Alt held", Qt::ControlModifier | Qt::AltModifier, true, 64, 27, false},
        {"snapping switched off", Qt::ControlModifier, false, 64, 27, false},
        {"about 10 pixels off", Qt::ControlModifier, true, 67, 23, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        f_->SetNode(1, 1, ObjectType::Car, 1.0f, -1.0f, 60.0f, 0.0f);
        f_->Select({1, 1});
        v->SetSnapToEnds(c.snapping);
        const QPoint from = Pixel(*f_, 60, 0), to = Pixel(*f_, c.x, c.y);
        Mouse(v, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, from, c.keys);
        Mouse(v, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, to, c.keys);
        const PathNode& node = f_->Net().objects[1].nodes[1];
        const WorldPoint under = v->ScreenToWorld(to.x(), to.y());
        if (c.snaps) {
            EXPECT_EQ(node.x, 60.0f);
            EXPECT_EQ(node.y, 30.0f);
            EXPECT_EQ(v->SnapTargetShown(), MakeNodeRef(2, 0));
        } else {
            EXPECT_EQ(node.x, under.x);
            EXPECT_EQ(node.y, under.y);
            EXPECT_EQ(v->SnapTargetShown(), 0);
        }
        const QImage dragged = f_->Frame();
        EXPECT_EQ(RingPixels(dragged, f_->At(60, 30), kSnapMarkPixels, kOrange) >= 12, c.snaps);
        Mouse(v, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, to, c.keys);
        EXPECT_EQ(v->SnapTargetShown(), 0);
        EXPECT_EQ(RingPixels(f_->Frame(), f_->At(60, 30), kSnapMarkPixels, kOrange), 0) << "after the release";
    }
}

// Snapping looks at the ends the user has on show. Object 3's end node 1 at
// (-90, -100) is Ctrl+dragged to about five units from object 4's end node 0
// at (-90, -70), with the node editor's type boxes set as the case says.
// Peds join peds and boats join cars and boats; the dragged object is
// selected, so it is drawn and dragged even when its type is hidden.
TEST_P(MarksView, SnappingFollowsTheTypesShownNotTheDefaultOnes) {
    PathView* v = f_->view.get();
    const struct {
        const char* what;
        ObjectType dragged, target;
        bool cars, peds, boats;
        bool snaps;
    } cases[] = {
        {"peds shown: a ped snaps onto a ped's end", ObjectType::Ped, ObjectType::Ped, true, true, false, true},
        {"peds hidden: a hidden ped's end is no target", ObjectType::Ped, ObjectType::Ped, true, false, false, false},
        {"boats shown: a boat snaps onto a boat's end", ObjectType::Boat, ObjectType::Boat, true, false, true, true},
        {"cars hidden: a boat never snaps onto a car's end", ObjectType::Boat, ObjectType::Car, false, true, true,
         false},
        {"cars hidden: a car never snaps onto a car's end", ObjectType::Car, ObjectType::Car, false, true, true, false},
        {"all shown: a car snaps onto a car's end", ObjectType::Car, ObjectType::Car, true, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        f_->SetNode(3, 0, c.dragged, 1.0f, 1.0f, -150.0f, -100.0f);
        f_->SetNode(3, 1, c.dragged, 1.0f, -1.0f, -90.0f, -100.0f);
        f_->SetNode(4, 0, c.target, 1.0f, 1.0f, -90.0f, -70.0f);
        f_->SetNode(4, 1, c.target, 1.0f, -1.0f, -30.0f, -70.0f);
        f_->SetSwitch(&DisplaySwitches::carsVisible, c.cars);
        f_->SetSwitch(&DisplaySwitches::pedsVisible, c.peds);
        f_->SetSwitch(&DisplaySwitches::boatsVisible, c.boats);
        f_->Select({3, 1});
        const QPoint from = Pixel(*f_, -90, -100), to = Pixel(*f_, -86, -73);
        Mouse(v, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, from, Qt::ControlModifier);
        Mouse(v, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, to, Qt::ControlModifier);
        const PathNode& node = f_->Net().objects[3].nodes[1];
        const WorldPoint under = v->ScreenToWorld(to.x(), to.y());
        if (c.snaps) {
            EXPECT_EQ(node.x, -90.0f);
            EXPECT_EQ(node.y, -70.0f);
            EXPECT_EQ(v->SnapTargetShown(), MakeNodeRef(4, 0));
        } else {
            EXPECT_EQ(node.x, under.x) << "the node follows the pointer";
            EXPECT_EQ(node.y, under.y);
            EXPECT_EQ(v->SnapTargetShown(), 0);
        }
        EXPECT_EQ(RingPixels(f_->Frame(), f_->At(-90, -70), kSnapMarkPixels, kOrange) >= 12, c.snaps);
        Mouse(v, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, to, Qt::ControlModifier);
        EXPECT_EQ(node.x, c.snaps ? -90.0f : under.x) << "where the release leaves it";
        EXPECT_EQ(node.y, c.snaps ? -70.0f : under.y);
    }
}

// Key A adds a node to the selected car 1 that follows the pointer; near car
// 2's end node 1 at (120, 30) it snaps on, and a click leaves it there.
TEST_P(MarksView, APlacedNodeSnapsOntoANearEndAndStaysThereAfterTheClick) {
    PathView* v = f_->view.get();
    f_->Select({1, 1});
    const QPoint start = Pixel(*f_, 140, 60), near = Pixel(*f_, 123, 32);
    Mouse(v, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, start, Qt::NoModifier);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    QApplication::sendEvent(v, &key);
    ASSERT_TRUE(v->Document().Placing());
    const int added = f_->Sel().selectedNode;
    ASSERT_EQ(f_->Sel().selectedObject, 1);
    Mouse(v, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, near, Qt::NoModifier);
    EXPECT_EQ(f_->Net().objects[1].nodes[added].x, 120.0f);
    EXPECT_EQ(f_->Net().objects[1].nodes[added].y, 30.0f);
    EXPECT_GE(RingPixels(f_->Frame(), f_->At(120, 30), kSnapMarkPixels, kOrange), 12);
    Mouse(v, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, near, Qt::AltModifier);
    EXPECT_NE(f_->Net().objects[1].nodes[added].x, 120.0f) << "Alt lets go";
    Mouse(v, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, near, Qt::NoModifier);
    Mouse(v, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, near, Qt::NoModifier);
    Mouse(v, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, near, Qt::NoModifier);
    EXPECT_FALSE(v->Document().Placing());
    EXPECT_EQ(f_->Net().objects[1].nodes[added].x, 120.0f);
    EXPECT_EQ(f_->Net().objects[1].nodes[added].y, 30.0f);
    EXPECT_EQ(v->SnapTargetShown(), 0);
}

// Car 3 ends where car 2 begins, at (60, 30): that end is paired, and car
// 1's dragged end passes over it with a note, said once, of why and what to do.
TEST_P(MarksView, ADraggedEndNeverSnapsOntoAPairedEndAndTheNoteSaysWhy) {
    PathView* v = f_->view.get();
    f_->SetNode(3, 0, ObjectType::Car, 1.0f, 1.0f, 60.0f, 30.0f);
    f_->SetNode(3, 1, ObjectType::Car, 1.0f, -1.0f, 60.0f, 90.0f);
    f_->Select({1, 1});
    QSignalSpy notes(v, &PathView::statusMessage);
    const QPoint from = Pixel(*f_, 60, 0), to = Pixel(*f_, 63, 28), closer = Pixel(*f_, 61, 29);
    Mouse(v, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, from, Qt::ControlModifier);
    Mouse(v, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, to, Qt::ControlModifier);
    Mouse(v, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, closer, Qt::ControlModifier);
    const PathNode& node = f_->Net().objects[1].nodes[1];
    const WorldPoint under = v->ScreenToWorld(closer.x(), closer.y());
    EXPECT_EQ(node.x, under.x);
    EXPECT_EQ(node.y, under.y);
    EXPECT_EQ(v->SnapTargetShown(), 0);
    EXPECT_EQ(RingPixels(f_->Frame(), f_->At(60, 30), kSnapMarkPixels, kOrange), 0);
    ASSERT_EQ(notes.size(), 1) << "once, not at every move";
    EXPECT_EQ(notes[0][0].toString().toStdString(),
              "Not snapped: object 2 node 0 already meets object 3 node 0, and the game joins only two ends. "
              "Snap onto a free end, or join the roads at a junction object.");
    EXPECT_EQ(QToolTip::text(), notes[0][0].toString()) << "beside the pointer too";
    QToolTip::hideText();
    Mouse(v, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, closer, Qt::ControlModifier);
    for (const check::Finding& finding : check::CheckNetwork(f_->Net())) EXPECT_NE(finding.code, "joint-crowded");
}

// The way a new road joins a junction: select the junction (car 3 with three
// arms ending at (60, 30), (0, 90) and (120, 90)), press A at the road's free
// end: the new arm's end snaps onto it, and the joint holds two ends.
TEST_P(MarksView, ANewArmOfAJunctionSnapsOntoARoadsFreeEnd) {
    PathView* v = f_->view.get();
    f_->SetNode(3, 0, ObjectType::Car, 2.0f, -1.0f, 60.0f, 90.0f);
    f_->SetNode(3, 1, ObjectType::Car, 1.0f, 0.0f, 60.0f, 30.0f);
    f_->SetNode(3, 2, ObjectType::Car, 1.0f, 0.0f, 0.0f, 90.0f);
    f_->SetNode(3, 3, ObjectType::Car, 1.0f, 0.0f, 120.0f, 90.0f);
    QSignalSpy notes(v, &PathView::statusMessage);
    // Car 2's end at (60, 30) meets the junction: a new node of car 1 is refused there ...
    f_->Select({1, 1});
    Mouse(v, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, Pixel(*f_, 62, 28), Qt::NoModifier);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    QApplication::sendEvent(v, &key);
    ASSERT_TRUE(v->Document().Placing());
    Mouse(v, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, Pixel(*f_, 61, 29), Qt::NoModifier);
    EXPECT_EQ(v->SnapTargetShown(), 0);
    ASSERT_FALSE(notes.isEmpty());
    EXPECT_NE(notes.back()[0].toString().indexOf("To join junction 3, select object 3 and press A"), -1)
        << notes.back()[0].toString().toStdString();
    Mouse(v, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, Pixel(*f_, 61, 29), Qt::NoModifier);
    Mouse(v, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, Pixel(*f_, 61, 29), Qt::NoModifier);
    v->Document().Undo();  // the click ended the placing
    // ... as the note says: the junction's new arm snaps onto car 1's free end at (0, 0).
    f_->Select({3, 2});
    Mouse(v, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, Pixel(*f_, 3, 3), Qt::NoModifier);
    QApplication::sendEvent(v, &key);
    ASSERT_TRUE(v->Document().Placing());
    const int arm = f_->Sel().selectedNode;
    Mouse(v, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, Pixel(*f_, 2, 2), Qt::NoModifier);
    EXPECT_EQ(v->SnapTargetShown(), MakeNodeRef(1, 0));
    Mouse(v, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, Pixel(*f_, 2, 2), Qt::NoModifier);
    Mouse(v, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, Pixel(*f_, 2, 2), Qt::NoModifier);
    EXPECT_EQ(f_->Net().objects[3].nodes[arm].x, 0.0f);
    EXPECT_EQ(f_->Net().objects[3].nodes[arm].y, 0.0f);
    for (const check::Finding& finding : check::CheckNetwork(f_->Net())) EXPECT_NE(finding.code, "joint-crowded");
}

INSTANTIATE_TEST_SUITE_P(Maps, MarksView, ::testing::Values(MapFile::Missing, MapFile::WhiteCorners));

}  // namespace
}  // namespace vantrel::test
