// The shortest way traffic can take between two nodes, by length along the
// links and joints of the graph the game builds; and where there is none, how
// near the first node's piece of the network comes to the second's.
#pragma once

#include <string>
#include <vector>

#include "model/check/traffic_graph.h"

namespace vantrel::check {

struct Route {
    std::vector<NodeRef> nodes;  // first to second, both included; empty: no route
    double length = 0;
    // With no route: the node reachable from the first that lies nearest to
    // the second's piece, the node of that piece it comes nearest, and the gap.
    NodeRef nearest = 0;
    NodeRef across = 0;
    double gap = 0;

    bool found() const { return !nodes.empty(); }
};

// Both nodes must carry traffic (TrafficGraph::Carries).
Route FindRoute(const TrafficGraph& graph, NodeRef from, NodeRef to);

// Why a node cannot start or end a route; empty when it can.
std::string RouteEndProblem(const PathNetwork& net, int object, int node);

}  // namespace vantrel::check
