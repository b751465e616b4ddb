// End nodes by position, for the joint rules: grouped by exact x and y, and
// those positions hashed into one-unit cells so that near neighbours are
// found without comparing every pair.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "model/check/check_context.h"

namespace vantrel::check {

struct JointPoint {
    float x = 0;
    float y = 0;
    Graph graph = Graph::Vehicle;
    std::vector<NodeRef> ends;  // in network order
};

class JointIndex {
public:
    explicit JointIndex(const CheckContext& context);

    const std::vector<JointPoint>& points() const { return points_; }
    // The point holding end node `ref`; -1 when it is no live end node.
    int PointOf(NodeRef ref) const;
    // Calls visit(other, distance) for every other point of the same graph
    // no farther than `reach` (at most 1), in no particular order.
    template <class Visit>
    void ForEachPointNear(int point, double reach, Visit visit) const;

private:
    struct Key {
        std::uint32_t x;
        std::uint32_t y;
        Graph graph;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };

    static Key PositionKey(float x, float y, Graph graph);
    static Key CellKey(float x, float y, Graph graph, int dx, int dy);

    std::vector<JointPoint> points_;
    std::unordered_map<Key, int, KeyHash> byPosition_;
    std::unordered_map<Key, std::vector<int>, KeyHash> byCell_;
    std::vector<int> pointOfEnd_;  // by NodeRef
};

double Distance(const JointPoint& a, const JointPoint& b);

template <class Visit>
void JointIndex::ForEachPointNear(int point, double reach, Visit visit) const {
    const JointPoint& centre = points_[point];
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            const auto cell = byCell_.find(CellKey(centre.x, centre.y, centre.graph, dx, dy));
            if (cell == byCell_.end()) continue;
            for (int other : cell->second) {
                if (other == point) continue;
                const double distance = Distance(centre, points_[other]);
                if (distance <= reach) visit(other, distance);
            }
        }
    }
}

}  // namespace vantrel::check
