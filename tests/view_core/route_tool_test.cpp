// Find Route's state without a window: which press picks which end, what the
// status bar says at each step, and what a frame gets to draw.
#include <gtest/gtest.h>

#include <memory>

#include "view/route_tool.h"

namespace vantrel::test {
namespace {

// Two joined car roads (0,0)-(10,0)-(30,0), and a lone car node at (0,50).
std::unique_ptr<PathNetwork> Roads() {
    auto net = std::make_unique<PathNetwork>();
    // A next of -1 gives a node no link of its own; each road's node 1 points back to its node 0,
    // so a road needs one link only.
    const auto node = [](float kind, float next, float x, float y) {
        PathNode n;
        n.kind = kind;
        n.nextNode = next;
        n.x = x;
        n.y = y;
        return n;
    };
    net->objectCount = 3;
    // Objects count from 1 and slot 0 stays out of use.
    for (int g = 1; g <= 3; ++g) net->objects[g].type = ObjectType::Car;
    net->objects[1].nodes[0] = node(1, -1, 0, 0);
    net->objects[1].nodes[1] = node(1, 0, 10, 0);
    // Object 2 begins exactly where object 1 ends, at (10,0). Nothing but this shared place joins
    // the two roads.
    net->objects[2].nodes[0] = node(1, -1, 10, 0);
    net->objects[2].nodes[1] = node(1, 0, 30, 0);
    net->objects[3].nodes[0] = node(1, -1, 0, 50);
    return net;
}

TEST(RouteTool, PressesPickTheEndsInTurnAndTheStatusFollows) {
    const auto net = Roads();
    RouteTool tool;
    tool.Pick(MakeNodeRef(1, 0), *net);
    EXPECT_EQ(tool.First(), 0) << "off, a press picks nothing";
    EXPECT_EQ(tool.StatusText(), "");

    tool.Start();
    EXPECT_EQ(tool.StatusText(), "Find Route: click the first node (Esc ends).");
    // Reference 0 stands for no node, so the press leaves the tool waiting for its first end.
    tool.Pick(0, *net);
    EXPECT_EQ(tool.First(), 0) << "a press on no node";
    tool.Pick(MakeNodeRef(1, 0), *net);
    EXPECT_EQ(tool.StatusText(), "Find Route: from object 1 node 0, click the second node.");
    EXPECT_FALSE(tool.Answered());
    tool.Pick(MakeNodeRef(2, 1), *net);
    ASSERT_TRUE(tool.Answered());
    // The four nodes are both nodes of object 1 and both of object 2: 10 units, then 0 across the
    // join, then 20, which makes 30.
    EXPECT_EQ(tool.StatusText(), "Route from object 1 node 0 to object 2 node 1: 30.0 units over 4 nodes.");

    SceneInputs scene;
    tool.AddToScene(*net, scene);
    ASSERT_EQ(scene.route.size(), 4u);
    EXPECT_EQ(scene.route.back().x, 30.0f);
    EXPECT_EQ(scene.marks.size(), 2u) << "both ends ringed";

    // A third press starts again from its node.
    tool.Pick(MakeNodeRef(3, 0), *net);
    EXPECT_EQ(tool.First(), MakeNodeRef(3, 0));
    EXPECT_EQ(tool.Second(), 0);
    tool.Pick(MakeNodeRef(1, 0), *net);
    EXPECT_EQ(tool.StatusText(),
              "No route from object 3 node 0 to object 1 node 0: the nearest they come is object 3 node 0, "
              "50.0 units from object 1 node 0.");
    scene = {};
    tool.AddToScene(*net, scene);
    EXPECT_TRUE(scene.route.empty());
    // Object 3 node 0 and object 1 node 0 are at once the two ends and the two sides of the gap,
    // so each is marked twice: 2 + 2 = 4.
    EXPECT_EQ(scene.marks.size(), 4u) << "the ends and the two nodes of the gap";

    tool.End();
    EXPECT_FALSE(tool.On());
    scene = {};
    tool.AddToScene(*net, scene);
    EXPECT_TRUE(scene.marks.empty());
}

TEST(RouteTool, AnEndThatCarriesNoTrafficIsSaidAndTheAnswerFollowsTheNetwork) {
    const auto net = Roads();
    RouteTool tool;
    tool.Start();
    tool.Pick(MakeNodeRef(1, 0), *net);
    tool.Pick(MakeNodeRef(2, 1), *net);
    ASSERT_TRUE(tool.Answer().found());

    net->objects[2].nodes[1].flag4 = 1;  // disabled
    // The tool has to be handed the edited network again. It keeps both picked ends through this,
    // which is why clearing the flag below brings an answer back without a new press.
    tool.Update(*net);
    EXPECT_FALSE(tool.Answered());
    EXPECT_EQ(tool.StatusText(), "Find Route: object 2 node 1 carries no traffic: the node is flagged disabled.");

    net->objects[2].nodes[1].flag4 = 0;
    net->objects[2].nodes[0].x = 12;  // two units off: no longer joined
    tool.Update(*net);
    ASSERT_TRUE(tool.Answered());
    EXPECT_FALSE(tool.Answer().found());
    // The gap runs from object 1 node 1 at x 10 to object 2 node 0, now at x 12.
    EXPECT_DOUBLE_EQ(tool.Answer().gap, 2.0);
}

}  // namespace
}  // namespace vantrel::test
