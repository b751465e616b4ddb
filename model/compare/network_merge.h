// The three-way merge of two networks made from one base: every change of
// each side against the base is applied, objects and nodes matched by what
// they hold. Where both sides changed one thing differently, that is a
// conflict: it is listed and one side's value is taken.
#pragma once

#include <array>
#include <compare>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/check/finding.h"
#include "model/path_network.h"

namespace vantrel::compare {

enum class MergeSide { Ours, Theirs };

enum MergeInput : int { kBase = 0, kOurs = 1, kTheirs = 2 };

struct ConflictValue {
    std::string text;      // in editor units, or "none", "removed", "changed"
    std::string fileText;  // as the file holds it; empty where it holds nothing
};

// What names one conflict whatever is taken at the others: the inputs'
// objects and node slots it is about, and its field. The result's numbers
// move with the choices; these do not.
struct ConflictKey {
    std::array<int, 3> objects{};
    std::array<int, 3> nodes{{-1, -1, -1}};
    std::string field;
    auto operator<=>(const ConflictKey&) const = default;
};

struct Conflict {
    int object = 0;  // in the result; 0 when the result does not hold it
    int node = -1;   // slot in the result; -1 for the whole object
    std::array<int, 3> objects{};            // by MergeInput; 0 where that input holds none
    std::array<int, 3> nodes{{-1, -1, -1}};  // slots by MergeInput; -1 where none
    std::string field;                       // "type", a node field, "object", "node", "nodes", or a check code
    std::array<ConflictValue, 3> values;     // by MergeInput
    MergeSide taken = MergeSide::Ours;
    // For a check code: the error the merge would have made, of the network
    // before one side's objects were taken there.
    std::string error;
    ConflictKey Key() const { return {objects, nodes, field}; }
};

// The side taken at each conflict: the one `sides` names for it, else `fallback`.
struct MergeChoices {
    MergeSide fallback = MergeSide::Ours;
    std::map<ConflictKey, MergeSide> sides;
    MergeSide For(const ConflictKey& key) const {
        const auto found = sides.find(key);
        return found == sides.end() ? fallback : found->second;
    }
};

// Each merged object's numbers in base, ours and theirs (by MergeInput); 0
// where that input holds none. Index 0 is unused, as in the network.
using MergeOrigins = std::vector<std::array<int, 3>>;

struct MergeResult {
    // The merged network, numbered from 1; past the table it holds only the
    // first objects, and `objects` says how many the merge would hold.
    std::unique_ptr<PathNetwork> network;
    int objects = 0;
    std::vector<Conflict> conflicts;  // by the result's object, then node
    MergeOrigins origins;             // by the result's object, for those the network holds
    bool Fits() const { return objects <= PathNetwork::kCapacity; }
};

// Without objects in base it is a two-way merge: objects are matched
// between ours and theirs as diff matches them, and whatever differs
// between the two is a conflict. Where the result would have a check error
// that neither side had, the objects involved are a conflict and `prefer`'s
// are taken there.
MergeResult MergeNetworks(const PathNetwork& base, const PathNetwork& ours, const PathNetwork& theirs,
                          MergeSide prefer);
// The same with a side chosen at each conflict: a choice may bring other
// conflicts (a node kept that now links nowhere, an error of the check),
// which take `choices`' fallback unless it names them too.
MergeResult MergeNetworks(const PathNetwork& base, const PathNetwork& ours, const PathNetwork& theirs,
                          const MergeChoices& choices);

// What the result would make the game refuse or cut off: the check's limits
// of its fixed tables.
check::Findings LimitFindings(const PathNetwork& net);

}  // namespace vantrel::compare
