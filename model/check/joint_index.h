// End nodes by position, for the joint rules: grouped by exact x and y, and
// ordered by one-unit cells so that near neighbours are found without
// comparing every pair. One sort does both: equal positions share a cell.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "model/check/check_context.h"

namespace vantrel::check {

struct JointPoint {
    float x = 0;
    float y = 0;
    Graph graph = Graph::Vehicle;
    std::span<const NodeRef> ends;  // lowest NodeRef first
};

class JointIndex {
public:
    explicit JointIndex(const CheckContext& context);
    JointIndex(const JointIndex&) = delete;
    JointIndex& operator=(const JointIndex&) = delete;

    const std::vector<JointPoint>& points() const { return points_; }
    // The point holding end node `ref`; -1 when it is no live end node.
    int PointOf(NodeRef ref) const;
    // Calls visit(other, distance) for every other point of the same graph
    // no farther than `reach` (at most 1), in no particular order.
    template <class Visit>
    void ForEachPointNear(int point, double reach, Visit visit) const;

private:
    // Graph, cell row and cell column packed so that a row's cells sort together.
    static std::uint64_t CellKey(Graph graph, std::int64_t row, std::int64_t column);
    static std::int64_t CellOf(float value);
    std::size_t FirstPointAtOrAfter(std::uint64_t key) const;

    std::vector<NodeRef> ends_;           // every live end node, grouped by point
    std::vector<JointPoint> points_;      // in cell order
    std::vector<std::uint64_t> cellOf_;   // each point's CellKey, ascending
    std::vector<int> pointOfEnd_;         // by NodeRef
};

double Distance(const JointPoint& a, const JointPoint& b);

// The first end node at `point` that belongs to another object than
// `object`; 0 when there is none. Inline: the near-miss search asks it of
// every end near every end.
inline NodeRef OtherObjectEnd(const JointPoint& point, int object) {
    for (NodeRef ref : point.ends) {
        if (NodeRefObject(ref) != object) return ref;
    }
    return 0;
}

template <class Visit>
void JointIndex::ForEachPointNear(int point, double reach, Visit visit) const {
    const JointPoint& centre = points_[point];
    const std::int64_t row = CellOf(centre.y);
    const std::int64_t column = CellOf(centre.x);
    for (std::int64_t r = row - 1; r <= row + 1; ++r) {
        const std::uint64_t last = CellKey(centre.graph, r, column + 1);
        for (std::size_t other = FirstPointAtOrAfter(CellKey(centre.graph, r, column - 1));
             other < cellOf_.size() && cellOf_[other] <= last; ++other) {
            if (static_cast<int>(other) == point) continue;
            const double distance = Distance(centre, points_[other]);
            if (distance <= reach) visit(static_cast<int>(other), distance);
        }
    }
}

}  // namespace vantrel::check
