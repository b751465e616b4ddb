/*
 * Tracks a Shift-drag rectangle in client pixels and turns it into a node selection at the
 * release. Press opens a gesture that Release or Cancel commits, so the selection Finish sets
 * falls inside it.
 */
#include "view/box_tool.h"

#include <cstdlib>
#include <utility>

#include "edit/selection_queries.h"

namespace vantrel {

bool BoxTool::Press(InputState& in, MouseButton button) {
    if (button != MouseButton::Left || !c_.options.boxSelects || !in.keys.Shift() || in.keys.Ctrl()) return false;
    boxing = true;
    gesture_ = c_.ops.BeginGesture("Select Box");
    boxStart = boxEnd = in.point;
    c_.host.TakeCapture();
    return true;
}

void BoxTool::Move(InputState& in) {
    if (!boxing) return;
    boxEnd = in.point;
    c_.host.Repaint();
}

bool BoxTool::Release(InputState& in, MouseButton button) {
    if (button != MouseButton::Left) return false;
    if (boxing) Finish(in);
    gesture_.Commit();
    return false;
}

void BoxTool::Finish(InputState& in) {
    boxing = false;
    c_.host.Repaint();
    const ClientPoint p = in.point;
    // Both axes must fall short for a click: 2 by 2 pixels leaves the selection as it was, 3 by 0
    // goes on as a box.
    if (std::abs(p.x - boxStart.x) < kBoxClickPixels && std::abs(p.y - boxStart.y) < kBoxClickPixels) return;
    WorldPoint a, b;
    if (!c_.host.ScreenToWorld(boxStart, a) || !in.Ground(b)) return;
    const NodeSet inside = NodesInBox(c_.net, c_.host.Shown(), a.x, a.y, b.x, b.y);
    NodeSet set = c_.ops.SelectedNodes();
    // Press refuses Ctrl, so removing needs Ctrl pressed after the drag began; it wins over Alt.
    if (in.keys.Ctrl()) {
        set.Remove(inside);
    } else if (in.keys.alt) {
        set.Add(inside);
    } else {
        set = inside;
    }
    c_.ops.SetSelectedNodes(std::move(set));
}

bool BoxTool::Key(InputState&, int virtualKey) {
    // Esc drops the box and goes on to select nothing.
    if (virtualKey == kKeyEscape && boxing) {
        // The gesture stays open here; the next left release skips Finish and commits it.
        boxing = false;
        c_.host.ReleaseCapture();
        c_.host.Repaint();
    }
    return false;
}

void BoxTool::Cancel() {
    boxing = false;
    gesture_.Commit();
}

void BoxTool::AddToOverlay(ToolOverlay& overlay) const {
    overlay.boxing = boxing;
    overlay.boxStart = boxStart;
    overlay.boxEnd = boxEnd;
}

}  // namespace vantrel
