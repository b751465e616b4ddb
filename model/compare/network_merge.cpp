#include "model/compare/network_merge.h"

#include <algorithm>
#include <cstring>
#include <future>
#include <thread>

#include "model/check/check_context.h"
#include "model/check/rules.h"
#include "model/compare/merge_errors.h"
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

SideMatch MatchSide(const PathNetwork& base, const std::vector<PlaceKey>& baseKeys, const PathNetwork& side,
                    const std::vector<PlaceKey>& sideKeys) {
    SideMatch result{MatchNetworks(base, baseKeys, side, sideKeys), std::vector<int>(PathNetwork::kSlots, -1),
                     std::vector<int>(PathNetwork::kSlots, -1)};
    for (std::size_t p = 0; p < result.match.pairs.size(); ++p) {
        result.pairOfBase[result.match.pairs[p].a] = static_cast<int>(p);
        result.pairOfSide[result.match.pairs[p].b] = static_cast<int>(p);
    }
    return result;
}

Conflict ObjectConflict(const std::array<int, 3>& numbers, int changed, const MergeChoices& choices) {
    Conflict conflict;
    conflict.objects = numbers;
    conflict.field = "object";
    conflict.values[kBase] = {"present", ""};
    conflict.values[changed] = {"changed", ""};
    conflict.values[changed == kOurs ? kTheirs : kOurs] = {"removed", ""};
    conflict.taken = choices.For(conflict.Key());
    return conflict;
}

class NetworkMerge {
public:
    NetworkMerge(const PathNetwork& base, const PathNetwork& ours, const PathNetwork& theirs,
                 const MergeChoices& choices)
        : base_(base), ours_(ours), theirs_(theirs), choices_(choices) {}
    MergeResult Run();

private:
    void Keep(const PathObject& object, const std::array<int, 3>& origin, std::vector<Conflict> conflicts = {}) {
        const int number = ++result_.objects;
        if (number <= PathNetwork::kCapacity) {
            result_.network->objects[number] = object;
            origins_.push_back(origin);
        }
        for (Conflict& conflict : conflicts) {
            conflict.object = number;
            result_.conflicts.push_back(std::move(conflict));
        }
    }
    void Dropped(Conflict conflict) { result_.conflicts.push_back(std::move(conflict)); }
    void TakeSideForNewErrors();
    bool TakeSide(int object, MergeSide side);
    Conflict ErrorConflict(int object, const NewError& error) const;
    void DropTaken();

    const PathNetwork& base_;
    const PathNetwork& ours_;
    const PathNetwork& theirs_;
    const MergeChoices& choices_;
    MergeResult result_;
    MergeOrigins origins_ = MergeOrigins(1);  // by result object, from 1
    std::vector<bool> dropped_;               // result objects to drop: the side taken holds none
};

MergeResult NetworkMerge::Run() {
    // The two sides are matched with the base at once, while the result's
    // table (fresh pages, each faulted in) is made ready. The base's place
    // keys are made once for both: on theirs' thread while this one makes ours'.
    std::promise<std::vector<PlaceKey>> baseKeysMade;
    std::shared_future<std::vector<PlaceKey>> baseKeys = baseKeysMade.get_future().share();
    SideMatch toTheirs;
    std::thread theirsMatch([&] {
        baseKeysMade.set_value(PlaceKeys(base_));
        toTheirs = MatchSide(base_, baseKeys.get(), theirs_, PlaceKeys(theirs_));
    });
    std::thread table([&] { result_.network = std::make_unique<PathNetwork>(); });
    const std::vector<PlaceKey> oursKeys = PlaceKeys(ours_);
    const SideMatch toOurs = MatchSide(base_, baseKeys.get(), ours_, oursKeys);
    theirsMatch.join();
    table.join();
    // What both sides added at the same places is one object.
    // Without a base, every object is one both added, and one the two hold in
    // different forms is matched as diff matches it.
    const bool twoWay = WrittenObjects(base_).empty();
    const NetworkMatch bothAdded = MatchObjects(ours_, toOurs.match.onlyB, theirs_, toTheirs.match.onlyB,
                                                twoWay ? MatchStages::All : MatchStages::SamePlaces);
    std::vector<int> theirsOfOursAdded(PathNetwork::kSlots, -1);
    std::vector<bool> theirsAddedTaken(PathNetwork::kSlots, false);
    for (std::size_t p = 0; p < bothAdded.pairs.size(); ++p) {
        theirsOfOursAdded[bothAdded.pairs[p].a] = static_cast<int>(p);
        theirsAddedTaken[bothAdded.pairs[p].b] = true;
    }

    // Ours gives the order; what only theirs holds follows.
    for (const int o : WrittenObjects(ours_)) {
        const int oursPair = toOurs.pairOfSide[o];
        if (oursPair < 0) {
            const int both = theirsOfOursAdded[o];
            if (both < 0) {
                Keep(ours_.objects[o], {0, o, 0});
                continue;
            }
            MergeObjects inputs;
            inputs.ours = &ours_.objects[o];
            inputs.theirs = &theirs_.objects[bothAdded.pairs[both].b];
            inputs.numbers = {0, o, bothAdded.pairs[both].b};
            inputs.oursTheirs = bothAdded.pairs[both];
            MergedObject merged = MergeObject(inputs, choices_);
            Keep(merged.object, inputs.numbers, std::move(merged.conflicts));
            continue;
        }
        const ObjectPair& baseOurs = toOurs.match.pairs[oursPair];
        const int b = baseOurs.a;
        const int theirsPair = toTheirs.pairOfBase[b];
        if (theirsPair < 0) {
            // Theirs removed it.
            if (baseOurs.same || SameObject(base_.objects[b], ours_.objects[o], baseOurs)) continue;
            const Conflict conflict = ObjectConflict({b, o, 0}, kOurs, choices_);
            if (conflict.taken == MergeSide::Ours) {
                Keep(ours_.objects[o], {b, o, 0}, {conflict});
            } else {
                Dropped(conflict);
            }
            continue;
        }
        const ObjectPair& baseTheirs = toTheirs.match.pairs[theirsPair];
        // Where one side left the object as it was, the other side's is the result.
        if (baseOurs.same) {
            Keep(theirs_.objects[baseTheirs.b], {b, o, baseTheirs.b});
            continue;
        }
        if (baseTheirs.same) {
            Keep(ours_.objects[o], {b, o, baseTheirs.b});
            continue;
        }
        MergeObjects inputs;
        inputs.base = &base_.objects[b];
        inputs.ours = &ours_.objects[o];
        inputs.theirs = &theirs_.objects[baseTheirs.b];
        inputs.numbers = {b, o, baseTheirs.b};
        inputs.baseOurs = baseOurs;
        inputs.baseTheirs = baseTheirs;
        MergedObject merged = MergeObject(inputs, choices_);
        Keep(merged.object, inputs.numbers, std::move(merged.conflicts));
    }
    // Ours removed these; theirs may have changed them.
    for (const int b : toOurs.match.onlyA) {
        const int theirsPair = toTheirs.pairOfBase[b];
        if (theirsPair < 0) continue;
        const ObjectPair& baseTheirs = toTheirs.match.pairs[theirsPair];
        if (baseTheirs.same || SameObject(base_.objects[b], theirs_.objects[baseTheirs.b], baseTheirs)) continue;
        const Conflict conflict = ObjectConflict({b, 0, baseTheirs.b}, kTheirs, choices_);
        if (conflict.taken == MergeSide::Theirs) {
            Keep(theirs_.objects[baseTheirs.b], {b, 0, baseTheirs.b}, {conflict});
        } else {
            Dropped(conflict);
        }
    }
    for (const int t : toTheirs.match.onlyB) {
        if (!theirsAddedTaken[t]) Keep(theirs_.objects[t], {0, 0, t});
    }
    result_.network->objectCount = std::min(result_.objects, PathNetwork::kCapacity);
    if (result_.Fits()) TakeSideForNewErrors();
    // Conflicts on objects the result does not hold come first, as the
    // object-level ones, then by the result's object and node.
    std::stable_sort(result_.conflicts.begin(), result_.conflicts.end(), [](const Conflict& x, const Conflict& y) {
        if (x.object != y.object) return x.object < y.object;
        return x.node < y.node;
    });
    result_.origins = std::move(origins_);
    return std::move(result_);
}

// Rounds of the check before the errors still new are only listed: taking
// one side's objects can, rarely, crowd a joint elsewhere, and each round
// settles at least one object more.
constexpr int kErrorRounds = 8;

void NetworkMerge::TakeSideForNewErrors() {
    dropped_.assign(origins_.size(), false);
    for (int round = 0;; ++round) {
        const std::vector<NewError> errors = NewErrors(*result_.network, origins_, ours_, theirs_);
        if (errors.empty()) return;
        // Each object involved is listed once, with the first error found
        // there, and takes the chosen side's version.
        bool settled = false;
        std::vector<bool> listed(origins_.size(), false);
        for (const NewError& error : errors) {
            for (const int object : error.objects) {
                if (listed[object]) continue;
                listed[object] = true;
                Conflict conflict = ErrorConflict(object, error);
                const MergeSide side = conflict.taken;
                result_.conflicts.push_back(std::move(conflict));
                if (round < kErrorRounds) settled = TakeSide(object, side) || settled;
            }
        }
        // Nothing left to take (or no rounds left): listed as it stands.
        if (!settled) return;
        DropTaken();
    }
}

Conflict NetworkMerge::ErrorConflict(int object, const NewError& error) const {
    Conflict conflict;
    conflict.object = object;
    conflict.objects = origins_[object];
    conflict.field = error.code;
    conflict.error = error.text;
    for (int input = 0; input < 3; ++input) conflict.values[input] = {origins_[object][input] ? "present" : "none", ""};
    conflict.taken = choices_.For(conflict.Key());
    return conflict;
}

// One side's version of a result object, or none where it holds none;
// false when the object is that already.
bool NetworkMerge::TakeSide(int object, MergeSide taken) {
    const int side = taken == MergeSide::Ours ? kOurs : kTheirs;
    const PathNetwork& from = side == kOurs ? ours_ : theirs_;
    const int number = origins_[object][side];
    PathObject& kept = result_.network->objects[object];
    if (dropped_[object] || (number != 0 && std::memcmp(&kept, &from.objects[number], sizeof(PathObject)) == 0)) {
        return false;
    }
    for (Conflict& conflict : result_.conflicts) {
        if (conflict.object == object && conflict.node >= 0) conflict.node = number != 0 ? conflict.nodes[side] : -1;
    }
    if (number != 0) {
        kept = from.objects[number];
    } else {
        dropped_[object] = true;
    }
    return true;
}

// Closes the gaps the dropped objects leave, renumbering what names them.
void NetworkMerge::DropTaken() {
    PathNetwork& net = *result_.network;
    std::vector<int> numberOf(origins_.size(), 0);
    int kept = 0;
    for (int g = 1; g < static_cast<int>(origins_.size()); ++g) {
        if (dropped_[g]) continue;
        numberOf[g] = ++kept;
        if (kept != g) {
            net.objects[kept] = net.objects[g];
            origins_[kept] = origins_[g];
        }
    }
    if (kept == static_cast<int>(origins_.size()) - 1) return;
    for (int g = kept + 1; g < static_cast<int>(origins_.size()); ++g) net.objects[g] = PathObject{};
    origins_.resize(kept + 1);
    dropped_.assign(origins_.size(), false);
    for (Conflict& conflict : result_.conflicts) {
        if (conflict.object == 0) continue;
        conflict.object = numberOf[conflict.object];
        if (conflict.object == 0) conflict.node = -1;
    }
    net.objectCount = kept;
    result_.objects = kept;
}

}  // namespace

MergeResult MergeNetworks(const PathNetwork& base, const PathNetwork& ours, const PathNetwork& theirs,
                          MergeSide prefer) {
    return MergeNetworks(base, ours, theirs, MergeChoices{prefer, {}});
}

MergeResult MergeNetworks(const PathNetwork& base, const PathNetwork& ours, const PathNetwork& theirs,
                          const MergeChoices& choices) {
    return NetworkMerge(base, ours, theirs, choices).Run();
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
