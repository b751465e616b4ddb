// Differences as text: one line each for people, JSON for scripts. Places
// are given in editor units and, as the file holds them, in file units.
#pragma once

#include <string>
#include <vector>

#include "model/compare/network_diff.h"

namespace vantrel::compare {

// "car", "ped", "boat", "none".
std::string TypeWord(ObjectType type);

// A field's value in editor units.
std::string ValueText(int field, float value);
// Whether the file's text of the value is worth showing beside it: always
// for a coordinate (the file holds its sixteenfold), else when it differs.
bool ShowsFileText(int field, float value);

// One line per difference, in the order: removed, added, changed.
std::vector<std::string> DiffLines(const NetworkDiff& diff, const PathNetwork& a, const PathNetwork& b);

// "the same network (12 objects)" or "3 objects differ: 1 removed, 1 added, 1 changed".
std::string DiffSummary(const NetworkDiff& diff, const PathNetwork& a, const PathNetwork& b);

// {"same": ..., "removed": [...], "added": [...], "changed": [...]} and a line break.
std::string DiffJson(const NetworkDiff& diff, const PathNetwork& a, const PathNetwork& b);

}  // namespace vantrel::compare
