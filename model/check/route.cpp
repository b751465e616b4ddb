/*
 * Finds the shortest path between two nodes of a traffic graph, or the closest approach when they
 * lie in separate pieces. FindRoute compares the nodes' piece numbers first: different pieces go
 * to NearestBetween, the same piece to a Dijkstra search confined to it. RouteEndProblem works on
 * the raw network and repeats the conditions under which the graph admits a node, so it can
 * explain a refusal in words.
 */
#include "model/check/route.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <utility>

namespace vantrel::check {

Route FindRoute(const TrafficGraph& graph, NodeRef from, NodeRef to) {
    Route route;
    const int fromPiece = graph.ComponentOf(from);
    const int toPiece = graph.ComponentOf(to);
    if (fromPiece < 0 || toPiece < 0) return route;
    // No path can exist between pieces, so only the gap is filled in; `nodes` stays empty, which
    // is what found() tests.
    if (fromPiece != toPiece) {
        const NearestPair pair = NearestBetween(graph, fromPiece, toPiece, false);
        route.nearest = pair.from;
        route.across = pair.to;
        route.gap = pair.distance;
        return route;
    }

    // Dijkstra over the one piece, whose nodes are numbered from `first` on.
    const int first = graph.components()[fromPiece].first;
    // Positions within a piece are consecutive, so subtracting `first` gives 0 to count - 1 and
    // the working arrays need only the size of the piece.
    const auto indexOf = [&](NodeRef ref) { return static_cast<std::size_t>(graph.PositionOf(ref) - first); };
    constexpr double kUnreached = std::numeric_limits<double>::infinity();
    const auto count = static_cast<std::size_t>(graph.components()[fromPiece].count);
    std::vector<double> distance(count, kUnreached);
    std::vector<NodeRef> previous(count, 0);
    // A heap on a vector: the layer check takes <queue> for a Qt header.
    using Entry = std::pair<double, NodeRef>;
    std::vector<Entry> queue;
    // std::greater turns the standard max-heap round, so the shortest distance is popped first.
    const auto push = [&](Entry entry) {
        queue.push_back(entry);
        std::push_heap(queue.begin(), queue.end(), std::greater<>{});
    };
    distance[indexOf(from)] = 0;
    push({0.0, from});
    while (!queue.empty()) {
        std::pop_heap(queue.begin(), queue.end(), std::greater<>{});
        const auto [d, at] = queue.back();
        queue.pop_back();
        // Edge lengths are never negative, so a node's distance is final once it is popped and the
        // search can stop here.
        if (at == to) break;
        // Entries are not updated in place: a node pushed at 9 and later at 7 is handled at 7, and
        // the leftover 9 is dropped here.
        if (d > distance[indexOf(at)]) continue;
        for (const TrafficGraph::Edge& edge : graph.EdgesOf(at)) {
            const std::size_t i = indexOf(edge.to);
            const double through = d + edge.length;
            if (through < distance[i]) {
                distance[i] = through;
                previous[i] = at;
                push({through, edge.to});
            }
        }
    }
    route.length = distance[indexOf(to)];
    // Both ends are in one piece, so `to` was reached and the chain leads back to `from`. When
    // they are the same node the loop does not run and the route is that one node with length 0.
    for (NodeRef at = to; at != from; at = previous[indexOf(at)]) route.nodes.push_back(at);
    route.nodes.push_back(from);
    std::reverse(route.nodes.begin(), route.nodes.end());
    return route;
}

std::string RouteEndProblem(const PathNetwork& net, int object, int node) {
    if (object < 1 || object > std::min(net.objectCount, PathNetwork::kCapacity)) return "there is no such object";
    const PathObject& o = net.objects[object];
    if (o.type == ObjectType::None) return "the object is disabled";
    if (node < 0 || node >= PathObject::kNodeSlots) return "there is no such node";
    // Every slot up to the asked one must be filled, because nodes behind an empty slot do not
    // count as live.
    for (int n = 0; n <= node; ++n) {
        if (o.nodes[n].kind == 0.0f) return "there is no such node";
    }
    if (IsDisabled(o.nodes[node])) return "the node is flagged disabled";
    if (!std::isfinite(o.nodes[node].x) || !std::isfinite(o.nodes[node].y)) return "the node has no position";
    return {};
}

}  // namespace vantrel::check
