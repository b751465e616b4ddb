// The left press that no other tool took: it holds the button for a pan
// (the camera tool's) or, with Ctrl, moves the selected node to the pointer
// at once and then with every move, as a node being placed follows it. The
// moves are one gesture of the document; where the node lands (a near end
// node it snaps onto) the window says.
#pragma once

#include "view/tool.h"

namespace vantrel {

class NodeDragTool final : public Tool {
public:
    explicit NodeDragTool(ToolContext context) : c_(context) {}
    ~NodeDragTool() override { gesture_.Commit(); }  // a drag under way keeps what it moved

    bool Press(InputState& in, MouseButton button) override;
    void Move(InputState& in) override;
    void Release(InputState& in, MouseButton button) override;
    void Cancel() override;
    void AddToOverlay(ToolOverlay& overlay) const override;

private:
    void Follow(InputState& in);

    ToolContext c_;
    Gesture gesture_;
};

}  // namespace vantrel
