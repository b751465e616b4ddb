#include "view/pick_tool.h"

#include <algorithm>
#include <utility>

namespace vantrel {

bool PickTool::Key(InputState& in, int virtualKey) {
    const Selection& sel = c_.sel;
    switch (virtualKey) {
    case kKeyD:
        if (sel.selectedObject != 0 && sel.selectedNode != -1) c_.ops.DeleteNode(sel.selectedObject, sel.selectedNode);
        return true;
    case kKeyTab:
        StepThroughNodesUnderPointer(in.point);
        return true;
    case kKeyEscape:
        // Select None: the set and the selected object both.
        c_.ops.SetSelectedNodes({});
        if (sel.selectedObject != 0) c_.ops.SetSelection({0, -1});
        return true;
    case kKeyDelete:
        // The Edit menu's Delete; with no set the key stays silent.
        if (!c_.ops.SelectedNodes().Empty()) c_.ops.RunCommand("delete");
        return true;
    default:
        return false;
    }
}

bool PickTool::Press(InputState& in, MouseButton button) {
    if (button != MouseButton::Left) return false;
    const auto pick = in.Pick();
    const ModifierKeys& keys = in.keys;
    if (keys.CtrlShift() && c_.sel.selectedObject != 0) {
        SetNextNodeGesture(pick);
        return true;
    }
    if (SelectOfSelectedObject(pick.first, keys.alt)) return true;
    if (SelectOfSelectedObject(pick.second, keys.alt)) return true;
    // A Shift press that draws a box is the box tool's.
    const bool boxes = c_.options.boxSelects && keys.Shift();
    if (c_.options.clickSelects && !keys.Ctrl() && !boxes && pick.first != 0) {
        SelectOne({NodeRefObject(pick.first), NodeRefNode(pick.first)}, keys.alt);
        return true;
    }
    return false;
}

void PickTool::SetNextNodeGesture(std::pair<NodeRef, NodeRef> pick) {
    // An object without a selected node has no node to relink.
    if (c_.sel.selectedNode == -1) return;
    const int n = c_.sel.selectedNode;
    c_.ops.SetNextNode(c_.sel.selectedObject, n, NextNodeTarget(pick.first, pick.second, n));
}

bool PickTool::SelectOfSelectedObject(NodeRef ref, bool alt) {
    const Selection& sel = c_.sel;
    if (sel.selectedObject == 0 || ref == 0) return false;
    if (NodeRefObject(ref) != sel.selectedObject || NodeRefNode(ref) == sel.selectedNode) return false;
    SelectOne({sel.selectedObject, NodeRefNode(ref)}, alt);
    return true;
}

void PickTool::SelectOne(Selection selection, bool alt) {
    c_.ops.SetSelection(selection);
    // A set left behind a single selection would have Modify write the whole
    // set while the boxes show one node: the set ends, unless Alt adds the
    // node to it as Alt adds a box.
    if (!alt) {
        if (!c_.ops.SelectedNodes().Empty()) c_.ops.SetSelectedNodes({});
    } else if (selection.selectedObject != 0 && selection.selectedNode >= 0) {
        NodeSet set = c_.ops.SelectedNodes();
        set.Insert(MakeNodeRef(selection.selectedObject, selection.selectedNode));
        c_.ops.SetSelectedNodes(std::move(set));
    }
}

void PickTool::StepThroughNodesUnderPointer(ClientPoint p) {
    const std::vector<NodeRef> under = c_.host.NodesUnder(p);
    if (under.empty()) return;
    const Selection& sel = c_.sel;
    const NodeRef current = sel.selectedNode >= 0 ? MakeNodeRef(sel.selectedObject, sel.selectedNode) : 0;
    const auto at = std::find(under.begin(), under.end(), current);
    const NodeRef next = at == under.end() || at + 1 == under.end() ? under.front() : *(at + 1);
    // Only the current node steps: the set stays, for Delete or a drag of it.
    c_.ops.SetSelection({NodeRefObject(next), NodeRefNode(next)});
}

bool PickTool::DoubleClick(InputState& in, MouseButton button) {
    const auto pick = in.Pick();
    if (button == MouseButton::Right) {
        const Selection& sel = c_.sel;
        if (!in.keys.Ctrl() || pick.first == 0 || sel.selectedObject == 0) return true;
        const NodeRef picked = pick.second != 0 ? pick.second : pick.first;
        if (NodeRefObject(picked) != sel.selectedObject) return true;
        c_.ops.MakeRootNode(sel.selectedObject, NodeRefNode(picked));
        return true;
    }
    if (in.keys.Shift()) {
        c_.ops.MatchUpNodes(pick.first, pick.second);
        return true;
    }
    if (pick.first == 0) {
        SelectOne({0, -1}, in.keys.alt);
        return true;
    }
    SelectAndCentre(pick.first, in.keys.alt);
    return true;
}

void PickTool::SelectAndCentre(NodeRef ref, bool alt) {
    SelectOne({NodeRefObject(ref), NodeRefNode(ref)}, alt);
    camera_.CenterOnNode(c_.sel.selectedObject, c_.sel.selectedNode);
}

}  // namespace vantrel
