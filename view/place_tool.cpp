#include "view/place_tool.h"

namespace vantrel {

WorldPoint PlaceTool::CreationPoint(InputState& in) {
    WorldPoint w;
    if (!in.Ground(w)) {
        // No usable projection: the look-at point is the best place we know.
        w = WorldPoint{};
        w.x = -c_.camera.panX;
        w.y = -c_.camera.panY;
    }
    return w;
}

bool PlaceTool::Key(InputState& in, int virtualKey) {
    switch (virtualKey) {
    case kKey1:
        c_.ops.CreateObject(ObjectType::Car, CreationPoint(in));
        break;
    case kKey2:
        c_.ops.CreateObject(ObjectType::Ped, CreationPoint(in));
        break;
    case kKey3:
        c_.ops.CreateObject(ObjectType::Boat, CreationPoint(in));
        break;
    case kKeyA:
        if (c_.sel.selectedObject == 0) return true;
        c_.ops.AddNode(CreationPoint(in));
        break;
    default:
        return false;
    }
    FollowPlacedNode();
    return true;
}

void PlaceTool::FollowPlacedNode() {
    // A new node follows the pointer until it is placed, even outside the view.
    if (c_.ops.Placing()) c_.host.TakeCapture();
}

bool PlaceTool::Press(InputState&, MouseButton button) {
    // A left press puts the node down and goes on as any press.
    if (button == MouseButton::Left) c_.ops.StopPlacing();
    return false;
}

bool PlaceTool::DoubleClick(InputState&, MouseButton button) {
    if (button != MouseButton::Left || !c_.ops.Placing()) return false;
    c_.ops.StopPlacing();
    return true;
}

void PlaceTool::Cancel() {
    if (c_.ops.Placing()) c_.ops.StopPlacing();
}

}  // namespace vantrel
