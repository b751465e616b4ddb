/*
 * Takes left clicks for the route while the tool is on and declines the rest by returning false.
 */
#include "view/route_ends_tool.h"

namespace vantrel {

bool RouteEndsTool::Press(InputState& in, MouseButton button) {
    if (!route_.On() || button != MouseButton::Left) return false;
    PickEnd(in.Pick().first);
    return true;
}

bool RouteEndsTool::Release(InputState&, MouseButton button) { return route_.On() && button == MouseButton::Left; }

bool RouteEndsTool::DoubleClick(InputState& in, MouseButton button) {
    if (!route_.On() || button != MouseButton::Left) return false;
    // The press before it picked already, unless this one is on another node.
    const NodeRef node = in.Pick().first;
    // The latest end is the second once set, else the first. With ends A and B, B is skipped here,
    // while C would start a new route.
    if (node != (route_.Second() != 0 ? route_.Second() : route_.First())) PickEnd(node);
    return true;
}

void RouteEndsTool::PickEnd(NodeRef node) {
    route_.Pick(node, c_.net);
    c_.host.Note(route_.StatusText());
    c_.host.Repaint();
}

}  // namespace vantrel
