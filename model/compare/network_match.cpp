/*
 * Pairs the objects of two networks, and the nodes within each pair, by what they hold and not by
 * their numbers. Matcher runs from strict to loose: objects with all nodes at the same places,
 * then objects that share enough nodes, then whole objects moved elsewhere. An object taken by one
 * stage is closed to the later ones, so the order of stages decides the result. Hashes and cells
 * only find candidates; MatchNodes pairs the slots, and the SameLink, SameNode and SameObject
 * tests read a link through that pairing.
 */
#include "model/compare/network_match.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "model/compare/node_values.h"

namespace vantrel::compare {

namespace {

constexpr int kSlots = PathObject::kNodeSlots;

// A coordinate in whole file units, clamped, NaN as 0: a key, never a value.
std::int32_t FileUnits(double worldUnits) {
    // Rounds to the nearest unit: 100.03 gives 1600.48 and so 1600. The clamp keeps the result
    // inside 32 bits, and NaN is caught first because clamping would let it through.
    const double units = worldUnits * 16.0;
    if (!(units == units)) return 0;
    constexpr double kEdge = 2.0e9;
    return static_cast<std::int32_t>(std::lrint(std::clamp(units, -kEdge, kEdge)));
}

// The whole value the file holds for an integer field, as a key.
std::uint32_t WholeKey(float value) {
    // The cast goes through a signed 64-bit integer because turning a negative double straight
    // into an unsigned type is undefined; -1 becomes 0xFFFFFFFF.
    const double whole = std::trunc(static_cast<double>(value));
    if (!(whole == whole)) return 0;
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(std::clamp(whole, -2.0e9, 2.0e9)));
}

// The one-file-unit cell a coordinate lies in: two places within a unit lie
// in the same cell or in neighbours.
std::uint32_t CellOf(double worldUnits) {
    // Floor keeps every cell one unit wide. Truncation would put -0.5 and 0.5 units both in cell 0
    // and make that cell two units wide.
    const double units = std::floor(worldUnits * 16.0);
    if (!(units == units)) return 0;
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(std::clamp(units, -2.0e9, 2.0e9)));
}

// The order of calls counts, so Mix(Mix(h, x), y) tells x from y. Overflow wraps, as unsigned
// arithmetic does.
std::uint64_t Mix(std::uint64_t hash, std::uint64_t value) {
    hash ^= value + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2);
    return hash * 0xBF58476D1CE4E5B9ull;
}

// An object's type and the places of its nodes in file units, in any slot
// order: objects whose nodes stand at the same places share it. Candidates
// it finds are confirmed by pairing their nodes.
struct PlaceKey {
    std::uint64_t hash = 0;
    int count = 0;
    ObjectType type = ObjectType::Ped;

    bool operator==(const PlaceKey& other) const = default;
};

// Places are rounded, so nodes at 1600.4 and 1600.6 units get different keys though they lie
// within a unit of each other. Objects missed this way are left to SharedNodes.
PlaceKey PlaceKeyOf(const PathObject& object) {
    PlaceKey key;
    key.type = object.type;
    std::uint64_t sum = 0;  // a sum, so the slots' order does not count
    for (const PathNode& node : object.nodes) {
        if (!HoldsNode(node)) continue;
        ++key.count;
        // Adding keeps two nodes at one place from cancelling out, as they would with an exclusive
        // or.
        sum += Mix(Mix(Mix(1, static_cast<std::uint32_t>(FileUnits(node.x))), static_cast<std::uint32_t>(FileUnits(node.y))),
                   static_cast<std::uint32_t>(FileUnits(node.z)));
    }
    key.hash = Mix(Mix(sum, static_cast<std::uint64_t>(key.count)), static_cast<std::uint64_t>(object.type) + 7);
    return key;
}

// Kind, link and place of each node relative to the first, in slot order:
// the same for a road and a copy of it moved elsewhere.
std::uint64_t ShapeHash(const PathObject& object, int first) {
    // `first` must be a slot that holds a node. Nodes at x 100 and 110 hash as 0 and 160 units,
    // and so does a copy at 300 and 310. The slot number is mixed in too, so a copy with its nodes
    // in other slots is not found.
    std::uint64_t hash = Mix(0, static_cast<std::uint64_t>(object.type) + 7);
    const PathNode& origin = object.nodes[first];
    for (int s = 0; s < kSlots; ++s) {
        const PathNode& node = object.nodes[s];
        if (!HoldsNode(node)) continue;
        hash = Mix(hash, static_cast<std::uint64_t>(s));
        hash = Mix(hash, static_cast<std::uint32_t>(WholeKey(node.kind)));
        hash = Mix(hash, static_cast<std::uint32_t>(LinkedSlot(object, s)));
        hash = Mix(hash, static_cast<std::uint32_t>(FileUnits(static_cast<double>(node.x) - origin.x)));
        hash = Mix(hash, static_cast<std::uint32_t>(FileUnits(static_cast<double>(node.y) - origin.y)));
        hash = Mix(hash, static_cast<std::uint32_t>(FileUnits(static_cast<double>(node.z) - origin.z)));
    }
    return hash;
}

int FirstHeld(const PathObject& object) {
    for (int s = 0; s < kSlots; ++s) {
        if (HoldsNode(object.nodes[s])) return s;
    }
    return -1;
}

// Both directions are needed: if a holds 3 nodes and b holds 4, all of a's nodes can be paired
// while one of b's is left over.
bool AllPaired(const PathObject& a, const PathObject& b, const ObjectPair& pair) {
    for (int s = 0; s < kSlots; ++s) {
        if (HoldsNode(a.nodes[s]) && pair.bSlotOf[s] < 0) return false;
        if (HoldsNode(b.nodes[s]) && pair.aSlotOf[s] < 0) return false;
    }
    return true;
}

// nextNode is left out because its slot number can differ while the link is the same. The count
// only breaks ties between nodes equally near.
int DifferingValues(const PathNode& a, const PathNode& b) {
    const NodeFields x = FieldsOf(a);
    const NodeFields y = FieldsOf(b);
    int differing = 0;
    for (int f = 0; f < PathNode::kFieldCount; ++f) {
        if (f != kFieldNextNode && !SameWritten(f, x[f], y[f])) ++differing;
    }
    return differing;
}

// Both maps are set together so that each stays the inverse of the other; -1 in either means the
// slot is free.
void Pair(ObjectPair& pair, int i, int j) {
    pair.bSlotOf[i] = static_cast<std::int8_t>(j);
    pair.aSlotOf[j] = static_cast<std::int8_t>(i);
}

// Nodes left over once places are paired: a moved node is known by its
// links, to or from a node already paired.
bool LinksAgree(const PathObject& a, int i, const PathObject& b, int j, const ObjectPair& pair) {
    // First the nodes' own links: they agree if the targets are already paired with each other.
    // Then the links that lead here: some paired node c links to i, and its partner links to j.
    const int ta = LinkedSlot(a, i);
    const int tb = LinkedSlot(b, j);
    if (ta >= 0 && tb >= 0 && pair.bSlotOf[ta] == tb) return true;
    for (int c = 0; c < kSlots; ++c) {
        if (!HoldsNode(a.nodes[c]) || LinkedSlot(a, c) != i) continue;
        const int cb = pair.bSlotOf[c];
        if (cb >= 0 && LinkedSlot(b, cb) == j) return true;
    }
    return false;
}

// Holds the state the stages share: which objects are taken and the pairs made so far. The taken
// flags go by position in the object lists, not by object number. The lists are held by reference
// and must outlive the matcher. Result comes last and only once, as it moves the pairs out.
class Matcher {
public:
    Matcher(const PathNetwork& a, const std::vector<int>& aObjects, const PathNetwork& b,
            const std::vector<int>& bObjects)
        : a_(a), b_(b), aObjects_(aObjects), bObjects_(bObjects),
          aTaken_(aObjects.size(), false), bTaken_(bObjects.size(), false) {}

    void SamePlaces();
    void SharedNodes();
    void MovedWhole();
    NetworkMatch Result();

private:
    const PathObject& A(std::size_t i) const { return a_.objects[aObjects_[i]]; }
    const PathObject& B(std::size_t j) const { return b_.objects[bObjects_[j]]; }
    // The only place that marks objects taken, which keeps the pairing one to one. It also turns
    // positions in the lists into object numbers.
    void Take(std::size_t i, std::size_t j, ObjectPair pair) {
        pair.a = aObjects_[i];
        pair.b = bObjects_[j];
        aTaken_[i] = true;
        bTaken_[j] = true;
        pairs_.push_back(pair);
    }

    const PathNetwork& a_;
    const PathNetwork& b_;
    const std::vector<int>& aObjects_;
    const std::vector<int>& bObjects_;
    std::vector<bool> aTaken_;
    std::vector<bool> bTaken_;
    std::vector<ObjectPair> pairs_;
};

// Indexes b's objects by place hash, then looks up each object of a. This is the one stage that
// sets `same`, which lets a later comparison skip the pair.
void Matcher::SamePlaces() {
    std::vector<PlaceKey> bKeys(bObjects_.size());
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> bByHash;
    bByHash.reserve(bObjects_.size());
    for (std::size_t j = 0; j < bObjects_.size(); ++j) {
        bKeys[j] = PlaceKeyOf(B(j));
        bByHash[bKeys[j].hash].push_back(j);
    }
    for (std::size_t i = 0; i < aObjects_.size(); ++i) {
        const PlaceKey key = PlaceKeyOf(A(i));
        const auto found = bByHash.find(key.hash);
        if (found == bByHash.end()) continue;
        std::vector<std::size_t>& candidates = found->second;
        // Of several objects at the same places, one that holds the same
        // values; failing that, the first whose nodes all pair.
        std::size_t chosen = SIZE_MAX;
        ObjectPair chosenPair;
        for (const std::size_t j : candidates) {
            // The full key is compared because objects of different type or node count could still
            // fall on one hash.
            if (bTaken_[j] || !(bKeys[j] == key)) continue;
            const ObjectPair pair = MatchNodes(A(i), B(j));
            if (!AllPaired(A(i), B(j), pair)) continue;
            const bool same = SameObject(A(i), B(j), pair);
            if (chosen == SIZE_MAX || same) {
                chosen = j;
                chosenPair = pair;
                chosenPair.same = same;
            }
            if (same) break;
        }
        if (chosen == SIZE_MAX) continue;
        Take(i, chosen, chosenPair);
        // Taken candidates are dropped so that many equal objects stay cheap.
        std::erase_if(candidates, [this](std::size_t j) { return bTaken_[j]; });
    }
}

// Finds pairs that have nodes in common even if others were moved, added or removed. It collects
// every plausible pair first and takes them best first, so an early object of a cannot claim a
// partner that suits a later one better.
void Matcher::SharedNodes() {
    // Every node of the objects of b still open, by one-unit cell.
    struct Entry {
        std::uint64_t cell;
        std::uint32_t object;  // index into bObjects_
        std::int8_t slot;
        bool operator<(const Entry& other) const { return cell < other.cell; }
    };
    const auto cellOf = [](double x, double y) {
        // x fills the upper 32 bits and y the lower. CellOf returns an unsigned value, so a
        // negative y does not spill into x.
        return (static_cast<std::uint64_t>(CellOf(x)) << 32) | CellOf(y);
    };
    std::vector<Entry> entries;
    for (std::size_t j = 0; j < bObjects_.size(); ++j) {
        if (bTaken_[j]) continue;
        for (int s = 0; s < kSlots; ++s) {
            const PathNode& node = B(j).nodes[s];
            if (HoldsNode(node)) {
                entries.push_back({cellOf(node.x, node.y), static_cast<std::uint32_t>(j),
                                   static_cast<std::int8_t>(s)});
            }
        }
    }
    std::sort(entries.begin(), entries.end());

    struct Candidate {
        int shared;
        bool sameType;
        int sizeGap;
        std::size_t i;
        std::size_t j;
    };
    std::vector<Candidate> candidates;
    std::vector<std::pair<std::size_t, int>> tally;  // object of b, nodes of a it shares
    for (std::size_t i = 0; i < aObjects_.size(); ++i) {
        if (aTaken_[i]) continue;
        const PathObject& object = A(i);
        tally.clear();
        for (const PathNode& node : object.nodes) {
            if (!HoldsNode(node)) continue;
            // Tally entries from here on belong to this one node. The search below stays within
            // them, so an object of b counts once per node of a, even if two of its nodes lie
            // within reach.
            const std::size_t before = tally.size();
            // A place within a file unit lies in this cell or a neighbour.
            for (int ox = -1; ox <= 1; ++ox) {
                for (int oy = -1; oy <= 1; ++oy) {
                    // One sixteenth is one file unit, the width of a cell, so the nine lookups
                    // cover the node's own cell and those around it.
                    const std::uint64_t cell = cellOf(node.x + ox / 16.0, node.y + oy / 16.0);
                    auto it = std::lower_bound(entries.begin(), entries.end(), Entry{cell, 0, 0});
                    for (; it != entries.end() && it->cell == cell; ++it) {
                        if (!SamePlace(node, B(it->object).nodes[it->slot])) continue;
                        const auto seen = std::find_if(tally.begin() + before, tally.end(),
                                                       [&](const auto& t) { return t.first == it->object; });
                        if (seen == tally.end()) tally.emplace_back(it->object, 1);
                    }
                }
            }
        }
        // Each entry above counts one node of a; gather them per object of b.
        std::sort(tally.begin(), tally.end());
        const int aCount = NodeCount(object);
        for (std::size_t k = 0; k < tally.size();) {
            std::size_t end = k;
            while (end < tally.size() && tally[end].first == tally[k].first) ++end;
            const int shared = static_cast<int>(end - k);
            const std::size_t j = tally[k].first;
            const int bCount = NodeCount(B(j));
            // At least half the smaller object's nodes: a road that merely
            // meets another at a joint shares one node and is no match.
            if (2 * shared >= std::min(aCount, bCount)) {
                candidates.push_back({shared, object.type == B(j).type, std::abs(aCount - bCount), i, j});
            }
            k = end;
        }
    }
    // More shared nodes win, then equal type, then the closer node count. The positions come last
    // so that no two candidates tie and the result does not hang on how the sort treats equals.
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& x, const Candidate& y) {
        if (x.shared != y.shared) return x.shared > y.shared;
        if (x.sameType != y.sameType) return x.sameType;
        if (x.sizeGap != y.sizeGap) return x.sizeGap < y.sizeGap;
        if (x.i != y.i) return x.i < y.i;
        return x.j < y.j;
    });
    // Type is only a preference, so an object whose type was changed can still be paired and shows
    // as a type change.
    for (const Candidate& c : candidates) {
        if (aTaken_[c.i] || bTaken_[c.j]) continue;
        Take(c.i, c.j, MatchNodes(A(c.i), B(c.j)));
    }
}

// For objects still open, looks for one of the same shape in the same slots within kMoveReach, and
// takes the nearest whose nodes all pair once the move is allowed for.
void Matcher::MovedWhole() {
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> bByShape;
    for (std::size_t j = 0; j < bObjects_.size(); ++j) {
        const int first = FirstHeld(B(j));
        if (!bTaken_[j] && first >= 0) bByShape[ShapeHash(B(j), first)].push_back(j);
    }
    if (bByShape.empty()) return;
    for (std::size_t i = 0; i < aObjects_.size(); ++i) {
        const int first = FirstHeld(A(i));
        if (aTaken_[i] || first < 0) continue;
        const auto found = bByShape.find(ShapeHash(A(i), first));
        if (found == bByShape.end()) continue;
        const PathNode& origin = A(i).nodes[first];
        std::size_t best = SIZE_MAX;
        // Distances are squared, so the reach is squared too. A distance equal to the limit still
        // counts, and of equally near candidates the later one wins.
        double bestDistance = kMoveReach * kMoveReach;
        ObjectPair bestPair;
        for (const std::size_t j : found->second) {
            if (bTaken_[j] || FirstHeld(B(j)) != first) continue;
            const PathNode& to = B(j).nodes[first];
            const double distance = DistanceSquared(origin, to);
            if (distance > bestDistance) continue;
            // The offset between the two first nodes is handed on, so that places are compared as
            // if the object had not moved.
            const ObjectPair pair = MatchNodes(A(i), B(j), static_cast<double>(to.x) - origin.x,
                                               static_cast<double>(to.y) - origin.y,
                                               static_cast<double>(to.z) - origin.z);
            if (!AllPaired(A(i), B(j), pair)) continue;
            best = j;
            bestDistance = distance;
            bestPair = pair;
        }
        if (best != SIZE_MAX) Take(i, best, bestPair);
    }
}

NetworkMatch Matcher::Result() {
    NetworkMatch match;
    // The stages append pairs in their own order; sorting gives callers the order of a's object
    // numbers.
    std::sort(pairs_.begin(), pairs_.end(), [](const ObjectPair& x, const ObjectPair& y) { return x.a < y.a; });
    match.pairs = std::move(pairs_);
    for (std::size_t i = 0; i < aObjects_.size(); ++i) {
        if (!aTaken_[i]) match.onlyA.push_back(aObjects_[i]);
    }
    for (std::size_t j = 0; j < bObjects_.size(); ++j) {
        if (!bTaken_[j]) match.onlyB.push_back(bObjects_[j]);
    }
    std::sort(match.onlyA.begin(), match.onlyA.end());
    std::sort(match.onlyB.begin(), match.onlyB.end());
    return match;
}

}  // namespace

// Object numbers start at 1, and a number with type None is skipped. The clamp turns a negative
// count into an empty list and stops a large one at the capacity.
std::vector<int> WrittenObjects(const PathNetwork& net) {
    std::vector<int> objects;
    const int last = std::clamp(net.objectCount, 0, PathNetwork::kCapacity);
    objects.reserve(last);
    for (int g = 1; g <= last; ++g) {
        if (net.objects[g].type != ObjectType::None) objects.push_back(g);
    }
    return objects;
}

// Without MatchStages::All, only objects whose nodes all pair in the first stage are matched; the
// rest end up in onlyA and onlyB.
NetworkMatch MatchObjects(const PathNetwork& a, const std::vector<int>& aObjects, const PathNetwork& b,
                          const std::vector<int>& bObjects, MatchStages stages) {
    Matcher matcher(a, aObjects, b, bObjects);
    matcher.SamePlaces();
    if (stages == MatchStages::All) {
        matcher.SharedNodes();
        matcher.MovedWhole();
    }
    return matcher.Result();
}

NetworkMatch MatchNetworks(const PathNetwork& a, const PathNetwork& b) {
    return MatchObjects(a, WrittenObjects(a), b, WrittenObjects(b), MatchStages::All);
}

// Pairs slots in up to three steps: slot for slot if every node stands where it did, else by
// place, then by links for what is left. Nodes may stay unpaired. It does not set `same`, which is
// up to the caller.
ObjectPair MatchNodes(const PathObject& a, const PathObject& b, double dx, double dy, double dz) {
    ObjectPair pair;
    pair.bSlotOf.fill(-1);
    pair.aSlotOf.fill(-1);

    // Most objects keep their slots: each node where it was.
    bool aligned = true;
    for (int s = 0; s < kSlots && aligned; ++s) {
        const bool held = HoldsNode(a.nodes[s]);
        // One slot held on one side only, or one node out of place, ends the shortcut for the
        // whole object.
        aligned = held == HoldsNode(b.nodes[s]) && (!held || SamePlace(a.nodes[s], b.nodes[s], dx, dy, dz));
    }
    if (aligned) {
        for (int s = 0; s < kSlots; ++s) {
            if (HoldsNode(a.nodes[s])) Pair(pair, s, s);
        }
        return pair;
    }

    // By place: nearest first, then the one holding the same values, then the same slot.
    struct Candidate {
        double distance;
        int differing;
        int slotGap;
        int i;
        int j;
    };
    // Each pair of slots adds at most one candidate, so the array cannot overflow. Only the first
    // `count` entries are filled and sorted.
    std::array<Candidate, kSlots * kSlots> candidates;
    int count = 0;
    for (int i = 0; i < kSlots; ++i) {
        if (!HoldsNode(a.nodes[i])) continue;
        for (int j = 0; j < kSlots; ++j) {
            if (!HoldsNode(b.nodes[j]) || !SamePlace(a.nodes[i], b.nodes[j], dx, dy, dz)) continue;
            candidates[count++] = {DistanceSquared(a.nodes[i], b.nodes[j], dx, dy, dz),
                                   DifferingValues(a.nodes[i], b.nodes[j]), std::abs(i - j), i, j};
        }
    }
    std::sort(candidates.begin(), candidates.begin() + count, [](const Candidate& x, const Candidate& y) {
        if (x.distance != y.distance) return x.distance < y.distance;
        if (x.differing != y.differing) return x.differing < y.differing;
        if (x.slotGap != y.slotGap) return x.slotGap < y.slotGap;
        if (x.i != y.i) return x.i < y.i;
        return x.j < y.j;
    });
    for (int k = 0; k < count; ++k) {
        const Candidate& c = candidates[k];
        // Candidates come best first, so a slot already paired has its better partner and later
        // ones are passed over.
        if (pair.bSlotOf[c.i] < 0 && pair.aSlotOf[c.j] < 0) Pair(pair, c.i, c.j);
    }

    // Moved nodes, one at a time, so that a chain of them pairs from its paired end.
    for (;;) {
        // In a chain 0 -> 1 -> 2 with only node 0 paired, the first round can pair node 1 through
        // its link from 0, and the next can pair node 2 through node 1. Each round pairs one node
        // or ends the loop, so it stops after at most kSlots pairings. The distance has no upper
        // limit here; it only chooses among nodes whose links agree.
        int bestI = -1;
        int bestJ = -1;
        double best = std::numeric_limits<double>::infinity();
        for (int i = 0; i < kSlots; ++i) {
            if (!HoldsNode(a.nodes[i]) || pair.bSlotOf[i] >= 0) continue;
            for (int j = 0; j < kSlots; ++j) {
                if (!HoldsNode(b.nodes[j]) || pair.aSlotOf[j] >= 0 || !LinksAgree(a, i, b, j, pair)) continue;
                const double distance = DistanceSquared(a.nodes[i], b.nodes[j], dx, dy, dz);
                if (distance < best) {
                    best = distance;
                    bestI = i;
                    bestJ = j;
                }
            }
        }
        if (bestI < 0) break;
        Pair(pair, bestI, bestJ);
    }
    return pair;
}

// Links to slot 2 in a and slot 5 in b are the same if those two nodes are paired. A link on one
// side only is a difference. If neither leads to a node, the numbers themselves are compared as
// they would be written.
bool SameLink(const PathObject& a, int ia, const PathObject& b, int ib, const ObjectPair& pair) {
    const int ta = LinkedSlot(a, ia);
    const int tb = LinkedSlot(b, ib);
    if (ta >= 0 && tb >= 0) return pair.bSlotOf[ta] == tb;
    if (ta >= 0 || tb >= 0) return false;
    return SameWritten(kFieldNextNode, a.nodes[ia].nextNode, b.nodes[ib].nextNode);
}

bool SameNode(const PathObject& a, int ia, const PathObject& b, int ib, const ObjectPair& pair) {
    const NodeFields x = FieldsOf(a.nodes[ia]);
    const NodeFields y = FieldsOf(b.nodes[ib]);
    for (int f = 0; f < PathNode::kFieldCount; ++f) {
        if (f != kFieldNextNode && !SameWritten(f, x[f], y[f])) return false;
    }
    return SameLink(a, ia, b, ib, pair);
}

// AllPaired is tested first, so a slot of a without a partner in the loop below is known to be
// empty and can be skipped.
bool SameObject(const PathObject& a, const PathObject& b, const ObjectPair& pair) {
    if (a.type != b.type || !AllPaired(a, b, pair)) return false;
    for (int s = 0; s < kSlots; ++s) {
        if (pair.bSlotOf[s] >= 0 && !SameNode(a, s, b, pair.bSlotOf[s], pair)) return false;
    }
    return true;
}

}  // namespace vantrel::compare
