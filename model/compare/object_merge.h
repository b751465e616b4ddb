// One object merged from its base and the two sides' versions of it, node
// by node. A node is known across the three by the base node it is, or, for
// a node a side added, by that side's slot; a link by the node it names.
#pragma once

#include <vector>

#include "model/compare/network_match.h"
#include "model/compare/network_merge.h"

namespace vantrel::compare {

struct MergeObjects {
    const PathObject* base = nullptr;  // null for an object both sides added at the same places
    const PathObject* ours = nullptr;
    const PathObject* theirs = nullptr;
    std::array<int, 3> numbers{};  // by MergeInput
    // Base to ours and base to theirs; without a base, ours to theirs in `oursTheirs`.
    ObjectPair baseOurs{};
    ObjectPair baseTheirs{};
    ObjectPair oursTheirs{};
};

struct MergedObject {
    PathObject object;
    std::vector<Conflict> conflicts;  // `object` not yet set: the caller numbers the result
};

MergedObject MergeObject(const MergeObjects& inputs, const MergeChoices& choices);

// The values of a field as conflicts show them: "none" where the input holds no such node.
ConflictValue FieldValue(int field, const PathObject* object, int slot);
ConflictValue TypeValue(const PathObject* object);

}  // namespace vantrel::compare
