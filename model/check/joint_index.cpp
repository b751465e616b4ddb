#include "model/check/joint_index.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace vantrel::check {

namespace {

// Cells far outside the world all fold into the border cells; such
// coordinates are a finding of their own.
std::int32_t CellOf(float value) {
    const double cell = std::floor(static_cast<double>(value));
    return static_cast<std::int32_t>(std::clamp(cell, -1.0e9, 1.0e9));
}

}  // namespace

std::size_t JointIndex::KeyHash::operator()(const Key& key) const {
    std::uint64_t h = (std::uint64_t{key.x} << 32 | key.y) + static_cast<std::uint64_t>(key.graph);
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ULL;
    h ^= h >> 33;
    return static_cast<std::size_t>(h);
}

JointIndex::Key JointIndex::PositionKey(float x, float y, Graph graph) {
    // -0 and 0 are the same position.
    return Key{std::bit_cast<std::uint32_t>(x + 0.0f), std::bit_cast<std::uint32_t>(y + 0.0f),
               graph};
}

JointIndex::Key JointIndex::CellKey(float x, float y, Graph graph, int dx, int dy) {
    return Key{static_cast<std::uint32_t>(CellOf(x) + dx), static_cast<std::uint32_t>(CellOf(y) + dy),
               graph};
}

JointIndex::JointIndex(const CheckContext& context)
    : pointOfEnd_(std::size_t{PathNetwork::kSlots} * PathObject::kNodeSlots, -1) {
    for (int g : context.objects()) {
        const Graph graph = GraphOf(context.Type(g));
        for (int n = 0; n < context.LiveCount(g); ++n) {
            const PathNode& node = context.Node(g, n);
            if (!IsEndKind(node.kind) || !std::isfinite(node.x) || !std::isfinite(node.y)) continue;
            const auto [where, added] =
                byPosition_.try_emplace(PositionKey(node.x, node.y, graph), int(points_.size()));
            if (added) {
                points_.push_back(JointPoint{node.x, node.y, graph, {}});
                byCell_[CellKey(node.x, node.y, graph, 0, 0)].push_back(where->second);
            }
            points_[where->second].ends.push_back(MakeNodeRef(g, n));
            pointOfEnd_[MakeNodeRef(g, n)] = where->second;
        }
    }
}

int JointIndex::PointOf(NodeRef ref) const {
    if (ref < 0 || ref >= static_cast<NodeRef>(pointOfEnd_.size())) return -1;
    return pointOfEnd_[ref];
}

double Distance(const JointPoint& a, const JointPoint& b) {
    return std::hypot(double{a.x} - double{b.x}, double{a.y} - double{b.y});
}

}  // namespace vantrel::check
