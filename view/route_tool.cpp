/*
 * Keeps the two picked ends and the answer computed from them. Pick changes the ends and calls
 * Update, which searches again; StatusText and AddToScene only read the stored result. Update must
 * therefore run after the network changes too, or the scene shows the old route.
 */
#include "view/route_tool.h"

#include "model/check/check_context.h"

namespace vantrel {

namespace {

std::string NodeText(NodeRef ref) {
    return "object " + check::IntText(NodeRefObject(ref)) + " node " + check::IntText(NodeRefNode(ref));
}

const PathNode& NodeOf(const PathNetwork& net, NodeRef ref) {
    return net.objects[NodeRefObject(ref)].nodes[NodeRefNode(ref)];
}

}  // namespace

void RouteTool::Start() {
    *this = RouteTool{};
    on_ = true;
}

void RouteTool::End() { *this = RouteTool{}; }

void RouteTool::Pick(NodeRef node, const PathNetwork& net) {
    if (!on_ || node == 0) return;
    // A third pick starts over: after A and B, picking C leaves C as first end and no second.
    if (first_ == 0 || second_ != 0) {
        first_ = node;
        second_ = 0;
    } else {
        second_ = node;
    }
    Update(net);
}

void RouteTool::Update(const PathNetwork& net) {
    answer_ = {};
    if (first_ == 0) return;
    const auto end = [](NodeRef ref) { return commands::RouteEnd{NodeRefObject(ref), NodeRefNode(ref)}; };
    // The search runs with one end as well, so StatusText can report an end without traffic before
    // the second click.
    answer_ = commands::FindRoute(net, end(first_), second_ != 0 ? std::optional(end(second_)) : std::nullopt);
}

const check::Route& RouteTool::Answer() const {
    static const check::Route kNone;
    // The reference points into the stored answer, so the next Update invalidates it.
    return answer_.route ? *answer_.route : kNone;
}

std::string RouteTool::StatusText() const {
    if (!on_) return {};
    if (answer_.endWithoutTraffic != 0) return "Find Route: " + answer_.note;
    if (first_ == 0) return "Find Route: click the first node (Esc ends).";
    if (second_ == 0) return "Find Route: from " + NodeText(first_) + ", click the second node.";
    return answer_.note;
}

void RouteTool::AddToScene(const PathNetwork& net, SceneInputs& scene) const {
    if (!on_) return;
    const auto mark = [&](NodeRef ref) {
        if (ref == 0) return;
        const PathNode& node = NodeOf(net, ref);
        scene.marks.push_back({node.x, node.y, MarkKind::Route});
    };
    const check::Route& route = Answer();
    for (NodeRef ref : route.nodes) {
        const PathNode& node = NodeOf(net, ref);
        scene.route.push_back({node.x, node.y});
    }
    mark(first_);
    mark(second_);
    // Without a route, the marks show what the search returned as nearest and across; a zero
    // reference draws nothing.
    if (Answered() && !route.found()) {
        mark(route.nearest);
        mark(route.across);
    }
}

}  // namespace vantrel
