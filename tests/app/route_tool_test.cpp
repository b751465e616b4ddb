// Edit > Find Route in the real window: two clicks on nodes draw the
// shortest way in the route's colour and the status bar gives its length,
// the same way and length vantrel-ipl route gives for the same file; the
// route follows an edit; with no way the gap is given; Esc ends the tool and
// leaves the picture as it was.
#include <gtest/gtest.h>

#include <QStatusBar>
#include <QTest>

#include <cmath>
#include <memory>
#include <string>

#include "app/command_ids.h"
#include "model/ipl_writer.h"
#include "shell_fixture.h"
#include "view/scene.h"
#include "tests/support/program_run.h"
#include "tests/support/same_bytes.h"
#include "tests/support/temp_folder.h"
#include "view_projection.h"

namespace vantrel::test {
namespace {

PathNode Road(float kind, float next, float x, float y) {
    return PathNode{kind, next, 0, x, y, 9, 0, 1, 1, 0, 0, 1};
}

// A square of car roads, 60 on a side: the way round its left and top is
// 120, the one over the right with its bend 160. A road apart at (200, 0).
std::unique_ptr<PathNetwork> Square() {
    auto net = std::make_unique<PathNetwork>();
    const auto add = [&](std::initializer_list<PathNode> nodes) {
        PathObject& object = net->objects[++net->objectCount];
        object.type = ObjectType::Car;
        int n = 0;
        for (const PathNode& node : nodes) object.nodes[n++] = node;
    };
    add({Road(1, -1, 0, 0), Road(1, 0, 60, 0)});                            // 1: bottom
    add({Road(2, 2, 100, 30), Road(1, 0, 60, 60), Road(1, -1, 60, 0)});     // 2: right, bent
    add({Road(1, -1, 60, 60), Road(1, 0, 0, 60)});                          // 3: top
    add({Road(1, -1, 0, 0), Road(1, 0, 0, 60)});                            // 4: left
    add({Road(1, -1, 200, 0), Road(1, 0, 240, 0)});                         // 5: apart
    return net;
}

// The route's colour as the framebuffer holds it.
const QRgb kRoute = qRgb(std::lround(kRouteColour[0] * 255), std::lround(kRouteColour[1] * 255),
                         std::lround(kRouteColour[2] * 255));

bool IsRouteColour(QRgb pixel) {
    return std::abs(qRed(pixel) - qRed(kRoute)) <= 3 && std::abs(qGreen(pixel) - qGreen(kRoute)) <= 3 &&
           std::abs(qBlue(pixel) - qBlue(kRoute)) <= 3;
}

int RoutePixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) count += IsRouteColour(image.pixel(x, y));
    }
    return count;
}

class RouteToolTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        SetNetwork(*Square());
        ASSERT_TRUE(view().FitNetwork());
    }
    QImage Frame() { return view().grabFramebuffer().convertToFormat(QImage::Format_RGB32); }
    QString Status() { return frame->statusBar()->currentMessage(); }
    void ClickAt(float x, float y) {
        const Pixel p = Project(view(), x, y);
        QTest::mouseClick(&view(), Qt::LeftButton, Qt::NoModifier, QPoint(int(std::lround(p.x)), int(std::lround(p.y))));
    }
    // What vantrel-ipl route says for the network as the view holds it.
    ProgramRun Cli(NodeRef from, NodeRef to) {
        const std::string file = files_.File("square.ipl");
        WriteWhole(file, WritePathFile(view().Network(), nullptr));
        const auto name = [](NodeRef ref) {
            return std::to_string(NodeRefObject(ref)) + ":" + std::to_string(NodeRefNode(ref));
        };
        return RunProgram(VANTREL_IPL_PATH, {"route", "--json", file, name(from), name(to)});
    }
    static std::string RouteJson(const check::Route& route) {
        std::string text = "{\"route\": [";
        for (std::size_t i = 0; i < route.nodes.size(); ++i) {
            text += (i ? ", " : "") + std::string("{\"object\": ") + std::to_string(NodeRefObject(route.nodes[i])) +
                    ", \"node\": " + std::to_string(NodeRefNode(route.nodes[i])) + "}";
        }
        return text + "], \"length\": " + check::NumberText(route.length) + "}\n";
    }
    TempFolder files_;
};

TEST_F(RouteToolTest, TwoClicksShowTheShortestWayAsTheCommandLineToolFindsIt) {
    const QImage before = Frame();
    ASSERT_EQ(RoutePixels(before), 0) << "no node or link has the route's colour";

    Trigger(kCmdFindRoute);
    EXPECT_TRUE(frame->action(kCmdFindRoute)->isChecked());
    EXPECT_EQ(Status(), "Find Route: click the first node (Esc ends).");
    ClickAt(0, 0);
    ASSERT_NE(view().Route().First(), 0);
    EXPECT_EQ(view().Route().Second(), 0);
    ClickAt(60, 60);
    ASSERT_TRUE(view().Route().Answered());
    const check::Route& route = view().Route().Answer();
    ASSERT_TRUE(route.found());
    EXPECT_DOUBLE_EQ(route.length, 120.0);
    EXPECT_TRUE(Status().endsWith(": 120.0 units over " + QString::number(route.nodes.size()) + " nodes."))
        << Status().toStdString();
    const ProgramRun cli = Cli(view().Route().First(), view().Route().Second());
    EXPECT_EQ(cli.status, 0) << cli.err;
    EXPECT_SAME_BYTES(RouteJson(route), cli.out);

    // Drawn over the left and the top roads, not over the right one.
    const QImage shown = Frame();
    const auto routeNear = [&](float x, float y) {
        const Pixel p = Project(view(), x, y);
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (IsRouteColour(shown.pixel(int(p.x) + dx, int(p.y) + dy))) return true;
        return false;
    };
    EXPECT_TRUE(routeNear(0, 30));
    EXPECT_TRUE(routeNear(30, 60));
    EXPECT_FALSE(routeNear(80, 15));

    // Cutting the left road sends the route round the right.
    PathNode corner = view().Network().objects[4].nodes[1];
    corner.x = -30;
    view().Document().SetNode(4, 1, corner);
    ASSERT_TRUE(view().Route().Answer().found());
    EXPECT_DOUBLE_EQ(view().Route().Answer().length, 160.0);
    EXPECT_TRUE(Status().contains(": 160.0 units over")) << Status().toStdString();
    EXPECT_EQ(Cli(view().Route().First(), view().Route().Second()).out, RouteJson(view().Route().Answer()));
    view().Document().SetNode(4, 1, Road(1, 0, 0, 60));

    // Esc ends the tool; the picture is as before it.
    view().setFocus();
    QTest::keyClick(&view(), Qt::Key_Escape);
    EXPECT_FALSE(view().Route().On());
    EXPECT_FALSE(frame->action(kCmdFindRoute)->isChecked());
    EXPECT_EQ(Frame(), before);
}

TEST_F(RouteToolTest, WithNoWayTheGapIsMarkedAndGiven) {
    Trigger(kCmdFindRoute);
    ClickAt(240, 0);
    ClickAt(0, 0);
    ASSERT_TRUE(view().Route().Answered());
    const check::Route& route = view().Route().Answer();
    ASSERT_FALSE(route.found());
    EXPECT_EQ(route.nearest, MakeNodeRef(5, 0));
    EXPECT_EQ(route.across, MakeNodeRef(2, 0));  // the bend at (100, 30)
    EXPECT_DOUBLE_EQ(route.gap, std::hypot(100.0, 30.0));
    EXPECT_TRUE(Status().startsWith("No route from object 5 node 1 to ")) << Status().toStdString();
    EXPECT_TRUE(Status().contains("the nearest they come is object 5 node 0, 104.4 units from object 2 node 0.")) << Status().toStdString();
    const ProgramRun cli = Cli(view().Route().First(), view().Route().Second());
    EXPECT_EQ(cli.status, 1);
    EXPECT_EQ(cli.out, "{\"route\": null, \"nearest\": {\"object\": 5, \"node\": 0}, \"across\": "
                       "{\"object\": 2, \"node\": 0}, \"gap\": " + check::NumberText(route.gap) + "}\n");
    EXPECT_GT(RoutePixels(Frame()), 0) << "the ends and the gap's nodes are ringed";

    // A click on empty ground picks nothing; the menu item ends the tool too.
    ClickAt(150, 200);
    EXPECT_TRUE(view().Route().Answered());
    Trigger(kCmdFindRoute);
    EXPECT_FALSE(view().Route().On());
    EXPECT_EQ(RoutePixels(Frame()), 0);
}

}  // namespace
}  // namespace vantrel::test
