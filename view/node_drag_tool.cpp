#include "view/node_drag_tool.h"

namespace vantrel {

bool NodeDragTool::Press(InputState& in, MouseButton button) {
    if (button != MouseButton::Left) return false;
    gesture_ = c_.ops.BeginGesture("Move Node");
    if (c_.sel.selectedNode != -1 && in.keys.Ctrl()) {
        WorldPoint w;
        if (in.Ground(w)) c_.ops.MoveSelectedNode(Snap(in, w));
    }
    c_.host.TakeCapture();
    c_.left.down = true;
    c_.left.last = in.point;
    return true;
}

void NodeDragTool::Move(InputState& in) {
    if (in.moveTaken) return;
    const bool placing = c_.ops.Placing();
    if (!(c_.left.down || placing) || !(placing || in.keys.Ctrl())) return;
    in.moveTaken = true;
    Follow(in);
}

void NodeDragTool::Follow(InputState& in) {
    // left.last stays: letting go of Ctrl turns the next move into a pan
    // from the press or the last pan step.
    WorldPoint w;
    if (!in.Ground(w)) return;  // the node stays where it was
    // A change made under the drag ended its gesture: the moves after it
    // are a gesture of their own. A node being placed moves in the placing.
    if (!gesture_.Open() && !c_.ops.Placing()) gesture_ = c_.ops.BeginGesture("Move Node");
    c_.ops.MoveSelectedNode(Snap(in, w));
}

bool NodeDragTool::Release(InputState&, MouseButton button) {
    if (button != MouseButton::Left) return false;
    c_.left.last = ClientPoint{};
    c_.left.down = false;
    c_.host.ReleaseCapture();
    gesture_.Commit();
    return false;
}

void NodeDragTool::Cancel() {
    c_.left.down = false;
    c_.left.last = ClientPoint{};
    gesture_.Commit();
}

void NodeDragTool::AddToOverlay(ToolOverlay& overlay) const {
    const NodeRef target = snap_.Target();
    const int g = NodeRefObject(target);
    if (target != 0 && Following() && g >= 1 && g < PathNetwork::kSlots) overlay.snapTarget = target;
}

void NodeDragTool::ForgetEndedSnap() {
    ToolOverlay overlay;
    AddToOverlay(overlay);
    if (overlay.snapTarget == 0) DropSnap();
}

}  // namespace vantrel
