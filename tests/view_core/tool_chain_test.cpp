// The links of the tool chain that the message tables of the dispatcher do
// not reach: a pick made only when a tool asks, Find Route taking the left
// button while on, the snap target and its note kept by the node drag tool,
// a drag that a change under it ends, and a node chosen from outside the
// view or Find Route ending the placing of a node.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "edit/path_document.h"
#include "fake_input_host.h"

namespace vantrel::test {
namespace {

bool Picked(const Log& log) {
    for (const std::string& line : log) {
        if (line.rfind("Pick", 0) == 0) return true;
    }
    return false;
}

TEST(ToolChain, APickIsMadeOnlyWhenAToolAsks) {
    const struct {
        const char* what;
        void (*send)(InputDispatcher&);
        bool picks;
    } cases[] = {
        {"a key", [](InputDispatcher& in) { in.KeyDown(kKeyD); }, false},
        {"a right press", [](InputDispatcher& in) { in.RButtonDown(at::Own); }, false},
        {"a move", [](InputDispatcher& in) { in.MouseMove(at::Own); }, false},
        {"a left press", [](InputDispatcher& in) { in.LButtonDown(at::Own); }, true},
        {"a right double-click", [](InputDispatcher& in) { in.RButtonDblClk(at::Own); }, true},
    };
    for (const auto& c : cases) {
        DispatchRig rig;
        rig.host.capture = true;
        c.send(rig.input);
        EXPECT_EQ(Picked(rig.log), c.picks) << c.what;
    }
}

TEST(ToolChain, FindRouteTakesTheLeftButtonWhileOn) {
    DispatchRig rig;
    rig.input.Route().Start();
    rig.input.LButtonDown(at::Own);
    rig.input.LButtonUp(at::Own);
    EXPECT_EQ(rig.input.Route().First(), MakeNodeRef(5, 3));
    EXPECT_EQ(rig.sel.selectedNode, 2) << "no selection on the way";
    ASSERT_EQ(rig.log.size(), 3u);
    EXPECT_EQ(rig.log[0], "Pick(10,10)");
    EXPECT_EQ(rig.log[1].rfind("Note ", 0), 0u);
    EXPECT_EQ(rig.log[2], "Repaint") << "no capture taken or released";

    rig.log.clear();
    rig.input.LButtonDblClk(at::Own);  // the second press of a double-click on the same node
    EXPECT_EQ(rig.log, Log{"Pick(10,10)"});
    rig.input.LButtonDblClk(at::Other);
    EXPECT_EQ(rig.input.Route().Second(), MakeNodeRef(2, 1));

    rig.input.Route().End();
    rig.log.clear();
    rig.input.LButtonDown(at::Empty);
    EXPECT_EQ(rig.log, (Log{"Pick(100,100)", "TakeCapture"})) << "off: an ordinary press";
}

// The note of a paired end is told once as the pointer comes over it; Alt
// or the option off snaps to nothing and tells nothing.
TEST(ToolChain, TheSnapTargetAndItsNoteBelongToTheNodeDrag) {
    const struct {
        const char* what;
        ModifierKeys keys;
        bool snapOption;
        int notes;  // over three moves onto the paired end, and one onto a free end
        bool shown;  // the free end is shown as the target while the drag goes on
    } cases[] = {
        {"snapping", keys::LCtrl, true, 1, true},
        {"Alt held", ModifierKeys{false, false, true, false, true}, true, 0, false},
        {"the option off", keys::LCtrl, false, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DispatchRig rig;
        rig.host.keys = c.keys;
        rig.SetOption(&ToolOptions::snapToEnds, c.snapOption);
        rig.host.paired = MakeNodeRef(2, 1);
        rig.host.meets = MakeNodeRef(3, 1);
        rig.host.snaps[{at::Own.x, at::Own.y}] = WorldPoint{1.5f, -2.25f};
        rig.input.LButtonDown(at::Empty);
        for (int i = 0; i < 3; ++i) rig.input.MouseMove({101 + i, 100});
        rig.input.MouseMove(at::Own);
        int notes = 0;
        for (const std::string& line : rig.log) notes += line.rfind("Note Not snapped", 0) == 0;
        EXPECT_EQ(notes, c.notes);
        EXPECT_EQ(rig.input.Overlay().snapTarget != 0, c.shown);
        EXPECT_EQ(rig.log.back(), c.shown ? "MoveSelectedNode(1.5,-2.25)" : "MoveSelectedNode(100,-100)");
        rig.input.LButtonUp(at::Own);
        EXPECT_EQ(rig.input.Overlay().snapTarget, 0) << "gone with the drag";
    }
}

// Over the real document: a change under a Ctrl+drag (a write of the node
// editor) ends its gesture, and the chain, which hears the document, ends
// the drag as if the button went up: the moves after it move nothing, and
// the moves before it stay a step of their own.
TEST(ToolChain, AChangeUnderADragEndsTheDrag) {
    Log log;
    PathDocument document;
    document.Rewrite([](PathNetwork& net, Selection& sel) {
        for (int g = 1; g <= 2; ++g) {
            net.objects[g].type = ObjectType::Car;
            net.objects[g].nodes[0] = PathNode{1, -1};
        }
        net.objectCount = 2;
        sel = {1, 0};
    });
    Camera camera;
    FakeInputHost host(log);
    host.keys = keys::LCtrl;
    InputDispatcher input(document.Network(), document.CurrentSelection(), document, camera, host);
    input.LButtonDown({1, 1});
    input.MouseMove({2, 2});
    const float dragged = document.Network().objects[1].nodes[0].x;
    ASSERT_NE(dragged, 0.0f);
    document.SetNode(2, 0, PathNode{1, -1, 0, 5, 5});
    EXPECT_FALSE(host.HasCapture()) << "the drag let the pointer go";
    input.MouseMove({3, 3});
    input.MouseMove({4, 4});
    input.LButtonUp({4, 4});
    EXPECT_EQ(document.Network().objects[1].nodes[0].x, dragged) << "no move after the change";
    // Nothing is open now: a change ends no gesture.
    struct : DocumentObserver {
        void DocumentChanged(const PathDocument&, const DocumentChange& c) override { ended = ended || c.gestureEnded; }
        bool ended = false;
    } heard;
    document.AddObserver(&heard);
    document.SetSelectedNodes(NodeSet({MakeNodeRef(2, 0)}));
    document.SetColumn(2, kFieldFlag2, 4);
    EXPECT_FALSE(heard.ended);
    document.RemoveObserver(&heard);
    // A drag's own change (its press moves the node) ends nothing of its own.
    input.LButtonDown({5, 5});
    input.MouseMove({6, 6});
    EXPECT_TRUE(host.HasCapture());
    input.LButtonUp({6, 6});
    std::vector<std::string> steps;
    for (std::size_t i = 0; i < document.UndoHistory().Position(); ++i) steps.push_back(document.UndoHistory().Step(i).name);
    EXPECT_EQ(steps, (std::vector<std::string>{"Move Node", "Modify", "Column Value", "Move Node"}));
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(document.Undo());
    EXPECT_EQ(document.Network().objects[1].nodes[0].x, dragged) << "the moves before the write stay a step";
}

// A node chosen from outside the view (Go to Object, a finding) or Find
// Route turned on ends the placing of a new node first, which would
// otherwise carry the chosen node off under the pointer.
TEST(ToolChain, GoToAndFindRouteEndThePlacingOfANode) {
    const struct {
        const char* what;
        void (*run)(InputDispatcher&);
        Selection after;
    } cases[] = {
        {"go to a node", [](InputDispatcher& in) { in.GoTo(1, 0); }, {1, 0}},
        {"go to an object", [](InputDispatcher& in) { in.GoTo(1, -1); }, {1, -1}},
        {"Find Route", [](InputDispatcher& in) { in.StartRoute(); }, {2, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Log log;
        PathDocument document;
        document.Rewrite([](PathNetwork& net, Selection&) {
            net.objects[1].type = ObjectType::Ped;
            net.objects[1].nodes[0] = PathNode{1, -1, 0, 30, 40};
            net.objectCount = 1;
        });
        document.SetSelectedNodes(NodeSet({MakeNodeRef(1, 0)}));
        Camera camera;
        FakeInputHost host(log);
        InputDispatcher input(document.Network(), document.CurrentSelection(), document, camera, host);
        input.lastMousePoint = {7, 7};
        input.KeyDown(kKey1);
        ASSERT_TRUE(document.Placing());
        ASSERT_TRUE(host.HasCapture());
        c.run(input);
        EXPECT_FALSE(document.Placing());
        EXPECT_FALSE(host.HasCapture());
        EXPECT_EQ(document.CurrentSelection().selectedObject, c.after.selectedObject);
        EXPECT_EQ(document.CurrentSelection().selectedNode, c.after.selectedNode);
        const float placedX = document.Network().objects[2].nodes[0].x;
        input.MouseMove({9, 9});
        EXPECT_EQ(document.Network().objects[2].nodes[0].x, placedX) << "the new node stays put";
        EXPECT_EQ(document.UndoName(), "Create Object");
    }
}

}  // namespace
}  // namespace vantrel::test
