// The graph the game builds from a network, to say where traffic can go:
// every live node of a written object, the links of each object (a node and
// its nextNode, both ways) and the joints the game makes between objects
// (game_joints.h). A node flagged disabled carries no traffic, so it and its
// links and joints are left out; so is a node whose position is no number.
// Joints join only nodes of one type: the game keeps cars and boats in one
// graph, but boats never meet roads, so each piece is one type's network.
#pragma once

#include <span>
#include <vector>

#include "model/check/check_context.h"

namespace vantrel::check {

// flag4 bit 1: the game sends no traffic over the node.
bool IsDisabled(const PathNode& node);

// Distance on the map (x and y), in the editor's units.
double MapDistance(const PathNode& a, const PathNode& b);

class TrafficGraph {
public:
    struct Edge {
        NodeRef to = 0;
        double length = 0;
    };
    struct Component {
        ObjectType type = ObjectType::Car;
        int first = 0;  // into the nodes of every component, in component order
        int count = 0;
    };

    explicit TrafficGraph(const CheckContext& context);
    TrafficGraph(const TrafficGraph&) = delete;
    TrafficGraph& operator=(const TrafficGraph&) = delete;

    const PathNetwork& net() const { return net_; }
    const PathNode& Node(NodeRef ref) const {
        return net_.objects[NodeRefObject(ref)].nodes[NodeRefNode(ref)];
    }
    bool Carries(NodeRef ref) const { return ComponentOf(ref) >= 0; }
    // Links and joints of a node that carries traffic.
    std::span<const Edge> EdgesOf(NodeRef ref) const;

    // Pieces in the order of their lowest NodeRef; -1 for a node that carries no traffic.
    int ComponentOf(NodeRef ref) const;
    const std::vector<Component>& components() const { return components_; }
    std::span<const NodeRef> NodesOf(int component) const;  // lowest NodeRef first
    // Where a node stands in the lists of NodesOf, counted over all pieces
    // (so a piece's nodes are numbered without gaps); -1 when it carries no traffic.
    int PositionOf(NodeRef ref) const { return positionOf_[ref]; }
    int NodeCount() const { return static_cast<int>(componentNodes_.size()); }

private:
    const PathNetwork& net_;
    std::vector<int> edgeStart_;  // by NodeRef, one past the last as well
    std::vector<Edge> edges_;
    std::vector<int> componentOf_;  // by NodeRef
    std::vector<Component> components_;
    std::vector<NodeRef> componentNodes_;
    std::vector<int> positionOf_;  // by NodeRef
};

// Nodes of one set, by position, for the nearest of them to a place.
class NodeGrid {
public:
    struct Hit {
        NodeRef ref = 0;  // 0: the set is empty
        double distance = 0;
    };

    NodeGrid(const TrafficGraph& graph, std::span<const NodeRef> nodes);
    // Equally near nodes go to the lowest NodeRef.
    Hit Nearest(const PathNode& from) const;
    // No node of the set lies nearer than this (the distance to their bounds).
    double NearestAtLeast(const PathNode& from) const;

private:
    struct Point {
        float x;
        float y;
        NodeRef ref;
    };
    int CellOf(double value, double low) const;

    double minX_ = 0;
    double minY_ = 0;
    double maxX_ = 0;
    double maxY_ = 0;
    double cell_ = 1;
    int side_ = 0;
    std::vector<int> cellStart_;  // side_ * side_ + 1
    std::vector<Point> points_;   // grouped by cell
};

// The nearest pair of nodes from component `from` to component `to`:
// the node of `from`, the node of `to` and their distance. With `endsOnly`,
// only end nodes count on either side where the side has any.
struct NearestPair {
    NodeRef from = 0;
    NodeRef to = 0;
    double distance = 0;
};
NearestPair NearestBetween(const TrafficGraph& graph, int from, int to, bool endsOnly);

}  // namespace vantrel::check
