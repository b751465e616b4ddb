// The differences as the Differences dock lists them: one row for each line
// `vantrel-ipl diff` prints, in its order, with both values in the editor's
// units and as the file writes them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/compare/network_diff.h"
#include "model/path_network.h"

namespace vantrel {

struct DiffRow {
    int fileObject = 0;  // 0: the file holds none
    int fileNode = -1;   // -1: the whole object
    int openObject = 0;  // 0: the network holds none
    int openNode = -1;
    // "removed", "added", "type", "node removed", "node added", or the field's name.
    std::string change;
    int field = -1;  // for a field's row
    std::optional<float> fileNumber, openNumber;  // a field's values, a type's number
    std::string fileText, openText;  // as the file writes them
    std::string fileShown, openShown;  // for people: "100 (in the file 1600)"
    float x = 0, y = 0;  // the place a double-click goes to
};

// `diff` is DiffNetworks(file, open).
std::vector<DiffRow> DiffRows(const compare::NetworkDiff& diff, const PathNetwork& file, const PathNetwork& open);

}  // namespace vantrel
