// Finding one's way in the shown editor: the pointer's pane, Fit Network,
// Frame Selection, Go to Object and the zoom toward the pointer, driven by
// keys, the mouse and the wheel and read back from the view's pixels.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSettings>
#include <QStatusBar>
#include <QTest>

#include <cmath>
#include <memory>
#include <vector>

#include "app/command_ids.h"
#include "shell_fixture.h"
#include "view_projection.h"
#include "ui/dialog_numbers.h"
#include "ui/report_list_view.h"
#include "tests/support/event_wait.h"
#include "desktop_session.h"

namespace vantrel::test {
namespace {

// The far edges are outside: in a view 800 wide, x 799.5 is inside and 800 is not.
bool Inside(const PathView& view, Pixel p) { return p.x >= 0 && p.y >= 0 && p.x < view.width() && p.y < view.height(); }

// A pixel within `radius` of p that is not the black ground.
bool DrawnNear(const QImage& image, Pixel p, int radius) {
    // Searches a square, 7 by 7 pixels for a radius of 3, and skips what lies beyond the image. A
    // grey value of 40 or less still counts as ground. Whatever else is drawn there counts as
    // well, so this shows that something is drawn near p, not that it is the node.
    for (int y = int(p.y) - radius; y <= int(p.y) + radius; ++y)
        for (int x = int(p.x) - radius; x <= int(p.x) + radius; ++x)
            if (image.rect().contains(x, y) && qGray(image.pixel(x, y)) > 40) return true;
    return false;
}

// Object g of `type` with `count` linked nodes from (x, y) on, 20 units apart.
void AddObject(PathNetwork& net, ObjectType type, float x, float y, int count = 3) {
    // The count is raised before it is used, so the first object is number 1 and slot 0 stays
    // empty. The caller keeps within the table and the object's node slots.
    PathObject& object = net.objects[++net.objectCount];
    object.type = type;
    for (int i = 0; i < count; ++i) {
        PathNode& node = object.nodes[i];
        // The two ends get kind 1 and the nodes between them kind 2.
        node.kind = (i == 0 || i == count - 1) ? 1.0f : 2.0f;
        // Links each node to the one before it: three nodes hold -1, 0 and 1, where -1 means no
        // link.
        node.nextNode = i == 0 ? -1.0f : static_cast<float>(i - 1);
        node.x = x + 20.0f * i;
        node.y = y - 10.0f * i;
    }
}

// Starts the shell with empty settings and an active, focused view, since the tests press keys and
// count on the defaults. Tests that need objects call SpreadNetwork themselves.
class NavigationTest : public ShellFixture {
protected:
    void SetUp() override {
        // Must come before the shell starts, because the shell takes its remembered switches from
        // the settings; one left by an earlier run would change the defaults the tests expect.
        QSettings().clear();
        ShellFixture::SetUp();
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
        view().setFocus();
        WaitForSteadyView();  // the tests set the camera
    }
    void TearDown() override {
        ShellFixture::TearDown();
        // Cleared once the shell is down, so that nothing stored up to then reaches the next test.
        QSettings().clear();
    }
    // Cars 1, 2 and 4 far apart, a ped 3 far outside them all.
    void SpreadNetwork() {
        auto net = std::make_unique<PathNetwork>();
        AddObject(*net, ObjectType::Car, -1200, 900);
        AddObject(*net, ObjectType::Car, 800, -700);
        AddObject(*net, ObjectType::Ped, 1500, 1500);
        // Object 4 has five nodes, 0 to 4, running from (300, 400) to (380, 360); the framing and
        // Go to tests build on this.
        AddObject(*net, ObjectType::Car, 300, 400, 5);
        SetNetwork(*net);
    }
    QImage Frame() { return view().grabFramebuffer(); }
    // Gives the pixels of the object's nodes under the camera as it is now, so it must be called
    // again after the camera moves. A slot of kind 0 ends the list.
    std::vector<Pixel> NodesOf(int g) {
        std::vector<Pixel> pixels;
        for (const PathNode& node : view().Network().objects[g].nodes) {
            if (node.kind == 0) break;
            pixels.push_back(Project(view(), node.x, node.y));
        }
        return pixels;
    }
};

// "x 568.97 y 918.22 (file 9103.5, 14691.5)  zoom 500.0" read back into numbers.
std::vector<double> NumbersOf(const QString& text) {
    std::vector<double> numbers;
    // Matches only numbers with a decimal point. The line above gives five: x, y, the two file
    // values and the zoom.
    static const QRegularExpression number("-?[0-9]+\\.[0-9]+");
    for (auto it = number.globalMatch(text); it.hasNext();) numbers.push_back(it.next().captured().toDouble());
    return numbers;
}

TEST_F(NavigationTest, PointerPaneShowsTheGroundUnderThePointerAsScreenToWorldFindsIt) {
    QLabel* pane = frame->pointerPane();
    ASSERT_TRUE(pane && pane->isVisible());
    const struct {
        Camera camera;
        QPoint pointer;
    } cases[] = {
        {{0, 0, -500}, {10, 10}},
        {{-1355, 1500, -500}, {400, 300}},
        {{12.5f, -80, -2300}, {700, 20}},
        {{0, 0, -30}, {35, 450}},  // near the foot of the view, above the status bar's rows
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.pointer.x() << "," << c.pointer.y() << " zoom " << c.camera.zoom);
        // The camera is set before the pointer moves, so the move that updates the pane already
        // sees the new camera.
        view().camera = c.camera;
        QTest::mouseMove(&view(), c.pointer);
        const WorldPoint expected = view().ScreenToWorld(c.pointer.x(), c.pointer.y());
        std::vector<double> shown;
        // Reads the pane afresh at each try and leaves the last reading in shown. The size is
        // tested first, so the values are not touched until there are five. The tolerance covers
        // the rounding to two decimals and a part that grows with the coordinate: about 0.026 at
        // 1500.
        EXPECT_EVENTUALLY((shown = NumbersOf(pane->text())).size() == 5 &&
                          std::abs(shown[0] - expected.x) <= 0.011 + 1e-5 * std::abs(expected.x) &&
                          std::abs(shown[1] - expected.y) <= 0.011 + 1e-5 * std::abs(expected.y))
            << pane->text().toStdString() << " for " << expected.x << ", " << expected.y;
        // The expectation above does not end the test when it fails, so this keeps the checks
        // below from reading numbers that are not there.
        if (shown.size() != 5) continue;
        // Rounding alone can make up to 0.13 here: 0.005 in the shown x times 16 is 0.08, and the
        // file value's one decimal adds 0.05.
        EXPECT_NEAR(shown[2], shown[0] * 16, 0.2) << "the file holds 16 times the editor's units";
        EXPECT_NEAR(shown[3], shown[1] * 16, 0.2);
        // The camera's zoom is negative and the pane shows it positive: -500 reads as 500.0.
        EXPECT_DOUBLE_EQ(shown[4], -c.camera.zoom);
    }
}

TEST_F(NavigationTest, FitNetworkBringsEveryShownNodeIntoTheViewAndIgnoresHiddenTypes) {
    SpreadNetwork();
    view().Document().SetSwitches({true, false, false});  // cars only
    // Without a node outside at first, the checks after the fit could pass with a camera that
    // never moved.
    EXPECT_FALSE(Inside(view(), NodesOf(1)[0])) << "starts outside";
    QTest::keyClick(&view(), Qt::Key_Home);
    const QImage image = Frame();
    double widest = 0;
    for (int g : {1, 2, 4}) {
        for (Pixel p : NodesOf(g)) {
            SCOPED_TRACE(testing::Message() << "object " << g << " at " << p.x << "," << p.y);
            EXPECT_TRUE(Inside(view(), p));
            EXPECT_TRUE(DrawnNear(image, p, 3)) << "the node shows on the screen";
            // The largest distance from the view's centre as a share of half its size, 0 at the
            // centre and 1 at the edge. In a view 800 wide, a node at x 760 gives 360 / 400 = 0.9.
            widest = std::max({widest, std::abs(p.x - view().width() / 2.0) / (view().width() / 2.0),
                               std::abs(p.y - view().height() / 2.0) / (view().height() / 2.0)});
        }
    }
    // An upper bound is not needed, as the nodes were found inside the view. The lower one fails
    // when the camera stands too far back, as it would with the distant ped taken in.
    EXPECT_GT(widest, 0.8) << "the cars fill the view; the hidden ped does not count";
    EXPECT_FALSE(Inside(view(), NodesOf(3)[0]));

    // With the peds shown too, the ped comes in as well.
    view().Document().SetSwitches({true, true, false});
    // Goes through the command's action this time, where the first fit used the Home key.
    frame->action(kCmdFitNetwork)->trigger();
    for (int g : {1, 2, 3, 4})
        for (Pixel p : NodesOf(g)) EXPECT_TRUE(Inside(view(), p)) << "object " << g;
}

TEST_F(NavigationTest, FitWithNothingShownKeepsTheCameraAndSaysSo) {
    SpreadNetwork();
    view().Document().SetSwitches({false, false, false});
    // A copy, since the view's own camera is what the key might change.
    const Camera before = view().camera;
    QTest::keyClick(&view(), Qt::Key_Home);
    EXPECT_EQ(view().camera.zoom, before.zoom);
    EXPECT_EQ(view().camera.panX, before.panX);
    EXPECT_TRUE(frame->statusBar()->currentMessage().contains("Nothing to fit"));
}

TEST_F(NavigationTest, FrameSelectionCentresTheSelectedObjectAtAboutHalfTheView) {
    SpreadNetwork();
    // A node of -1 selects the object as a whole.
    view().Document().SetSelection({4, -1});
    QTest::keyClick(&view(), Qt::Key_F);
    const std::vector<Pixel> nodes = NodesOf(4);
    const Pixel first = nodes.front(), last = nodes.back();
    // The nodes lie evenly on a straight line, so the middle between the first and the last is the
    // middle of the object.
    EXPECT_NEAR((first.x + last.x) / 2, view().width() / 2.0, 1.0);
    EXPECT_NEAR((first.y + last.y) / 2, view().height() / 2.0, 1.0);
    // Takes the larger of the two shares, as that is the side that limits the framing; the other
    // may be well under a half.
    const double share = std::max(std::abs(last.x - first.x) / view().width(), std::abs(last.y - first.y) / view().height());
    EXPECT_NEAR(share, 0.5, 0.02);
    const QImage image = Frame();
    for (Pixel p : nodes) EXPECT_TRUE(DrawnNear(image, p, 3));
}

// Answers the Go to dialog as a user does: types into its boxes and presses Enter.
ModalAnswers::Handler TypeGoTo(QString object, QString node) {
    // Captures the texts by value, because the handler runs after this function has returned.
    return [object, node](QWidget* modal) {
        auto* objectBox = modal->findChild<QLineEdit*>("ObjectNumber");
        auto* nodeBox = modal->findChild<QLineEdit*>("NodeNumber");
        ASSERT_TRUE(objectBox && nodeBox) << "not the Go to dialog";
        QTest::keyClicks(objectBox, object);
        QTest::keyClicks(nodeBox, node);
        QTest::keyClick(nodeBox, Qt::Key_Return);
    };
}

TEST_F(NavigationTest, GoToSelectsListsAndCentres) {
    SpreadNetwork();
    // An empty node box asks for the object alone, expected as node -1, and a blank before the
    // number is accepted. Node 0 is a real node, so it must not be taken for none.
    const struct {
        const char* object;
        const char* node;
        int g, n;
    } cases[] = {{"2", "", 2, -1}, {" 4", "3", 4, 3}, {"1", "0", 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.object << " / " << c.node);
        // Each round starts with two selected nodes of object 3, which no case goes to; otherwise
        // an empty set at the end would prove nothing.
        view().Document().SetSelectedNodes(NodeSet({MakeNodeRef(3, 0), MakeNodeRef(3, 1)}));
        ASSERT_EQ(view().Document().SelectedNodes().Size(), 2u);
        answers.Then(TypeGoTo(c.object, c.node));
        QTest::keyClick(&view(), Qt::Key_G, Qt::ControlModifier);
        EXPECT_EVENTUALLY(answers.AllAnswered());
        EXPECT_EQ(view().CurrentSelection().selectedObject, c.g);
        EXPECT_EQ(view().CurrentSelection().selectedNode, c.n);
        EXPECT_TRUE(view().Document().SelectedNodes().Empty()) << "Go to ends the set, as a double-click does";
        // With no node asked for, the view centres on the object's node 0.
        const PathNode& node = view().Network().objects[c.g].nodes[c.n < 0 ? 0 : c.n];
        // The node editor lists the object and marks the node.
        NodeEditorDialog& lists = *editor();
        // Rows count from 0 and objects from 1, so object 4 is in row 3.
        EXPECT_TRUE(lists.objectList->IsRowSelected(c.g - 1));
        EXPECT_EQ(lists.listedObject, c.g);
        EXPECT_EQ(lists.nodeList->RowText(0, 4).toStdString(),
                  FormatFixed(view().Network().objects[c.g].nodes[0].x, 3));
        // Checks all the slots, so a mark left by the round before is caught too. With n at -1 no
        // row may be marked.
        for (int r = 0; r < PathObject::kNodeSlots; ++r) EXPECT_EQ(lists.nodeList->IsRowSelected(r), r == c.n) << r;
        const Pixel p = Project(view(), node.x, node.y);
        EXPECT_NEAR(p.x, view().width() / 2.0, 0.5);
        EXPECT_NEAR(p.y, view().height() / 2.0, 0.5);
        EXPECT_TRUE(DrawnNear(Frame(), p, 3)) << "the node shows in the middle";
    }
}

TEST_F(NavigationTest, GoToRefusesWhatIsNotInTheNetworkAndChangesNothing) {
    SpreadNetwork();
    view().Document().SetSelection({2, 1});
    // The selection and the camera are set to values of their own, so a refused Go to that resets
    // either of them shows.
    view().camera = {10, 20, -700};
    // Object 4 ends at node 4, so node 7 is refused although the object exists. The text is
    // compared only at its start, which lets some rows give just the opening words.
    const struct {
        const char* object;
        const char* node;
        const char* says;
    } cases[] = {
        {"5", "", "There is no object 5: the objects are numbered 1 to 4."},
        {"0", "", "There is no object 0"},
        {"3,0", "", "Type an object number."},
        {"4", "7", "Object 4 has no node 7."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.object);
        QString text;
        // Two dialogs are expected, the Go to box and then the message. A third would find no
        // handler left and fail the test.
        answers.Then(TypeGoTo(c.object, c.node)).Then(ReadMessage(nullptr, &text));
        frame->activateWindow();  // without a window manager nobody gives it back after a message
        ASSERT_EVENTUALLY(frame->isActiveWindow());
        QTest::keyClick(&view(), Qt::Key_G, Qt::ControlModifier);
        EXPECT_EVENTUALLY(answers.AllAnswered());
        EXPECT_TRUE(text.startsWith(c.says)) << text.toStdString();
        EXPECT_EQ(view().CurrentSelection().selectedObject, 2);
        EXPECT_EQ(view().CurrentSelection().selectedNode, 1);
        EXPECT_EQ(view().camera.panX, 10);
        EXPECT_EQ(view().camera.zoom, -700);
    }
}

TEST_F(NavigationTest, ZoomTowardPointerKeepsTheGroundUnderThePointerWithinAPixel) {
    if (!XTestAvailable()) GTEST_SKIP() << "turns the real wheel through XTest";
    frame->action(kCmdZoomTowardPointer)->trigger();
    ASSERT_TRUE(view().Input().Options().zoomTowardPointer);
    view().camera = {-100, 50, -800};
    const QPoint pointer(120, 90);
    const QPoint onScreen = view().mapToGlobal(pointer);
    MoveTo(onScreen.x(), onScreen.y());
    // The wheel turns where the real pointer is, so the test waits until the pointer has arrived.
    EXPECT_EVENTUALLY(view().mapFromGlobal(QCursor::pos()) == pointer);
    // Turns in both directions, one or several notches at a time. They add up to 0, so the zoom
    // ends near the -800 it began with.
    for (int notches : {1, 1, -1, 2, -3}) {
        SCOPED_TRACE(notches);
        // Taken before the wheel turns: this is the ground point that must still lie under the
        // pointer afterwards.
        const WorldPoint ground = view().ScreenToWorld(pointer.x(), pointer.y());
        const float zoom = view().camera.zoom;
        TurnWheel(notches);
        // A turn of n notches divides the zoom by the factor to the power n, so a negative n
        // multiplies it. The value is worked out from the zoom just read, so small errors do not
        // add up over the rounds.
        const float expected = zoom / std::pow(kPointerZoomFactor, static_cast<float>(notches));
        EXPECT_EVENTUALLY(std::abs(view().camera.zoom - expected) < 0.01f) << view().camera.zoom;
        const Pixel p = Project(view(), ground.x, ground.y);
        EXPECT_NEAR(p.x, pointer.x(), 1.0);
        EXPECT_NEAR(p.y, pointer.y(), 1.0);
        const WorldPoint after = view().ScreenToWorld(pointer.x(), pointer.y());
        // The tolerance in world units grows with the camera's distance; at a zoom of -790 it is 2
        // units.
        const double unitsPerPixel = -view().camera.zoom / 790.0 * 2;
        EXPECT_NEAR(after.x, ground.x, unitsPerPixel);
        EXPECT_NEAR(after.y, ground.y, unitsPerPixel);
    }
}

TEST_F(NavigationTest, PlainWheelStaysTheDefault) {
    if (!XTestAvailable()) GTEST_SKIP() << "turns the real wheel through XTest";
    EXPECT_FALSE(frame->action(kCmdZoomTowardPointer)->isChecked());
    view().camera = {-100, 50, -800};
    const QPoint onScreen = view().mapToGlobal(QPoint(120, 90));
    MoveTo(onScreen.x(), onScreen.y());
    TurnWheel(1);
    // Without the option one notch adds a fixed 25 to the zoom, and the pan stays as it was
    // although the pointer is away from the middle.
    EXPECT_EVENTUALLY_EQ(view().camera.zoom, -775.0f);
    EXPECT_EQ(view().camera.panX, -100);
    EXPECT_EQ(view().camera.panY, 50);
}

TEST_F(NavigationTest, ZoomTowardPointerIsRememberedBetweenRuns) {
    EXPECT_FALSE(frame->action(kCmdZoomTowardPointer)->isChecked()) << "off the first time";
    EXPECT_FALSE(view().Input().Options().zoomTowardPointer);
    // Turns the option on, off and on again, so both stored values are seen to outlast a restart,
    // off included, which a fresh start would show anyway.
    for (bool on : {true, false, true}) {
        SCOPED_TRACE(on);
        QAction* item = frame->action(kCmdZoomTowardPointer);
        // A trigger flips the item, so it is used only where the state differs from the wanted
        // one.
        if (item->isChecked() != on) item->trigger();
        EXPECT_EQ(view().Input().Options().zoomTowardPointer, on);
        // Ends one run and starts the next without clearing the settings. The old frame's actions
        // go with it, so the item is fetched again afterwards.
        frame.reset();
        StartShell();
        EXPECT_EQ(frame->action(kCmdZoomTowardPointer)->isChecked(), on) << "the next run";
        EXPECT_EQ(view().Input().Options().zoomTowardPointer, on);
    }
}

TEST_F(NavigationTest, TheSelectingSwitchesAreRememberedBetweenRuns) {
    const struct {
        const char* what;
        int command;
        bool initial;
        // A pointer to the member, which lets one loop check either switch in the view's options.
        bool ToolOptions::*flag;
    } switches[] = {
        {"Shift+Drag Selects", kCmdBoxSelects, true, &ToolOptions::boxSelects},
        {"Click Selects", kCmdClickSelects, false, &ToolOptions::clickSelects},
    };
    for (const auto& sw : switches) {
        SCOPED_TRACE(sw.what);
        EXPECT_EQ(frame->action(sw.command)->isChecked(), sw.initial) << "the first time";
        EXPECT_EQ(view().Input().Options().*sw.flag, sw.initial);
        // The value that is not the default comes first, as only that one proves it was stored.
        // Going back then shows that the stored value is replaced, and leaves the switch as it was
        // for the next one.
        for (bool on : {!sw.initial, sw.initial}) {
            QAction* item = frame->action(sw.command);
            if (item->isChecked() != on) item->trigger();
            EXPECT_EQ(view().Input().Options().*sw.flag, on);
            frame.reset();
            StartShell();
            EXPECT_EQ(frame->action(sw.command)->isChecked(), on) << "the next run";
            EXPECT_EQ(view().Input().Options().*sw.flag, on) << "the next run";
        }
    }
}

}  // namespace
}  // namespace vantrel::test
