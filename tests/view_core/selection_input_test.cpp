// The gestures of the set of selected nodes, message by message: the box
// (replace, add with Alt, remove with Ctrl at the release; a click is no
// box), the drag of the set by one of its nodes, Tab through the nodes under
// the pointer, Esc and Delete, and Click Selects. With the set empty and the
// switches off, the presses are those of the ordinary dispatch table.
#include <gtest/gtest.h>

#include "fake_input_host.h"

namespace vantrel::test {
namespace {

// Ground (10 x, -10 y): nodes of car object 1 at client (1,1), (2,2), (9,9).
void ThreeNodes(PathNetwork& net) {
    net.objectCount = 1;
    net.objects[1].type = ObjectType::Car;
    const float places[3][2] = {{10, -10}, {20, -20}, {90, -90}};
    for (int n = 0; n < 3; ++n) {
        PathNode& node = net.objects[1].nodes[n];
        node.kind = n == 1 ? 2 : 1;
        node.nextNode = n == 0 ? -1 : n - 1;
        node.x = places[n][0];
        node.y = places[n][1];
    }
}

struct BoxCase {
    const char* name;
    ModifierKeys atRelease;
    std::vector<NodeRef> before;
    ClientPoint press, release;
    std::vector<NodeRef> after;
};

TEST(SelectionInput, ShiftDragBoxesTheNodesInside) {
    const NodeRef a = MakeNodeRef(1, 0), b = MakeNodeRef(1, 1), c = MakeNodeRef(1, 2);
    const BoxCase cases[] = {
        {"a box replaces the set", keys::LShift, {c}, {0, 0}, {3, 3}, {a, b}},
        {"Alt at the release adds", {true, false, false, false, true}, {c}, {0, 0}, {3, 3}, {a, b, c}},
        {"Ctrl at the release removes", keys::LCtrlLShift, {a, b, c}, {0, 0}, {3, 3}, {c}},
        {"a box dragged up and left takes the same nodes", keys::LShift, {}, {3, 3}, {0, 0}, {a, b}},
        {"a box's edges are inside it", keys::LShift, {}, {2, 2}, {9, 9}, {b, c}},
        {"a click is no box and keeps the set", keys::LShift, {c}, {0, 0}, {2, 2}, {c}},
    };
    for (const BoxCase& k : cases) {
        SCOPED_TRACE(k.name);
        DispatchRig rig;
        ThreeNodes(*rig.net);
        rig.sel = {0, -1};
        rig.ops.set = NodeSet(k.before);
        rig.SetOption(&ToolOptions::boxSelects, true);
        rig.host.keys = keys::LShift;
        rig.input.LButtonDown(k.press);
        EXPECT_TRUE(rig.input.Box().boxing);
        EXPECT_FALSE(rig.input.Left().down) << "no pan";
        rig.input.MouseMove(k.release);
        EXPECT_EQ(rig.input.Box().boxEnd, k.release);
        rig.host.keys = k.atRelease;
        rig.input.LButtonUp(k.release);
        EXPECT_FALSE(rig.input.Box().boxing);
        EXPECT_FALSE(rig.host.capture);
        EXPECT_EQ(rig.ops.set.Refs(), k.after);
        EXPECT_EQ(rig.sel.selectedObject, 0) << "the box leaves the current node alone";
    }
}

TEST(SelectionInput, CtrlDragOfANodeOfTheSetMovesTheWholeSet) {
    DispatchRig rig;
    ThreeNodes(*rig.net);
    rig.sel = {0, -1};
    rig.ops.set = NodeSet({MakeNodeRef(1, 0), MakeNodeRef(1, 2)});
    rig.host.picks[{1, 1}] = {MakeNodeRef(1, 0), 0};
    rig.host.keys = keys::LCtrl;
    rig.input.LButtonDown({1, 1});
    EXPECT_EQ(rig.sel.selectedObject, 1);
    EXPECT_EQ(rig.sel.selectedNode, 0) << "the held node becomes the current one";
    rig.log.clear();
    rig.input.MouseMove({4, 3});  // ground (40, -30): the held node moves by (30, -20)
    EXPECT_EQ(rig.log, (Log{"MoveNodes 2 30,-20"}));

    // A node outside the set: the press is the ordinary Ctrl press.
    DispatchRig plain;
    ThreeNodes(*plain.net);
    plain.sel = {1, 1};
    plain.ops.set = NodeSet({MakeNodeRef(1, 2)});
    plain.host.picks[{1, 1}] = {MakeNodeRef(1, 0), 0};
    plain.host.keys = keys::LCtrl;
    plain.input.LButtonDown({1, 1});
    EXPECT_EQ(plain.sel.selectedNode, 0) << "the selected object's other node is selected";
}

TEST(SelectionInput, KeysOfTheSet) {
    DispatchRig rig;
    ThreeNodes(*rig.net);
    rig.sel = {1, 0};
    rig.host.under = {MakeNodeRef(1, 0), MakeNodeRef(1, 1), MakeNodeRef(3, 4)};
    const NodeRef steps[] = {MakeNodeRef(1, 1), MakeNodeRef(3, 4), MakeNodeRef(1, 0)};
    for (NodeRef expected : steps) {
        rig.input.KeyDown(kKeyTab);
        EXPECT_EQ(MakeNodeRef(rig.sel.selectedObject, rig.sel.selectedNode), expected);
    }

    rig.log.clear();
    rig.input.KeyDown(kKeyDelete);
    EXPECT_TRUE(rig.log.empty()) << "Delete with an empty set does nothing";
    rig.ops.set = NodeSet({MakeNodeRef(1, 1), MakeNodeRef(1, 2)});
    rig.input.KeyDown(kKeyDelete);
    EXPECT_EQ(rig.log, (Log{"delete 2"})) << "the Edit menu's Delete, on the set";
    rig.log.clear();
    rig.input.KeyDown(kKeyEscape);
    EXPECT_EQ(rig.log, (Log{"Set 0"}));
    EXPECT_TRUE(rig.ops.set.Empty());
    EXPECT_EQ(rig.sel.selectedObject, 0) << "Esc selects no object either";
    EXPECT_EQ(rig.sel.selectedNode, -1);
}

// A gesture that selects one node ends the set, so that Modify cannot write
// a set the user no longer sees as selected; with Alt it adds the node.
TEST(SelectionInput, AGestureThatSelectsOneNodeEndsTheSetUnlessAltAdds) {
    const NodeRef kept = MakeNodeRef(7, 0);
    constexpr ModifierKeys alt{false, false, false, false, true};
    const struct {
        const char* name;
        ModifierKeys keys;
        void (*gesture)(DispatchRig&);
        Selection selected;
        std::vector<NodeRef> set;
    } cases[] = {
        {"double-click on a node", keys::None, [](DispatchRig& r) { r.input.LButtonDblClk(at::Other); }, {2, 1}, {}},
        {"Alt + double-click", alt, [](DispatchRig& r) { r.input.LButtonDblClk(at::Other); }, {2, 1},
         {MakeNodeRef(2, 1), kept}},
        {"double-click on empty ground", keys::None, [](DispatchRig& r) { r.input.LButtonDblClk(at::Empty); },
         {0, -1}, {}},
        {"Alt + double-click on empty ground", alt, [](DispatchRig& r) { r.input.LButtonDblClk(at::Empty); },
         {0, -1}, {kept}},
        {"press on another node of the selected object", keys::None,
         [](DispatchRig& r) { r.input.LButtonDown(at::Own); }, {5, 3}, {}},
        {"Tab steps the current node and keeps the set", keys::None,
         [](DispatchRig& r) { r.input.KeyDown(kKeyTab); }, {3, 4}, {kept}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DispatchRig rig;
        rig.sel = {5, 2};
        rig.host.under = {MakeNodeRef(5, 2), MakeNodeRef(3, 4)};
        rig.ops.set = NodeSet({kept});
        rig.host.keys = c.keys;
        c.gesture(rig);
        EXPECT_EQ(rig.sel.selectedObject, c.selected.selectedObject);
        EXPECT_EQ(rig.sel.selectedNode, c.selected.selectedNode);
        EXPECT_EQ(rig.ops.set.Refs(), NodeSet(c.set).Refs());
    }
}

TEST(SelectionInput, ClickSelectsTakesAnyNodeWithoutCentring) {
    DispatchRig rig;
    rig.sel = {5, 2};
    rig.SetOption(&ToolOptions::clickSelects, true);
    rig.camera.panX = 3;
    rig.input.LButtonDown(at::Other);
    EXPECT_EQ(rig.sel.selectedObject, 2);
    EXPECT_EQ(rig.sel.selectedNode, 1);
    EXPECT_FALSE(rig.input.Left().down) << "no pan starts";
    EXPECT_EQ(rig.camera.panX, 3) << "no centring";

    DispatchRig off;  // off, the press on another object's node starts a pan
    off.sel = {5, 2};
    off.input.LButtonDown(at::Other);
    EXPECT_EQ(off.sel.selectedObject, 5);
    EXPECT_TRUE(off.input.Left().down);
}

}  // namespace
}  // namespace vantrel::test
