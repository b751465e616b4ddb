// Find Route in the chain: while the route tool is on, left presses pick the
// route's two ends instead of editing (a double-click's second press only
// when it lands on another node), and the release goes no further.
#pragma once

#include "view/route_tool.h"
#include "view/tool.h"

namespace vantrel {

class RouteEndsTool final : public Tool {
public:
    explicit RouteEndsTool(ToolContext context) : c_(context) {}

    bool Press(InputState& in, MouseButton button) override;
    bool Release(InputState& in, MouseButton button) override;
    bool DoubleClick(InputState& in, MouseButton button) override;

    RouteTool& Route() { return route_; }
    const RouteTool& Route() const { return route_; }

private:
    void PickEnd(NodeRef node);

    ToolContext c_;
    RouteTool route_;
};

}  // namespace vantrel
