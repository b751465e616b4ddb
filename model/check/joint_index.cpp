/*
 * Collects the live end nodes, sorts them by graph, cell and position, and cuts the sorted run
 * into points. Afterwards a point is found from its node through a table, or from its cell by
 * binary search. The points hold spans into ends_, so that vector must not change once they are
 * made.
 */
#include "model/check/joint_index.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace vantrel::check {

namespace {

// Cells span 2^31 rows and columns around the origin; coordinates beyond
// them fold into the border cells (they are a finding of their own).
constexpr std::int64_t kCellLimit = (std::int64_t{1} << 30) - 2;

}  // namespace

// Rounds down rather than toward zero, so -0.5 falls in cell -1 and 0.5 in cell 0. The clamp comes
// before the cast because converting a double that does not fit the integer is undefined.
std::int64_t JointIndex::CellOf(float value) {
    const double cell = std::floor(static_cast<double>(value));
    return static_cast<std::int64_t>(
        std::clamp(cell, -static_cast<double>(kCellLimit), static_cast<double>(kCellLimit)));
}

// The graph sits from bit 62 up, the row in the 31 bits below and the column in the lowest 31.
// Adding 2^30 makes negative cells sort before positive ones: -1 becomes 2^30 - 1. kCellLimit
// leaves room for the neighbouring row and column on either side.
std::uint64_t JointIndex::CellKey(Graph graph, std::int64_t row, std::int64_t column) {
    const auto biased = [](std::int64_t v) {
        return static_cast<std::uint64_t>(v + (std::int64_t{1} << 30));
    };
    return static_cast<std::uint64_t>(graph) << 62 | biased(row) << 31 | biased(column);
}

JointIndex::JointIndex(const CheckContext& context)
    : pointOfEnd_(std::size_t{PathNetwork::kSlots} * PathObject::kNodeSlots, -1) {
    struct Entry {
        std::uint64_t cell;
        float x;
        float y;
        NodeRef ref;
    };
    std::vector<Entry> entries;
    for (int g : context.objects()) {
        const Graph graph = GraphOf(context.Type(g));
        for (int n = 0; n < context.LiveCount(g); ++n) {
            const PathNode& node = context.Node(g, n);
            // NaN has to stay out, since it would break the ordering std::sort relies on.
            if (!IsEndKind(node.kind) || !std::isfinite(node.x) || !std::isfinite(node.y)) continue;
            // + 0.0f: -0 and 0 are the same position.
            const float x = node.x + 0.0f;
            const float y = node.y + 0.0f;
            entries.push_back({CellKey(graph, CellOf(y), CellOf(x)), x, y, MakeNodeRef(g, n)});
        }
    }
    // Equal positions end up side by side, and with the ref last each point's lowest end comes
    // first, as PointJoint expects.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return std::tie(a.cell, a.y, a.x, a.ref) < std::tie(b.cell, b.y, b.x, b.ref);
    });

    ends_.reserve(entries.size());
    // All ends are stored before any span is taken, so no later growth can move them.
    for (const Entry& entry : entries) ends_.push_back(entry.ref);
    for (std::size_t i = 0; i < entries.size();) {
        std::size_t j = i;
        while (j < entries.size() && entries[j].cell == entries[i].cell &&
               entries[j].x == entries[i].x && entries[j].y == entries[i].y) {
            // The point is added only after this loop, so the current size is the index it will
            // get.
            pointOfEnd_[entries[j].ref] = static_cast<int>(points_.size());
            ++j;
        }
        // Takes the graph back out of the key's top bits. Since the key holds it, a ped end and a
        // car end at the same x and y form two points.
        const Graph graph = static_cast<Graph>(entries[i].cell >> 62);
        points_.push_back(JointPoint{entries[i].x, entries[i].y, graph,
                                     std::span<const NodeRef>(ends_.data() + i, j - i)});
        // Stays parallel to points_ and ascending, which the binary search needs.
        cellOf_.push_back(entries[i].cell);
        i = j;
    }
}

int JointIndex::PointOf(NodeRef ref) const {
    if (ref < 0 || ref >= static_cast<NodeRef>(pointOfEnd_.size())) return -1;
    return pointOfEnd_[ref];
}

// Gives the number of points when every key is smaller, so callers must check the index before
// using it.
std::size_t JointIndex::FirstPointAtOrAfter(std::uint64_t key) const {
    return static_cast<std::size_t>(std::lower_bound(cellOf_.begin(), cellOf_.end(), key) -
                                    cellOf_.begin());
}

double Distance(const JointPoint& a, const JointPoint& b) {
    // Widened before subtracting, so the difference is not rounded to float.
    return std::hypot(double{a.x} - double{b.x}, double{a.y} - double{b.y});
}

}  // namespace vantrel::check
