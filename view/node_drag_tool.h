// The left press that no other tool took: it holds the button for a pan
// (the camera tool's) or, with Ctrl, moves the selected node to the pointer
// at once and then with every move, as a node being placed follows it. The
// moves are one gesture of the document. It keeps the end node the
// following node snaps onto, for the set drag too.
#pragma once

#include "view/end_snap.h"
#include "view/tool.h"

namespace vantrel {

class NodeDragTool final : public Tool {
public:
    explicit NodeDragTool(ToolContext context) : c_(context), snap_(context) {}
    ~NodeDragTool() override { gesture_.Commit(); }  // a drag under way keeps what it moved

    bool Press(InputState& in, MouseButton button) override;
    void Move(InputState& in) override;
    bool Release(InputState& in, MouseButton button) override;
    void Cancel() override;
    void AddToOverlay(ToolOverlay& overlay) const override;

    // Where a following node goes with the pointer over `ground`.
    WorldPoint Snap(InputState& in, WorldPoint ground) { return snap_.Follow(in, ground); }
    // A press starts afresh; once no node follows the pointer the target goes.
    void DropSnap() { snap_.Drop(); }
    void ForgetEndedSnap();

private:
    void Follow(InputState& in);

    bool Following() const { return c_.left.down || c_.ops.Placing(); }

    ToolContext c_;
    EndSnap snap_;
    Gesture gesture_;
};

}  // namespace vantrel
