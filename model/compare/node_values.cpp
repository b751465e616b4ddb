/*
 * Helpers for comparing nodes; the header's SameWritten reaches the text comparison here only when
 * two floats are not equal, so the costlier formatting is mostly for values that differ.
 */
#include "model/compare/node_values.h"

#include <array>
#include <cmath>

#include "model/ipl_writer.h"

namespace vantrel::compare {

int NodeCount(const PathObject& object) {
    int count = 0;
    for (const PathNode& node : object.nodes) count += HoldsNode(node);
    return count;
}

std::string_view FieldName(int field) {
    // Indexed like NodeFields, so the order must stay PathNode's. Object merging looks up
    // conflicts under the spelling "nextNode".
    static constexpr std::array<std::string_view, PathNode::kFieldCount> kNames = {
        "kind", "nextNode", "unknown", "x", "y", "z", "wideness",
        "flag1", "flag2", "flag3", "flag4", "flag5"};
    return field >= 0 && field < PathNode::kFieldCount ? kNames[field] : std::string_view("?");
}

bool SameWrittenText(int field, float a, float b) { return NodeFieldText(field, a) == NodeFieldText(field, b); }

double DistanceSquared(const PathNode& a, const PathNode& b, double dx, double dy, double dz) {
    const double x = static_cast<double>(a.x) + dx - b.x;
    const double y = static_cast<double>(a.y) + dy - b.y;
    const double z = static_cast<double>(a.z) + dz - b.z;
    return x * x + y * y + z * z;
}


}  // namespace vantrel::compare
