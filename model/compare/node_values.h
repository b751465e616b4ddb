// What two nodes hold, compared as the file holds it: a value is what Export
// writes for it, and a link is the node it names, not that node's slot, so
// that objects whose nodes stand in other slots still compare.
#pragma once

#include <string_view>

#include "model/path_network.h"

namespace vantrel::compare {

// A slot whose kind Export writes as 0 reads back as an empty slot: it holds no node.
bool HoldsNode(const PathNode& node);
int NodeCount(const PathObject& object);

// `kind`, `nextNode`, ... `flag5`: the names the file's fields go by.
std::string_view FieldName(int field);

// The same text in the file.
bool SameWritten(int field, float a, float b);

// The slot a node's link names, as written, when that slot holds a node;
// -1 otherwise (a root, a link out of range or to an empty slot).
int LinkedSlot(const PathObject& object, int slot);

// Within a matching tolerance: one file unit (a sixteenth of a world unit) in x, y and z.
inline constexpr double kSamePlace = 1.0 / 16.0;
bool SamePlace(const PathNode& a, const PathNode& b, double dx = 0, double dy = 0, double dz = 0);
double DistanceSquared(const PathNode& a, const PathNode& b, double dx = 0, double dy = 0, double dz = 0);

}  // namespace vantrel::compare
