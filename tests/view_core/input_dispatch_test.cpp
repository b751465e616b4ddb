// One message at a time, one table per tool of the chain: for each message,
// set of held keys and starting state, the requests and operations it gives,
// in order, and the state after.
#include <gtest/gtest.h>

#include "fake_input_host.h"

namespace vantrel::test {
namespace {

// One enumerator for each dispatcher entry that Deliver can call. The wheel has none: it takes a
// delta and returns a value, so its test calls MouseWheel directly.
enum class Kind { Key, Move, LDown, LUp, LDbl, RDown, RUp, RDbl };

// p matters for the mouse kinds and key for Kind::Key alone; the other field keeps its default. A
// key message has no place of its own, so creation by key relies on the last mouse point that
// RunCases sets.
struct Message {
    Kind kind;
    ClientPoint p{};
    int key = 0;
};

Message Key(int k) { return {Kind::Key, {}, k}; }
Message Move(ClientPoint p) { return {Kind::Move, p}; }
Message LDown(ClientPoint p) { return {Kind::LDown, p}; }
Message LUp(ClientPoint p) { return {Kind::LUp, p}; }
Message LDbl(ClientPoint p) { return {Kind::LDbl, p}; }
Message RDown(ClientPoint p) { return {Kind::RDown, p}; }
Message RUp(ClientPoint p) { return {Kind::RUp, p}; }
Message RDbl(ClientPoint p) { return {Kind::RDbl, p}; }

// State before the message. The defaults are an idle window with object 5, node 2 selected, so a
// row names just what differs. Designated initializers must follow the order of declaration, so
// moving a field here can stop rows from compiling.
struct Start {
    int selObj = 5;
    int selNode = 2;
    bool placing = false;
    int connectMode = 0;
    int connectCount = 0;
    bool leftDown = false;
    bool rightDown = false;
    bool capture = false;
    bool worldFails = false;
    bool snaps = false;  // the host snaps a following node at the message's point to (1.5, -2.25)
    bool boxSelects = false;  // "Shift+Drag Selects": off, the gestures are as the table of presses gives them
};

// State expected after the message. Nothing is carried over from Start: a row that begins with
// selObj 0 and selNode -1 has to repeat both here, or it expects object 5, node 2.
struct After {
    int selObj = 5;
    int selNode = 2;
    bool leftDown = false;
    bool capture = false;
    bool placing = false;
};

// One row of a table, filled by position. An empty {} for start or after takes the defaults above,
// and an empty log means that the message must request nothing.
struct Case {
    const char* name;
    ModifierKeys keys;
    Start start;
    Message msg;
    Log log;
    After after;
};

void Deliver(InputDispatcher& input, const Message& m) {
    switch (m.kind) {
    case Kind::Key: input.KeyDown(m.key); break;
    case Kind::Move: input.MouseMove(m.p); break;
    case Kind::LDown: input.LButtonDown(m.p); break;
    case Kind::LUp: input.LButtonUp(m.p); break;
    case Kind::LDbl: input.LButtonDblClk(m.p); break;
    case Kind::RDown: input.RButtonDown(m.p); break;
    case Kind::RUp: input.RButtonUp(m.p); break;
    case Kind::RDbl: input.RButtonDblClk(m.p); break;
    }
}

// Each row gets its own rig, so rows can be added or reordered without touching one another. The
// checks are EXPECTs, so a failing row does not stop those after it, and SCOPED_TRACE puts the
// row's name in the failure.
void RunCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DispatchRig rig;
        rig.host.keys = c.keys;
        rig.sel = {c.start.selObj, c.start.selNode};
        rig.ops.placing = c.start.placing;
        rig.ops.connect.connectMode = c.start.connectMode;
        rig.ops.connect.connectCount = c.start.connectCount;
        // Held buttons are written straight into the tools; earlier presses would have left lines
        // of their own in the log.
        rig.input.Left().down = c.start.leftDown;
        rig.input.CameraGestures().rightButtonDown = c.start.rightDown;
        rig.host.capture = c.start.capture;
        rig.host.worldFails = c.start.worldFails;
        // Keyed by the message's own point, since FindSnap looks up exactly the point it is asked
        // about. Both coordinates are exact as floats, so the log reads 1.5,-2.25.
        if (c.start.snaps) rig.host.snaps[{c.msg.p.x, c.msg.p.y}] = WorldPoint{1.5f, -2.25f};
        // Starting both drag points at (100, 100) gives the usual move to (110, 90) a step of 10
        // pixels right and 10 up.
        rig.input.Left().last = at::Empty;
        rig.input.CameraGestures().lastRightPoint = at::Empty;
        // The fake ground is ten times the point with y turned over, so a key that creates here
        // logs 70,-80.
        rig.input.lastMousePoint = {7, 8};
        rig.SetOption(&ToolOptions::boxSelects, c.start.boxSelects);

        Deliver(rig.input, c.msg);

        // The whole log is compared, so an extra, absent or reordered request fails the row. A
        // plain selection change leaves no line, which is why the selection is checked separately.
        EXPECT_EQ(rig.log, c.log);
        EXPECT_EQ(rig.sel.selectedObject, c.after.selObj);
        EXPECT_EQ(rig.sel.selectedNode, c.after.selNode);
        EXPECT_EQ(rig.input.Left().down, c.after.leftDown);
        EXPECT_EQ(rig.host.capture, c.after.capture);
        EXPECT_EQ(rig.ops.placing, c.after.placing);
    }
}

// The place tool: keys 1, 2, 3 and A create at the last mouse point,
// (7, 8), whose ground point is (70, -80); a press or double-click puts the
// new node down, and without the capture a move carries nothing.
TEST(InputDispatchPlaceTool, KeysCreateAtTheLastMousePointAndPressesPutTheNodeDown) {
    // A needs a selected object but not a selected node: with selNode -1 it still adds, with
    // selObj 0 it logs nothing. A press and a double-click end placing differently. The press goes
    // on down the chain, so a pick and the start of a drag follow; the double-click stops there,
    // so at::Other is neither picked nor selected. A creation key leaves the selection as it was,
    // because the recorder only notes CreateObject.
    RunCases({
        {"1 creates a Car", keys::None, {}, Key(kKey1), {"CreateObject(Car,70,-80)"}, {}},
        {"2 creates a Ped", keys::None, {}, Key(kKey2), {"CreateObject(Ped,70,-80)"}, {}},
        {"3 creates a Boat", keys::None, {}, Key(kKey3), {"CreateObject(Boat,70,-80)"}, {}},
        {"modifiers are ignored", keys::All, {}, Key(kKey1), {"CreateObject(Car,70,-80)"}, {}},
        {"1 with nothing selected", keys::None, {.selObj = 0, .selNode = -1}, Key(kKey1),
         {"CreateObject(Car,70,-80)"}, {.selObj = 0, .selNode = -1}},
        {"A adds to the selected node", keys::None, {}, Key(kKeyA), {"AddNode(70,-80)"}, {}},
        {"A with an object but no node", keys::None, {.selNode = -1}, Key(kKeyA), {"AddNode(70,-80)"},
         {.selNode = -1}},
        {"A with nothing selected", keys::None, {.selObj = 0, .selNode = -1}, Key(kKeyA), {},
         {.selObj = 0, .selNode = -1}},
        {"keypad 1 is another key", keys::None, {}, Key(0x61), {}, {}},
        {"press ends placing", keys::None, {.placing = true}, LDown(at::Empty),
         {"Pick(100,100)", "TakeCapture"}, {.leftDown = true, .capture = true, .placing = false}},
        {"placing: ends it, no pick", keys::None, {.placing = true}, LDbl(at::Other), {}, {.placing = false}},
        {"no capture, placing", keys::None, {.placing = true}, Move({110, 90}), {}, {.placing = true}},
    });
}

// The connect tool: C starts and ends collecting; while collecting, a left
// press collects the first node picked and goes on down the chain, and a
// double-click does nothing.
TEST(InputDispatchConnectTool, CCollectsAndPressesTakeTheFirstNodeAndGoOn) {
    // The logged numbers are node references, twelve to an object: object 2 node 1 is 2 * 12 + 1 =
    // 25, object 5 node 3 is 63. Counts 0 and 2 bring the note after the toggle, and 3 does not.
    // At the upper end a press with 9 collected still takes the tenth, while with 10 it takes no
    // more but still picks and drags. The last row fixes the order of the tools: a double-click
    // while collecting is used up before placing can see it, so placing stays true.
    RunCases({
        {"C toggles connecting", keys::None, {}, Key(kKeyC), {"ToggleConnection"}, {}},
        {"C while collecting too few", keys::None, {.connectMode = 1, .connectCount = 2}, Key(kKeyC),
         {"ToggleConnection", std::string("Note ") + kConnectionTooSmall}, {}},
        {"C while collecting none", keys::None, {.connectMode = 1}, Key(kKeyC),
         {"ToggleConnection", std::string("Note ") + kConnectionTooSmall}, {}},
        {"C while collecting enough", keys::None, {.connectMode = 1, .connectCount = 3}, Key(kKeyC),
         {"ToggleConnection"}, {}},
        {"collects, then drags", keys::None, {.connectMode = 1}, LDown(at::Other),
         {"Pick(40,40)", "CollectConnectionNode(25)", "TakeCapture"}, {.leftDown = true, .capture = true}},
        {"collects the first of two", keys::None, {.selObj = 0, .selNode = -1, .connectMode = 1},
         LDown(at::TwoOther), {"Pick(50,50)", "CollectConnectionNode(25)", "TakeCapture"},
         {.selObj = 0, .selNode = -1, .leftDown = true, .capture = true}},
        {"collects, then selects", keys::None, {.connectMode = 1, .connectCount = 9}, LDown(at::Own),
         {"Pick(10,10)", "CollectConnectionNode(63)"}, {.selNode = 3}},
        {"collects, then relinks", keys::RCtrlRShift, {.connectMode = 1}, LDown(at::Own),
         {"Pick(10,10)", "CollectConnectionNode(63)", "SetNextNode(5,2,3)"}, {}},
        {"ten collected: no more", keys::None, {.connectMode = 1, .connectCount = 10}, LDown(at::Other),
         {"Pick(40,40)", "TakeCapture"}, {.leftDown = true, .capture = true}},
        {"empty space collects nothing", keys::None, {.connectMode = 1}, LDown(at::Empty),
         {"Pick(100,100)", "TakeCapture"}, {.leftDown = true, .capture = true}},
        {"not collecting", keys::None, {.connectMode = 0}, LDown(at::Other), {"Pick(40,40)", "TakeCapture"},
         {.leftDown = true, .capture = true}},
        {"collecting: nothing, no pick", keys::None, {.connectMode = 1}, LDbl(at::Other), {}, {}},
        {"collecting wins over placing", keys::None, {.placing = true, .connectMode = 1}, LDbl(at::Other), {},
         {.placing = true}},
    });
}

// The pick tool: key D, presses that select or relink (Ctrl+Shift of one
// side), double-clicks that match, clear or centre, and the right
// double-click's root gesture. Ground under Empty (100, 100) is (1000, -1000).
TEST(InputDispatchPickTool, KeysPressesAndDoubleClicksSelectRelinkMatchOrRoot) {
    // Relinking takes the node index out of the picked reference without asking which object it
    // belongs to: TwoOther gives SetNextNode(5,2,1) from object 2. An index equal to the selected
    // one, or no pick, gives -1 and so unlinks. When the second picked node belongs to the
    // selected object it is preferred, as OtherThenOwn shows with node 4. The root gesture is
    // stricter and needs a node of the selected object, though no node has to be selected.
    // Matching passes both references on as picked, with 0 for none.
    RunCases({
        {"D deletes the selected node", keys::None, {}, Key(kKeyD), {"DeleteNode(5,2)"}, {}},
        {"D with no node selected", keys::None, {.selNode = -1}, Key(kKeyD), {}, {.selNode = -1}},
        {"D with nothing selected", keys::None, {.selObj = 0, .selNode = -1}, Key(kKeyD), {},
         {.selObj = 0, .selNode = -1}},
        {"B does nothing", keys::None, {}, Key(0x42), {}, {}},
        {"another node of the selected object is selected", keys::None, {}, LDown(at::Own),
         {"Pick(10,10)"}, {.selNode = 3}},
        {"the second picked node of the selected object", keys::None, {}, LDown(at::OtherThenOwn),
         {"Pick(20,20)"}, {.selNode = 4}},
        {"selected node first, another of its object second", keys::None, {}, LDown(at::SelfThenOwn),
         {"Pick(60,60)"}, {.selNode = 3}},
        {"object without a node selected: its node is selected", keys::None, {.selNode = -1}, LDown(at::Own),
         {"Pick(10,10)"}, {.selNode = 3}},
        {"Ctrl on another node of the selected object selects it", keys::LCtrl, {}, LDown(at::Own),
         {"Pick(10,10)"}, {.selNode = 3}},
        {"left pair, picked node", keys::LCtrlLShift, {}, LDown(at::Own), {"Pick(10,10)", "SetNextNode(5,2,3)"},
         {}},
        {"right pair, second node preferred", keys::RCtrlRShift, {}, LDown(at::OtherThenOwn),
         {"Pick(20,20)", "SetNextNode(5,2,4)"}, {}},
        {"the picked node's object is not tested", keys::LCtrlLShift, {}, LDown(at::TwoOther),
         {"Pick(50,50)", "SetNextNode(5,2,1)"}, {}},
        {"a node of another object with the selected node's index unlinks", keys::LCtrlLShift, {.selNode = 1},
         LDown(at::Other), {"Pick(40,40)", "SetNextNode(5,1,-1)"}, {.selNode = 1}},
        {"empty space unlinks", keys::LCtrlLShift, {}, LDown(at::Empty), {"Pick(100,100)", "SetNextNode(5,2,-1)"},
         {}},
        {"the selected node itself unlinks", keys::RCtrlRShift, {}, LDown(at::Self),
         {"Pick(30,30)", "SetNextNode(5,2,-1)"}, {}},
        {"all four keys held", keys::All, {}, LDown(at::Own), {"Pick(10,10)", "SetNextNode(5,2,3)"}, {}},
        {"no node selected: nothing changes", keys::LCtrlLShift, {.selNode = -1}, LDown(at::Own), {"Pick(10,10)"},
         {.selNode = -1}},
        {"right Ctrl with left Shift selects like a Ctrl press", keys::RCtrlLShift, {}, LDown(at::Own),
         {"Pick(10,10)"}, {.selNode = 3}},
        {"Shift matches the second to the first", keys::LShift, {}, LDbl(at::TwoOther),
         {"Pick(50,50)", "MatchUpNodes(25,37)"}, {}},
        {"right Shift with one node", keys::RShift, {}, LDbl(at::Other), {"Pick(40,40)", "MatchUpNodes(25,0)"},
         {}},
        {"Ctrl+Shift still matches", keys::LCtrlLShift, {}, LDbl(at::Empty),
         {"Pick(100,100)", "MatchUpNodes(0,0)"}, {}},
        {"empty space clears the selection", keys::None, {}, LDbl(at::Empty),
         {"Pick(100,100)"}, {.selObj = 0, .selNode = -1}},
        {"a node is selected and centred", keys::None, {}, LDbl(at::Other),
         {"Pick(40,40)", "Repaint"},
         {.selObj = 2, .selNode = 1}},
        {"the first of two", keys::LCtrl, {.selObj = 0, .selNode = -1}, LDbl(at::OtherThenOwn),
         {"Pick(20,20)", "Repaint"},
         {.selObj = 2, .selNode = 1}},
        {"Ctrl double-click makes the node the root", keys::LCtrl, {}, RDbl(at::Own),
         {"Pick(10,10)", "MakeRootNode(5,3)"}, {}},
        {"second node preferred", keys::RCtrl, {}, RDbl(at::OtherThenOwn), {"Pick(20,20)", "MakeRootNode(5,4)"},
         {}},
        {"the selected node itself", keys::LCtrl, {}, RDbl(at::Self), {"Pick(30,30)", "MakeRootNode(5,2)"}, {}},
        {"second node of another object", keys::LCtrl, {}, RDbl(at::TwoOther), {"Pick(50,50)"}, {}},
        {"first node of another object only", keys::LCtrl, {}, RDbl(at::Other), {"Pick(40,40)"}, {}},
        {"no node under the pointer", keys::LCtrl, {}, RDbl(at::Empty), {"Pick(100,100)"}, {}},
        {"nothing selected", keys::LCtrl, {.selObj = 0, .selNode = -1}, RDbl(at::Own), {"Pick(10,10)"},
         {.selObj = 0, .selNode = -1}},
        {"a node of the object with no node selected", keys::LCtrl, {.selNode = -1}, RDbl(at::Own),
         {"Pick(10,10)", "MakeRootNode(5,3)"}, {.selNode = -1}},
        {"without Ctrl", keys::LShift, {}, RDbl(at::Own), {"Pick(10,10)"}, {}},
    });
}

// The node drag: a press that selects nothing starts the left drag, with
// Ctrl moving the selected node to the pointer (under Empty: (1000, -1000));
// moves with the capture carry a dragged or following node, and the host has
// the last word on where it goes (a snap to (1.5, -2.25)); the release ends
// the drag and lets the pointer go.
TEST(InputDispatchNodeDragTool, PressesStartTheDragMovesCarryTheNodeReleasesEndIt) {
    // On a Ctrl press the node moves before the capture is taken, and the log order holds that. A
    // move needs the capture and either placing or a left drag with Ctrl: to (110, 90) it carries
    // the node to (1100, -900). A failed projection wins over a snap, so the node stays even where
    // one is set. Carrying the node replaces the pan but not the zoom, hence one Repaint after
    // MoveSelectedNode when both buttons are held. Either button's capture is let go by the left
    // release.
    RunCases({
        {"empty space starts a drag", keys::None, {}, LDown(at::Empty), {"Pick(100,100)", "TakeCapture"},
         {.leftDown = true, .capture = true}},
        {"the selected node itself starts a drag", keys::None, {}, LDown(at::Self),
         {"Pick(30,30)", "TakeCapture"}, {.leftDown = true, .capture = true}},
        {"a node of another object only starts a drag", keys::None, {}, LDown(at::Other),
         {"Pick(40,40)", "TakeCapture"}, {.leftDown = true, .capture = true}},
        {"nothing selected: a node starts a drag", keys::None, {.selObj = 0, .selNode = -1}, LDown(at::Own),
         {"Pick(10,10)", "TakeCapture"}, {.selObj = 0, .selNode = -1, .leftDown = true, .capture = true}},
        {"Ctrl moves the selected node to the pointer at once", keys::LCtrl, {}, LDown(at::Empty),
         {"Pick(100,100)", "MoveSelectedNode(1000,-1000)", "TakeCapture"},
         {.leftDown = true, .capture = true}},
        {"right Ctrl as well", keys::RCtrl, {}, LDown(at::Empty),
         {"Pick(100,100)", "MoveSelectedNode(1000,-1000)", "TakeCapture"},
         {.leftDown = true, .capture = true}},
        {"Ctrl with no node selected only drags", keys::LCtrl, {.selNode = -1}, LDown(at::Empty),
         {"Pick(100,100)", "TakeCapture"}, {.selNode = -1, .leftDown = true, .capture = true}},
        {"Ctrl without a projection leaves the node", keys::LCtrl, {.worldFails = true}, LDown(at::Empty),
         {"Pick(100,100)", "TakeCapture"}, {.leftDown = true, .capture = true}},
        {"Shift alone is an ordinary press", keys::LShift, {}, LDown(at::Empty),
         {"Pick(100,100)", "TakeCapture"}, {.leftDown = true, .capture = true}},
        {"nothing selected: an ordinary Ctrl press", keys::LCtrlLShift, {.selObj = 0, .selNode = -1},
         LDown(at::Empty), {"Pick(100,100)", "TakeCapture"},
         {.selObj = 0, .selNode = -1, .leftDown = true, .capture = true}},
        {"left Ctrl with right Shift is a Ctrl press", keys::LCtrlRShift, {}, LDown(at::Empty),
         {"Pick(100,100)", "MoveSelectedNode(1000,-1000)", "TakeCapture"},
         {.leftDown = true, .capture = true}},
        {"after a drag", keys::None, {.leftDown = true, .capture = true}, LUp(at::Own), {"ReleaseCapture"}, {}},
        {"also without the capture", keys::None, {}, LUp(at::Own), {"ReleaseCapture"}, {}},
        {"also the right button's capture", keys::None, {.rightDown = true, .capture = true}, LUp(at::Own),
         {"ReleaseCapture"}, {}},
        {"no capture, Ctrl drag", keys::LCtrl, {.leftDown = true}, Move({110, 90}), {}, {.leftDown = true}},
        {"capture with no drag", keys::LCtrl, {.capture = true}, Move({110, 90}), {}, {.capture = true}},
        {"left Ctrl drag moves the node", keys::LCtrl, {.leftDown = true, .capture = true}, Move({110, 90}),
         {"MoveSelectedNode(1100,-900)"}, {.leftDown = true, .capture = true}},
        {"right Ctrl drag moves the node", keys::RCtrl, {.leftDown = true, .capture = true}, Move({110, 90}),
         {"MoveSelectedNode(1100,-900)"}, {.leftDown = true, .capture = true}},
        {"placing carries the node without a button", keys::None, {.placing = true, .capture = true},
         Move({110, 90}), {"MoveSelectedNode(1100,-900)"},
         {.capture = true, .placing = true}},
        {"placing with the left button held does not pan", keys::None,
         {.placing = true, .leftDown = true, .capture = true}, Move({110, 90}),
         {"MoveSelectedNode(1100,-900)"},
         {.leftDown = true, .capture = true, .placing = true}},
        {"without a projection the node stays", keys::LCtrl, {.leftDown = true, .capture = true, .worldFails = true},
         Move({110, 90}), {}, {.leftDown = true, .capture = true}},
        {"node follows and zoom", keys::LCtrl, {.leftDown = true, .rightDown = true, .capture = true},
         Move({110, 90}), {"MoveSelectedNode(1100,-900)", "Repaint"},
         {.leftDown = true, .capture = true}},
        {"Ctrl press", keys::LCtrl, {.snaps = true}, LDown(at::Empty),
         {"Pick(100,100)", "MoveSelectedNode(1.5,-2.25)", "TakeCapture"},
         {.leftDown = true, .capture = true}},
        {"Ctrl drag", keys::RCtrl, {.leftDown = true, .capture = true, .snaps = true}, Move({110, 90}),
         {"MoveSelectedNode(1.5,-2.25)"}, {.leftDown = true, .capture = true}},
        {"placing", keys::None, {.placing = true, .capture = true, .snaps = true}, Move({110, 90}),
         {"MoveSelectedNode(1.5,-2.25)"}, {.capture = true, .placing = true}},
        {"without a projection", keys::LCtrl, {.leftDown = true, .capture = true, .worldFails = true, .snaps = true},
         Move({110, 90}), {}, {.leftDown = true, .capture = true}},
    });
}

// The camera: a left drag pans (not with Shift while Shift+Drag Selects
// draws a box), a right drag zooms; lastLeftPoint and lastRightPoint start
// at (100, 100), and a pan never asks the host for a snap.
TEST(InputDispatchCameraTool, LeftDragsPanAndRightDragsZoom) {
    // These rows see a pan or zoom only as a Repaint; the amounts are checked in the tests further
    // down. Two Repaints mean that both gestures handled the same move. Starting a box takes the
    // capture but leaves Left().down false, which keeps later moves from counting as a pan. A
    // right release during a left drag drops the capture and leaves the left flag set; moves then
    // do nothing, as the row without the capture shows. In the last row a snap is set, yet no node
    // is moved.
    RunCases({
        {"Shift with Shift+Drag Selects starts a box, not a pan", keys::LShift, {.boxSelects = true},
         LDown(at::Empty), {"Pick(100,100)", "TakeCapture"}, {.leftDown = false, .capture = true}},
        {"press takes the capture", keys::None, {}, RDown(at::Own), {"TakeCapture"}, {.capture = true}},
        {"press with a node picked does not pick", keys::LCtrl, {}, RDown(at::Own), {"TakeCapture"},
         {.capture = true}},
        {"release releases", keys::None, {.rightDown = true, .capture = true}, RUp(at::Own), {"ReleaseCapture"},
         {}},
        {"release without the capture", keys::None, {}, RUp(at::Own), {"ReleaseCapture"}, {}},
        {"release ends a left drag's capture too", keys::None, {.leftDown = true, .capture = true}, RUp(at::Own),
         {"ReleaseCapture"}, {.leftDown = true}},
        {"no capture, left held", keys::None, {.leftDown = true}, Move({110, 90}), {}, {.leftDown = true}},
        {"left drag pans", keys::None, {.leftDown = true, .capture = true}, Move({110, 90}), {"Repaint"},
         {.leftDown = true, .capture = true}},
        {"Shift does not stop a pan", keys::RShift, {.leftDown = true, .capture = true}, Move({110, 90}),
         {"Repaint"}, {.leftDown = true, .capture = true}},
        {"right drag zooms", keys::None, {.rightDown = true, .capture = true}, Move({110, 90}), {"Repaint"},
         {.capture = true}},
        {"both drags pan and zoom", keys::None, {.leftDown = true, .rightDown = true, .capture = true},
         Move({110, 90}), {"Repaint", "Repaint"}, {.leftDown = true, .capture = true}},
        {"a pan", keys::None, {.leftDown = true, .capture = true, .snaps = true}, Move({110, 90}), {"Repaint"},
         {.leftDown = true, .capture = true}},
    });
}


TEST(InputDispatchKeys, WithoutAProjectionNewNodesStartAtTheCentreOfTheView) {
    DispatchRig rig;
    rig.host.worldFails = true;
    // The centre of the view is the pan with both signs turned, so a pan of (12, -3) puts new
    // nodes at (-12, 3). The last mouse point plays no part once the projection fails.
    rig.camera.panX = 12;
    rig.camera.panY = -3;
    rig.input.KeyDown(kKey2);
    // A still has object 5 to add to, since the recorder neither creates the Ped nor changes the
    // selection.
    rig.input.KeyDown(kKeyA);
    EXPECT_EQ(rig.log, (Log{"CreateObject(Ped,-12,3)", "AddNode(-12,3)"}));
}

TEST(InputDispatchLeftDoubleClick, CentresOnTheNodeAndKeepsTheZoom) {
    DispatchRig rig;
    // A pan that is far from the goal shows that centring sets the pan rather than adding to it:
    // the result is (-30, 40) whatever stood here.
    rig.camera = {100, 200, -321};
    rig.input.LButtonDblClk(at::Other);  // object 2 node 1 at (30, -40)
    EXPECT_FLOAT_EQ(rig.camera.panX, -30);
    EXPECT_FLOAT_EQ(rig.camera.panY, 40);
    EXPECT_FLOAT_EQ(rig.camera.zoom, -321);
}

TEST(InputDispatchMove, EveryMoveRecordsThePointerAndOnlyPansUpdateTheLeftPoint) {
    DispatchRig rig;
    rig.input.MouseMove({3, 4});
    EXPECT_EQ(rig.input.lastMousePoint, (ClientPoint{3, 4}));
    // Without the capture there is no pan, so the left point keeps its initial (0, 0) although the
    // pointer was recorded.
    EXPECT_EQ(rig.input.Left().last, (ClientPoint{0, 0}));

    rig.host.capture = true;
    rig.input.Left().down = true;
    rig.input.Left().last = {50, 50};
    rig.host.keys = keys::LCtrl;
    rig.input.MouseMove({60, 70});
    EXPECT_EQ(rig.input.lastMousePoint, (ClientPoint{60, 70}));
    EXPECT_EQ(rig.input.Left().last, (ClientPoint{50, 50})) << "moving a node keeps the pan's start";

    // With Ctrl let go in mid-drag the next move pans, and it measures from the kept start: (50,
    // 50) to (61, 72) is 11 and 22 pixels, not the 1 and 2 since the last move.
    rig.host.keys = keys::None;
    rig.input.MouseMove({61, 72});
    EXPECT_EQ(rig.input.Left().last, (ClientPoint{61, 72}));
}

// A pixel is worth -zoom / 790 units of ground, with y turned over because client y grows
// downwards. At zoom -500, ten pixels right and ten up add 5000 / 790, about 6.33, to both pans;
// at -79 ten pixels are worth exactly 1.
TEST(InputDispatchCamera, PanFollowsThePointerAtZoomOver790) {
    struct PanCase {
        const char* name;
        float zoom;
        ClientPoint to;  // from (100, 100)
        float panX, panY;
    };
    const PanCase cases[] = {
        {"right moves the map right", -500, {101, 100}, 500.0f / 790, 0},
        {"down moves the map down", -500, {100, 101}, 0, -500.0f / 790},
        {"diagonal", -500, {110, 90}, 5000.0f / 790, 5000.0f / 790},
        {"closer is finer", -79, {110, 100}, 1.0f, 0},
        {"no move, no pan", -500, {100, 100}, 0, 0},
    };
    for (const PanCase& c : cases) {
        SCOPED_TRACE(c.name);
        DispatchRig rig;
        // A pan that does not start at zero shows that the step is added to it; the expected
        // values below carry the same 1 and 2.
        rig.camera = {1, 2, c.zoom};
        rig.host.capture = true;
        rig.input.Left().down = true;
        rig.input.Left().last = {100, 100};
        rig.input.MouseMove(c.to);
        EXPECT_FLOAT_EQ(rig.camera.panX, 1 + c.panX);
        EXPECT_FLOAT_EQ(rig.camera.panY, 2 + c.panY);
        EXPECT_FLOAT_EQ(rig.camera.zoom, c.zoom);
        EXPECT_EQ(rig.input.Left().last, c.to);
    }
}

// Each pixel up adds 4 to the zoom and each pixel down takes 4 away. A step up is kept only if the
// result stays below -20, and otherwise it is dropped whole, not cut to fit: -61 plus 40 gives -21
// and is kept, -60 plus 40 gives -20 and is not, and -50 stays -50 although a smaller step would
// have fitted. Down has no such test, so -3990 reaches -4390.
TEST(InputDispatchCamera, ZoomByDragDropsAStepThatComesTooClose) {
    struct DragCase {
        const char* name;
        float zoom;
        int fromY, toY;
        float after;
    };
    const DragCase cases[] = {
        {"ten pixels up at -500", -500, 100, 90, -460},
        {"ten pixels down at -500", -500, 100, 110, -540},
        {"down has no limit", -3990, 100, 200, -4390},
        {"-22 one pixel up would give -18", -22, 100, 99, -22},
        {"-24 one pixel up would give -20", -24, 100, 99, -24},
        {"-25 one pixel up gives -21", -25, 100, 99, -21},
        {"-50 ten pixels up is dropped whole", -50, 100, 90, -50},
        {"-60 ten pixels up would give -20", -60, 100, 90, -60},
        {"-61 ten pixels up gives -21", -61, 100, 90, -21},
        {"sideways does nothing", -500, 100, 100, -500},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.name);
        DispatchRig rig;
        rig.camera = {3, 4, c.zoom};
        rig.host.capture = true;
        rig.input.CameraGestures().rightButtonDown = true;
        // x differs from the move's 45 in each case, so a sideways part that leaked into the pan
        // would show in the checks below.
        rig.input.CameraGestures().lastRightPoint = {40, c.fromY};
        rig.input.MouseMove({45, c.toY});
        EXPECT_FLOAT_EQ(rig.camera.zoom, c.after);
        EXPECT_FLOAT_EQ(rig.camera.panX, 3);
        EXPECT_FLOAT_EQ(rig.camera.panY, 4);
        // Because the point moves on even after a dropped step, the next move is measured from
        // here and the refused distance does not pile up.
        EXPECT_EQ(rig.input.CameraGestures().lastRightPoint, (ClientPoint{45, c.toY})) << "kept also when dropped";
        // The repaint is requested even when the zoom did not change.
        EXPECT_EQ(rig.log, (Log{"Repaint"}));
    }
}

// Many small moves must respect the same limit as one large one. Of the 1000 one-pixel steps, 119
// are taken, since -500 + 119 * 4 = -24; the next would give -20, so it and the rest are dropped.
TEST(InputDispatchCamera, DragStepsNeverReachTwentyUnits) {
    DispatchRig rig;
    rig.camera.zoom = -500;
    rig.host.capture = true;
    rig.input.CameraGestures().rightButtonDown = true;
    rig.input.CameraGestures().lastRightPoint = {0, 1000};
    for (int y = 999; y >= 0; --y) {
        rig.input.MouseMove({0, y});
        // An ASSERT, so the first step over the limit ends the test and names its y instead of
        // repeating the failure for each later one.
        ASSERT_LT(rig.camera.zoom, -20.0f) << "at y " << y;
    }
    EXPECT_FLOAT_EQ(rig.camera.zoom, -24) << "-500 in steps of 4 stops at -24";
}

// The step is 25 units for a delta of 120 and scales with it: 60 gives 12.5 and -30 gives -6.25.
// The limit looks at the zoom before the step, not at the result, so -50.5 may still go forward to
// -25.5 while exactly -50 may not. Backward steps have no limit on either side: -25.5 goes back to
// -50.5, and -3990 on to -4015. This differs from the drag, which tests where the step would end.
TEST(InputDispatchCamera, WheelForwardOnlyWhileFartherThanFifty) {
    struct WheelCase {
        const char* name;
        float zoom;
        int delta;
        float after;
    };
    const WheelCase cases[] = {
        {"a notch forward", -500, 120, -475},
        {"a notch backward", -500, -120, -525},
        {"two notches at once", -500, 240, -450},
        {"half a notch", -500, 60, -487.5f},
        {"a finer wheel backward", -500, -30, -506.25f},
        {"forward at -50.5", -50.5f, 120, -25.5f},
        {"forward at -50 does nothing", -50, 120, -50},
        {"forward at -25.5 does nothing", -25.5f, 120, -25.5f},
        {"backward at -50", -50, -120, -75},
        {"backward from close", -25.5f, -120, -50.5f},
        {"backward past the far plane", -3990, -120, -4015},
        {"no delta", -500, 0, -500},
    };
    for (const WheelCase& c : cases) {
        SCOPED_TRACE(c.name);
        DispatchRig rig;
        rig.camera = {3, 4, c.zoom};
        // True and a repaint come back for each delta, including 0 and a forward step that was
        // refused.
        EXPECT_TRUE(rig.input.MouseWheel(c.delta));
        EXPECT_FLOAT_EQ(rig.camera.zoom, c.after);
        EXPECT_FLOAT_EQ(rig.camera.panX, 3);
        EXPECT_EQ(rig.log, (Log{"Repaint"}));
    }
}

// The rig puts object 5 node 4 at (7.5, 2.25), and the pan becomes that place with both signs
// turned. The old pan of (1, 1) leaves no trace, and the zoom stays.
TEST(InputDispatchCamera, CenterOnNodePansToTheNode) {
    DispatchRig rig;
    rig.camera = {1, 1, -80};
    EXPECT_EQ(rig.input.CenterOnNode(5, 4), 0);
    EXPECT_FLOAT_EQ(rig.camera.panX, -7.5f);
    EXPECT_FLOAT_EQ(rig.camera.panY, -2.25f);
    EXPECT_FLOAT_EQ(rig.camera.zoom, -80);
    EXPECT_EQ(rig.log, (Log{"Repaint"}));
    // The call asks for node 4 but selects nothing; the double-click handler is what changes the
    // selection along with the view.
    EXPECT_EQ(rig.sel.selectedObject, 5) << "the selection is the caller's";
}

// kSlots as an object and 12 as a node are the first values past their ranges, and -1 is what a
// selection holds when no node is selected. A caller can therefore pass such a selection on
// without a check of its own: the pan stays at (1, 1).
TEST(InputDispatchCamera, CenterOnNodeOutsideTheTableDoesNothing) {
    DispatchRig rig;
    rig.camera = {1, 1, -80};
    rig.input.CenterOnNode(PathNetwork::kSlots, 0);
    rig.input.CenterOnNode(5, 12);
    rig.input.CenterOnNode(5, -1);
    EXPECT_FLOAT_EQ(rig.camera.panX, 1);
    EXPECT_FLOAT_EQ(rig.camera.panY, 1);
    // An empty log shows that not even a repaint was requested, unlike a refused zoom step, which
    // still asks for one.
    EXPECT_TRUE(rig.log.empty());
}

}  // namespace
}  // namespace vantrel::test
