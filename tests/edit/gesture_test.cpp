// A gesture is a scope of the document: its moves are one step, Commit
// keeps it, Cancel or an uncommitted end takes it back, and any other change
// ends it first and says so in its notice. A gesture left open by mistake
// would merge the next drag into this one; one never ended would keep a
// dragged node following the pointer after an undo.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "edit/path_document.h"
#include "tests/edit/edit_fixture.h"

namespace vantrel::test {
namespace {

class EndedListener : public DocumentObserver {
public:
    void DocumentChanged(const PathDocument&, const DocumentChange& c) override {
        ++notices;
        if (c.gestureEnded) ++ended;
    }
    int notices = 0;
    int ended = 0;
};

class GestureTest : public testing::Test {
protected:
    // Objects 1..3, each a chain 0 <- 1 <- 2, node 1 of object 2 selected.
    void SetUp() override {
        document.Rewrite([](PathNetwork& net, Selection& sel) {
            for (int g = 1; g <= 3; ++g) LayOutObject(net, g, ObjectType::Car, {{1, -1}, {2, 0}, {1, 1}});
            sel = {2, 1};
        });
        document.AddObserver(&listener);
    }
    std::vector<std::string> Steps() const {
        std::vector<std::string> names;
        const History& history = document.UndoHistory();
        for (std::size_t i = 0; i < history.Position(); ++i) names.push_back(history.Step(i).name);
        return names;
    }
    const PathNode& Node(int g, int n) const { return document.Network().objects[g].nodes[n]; }

    PathDocument document;
    EndedListener listener;
};

TEST_F(GestureTest, TheMovesOfAGestureAreOneStepNamedByIt) {
    Gesture drag = document.BeginGesture("Move Node");
    for (float x : {1.0f, 2.0f, 3.0f}) document.MoveSelectedNode({x, x, 0});
    EXPECT_TRUE(drag.Open());
    drag.Commit();
    EXPECT_FALSE(drag.Open());
    EXPECT_EQ(Steps(), std::vector<std::string>{"Move Node"});
    EXPECT_EQ(Node(2, 1).x, 3.0f);
    ASSERT_TRUE(document.Undo());
    EXPECT_EQ(Node(2, 1).x, 21.0f);
    EXPECT_EQ(Node(2, 1).y, 101.0f);
}

TEST_F(GestureTest, CancelledOrDroppedUncommittedTakesItsMovesBack) {
    for (const bool dropped : {false, true}) {
        SCOPED_TRACE(dropped ? "dropped" : "cancelled");
        SetUp();
        document.SetNode(3, 0, PathNode{1, -1, 0, 5, 5, 0, 0, 0, 0, 0, 0, 0});  // a step before it
        {
            Gesture drag = document.BeginGesture("Move Nodes");
            document.MoveNodes(NodeSet({MakeNodeRef(1, 0), MakeNodeRef(1, 2)}), 4, -2);
            EXPECT_EQ(Node(1, 2).x, 16.0f);
            if (!dropped) drag.Cancel();
        }
        EXPECT_EQ(Node(1, 0).x, 10.0f);
        EXPECT_EQ(Node(1, 2).x, 12.0f);
        EXPECT_EQ(Node(1, 2).y, 102.0f);
        EXPECT_EQ(document.UndoName(), "Modify") << "the step before it is the one to undo";
    }
}

TEST_F(GestureTest, AMovedScopeIsTheSameGesture) {
    Gesture first = document.BeginGesture("Move Node");
    document.MoveSelectedNode({1, 1, 0});
    Gesture second = std::move(first);
    EXPECT_FALSE(first.Open());
    EXPECT_TRUE(second.Open());
    document.MoveSelectedNode({2, 2, 0});
    second.Commit();
    EXPECT_EQ(Steps(), std::vector<std::string>{"Move Node"});
    EXPECT_EQ(Node(2, 1).x, 2.0f);
}

// Each change outside the open gesture ends it, keeps what it moved, and its
// notice says so; the next move is a step of its own.
TEST_F(GestureTest, AChangeOutsideTheGestureEndsItFirst) {
    struct Case {
        const char* what;
        std::function<void(PathDocument&)> change;
        std::vector<std::string> steps;  // after the drag, the change and a move after it
    };
    const Case cases[] = {
        {"the node editor's Modify", [](PathDocument& d) { d.SetNode(3, 0, PathNode{1, -1}); },
         {"Move Node", "Modify", "Move Node"}},
        {"the column value", [](PathDocument& d) { d.SetColumn(3, kFieldFlag2, 3); },
         {"Move Node", "Column Value", "Move Node"}},
        {"a command", [](PathDocument& d) {
             CommandScope step(d, "Join Near Ends");
             d.MatchUpNodes(MakeNodeRef(1, 0), MakeNodeRef(3, 0));
         }, {"Move Node", "Join Near Ends", "Move Node"}},
        {"a delete", [](PathDocument& d) { d.DeleteNodes(NodeSet({MakeNodeRef(3, 2)})); },
         {"Move Node", "Delete Nodes", "Move Node"}},
        {"an undo", [](PathDocument& d) { d.Undo(); }, {"Move Node"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        Gesture drag = document.BeginGesture("Move Node");
        document.MoveSelectedNode({1, 1, 0});
        listener = EndedListener{};
        c.change(document);
        EXPECT_FALSE(drag.Open());
        EXPECT_EQ(listener.ended, 1);
        EXPECT_EQ(listener.notices, 1) << "one notice says both";
        document.MoveSelectedNode({5, 5, 0});
        drag.Commit();  // ended already: nothing to do
        document.EndGesture();
        EXPECT_EQ(Steps(), c.steps);
    }
}

// What the gesture makes itself (its moves, the selection, the set) does not
// end it; an undo with nothing to undo still ends it, in a notice of its own.
TEST_F(GestureTest, ItsOwnChangesKeepItOpen) {
    Gesture drag = document.BeginGesture("Move Nodes");
    document.SetSelection({1, 0});
    document.SetSelectedNodes(NodeSet({MakeNodeRef(1, 0)}));
    document.MoveNodes(document.SelectedNodes(), 1, 1);
    document.SetSelection({1, 2});
    EXPECT_TRUE(drag.Open());
    EXPECT_EQ(listener.ended, 0);
    drag.Commit();
    EXPECT_EQ(Steps(), std::vector<std::string>{"Move Nodes"});
    EXPECT_EQ(document.UndoHistory().Step(0).selectionAfter.selectedNode, 2);

    PathDocument empty;
    EndedListener heard;
    empty.AddObserver(&heard);
    Gesture pan = empty.BeginGesture("Move Node");
    EXPECT_FALSE(empty.Undo());
    EXPECT_FALSE(pan.Open());
    EXPECT_EQ(heard.ended, 1);
    EXPECT_EQ(heard.notices, 1);
}

// Placing is a gesture of its own: the creation and the moves of its node
// are one step; a write of the node editor ends it like any other change.
TEST_F(GestureTest, PlacingEndsAtAChangeOutsideIt) {
    document.CreateObject(ObjectType::Ped, {1, 1, 0});
    ASSERT_TRUE(document.Placing());
    document.MoveSelectedNode({2, 2, 0});
    document.SetColumn(1, kFieldFlag2, 3);
    EXPECT_FALSE(document.Placing());
    EXPECT_EQ(listener.ended, 1);
    document.MoveSelectedNode({3, 3, 0});
    document.EndGesture();
    EXPECT_EQ(Steps(), (std::vector<std::string>{"Create Object", "Column Value", "Move Node"}));
    // A new gesture begun while placing ends the placing, which keeps its step.
    document.AddNode({4, 4, 0});
    Gesture box = document.BeginGesture("Select Box");
    EXPECT_FALSE(document.Placing());
    box.Commit();
    EXPECT_EQ(document.UndoName(), "Add Node");
}

// The object built at the end of collecting is one step that begins at the
// selection collecting started from, whatever the steps before it were named.
TEST_F(GestureTest, CollectingBuildsOneStepFromItsStart) {
    document.SetSelection({1, 1});
    document.ToggleConnection();
    EXPECT_EQ(document.CurrentSelection().selectedObject, 0);
    for (int g = 1; g <= 3; ++g) document.CollectConnectionNode(MakeNodeRef(g, 2));
    document.ToggleConnection();
    ASSERT_EQ(document.Network().objectCount, 4);
    ASSERT_EQ(document.UndoName(), "Connection Object");
    ASSERT_TRUE(document.Undo());
    EXPECT_EQ(document.Network().objectCount, 3);
    EXPECT_EQ(document.CurrentSelection().selectedObject, 1);
    EXPECT_EQ(document.CurrentSelection().selectedNode, 1);
}

// Placing is the document's alone: only a creation that made its node opens
// it, and a deletion ends it like any other change.
TEST_F(GestureTest, OnlyACreationThatMadeItsNodeIsPlaced) {
    const struct {
        const char* what;
        std::function<void(PathDocument&)> run;
        bool placing;
    } cases[] = {
        {"key 1", [](PathDocument& d) { d.CreateObject(ObjectType::Car, {1, 1, 0}); }, true},
        {"key A after the selected node", [](PathDocument& d) { d.AddNode({1, 1, 0}); }, true},
        {"key 1 with the table full",
         [](PathDocument& d) {
             d.Rewrite([](PathNetwork& net, Selection&) { net.objectCount = PathNetwork::kCapacity; });
             d.CreateObject(ObjectType::Car, {1, 1, 0});
         },
         false},
        {"key A on a full object",
         [](PathDocument& d) {
             d.Rewrite([](PathNetwork& net, Selection& sel) {
                 std::vector<KindLink> twelve{{1, -1}};
                 for (int n = 1; n < PathObject::kNodeSlots; ++n) twelve.push_back({1, static_cast<float>(n - 1)});
                 LayOutObject(net, 2, ObjectType::Car, twelve);
                 sel = {2, 11};
             });
             d.AddNode({1, 1, 0});
         },
         false},
        {"key A with no object",
         [](PathDocument& d) {
             d.SetSelection({0, -1});
             d.AddNode({1, 1, 0});
         },
         false},
        {"key D while placing",
         [](PathDocument& d) {
             d.CreateObject(ObjectType::Car, {1, 1, 0});
             d.DeleteNode(4, 0);
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        c.run(document);
        EXPECT_EQ(document.Placing(), c.placing);
        document.StopPlacing();
    }
}

// A node being placed takes the height of an end it lands on; a node
// dragged onto one keeps its own.
TEST_F(GestureTest, OnlyThePlacedNodeTakesTheHeightOfAnEndItLandsOn) {
    document.Rewrite([](PathNetwork& net, Selection&) { net.objects[1].nodes[0].z = 33; });
    document.SetTakeNeighbourHeight(true);
    document.CreateObject(ObjectType::Car, {0, 0, 0});
    const PathNode end = document.Network().objects[1].nodes[0];
    document.MoveSelectedNode({end.x, end.y, 0});
    EXPECT_EQ(document.Network().objects[4].nodes[0].z, 33);
    document.MoveSelectedNode({0, 0, 0});
    EXPECT_EQ(document.Network().objects[4].nodes[0].z, 9) << "off the end: its own height again";
    document.StopPlacing();

    Gesture drag = document.BeginGesture("Move Node");
    document.MoveSelectedNode({end.x, end.y, 0});
    drag.Commit();
    EXPECT_EQ(document.Network().objects[4].nodes[0].x, end.x);
    EXPECT_EQ(document.Network().objects[4].nodes[0].z, 9);
}

}  // namespace
}  // namespace vantrel::test
