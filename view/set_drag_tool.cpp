#include "view/set_drag_tool.h"

namespace vantrel {

bool SetDragTool::Press(InputState& in, MouseButton button) {
    // Ctrl+Shift on a selected object relinks instead (the pick tool's).
    if (button != MouseButton::Left || !in.keys.Ctrl() || (in.keys.CtrlShift() && c_.sel.selectedObject != 0))
        return false;
    const NodeSet& set = c_.ops.SelectedNodes();
    if (set.Empty()) return false;
    const auto pick = in.Pick();
    const NodeRef held = set.Contains(pick.first) ? pick.first : set.Contains(pick.second) ? pick.second : 0;
    if (held == 0) return false;
    // The held node becomes the current one: snapping then looks past its object.
    c_.ops.SetSelection({NodeRefObject(held), NodeRefNode(held)});
    gesture_ = c_.ops.BeginGesture("Move Nodes");
    draggedNode_ = held;
    c_.host.TakeCapture();
    c_.left.down = true;
    return true;
}

void SetDragTool::Move(InputState& in) {
    if (!c_.left.down || draggedNode_ == 0 || c_.ops.Placing() || !in.keys.Ctrl()) return;
    in.moveTaken = true;
    Follow(in);
}

void SetDragTool::Follow(InputState& in) {
    WorldPoint w;
    if (!in.Ground(w)) return;
    const WorldPoint target = nodeDrag_.Snap(in, w);
    const PathNode& node = c_.net.objects[NodeRefObject(draggedNode_)].nodes[NodeRefNode(draggedNode_)];
    const float dx = target.x - node.x, dy = target.y - node.y;
    if (dx == 0.0f && dy == 0.0f) return;
    const NodeSet nodes = c_.ops.SelectedNodes();
    // A change made under the drag ended its gesture: the moves after it
    // are a gesture of their own.
    if (!gesture_.Open()) gesture_ = c_.ops.BeginGesture("Move Nodes");
    c_.ops.MoveNodes(nodes, dx, dy);
}

bool SetDragTool::Release(InputState&, MouseButton button) {
    if (button != MouseButton::Left) return false;
    draggedNode_ = 0;
    gesture_.Commit();
    return false;
}

void SetDragTool::Cancel() {
    draggedNode_ = 0;
    gesture_.Commit();
}

}  // namespace vantrel
