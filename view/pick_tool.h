// Picking: a left press selects another node of the selected object (or,
// with Click Selects, any node), Ctrl+Shift relinks the selected node to the
// picked one, a double-click selects and centres (with Shift it matches the
// two picked nodes up), a right double-click with Ctrl makes the picked node
// the root, and the keys of the selection: D, Delete, Esc and Tab.
#pragma once

#include "view/camera_tool.h"
#include "view/tool.h"

namespace vantrel {

class PickTool final : public Tool {
public:
    PickTool(ToolContext context, CameraTool& camera) : c_(context), camera_(camera) {}

    bool Press(InputState& in, MouseButton button) override;
    bool DoubleClick(InputState& in, MouseButton button) override;
    bool Key(InputState& in, int virtualKey) override;

    // Selects the node and centres the view on it, as a double-click on it does.
    void SelectAndCentre(NodeRef ref, bool alt);

private:
    void SetNextNodeGesture(std::pair<NodeRef, NodeRef> pick);
    bool SelectOfSelectedObject(NodeRef ref, bool alt);
    // Selects one node (or none): the set ends, or takes the node with Alt.
    void SelectOne(Selection selection, bool alt);
    void StepThroughNodesUnderPointer(ClientPoint p);

    ToolContext c_;
    CameraTool& camera_;
};

}  // namespace vantrel
