// Collecting a connection object: key C starts collecting and, pressed
// again, builds the object of the nodes collected (or tells why not); each
// left press on a node meanwhile collects it and goes on as any press.
#pragma once

#include "view/tool.h"

namespace vantrel {

// What key C says when it ends collecting with too few nodes for an object.
inline constexpr char kConnectionTooSmall[] = "A connection object joins 3 to 10 nodes";

class ConnectTool final : public Tool {
public:
    explicit ConnectTool(ToolContext context) : c_(context) {}

    bool Press(InputState& in, MouseButton button) override;
    bool DoubleClick(InputState& in, MouseButton button) override;
    bool Key(InputState& in, int virtualKey) override;

private:
    ToolContext c_;
};

}  // namespace vantrel
