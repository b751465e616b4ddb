/*
 * Turns a network into an undirected graph of the nodes traffic can use, splits it into connected
 * pieces and measures how near two pieces come. The constructor works in a fixed order: mark
 * usable nodes, collect links and joints as pairs, pack the pairs into one edge range per node,
 * then flood-fill over those ranges to number the pieces. The lookups afterwards only slice the
 * arrays it filled. NearestBetween puts the nodes of one piece into a NodeGrid and queries it with
 * those of the other.
 */
#include "model/check/traffic_graph.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

#include "model/check/game_joints.h"

namespace vantrel::check {

namespace {

// One entry for each possible NodeRef, so a reference indexes the arrays directly without a map.
constexpr std::size_t kRefs = std::size_t{PathNetwork::kSlots} * PathObject::kNodeSlots;

struct Pair {
    NodeRef a;
    NodeRef b;
};

}  // namespace

// The lowest bit decides: 3 is disabled, 2 is not. The range test is written as a negation so that
// NaN fails it too, before a cast that would be undefined for it.
bool IsDisabled(const PathNode& node) {
    const double written = Written(node.flag4);
    // Beyond what an int holds the file has no bits to speak of.
    if (!(std::fabs(written) < 2147483648.0)) return false;
    return (static_cast<long long>(written) & 1) != 0;
}

// Height is left out, so two nodes directly above each other are 0 apart.
double MapDistance(const PathNode& a, const PathNode& b) {
    // Squares of float differences never overflow a double: no need for hypot's care.
    const double dx = double{a.x} - double{b.x};
    const double dy = double{a.y} - double{b.y};
    return std::sqrt(dx * dx + dy * dy);
}

TrafficGraph::TrafficGraph(const CheckContext& context)
    : net_(context.net()), edgeStart_(kRefs + 1, 0), componentOf_(kRefs, -1) {
    // Until the pieces are numbered, -2 marks a node that carries traffic.
    constexpr int kCarries = -2;
    std::size_t carried = 0;
    for (int g : context.objects()) {
        for (int n = 0; n < context.LiveCount(g); ++n) {
            const PathNode& node = context.Node(g, n);
            // Non-finite positions are kept out here because they would spoil edge lengths and the
            // grid's bounds later on.
            if (IsDisabled(node) || !std::isfinite(node.x) || !std::isfinite(node.y)) continue;
            componentOf_[MakeNodeRef(g, n)] = kCarries;
            ++carried;
        }
    }
    const auto carries = [&](NodeRef ref) { return componentOf_[ref] == kCarries; };

    const std::vector<GameJoint>& joints = context.GameJoints();
    std::vector<Pair> pairs;
    // A node has at most one link, so this is an upper bound and the vector never grows while it
    // is filled.
    pairs.reserve(carried + joints.size());
    for (int g : context.objects()) {
        const int live = context.LiveCount(g);
        for (int n = 0; n < live; ++n) {
            const int t = LinkIndex(context.Node(g, n).nextNode);
            // Drops roots and malformed links, links to slots that are not live, and links of a
            // node to itself.
            if (t < 0 || t >= live || t == n) continue;
            const NodeRef a = MakeNodeRef(g, n);
            const NodeRef b = MakeNodeRef(g, t);
            if (carries(a) && carries(b)) pairs.push_back({a, b});
        }
    }
    for (const GameJoint& joint : joints) {
        if (!carries(joint.a) || !carries(joint.b)) continue;
        // A joint between objects of different types, such as a car and a boat, adds no edge, so a
        // piece holds one type only.
        if (context.Type(NodeRefObject(joint.a)) != context.Type(NodeRefObject(joint.b))) continue;
        pairs.push_back({joint.a, joint.b});
    }

    // Counted, summed to where each node's edges end, then filled backwards
    // so that each count comes to rest where its edges start.
    for (const Pair& p : pairs) {
        ++edgeStart_[p.a];
        ++edgeStart_[p.b];
    }
    // For edges A-B and B-C the counts 1, 2, 1 become the ends 1, 3, 4, and the fill below brings
    // them down to the starts 0, 1, 3. The extra last entry is never lowered and stays at the
    // total, which closes the last node's range.
    for (std::size_t i = 1; i <= kRefs; ++i) edgeStart_[i] += edgeStart_[i - 1];
    // Twice the pairs, as each one is stored from both of its ends.
    edges_.resize(pairs.size() * 2);
    for (const Pair& p : pairs) {
        const double length = MapDistance(Node(p.a), Node(p.b));
        edges_[--edgeStart_[p.a]] = {p.b, length};
        edges_[--edgeStart_[p.b]] = {p.a, length};
    }

    // Pieces, numbered in the order of their lowest node.
    std::vector<NodeRef> stack;
    std::vector<NodeRef> order;  // every node that carries traffic, ascending
    order.reserve(carried);
    for (int g : context.objects()) {
        for (int n = 0; n < context.LiveCount(g); ++n) {
            const NodeRef start = MakeNodeRef(g, n);
            // -1 is a node without traffic, -2 one not yet reached, and 0 or more one that an
            // earlier start has already placed. The last kind still goes into `order`, which must
            // list all carrying nodes.
            if (componentOf_[start] == -1) continue;
            order.push_back(start);
            if (componentOf_[start] >= 0) continue;
            const int c = static_cast<int>(components_.size());
            // The starting node's type holds for the whole piece, since links stay within an
            // object and joints of mixed types were dropped.
            components_.push_back({context.Type(g), 0, 0});
            componentOf_[start] = c;
            stack.push_back(start);
            while (!stack.empty()) {
                const NodeRef at = stack.back();
                stack.pop_back();
                ++components_[c].count;
                for (const Edge& edge : EdgesOf(at)) {
                    if (componentOf_[edge.to] != kCarries) continue;
                    // Marked when pushed, not when popped; otherwise a node with two neighbours in
                    // the piece could be stacked twice and counted twice.
                    componentOf_[edge.to] = c;
                    stack.push_back(edge.to);
                }
            }
        }
    }
    int first = 0;
    for (Component& c : components_) {
        // Pieces of 3, 2 and 4 nodes start at 0, 3 and 5.
        c.first = first;
        first += c.count;
    }
    componentNodes_.resize(order.size());
    positionOf_.assign(kRefs, -1);
    std::vector<int> next(components_.size());
    for (std::size_t c = 0; c < components_.size(); ++c) next[c] = components_[c].first;
    // Going through `order` once and advancing a cursor per piece keeps the nodes of each piece
    // together and in ascending order. positionOf_ is the inverse of componentNodes_.
    for (NodeRef ref : order) {
        positionOf_[ref] = next[componentOf_[ref]]++;
        componentNodes_[positionOf_[ref]] = ref;
    }
}

std::span<const TrafficGraph::Edge> TrafficGraph::EdgesOf(NodeRef ref) const {
    // A reference out of range has no edges; the test also keeps `ref + 1` below within the array.
    if (ref < 0 || static_cast<std::size_t>(ref) >= kRefs) return {};
    return std::span<const Edge>(edges_.data() + edgeStart_[ref],
                                 static_cast<std::size_t>(edgeStart_[ref + 1] - edgeStart_[ref]));
}

int TrafficGraph::ComponentOf(NodeRef ref) const {
    // Out of range gives the same -1 as a node that carries no traffic, so callers need one test
    // for both.
    if (ref < 0 || static_cast<std::size_t>(ref) >= kRefs) return -1;
    return componentOf_[ref];
}

std::span<const NodeRef> TrafficGraph::NodesOf(int component) const {
    // Not range-checked: `component` must be an index into components_, as ComponentOf returns
    // when it is not -1.
    const Component& c = components_[component];
    return std::span<const NodeRef>(componentNodes_.data() + c.first, static_cast<std::size_t>(c.count));
}

// Sorts the nodes into a square grid of cells, stored as one array with a start index per cell.
// With no nodes the members keep their defaults, so the queries test for an empty grid before they
// use them.
NodeGrid::NodeGrid(const TrafficGraph& graph, std::span<const NodeRef> nodes) {
    if (nodes.empty()) return;
    double maxX = -std::numeric_limits<double>::infinity();
    double maxY = maxX;
    minX_ = minY_ = std::numeric_limits<double>::infinity();
    for (NodeRef ref : nodes) {
        const PathNode& node = graph.Node(ref);
        minX_ = std::min(minX_, double{node.x});
        minY_ = std::min(minY_, double{node.y});
        maxX = std::max(maxX, double{node.x});
        maxY = std::max(maxY, double{node.y});
    }
    maxX_ = maxX;
    maxY_ = maxY;
    // About two nodes a cell.
    side_ = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(nodes.size()) / 2.0))));
    // Cells are square and sized by the longer side; 8 nodes spread over 100 by 20 give 2 by 2
    // cells of 50. When all nodes share one point the extent is 0, and a cell size of 1 avoids
    // dividing by it.
    const double extent = std::max(maxX - minX_, maxY - minY_);
    cell_ = extent > 0 ? extent / side_ : 1.0;

    const auto cells = static_cast<std::size_t>(side_) * static_cast<std::size_t>(side_);
    cellStart_.assign(cells + 1, 0);
    std::vector<std::size_t> cellOf(nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const PathNode& node = graph.Node(nodes[i]);
        cellOf[i] = static_cast<std::size_t>(CellOf(node.y, minY_)) * side_ + CellOf(node.x, minX_);
        // Counted one place up, so that after the summing below entry c is where cell c starts:
        // counts 2, 0, 3 are held as 0, 2, 0, 3 and become 0, 2, 2, 5.
        ++cellStart_[cellOf[i] + 1];
    }
    for (std::size_t c = 1; c <= cells; ++c) cellStart_[c] += cellStart_[c - 1];
    points_.resize(nodes.size());
    // The cursors are a copy because filling advances them, while cellStart_ must keep the starts
    // for the queries.
    std::vector<int> fill(cellStart_.begin(), cellStart_.end() - 1);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const PathNode& node = graph.Node(nodes[i]);
        points_[fill[cellOf[i]]++] = {node.x, node.y, nodes[i]};
    }
}

// Clamps to the grid. With 2 cells of 5 from low 0, the value 10 on the far edge would fall into
// cell 2 and is put into 1; a query point outside the bounds lands in the border cell.
int NodeGrid::CellOf(double value, double low) const {
    const double cell = std::floor((value - low) / cell_);
    if (!(cell >= 0)) return 0;  // NaN where an extent beyond doubles made the cell infinite
    return static_cast<int>(std::min(cell, static_cast<double>(side_ - 1)));
}

// Distance to the box around all nodes: 0 inside it, and never more than the distance to the
// nearest node. It costs no search, so it can rule a grid out before Nearest is called.
double NodeGrid::NearestAtLeast(const PathNode& from) const {
    if (points_.empty()) return std::numeric_limits<double>::infinity();
    const double dx = std::max({minX_ - from.x, 0.0, from.x - maxX_});
    const double dy = std::max({minY_ - from.y, 0.0, from.y - maxY_});
    return std::sqrt(dx * dx + dy * dy);
}

NodeGrid::Hit NodeGrid::Nearest(const PathNode& from) const {
    Hit best;
    if (points_.empty()) return best;
    double bestSquare = std::numeric_limits<double>::infinity();
    const int cx = CellOf(from.x, minX_);
    const int cy = CellOf(from.y, minY_);
    const auto visit = [&](int x, int y) {
        // Rings run past the edge of the grid near its border; those cells do not exist.
        if (x < 0 || y < 0 || x >= side_ || y >= side_) return;
        const std::size_t c = static_cast<std::size_t>(y) * side_ + x;
        for (int i = cellStart_[c]; i < cellStart_[c + 1]; ++i) {
            const double dx = double{points_[i].x} - double{from.x};
            const double dy = double{points_[i].y} - double{from.y};
            const double square = dx * dx + dy * dy;
            // Equally near nodes go to the lowest reference, so the answer does not depend on the
            // order in which cells are visited.
            if (best.ref == 0 || square < bestSquare || (square == bestSquare && points_[i].ref < best.ref)) {
                bestSquare = square;
                best.ref = points_[i].ref;
            }
        }
    };
    // Rings of cells around the start: a node beyond ring r lies at least
    // r cells away, so once the best is nearer than that it stands.
    for (int r = 0; r <= side_; ++r) {
        // Visits only the rim of the ring: full rows at top and bottom, the two outer cells in
        // between. No cell is searched twice.
        for (int y = cy - r; y <= cy + r; ++y) {
            if (y == cy - r || y == cy + r) {
                for (int x = cx - r; x <= cx + r; ++x) visit(x, y);
            } else {
                visit(cx - r, y);
                visit(cx + r, y);
            }
        }
        // The comparison below is strict: with cells of 5, a best at 4 ends the search after ring
        // 1, but one at exactly 5 does not, as the next ring may hold an equally near node with a
        // lower reference.
        const double reach = r * cell_;
        if (best.ref != 0 && bestSquare < reach * reach) break;
    }
    best.distance = std::sqrt(bestSquare);
    return best;
}

namespace {

// A piece without end nodes falls back to all its nodes, so asking for ends only still yields a
// candidate.
std::vector<NodeRef> EndsOrAll(const TrafficGraph& graph, int component, bool endsOnly) {
    const std::span<const NodeRef> all = graph.NodesOf(component);
    std::vector<NodeRef> chosen;
    if (endsOnly) {
        for (NodeRef ref : all) {
            if (IsEndKind(graph.Node(ref).kind)) chosen.push_back(ref);
        }
    }
    if (chosen.empty()) chosen.assign(all.begin(), all.end());
    return chosen;
}

}  // namespace

// Finds the closest pair of nodes, one from each piece. Equal gaps go to the lowest `from` node,
// then the lowest `to` node, whichever side the grid was built over.
NearestPair NearestBetween(const TrafficGraph& graph, int from, int to, bool endsOnly) {
    std::vector<NodeRef> a = EndsOrAll(graph, from, endsOnly);
    std::vector<NodeRef> b = EndsOrAll(graph, to, endsOnly);
    // The grid over the larger side, asked once for every node of the smaller.
    const bool swapped = a.size() > b.size();
    if (swapped) std::swap(a, b);
    const NodeGrid grid(graph, b);
    NearestPair best;
    bool found = false;
    for (NodeRef ref : a) {
        const NodeGrid::Hit hit = grid.Nearest(graph.Node(ref));
        if (hit.ref == 0) continue;
        // Undoes the swap, so the pair is always in the caller's order before it is compared or
        // returned.
        const NodeRef f = swapped ? hit.ref : ref;
        const NodeRef t = swapped ? ref : hit.ref;
        if (!found || std::tie(hit.distance, f, t) < std::tie(best.distance, best.from, best.to)) {
            best = {f, t, hit.distance};
            found = true;
        }
    }
    return best;
}

}  // namespace vantrel::check
