/*
 * Keeps the ends picked for a route and the answer worked out for them. Pick stores an end and
 * calls Update, which rebuilds the problem text and the route from the network; StatusText and
 * AddToScene only read that result. The route is held as node references, not positions, so Update
 * has to run again after a network change before the scene is filled.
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
    // Presses on A, B and C give first A, then second B, then first C with no second.
    if (first_ == 0 || second_ != 0) {
        first_ = node;
        second_ = 0;
    } else {
        second_ = node;
    }
    Update(net);
}

void RouteTool::Update(const PathNetwork& net) {
    answered_ = false;
    problem_.clear();
    route_ = check::Route{};
    for (NodeRef end : {first_, second_}) {
        // Once the first end has a problem the second is not examined, so the text names one end.
        if (end == 0 || !problem_.empty()) continue;
        const std::string problem = check::RouteEndProblem(net, NodeRefObject(end), NodeRefNode(end));
        if (!problem.empty()) problem_ = NodeText(end) + " carries no traffic: " + problem;
    }
    // Leaves answered_ false with an empty route, which keeps AddToScene from marking a gap that
    // was not searched for.
    if (first_ == 0 || second_ == 0 || !problem_.empty()) return;
    const check::CheckContext context(net);
    route_ = check::FindRoute(context.Traffic(), first_, second_);
    answered_ = true;
}

std::string RouteTool::StatusText() const {
    if (!on_) return {};
    // A problem comes before the prompts, so a bad first end is reported while the second is still
    // missing.
    if (!problem_.empty()) return "Find Route: " + problem_ + ".";
    if (first_ == 0) return "Find Route: click the first node (Esc ends).";
    if (second_ == 0) return "Find Route: from " + NodeText(first_) + ", click the second node.";
    const std::string ends = NodeText(first_) + " to " + NodeText(second_);
    if (route_.found()) {
        const auto count = static_cast<long long>(route_.nodes.size());
        return "Route from " + ends + ": " + check::DistanceText(route_.length) + " units over " +
               check::IntText(count) + (count == 1 ? " node." : " nodes.");
    }
    return "No route from " + ends + ": the nearest they come is " + NodeText(route_.nearest) + ", " +
           check::DistanceText(route_.gap) + " units from " + NodeText(route_.across) + ".";
}

void RouteTool::AddToScene(const PathNetwork& net, SceneInputs& scene) const {
    if (!on_) return;
    const auto mark = [&](NodeRef ref) {
        if (ref == 0) return;
        const PathNode& node = NodeOf(net, ref);
        scene.marks.push_back({node.x, node.y, MarkKind::Route});
    };
    for (NodeRef ref : route_.nodes) {
        const PathNode& node = NodeOf(net, ref);
        scene.route.push_back({node.x, node.y});
    }
    mark(first_);
    mark(second_);
    if (answered_ && !route_.found()) {
        mark(route_.nearest);
        mark(route_.across);
    }
}

}  // namespace vantrel
