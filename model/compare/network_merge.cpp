/*
 * Merges two networks edited from one base, object by object, and lists conflicts by the merged
 * network's numbering. Each side is first matched against the base, then the additions of both
 * sides against each other. Run then makes three passes: the objects of ours, the base objects
 * ours no longer has, and the additions only theirs has. Kept objects are numbered as they arrive,
 * so the order of the passes is the order of the result. An object both sides still hold is taken
 * whole from one of them or merged node by node by MergeObject.
 */
#include "model/compare/network_merge.h"

#include <algorithm>

#include "model/check/check_context.h"
#include "model/check/rules.h"
#include "model/compare/network_match.h"
#include "model/compare/object_merge.h"

namespace vantrel::compare {

namespace {

// Each side's object for each base object, with the pair of their nodes.
struct SideMatch {
    NetworkMatch match;
    std::vector<int> pairOfBase;  // index into match.pairs by base object; -1 removed
    std::vector<int> pairOfSide;  // by the side's object; -1 added
};

// Turns the pairs into two tables, so that Run can go from an object of ours to its base object
// and from there to theirs. Both are indexed by object number, and an object without a pair keeps
// the -1 it starts with.
SideMatch MatchSide(const PathNetwork& base, const PathNetwork& side) {
    SideMatch result{MatchNetworks(base, side), std::vector<int>(PathNetwork::kSlots, -1),
                     std::vector<int>(PathNetwork::kSlots, -1)};
    for (std::size_t p = 0; p < result.match.pairs.size(); ++p) {
        result.pairOfBase[result.match.pairs[p].a] = static_cast<int>(p);
        result.pairOfSide[result.match.pairs[p].b] = static_cast<int>(p);
    }
    return result;
}

// `changed` is kOurs or kTheirs; the remaining side is the one that removed the object. The
// conflict's own object number stays 0 here, and Keep sets it if the object enters the result.
Conflict ObjectConflict(const std::array<int, 3>& numbers, int changed, MergeSide prefer) {
    Conflict conflict;
    conflict.objects = numbers;
    conflict.field = "object";
    conflict.values[kBase] = {"present", ""};
    conflict.values[changed] = {"changed", ""};
    conflict.values[changed == kOurs ? kTheirs : kOurs] = {"removed", ""};
    conflict.taken = prefer;
    return conflict;
}

class NetworkMerge {
public:
    NetworkMerge(const PathNetwork& base, const PathNetwork& ours, const PathNetwork& theirs, MergeSide prefer)
        : base_(base), ours_(ours), theirs_(theirs), prefer_(prefer) {}
    MergeResult Run();

private:
    void Keep(const PathObject& object, std::vector<Conflict> conflicts = {}) {
        // The count runs on past the capacity while the copying stops, so that the result can tell
        // how many objects the merge needs. The first object gets number 1, and conflicts get
        // their object's number even when it was not stored.
        const int number = ++result_.objects;
        if (number <= PathNetwork::kCapacity) result_.network->objects[number] = object;
        for (Conflict& conflict : conflicts) {
            conflict.object = number;
            result_.conflicts.push_back(std::move(conflict));
        }
    }
    void Dropped(Conflict conflict) { result_.conflicts.push_back(std::move(conflict)); }

    const PathNetwork& base_;
    const PathNetwork& ours_;
    const PathNetwork& theirs_;
    const MergeSide prefer_;
    MergeResult result_;
};

MergeResult NetworkMerge::Run() {
    const SideMatch toOurs = MatchSide(base_, ours_);
    const SideMatch toTheirs = MatchSide(base_, theirs_);
    // What both sides added at the same places is one object.
    const NetworkMatch bothAdded =
        MatchObjects(ours_, toOurs.match.onlyB, theirs_, toTheirs.match.onlyB, MatchStages::SamePlaces);
    std::vector<int> theirsOfOursAdded(PathNetwork::kSlots, -1);
    std::vector<bool> theirsAddedTaken(PathNetwork::kSlots, false);
    for (std::size_t p = 0; p < bothAdded.pairs.size(); ++p) {
        // The index of the pair, not theirs' object number: MergeObject needs the pair's slot
        // tables as well.
        theirsOfOursAdded[bothAdded.pairs[p].a] = static_cast<int>(p);
        theirsAddedTaken[bothAdded.pairs[p].b] = true;
    }

    result_.network = std::make_unique<PathNetwork>();
    // Ours gives the order; what only theirs holds follows.
    for (const int o : WrittenObjects(ours_)) {
        const int oursPair = toOurs.pairOfSide[o];
        // Not in the base, so ours added it; it is kept as it is unless theirs added it too.
        if (oursPair < 0) {
            const int both = theirsOfOursAdded[o];
            if (both < 0) {
                Keep(ours_.objects[o]);
                continue;
            }
            MergeObjects inputs;
            inputs.ours = &ours_.objects[o];
            inputs.theirs = &theirs_.objects[bothAdded.pairs[both].b];
            // The 0 says that no base object exists.
            inputs.numbers = {0, o, bothAdded.pairs[both].b};
            inputs.oursTheirs = bothAdded.pairs[both];
            MergedObject merged = MergeObject(inputs, prefer_);
            Keep(merged.object, std::move(merged.conflicts));
            continue;
        }
        const ObjectPair& baseOurs = toOurs.match.pairs[oursPair];
        const int b = baseOurs.a;
        // Ours and theirs are not matched directly here; the base object is the way from one to
        // the other.
        const int theirsPair = toTheirs.pairOfBase[b];
        if (theirsPair < 0) {
            // Theirs removed it.
            if (baseOurs.same || SameObject(base_.objects[b], ours_.objects[o], baseOurs)) continue;
            const Conflict conflict = ObjectConflict({b, o, 0}, kOurs, prefer_);
            if (prefer_ == MergeSide::Ours) {
                Keep(ours_.objects[o], {conflict});
            } else {
                Dropped(conflict);
            }
            continue;
        }
        const ObjectPair& baseTheirs = toTheirs.match.pairs[theirsPair];
        // Where one side left the object as it was, the other side's is the result.
        if (baseOurs.same) {
            Keep(theirs_.objects[baseTheirs.b]);
            continue;
        }
        if (baseTheirs.same) {
            Keep(ours_.objects[o]);
            continue;
        }
        MergeObjects inputs;
        inputs.base = &base_.objects[b];
        inputs.ours = &ours_.objects[o];
        inputs.theirs = &theirs_.objects[baseTheirs.b];
        inputs.numbers = {b, o, baseTheirs.b};
        inputs.baseOurs = baseOurs;
        inputs.baseTheirs = baseTheirs;
        MergedObject merged = MergeObject(inputs, prefer_);
        Keep(merged.object, std::move(merged.conflicts));
    }
    // Ours removed these; theirs may have changed them.
    for (const int b : toOurs.match.onlyA) {
        const int theirsPair = toTheirs.pairOfBase[b];
        // Both sides removed it, so there is nothing to settle.
        if (theirsPair < 0) continue;
        const ObjectPair& baseTheirs = toTheirs.match.pairs[theirsPair];
        if (baseTheirs.same || SameObject(base_.objects[b], theirs_.objects[baseTheirs.b], baseTheirs)) continue;
        const Conflict conflict = ObjectConflict({b, 0, baseTheirs.b}, kTheirs, prefer_);
        if (prefer_ == MergeSide::Theirs) {
            Keep(theirs_.objects[baseTheirs.b], {conflict});
        } else {
            Dropped(conflict);
        }
    }
    for (const int t : toTheirs.match.onlyB) {
        // Those marked as taken were merged with ours' additions in the first pass; keeping them
        // again would double them.
        if (!theirsAddedTaken[t]) Keep(theirs_.objects[t]);
    }
    // Conflicts on objects the result does not hold come first, as the
    // object-level ones, then by the result's object and node.
    std::stable_sort(result_.conflicts.begin(), result_.conflicts.end(), [](const Conflict& x, const Conflict& y) {
        if (x.object != y.object) return x.object < y.object;
        return x.node < y.node;
    });
    // `objects` may exceed the capacity, but the network's own count must cover only what was
    // stored.
    result_.network->objectCount = std::min(result_.objects, PathNetwork::kCapacity);
    // A member is not moved implicitly on return, and the unique_ptr inside rules out a copy. This
    // leaves result_ spent, so Run works once per NetworkMerge.
    return std::move(result_);
}

}  // namespace

MergeResult MergeNetworks(const PathNetwork& base, const PathNetwork& ours, const PathNetwork& theirs,
                          MergeSide prefer) {
    return NetworkMerge(base, ours, theirs, prefer).Run();
}

check::Findings LimitFindings(const PathNetwork& net) {
    const check::CheckContext context(net);
    check::Findings findings;
    for (const check::Rule& rule : check::AllRules()) {
        // The limits are picked by the prefix of their code, so renaming a rule can add it to this
        // list or drop it.
        if (rule.code.starts_with("total-")) rule.run(context, findings);
    }
    return findings;
}

}  // namespace vantrel::compare
