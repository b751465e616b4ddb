#include "view/input_dispatch.h"

#include <algorithm>
#include <cmath>

#include "edit/selection_queries.h"
#include "view/navigation.h"

namespace vantrel {

namespace {

// Pixels to world units for a pan step: f = zoom / 790 for every window size.
constexpr float kPanDivisor = 790.0f;
constexpr float kWheelUnitsPerNotch = 25.0f;
constexpr float kWheelDeltaPerNotch = 120.0f;

}  // namespace

InputDispatcher::InputDispatcher(const PathNetwork& net, const Selection& selection, EditOperations& ops,
                                 Camera& camera, InputHost& host)
    : net_(net), sel_(selection), ops_(ops), camera_(camera), host_(host) {}

// A drag under way when the view goes keeps what it moved.
InputDispatcher::~InputDispatcher() { gesture_.Commit(); }

WorldPoint InputDispatcher::CreationPoint(ClientPoint p) {
    WorldPoint w;
    if (!host_.ScreenToWorld(p, w)) {
        // No usable projection: the look-at point is the best place we know.
        w = WorldPoint{};
        w.x = -camera_.panX;
        w.y = -camera_.panY;
    }
    return w;
}

void InputDispatcher::KeyDown(int virtualKey) {
    switch (virtualKey) {
    case kKey1:
        ops_.CreateObject(ObjectType::Car, CreationPoint(lastMousePoint));
        FollowPlacedNode();
        break;
    case kKey2:
        ops_.CreateObject(ObjectType::Ped, CreationPoint(lastMousePoint));
        FollowPlacedNode();
        break;
    case kKey3:
        ops_.CreateObject(ObjectType::Boat, CreationPoint(lastMousePoint));
        FollowPlacedNode();
        break;
    case kKeyA:
        if (sel_.selectedObject != 0) {
            ops_.AddNode(CreationPoint(lastMousePoint));
            FollowPlacedNode();
        }
        break;
    case kKeyD:
        if (sel_.selectedObject != 0 && sel_.selectedNode != -1)
            ops_.DeleteNode(sel_.selectedObject, sel_.selectedNode);
        break;
    case kKeyTab:
        StepThroughNodesUnderPointer();
        break;
    case kKeyEscape:
        if (boxing) {
            boxing = false;
            host_.ReleaseCapture();
            host_.Repaint();
        }
        // Select None: the set and the selected object both.
        ops_.SetSelectedNodes({});
        if (sel_.selectedObject != 0) ops_.SetSelection({0, -1});
        break;
    case kKeyDelete:
        if (!ops_.SelectedNodes().Empty()) {
            const NodeSet nodes = ops_.SelectedNodes();
            ops_.DeleteNodes(nodes);
        }
        break;
    case kKeyC: {
        const ConnectState& connect = ops_.Connection();
        const bool cancels = connect.connectMode == 1 && connect.connectCount < 3;
        ops_.ToggleConnection();
        if (cancels) host_.Note(kConnectionTooSmall);
        break;
    }
    default:
        break;
    }
}

void InputDispatcher::FollowPlacedNode() {
    // A new node follows the pointer until it is placed, even outside the view.
    if (ops_.Placing()) host_.TakeCapture();
}

// --- Left button -------------------------------------------------------------

void InputDispatcher::LButtonDown(ClientPoint p) {
    ops_.StopPlacing();
    const auto pick = host_.PickNodes(p);
    const ModifierKeys keys = host_.Modifiers();

    const ConnectState& connect = ops_.Connection();
    if (connect.connectMode == 1 && pick.first != 0 && connect.connectCount < 10)
        ops_.CollectConnectionNode(pick.first);  // and the press goes on

    if (keys.CtrlShift() && sel_.selectedObject != 0) {
        SetNextNodeGesture(pick);
        return;
    }
    if (keys.Ctrl() && StartSetDrag(pick)) return;
    if (SelectOfSelectedObject(pick.first)) return;
    if (SelectOfSelectedObject(pick.second)) return;
    if (boxSelects && keys.Shift() && !keys.Ctrl()) {
        boxing = true;
        gesture_ = ops_.BeginGesture("Select Box");
        boxStart = boxEnd = p;
        host_.TakeCapture();
        return;
    }
    if (clickSelects && !keys.Ctrl() && pick.first != 0) {
        SelectOne({NodeRefObject(pick.first), NodeRefNode(pick.first)});
        return;
    }
    StartLeftDrag(p, keys);
}

bool InputDispatcher::StartSetDrag(std::pair<NodeRef, NodeRef> pick) {
    const NodeSet& set = ops_.SelectedNodes();
    if (set.Empty()) return false;
    const NodeRef held = set.Contains(pick.first) ? pick.first : set.Contains(pick.second) ? pick.second : 0;
    if (held == 0) return false;
    // The held node becomes the current one: snapping then looks past its object.
    ops_.SetSelection({NodeRefObject(held), NodeRefNode(held)});
    gesture_ = ops_.BeginGesture("Move Nodes");
    draggedNode_ = held;
    host_.TakeCapture();
    leftButtonDown = true;
    return true;
}

void InputDispatcher::FollowMouseWithSet(ClientPoint p) {
    WorldPoint w;
    if (!host_.ScreenToWorld(p, w)) return;
    const WorldPoint target = host_.FollowTarget(p, w);
    const PathNode& node = net_.objects[NodeRefObject(draggedNode_)].nodes[NodeRefNode(draggedNode_)];
    const float dx = target.x - node.x, dy = target.y - node.y;
    if (dx == 0.0f && dy == 0.0f) return;
    const NodeSet nodes = ops_.SelectedNodes();
    KeepGesture("Move Nodes");
    ops_.MoveNodes(nodes, dx, dy);
}

void InputDispatcher::FinishBox(ClientPoint p) {
    boxing = false;
    host_.Repaint();
    if (std::abs(p.x - boxStart.x) < kBoxClickPixels && std::abs(p.y - boxStart.y) < kBoxClickPixels) return;
    WorldPoint a, b;
    if (!host_.ScreenToWorld(boxStart, a) || !host_.ScreenToWorld(p, b)) return;
    const NodeSet inside = NodesInBox(net_, host_.Shown(), a.x, a.y, b.x, b.y);
    const ModifierKeys keys = host_.Modifiers();
    NodeSet set = ops_.SelectedNodes();
    if (keys.Ctrl()) {
        set.Remove(inside);
    } else if (keys.alt) {
        set.Add(inside);
    } else {
        set = inside;
    }
    ops_.SetSelectedNodes(std::move(set));
}

void InputDispatcher::StepThroughNodesUnderPointer() {
    const std::vector<NodeRef> under = host_.NodesUnder(lastMousePoint);
    if (under.empty()) return;
    const NodeRef current = sel_.selectedNode >= 0 ? MakeNodeRef(sel_.selectedObject, sel_.selectedNode) : 0;
    const auto at = std::find(under.begin(), under.end(), current);
    const NodeRef next = at == under.end() || at + 1 == under.end() ? under.front() : *(at + 1);
    // Only the current node steps: the set stays, for Delete or a drag of it.
    ops_.SetSelection({NodeRefObject(next), NodeRefNode(next)});
}

void InputDispatcher::SetNextNodeGesture(std::pair<NodeRef, NodeRef> pick) {
    // An object without a selected node has no node to relink.
    if (sel_.selectedNode == -1) return;
    const int n = sel_.selectedNode;
    ops_.SetNextNode(sel_.selectedObject, n, NextNodeTarget(pick.first, pick.second, n));
}

bool InputDispatcher::SelectOfSelectedObject(NodeRef ref) {
    if (sel_.selectedObject == 0 || ref == 0) return false;
    if (NodeRefObject(ref) != sel_.selectedObject || NodeRefNode(ref) == sel_.selectedNode)
        return false;
    SelectOne({sel_.selectedObject, NodeRefNode(ref)});
    return true;
}

void InputDispatcher::StartLeftDrag(ClientPoint p, const ModifierKeys& keys) {
    gesture_ = ops_.BeginGesture("Move Node");
    if (sel_.selectedNode != -1 && keys.Ctrl()) {
        WorldPoint w;
        if (host_.ScreenToWorld(p, w)) {
            ops_.MoveSelectedNode(host_.FollowTarget(p, w));
        }
    }
    host_.TakeCapture();
    leftButtonDown = true;
    lastLeftPoint = p;
}

void InputDispatcher::LButtonUp(ClientPoint p) {
    if (boxing) FinishBox(p);
    draggedNode_ = 0;
    lastLeftPoint = ClientPoint{};
    leftButtonDown = false;
    host_.ReleaseCapture();
    gesture_.Commit();
}

void InputDispatcher::KeepGesture(const char* name) {
    // A change made under the drag ended its gesture: the moves after it
    // are a gesture of their own. A node being placed moves in the placing.
    if (!gesture_.Open() && !ops_.Placing()) gesture_ = ops_.BeginGesture(name);
}

void InputDispatcher::LButtonDblClk(ClientPoint p) {
    if (ops_.Connection().connectMode == 1) return;
    if (ops_.Placing()) {
        ops_.StopPlacing();
        return;
    }
    const auto pick = host_.PickNodes(p);
    if (host_.Modifiers().Shift()) {
        ops_.MatchUpNodes(pick.first, pick.second);
        return;
    }
    if (pick.first == 0) {
        ClearSelection();
        return;
    }
    SelectAndCentre(pick.first);
}

void InputDispatcher::SelectAndCentre(NodeRef ref) {
    SelectOne({NodeRefObject(ref), NodeRefNode(ref)});
    CenterOnNode(sel_.selectedObject, sel_.selectedNode);
}

void InputDispatcher::ClearSelection() {
    SelectOne({0, -1});
}

void InputDispatcher::SelectOne(Selection selection) {
    ops_.SetSelection(selection);
    // A set left behind a single selection would have Modify write the whole
    // set while the boxes show one node: the set ends, unless Alt adds the
    // node to it as Alt adds a box.
    if (!host_.Modifiers().alt) {
        if (!ops_.SelectedNodes().Empty()) ops_.SetSelectedNodes({});
    } else if (selection.selectedObject != 0 && selection.selectedNode >= 0) {
        NodeSet set = ops_.SelectedNodes();
        set.Insert(MakeNodeRef(selection.selectedObject, selection.selectedNode));
        ops_.SetSelectedNodes(std::move(set));
    }
}

// --- Mouse moves ---------------------------------------------------------------

void InputDispatcher::MouseMove(ClientPoint p) {
    lastMousePoint = p;
    if (!host_.HasCapture()) return;

    if (boxing) {
        boxEnd = p;
        host_.Repaint();
    }
    const bool placing = ops_.Placing();
    if (leftButtonDown && draggedNode_ != 0 && !placing && host_.Modifiers().Ctrl()) {
        FollowMouseWithSet(p);
    } else if (leftButtonDown || placing) {
        if (placing || host_.Modifiers().Ctrl())
            FollowMouse(p);
        else
            Pan(p);
    }
    if (rightButtonDown) ZoomByDrag(p);
}

void InputDispatcher::FollowMouse(ClientPoint p) {
    // lastLeftPoint stays: letting go of Ctrl turns the next move into a pan
    // from the press or the last pan step.
    WorldPoint w;
    if (!host_.ScreenToWorld(p, w)) return;  // the node stays where it was
    KeepGesture("Move Node");
    ops_.MoveSelectedNode(host_.FollowTarget(p, w));
}

void InputDispatcher::Pan(ClientPoint p) {
    const int dx = p.x - lastLeftPoint.x;
    const int dy = p.y - lastLeftPoint.y;
    const float f = camera_.zoom / kPanDivisor;
    camera_.panX += -static_cast<float>(dx) * f;
    camera_.panY += static_cast<float>(dy) * f;
    lastLeftPoint = p;
    host_.Repaint();
}

void InputDispatcher::ZoomByDrag(ClientPoint p) {
    const float d = static_cast<float>(4 * (lastRightPoint.y - p.y));
    // A step that would come too close is dropped whole, not clamped.
    if (camera_.zoom + d < kDragZoomLimit) camera_.zoom += d;
    lastRightPoint = p;
    host_.Repaint();
}

// --- Right button and wheel ----------------------------------------------------

void InputDispatcher::RButtonDown(ClientPoint p) {
    rightButtonDown = true;
    lastRightPoint = p;
    host_.TakeCapture();
}

void InputDispatcher::RButtonUp(ClientPoint p) {
    rightButtonDown = false;
    lastRightPoint = p;
    host_.ReleaseCapture();
}

void InputDispatcher::RButtonDblClk(ClientPoint p) {
    const auto pick = host_.PickNodes(p);
    if (!host_.Modifiers().Ctrl() || pick.first == 0 || sel_.selectedObject == 0) return;
    const NodeRef picked = pick.second != 0 ? pick.second : pick.first;
    if (NodeRefObject(picked) != sel_.selectedObject) return;
    ops_.MakeRootNode(sel_.selectedObject, NodeRefNode(picked));
}

bool InputDispatcher::MouseWheel(int delta) {
    const float s = std::fabs(static_cast<float>(delta) / kWheelDeltaPerNotch) * kWheelUnitsPerNotch;
    // Tested before the step: the eye can come as close as just under 25 units.
    if (delta > 0 && camera_.zoom < kWheelZoomLimit) camera_.zoom += s;
    if (delta < 0) camera_.zoom -= s;
    host_.Repaint();
    return true;
}

bool InputDispatcher::MouseWheel(int delta, ClientPoint p) {
    if (!zoomTowardPointer || viewWidth_ <= 0 || viewHeight_ <= 0) return MouseWheel(delta);
    // As the plain wheel: a forward step only while the eye is far enough.
    if (delta > 0 && camera_.zoom >= kWheelZoomLimit) return true;
    const double notches = static_cast<double>(delta) / kWheelDeltaPerNotch;
    const double distance = -static_cast<double>(camera_.zoom) / std::pow(kPointerZoomFactor, notches);
    const float zoom = static_cast<float>(-std::min(distance, -static_cast<double>(kFarthestZoom)));
    if (zoom == camera_.zoom) return true;
    const ViewSize size{static_cast<double>(viewWidth_), static_cast<double>(viewHeight_)};
    camera_ = ZoomedToward(camera_, size, p.x, p.y, zoom);
    host_.Repaint();
    return true;
}

void InputDispatcher::SetViewSize(int width, int height) {
    viewWidth_ = width;
    viewHeight_ = height;
}

void InputDispatcher::CancelGestures() {
    boxing = false;
    draggedNode_ = 0;
    leftButtonDown = false;
    lastLeftPoint = ClientPoint{};
    rightButtonDown = false;
    lastRightPoint = ClientPoint{};
    if (ops_.Placing()) ops_.StopPlacing();
    if (host_.HasCapture()) host_.ReleaseCapture();
    gesture_.Commit();
}

// --- Camera --------------------------------------------------------------------

int InputDispatcher::CenterOnNode(int g, int n) {
    if (g < 0 || g >= PathNetwork::kSlots || n < 0 || n >= PathObject::kNodeSlots) return 0;
    const PathNode& node = net_.objects[g].nodes[n];
    camera_.panX = -node.x;
    camera_.panY = -node.y;
    host_.Repaint();
    return 0;
}

}  // namespace vantrel
