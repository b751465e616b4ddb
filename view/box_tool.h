// The selection box: Shift + left drag (while Shift+Drag Selects is on)
// draws a box; at the release the set becomes the shown nodes inside it
// (with Alt they are added, with Ctrl removed). Esc drops the box.
#pragma once

#include "view/tool.h"

namespace vantrel {

// A press and release closer than this many pixels on both axes is a click, not a box.
constexpr int kBoxClickPixels = 3;

class BoxTool final : public Tool {
public:
    explicit BoxTool(ToolContext context) : c_(context) {}

    bool Press(InputState& in, MouseButton button) override;
    void Move(InputState& in) override;
    bool Release(InputState& in, MouseButton button) override;
    bool Key(InputState& in, int virtualKey) override;
    void Cancel() override;
    void AddToOverlay(ToolOverlay& overlay) const override;

    bool boxing = false;
    ClientPoint boxStart, boxEnd;

private:
    void Finish(InputState& in);

    ToolContext c_;
    Gesture gesture_;
};

}  // namespace vantrel
