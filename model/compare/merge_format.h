// Merge conflicts as text: one line each for people, JSON for scripts.
#pragma once

#include <string>

#include "model/compare/network_merge.h"

namespace vantrel::compare {

// "object 7 node 3 (base object 5 node 3, ours ..., theirs ...): x: base 100,
// ours 101, theirs 102 (in the file 1600, 1616, 1632); took ours"
std::string ConflictLine(const Conflict& conflict);

// [{"object": ..., "node": ..., "field": ..., "base": {...}, "ours": {...},
// "theirs": {...}, "taken": "ours"}, ...]; object and node null where the
// result holds none; "error" after "field" for a check error the merge
// would have made. No line break after it.
std::string ConflictsJson(const std::vector<Conflict>& conflicts);

}  // namespace vantrel::compare
