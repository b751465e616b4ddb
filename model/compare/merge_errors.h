// The check's errors a merge made: those of the merged network that neither
// side had in the objects they came from. A merge that would make one takes
// one side's objects there instead, and says so.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "model/compare/network_merge.h"
#include "model/path_network.h"

namespace vantrel::compare {

struct NewError {
    std::string code;          // the check's code: "joint-crowded", "kind-mismatch", ...
    std::string text;          // for people, of the merged network
    std::vector<int> objects;  // the merged objects involved, ascending
};

// The errors of `merged` that neither ours nor theirs had: an object with
// more findings of one code than its versions in ours and theirs have, or
// more end nodes meeting at one point than either side has there. The
// limits of the game's tables (total-*) are not among them: a merge lists
// those of its own.
std::vector<NewError> NewErrors(const PathNetwork& merged, const MergeOrigins& origins, const PathNetwork& ours,
                                const PathNetwork& theirs);

}  // namespace vantrel::compare
