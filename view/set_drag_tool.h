// Dragging the set of selected nodes: Ctrl + left press on a node of the
// set makes it the current node and the set follows it while Ctrl is held,
// snapping as a single node does. The moves are one gesture of the document.
#pragma once

#include "view/node_drag_tool.h"
#include "view/tool.h"

namespace vantrel {

class SetDragTool final : public Tool {
public:
    SetDragTool(ToolContext context, NodeDragTool& nodeDrag) : c_(context), nodeDrag_(nodeDrag) {}
    ~SetDragTool() override { gesture_.Commit(); }  // a drag under way keeps what it moved

    bool Press(InputState& in, MouseButton button) override;
    void Move(InputState& in) override;
    bool Release(InputState& in, MouseButton button) override;
    void Cancel() override;

private:
    void Follow(InputState& in);

    ToolContext c_;
    NodeDragTool& nodeDrag_;  // whose snap target the set's held node follows
    NodeRef draggedNode_ = 0;  // the node of the set a drag holds, 0 for none
    Gesture gesture_;
};

}  // namespace vantrel
