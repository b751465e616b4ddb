// What two nodes hold, compared as the file holds it: a value is what Export
// writes for it, and a link is the node it names, not that node's slot, so
// that objects whose nodes stand in other slots still compare.
#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <string_view>

#include "model/path_network.h"

namespace vantrel::compare {

// A slot whose kind Export writes as 0 (truncated toward zero; NaN as 0)
// reads back as an empty slot: it holds no node.
inline bool HoldsNode(const PathNode& node) { return node.kind >= 1.0f || node.kind <= -1.0f; }
int NodeCount(const PathObject& object);

// `kind`, `nextNode`, ... `flag5`: the names the file's fields go by.
std::string_view FieldName(int field);

// The same text in the file.
bool SameWrittenText(int field, float a, float b);
inline bool SameWritten(int field, float a, float b) { return a == b || SameWrittenText(field, a, b); }

// A node's twelve fields by index, as one value.
using NodeFields = std::array<float, PathNode::kFieldCount>;
static_assert(sizeof(PathNode) == sizeof(NodeFields));
inline NodeFields FieldsOf(const PathNode& node) { return std::bit_cast<NodeFields>(node); }

// The slot a node's link names, as written (truncated), when that slot holds
// a node; -1 otherwise (a root, a link out of range or to an empty slot).
inline int LinkedSlot(const PathObject& object, int slot) {
    const float next = object.nodes[slot].nextNode;
    if (!(next >= 0.0f && next < static_cast<float>(PathObject::kNodeSlots))) return -1;
    const int target = static_cast<int>(next);
    return HoldsNode(object.nodes[target]) ? target : -1;
}

// Within a matching tolerance: one file unit (a sixteenth of a world unit) in x, y and z.
inline constexpr double kSamePlace = 1.0 / 16.0;
// Not a sphere but a box: each coordinate within a file unit.
inline bool SamePlace(const PathNode& a, const PathNode& b, double dx = 0, double dy = 0, double dz = 0) {
    return std::fabs(static_cast<double>(a.x) + dx - b.x) <= kSamePlace &&
           std::fabs(static_cast<double>(a.y) + dy - b.y) <= kSamePlace &&
           std::fabs(static_cast<double>(a.z) + dz - b.z) <= kSamePlace;
}
double DistanceSquared(const PathNode& a, const PathNode& b, double dx = 0, double dy = 0, double dz = 0);

}  // namespace vantrel::compare
