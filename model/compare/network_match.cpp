#include "model/compare/network_match.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <thread>

#include "model/compare/match_keys.h"
#include "model/compare/node_values.h"

namespace vantrel::compare {

namespace {

constexpr int kSlots = PathObject::kNodeSlots;
// Bounds on the candidates weighed per object, so that objects piled on one
// place cost no more than a few comparisons each. Ordinary networks never
// reach them: two ends meet at a joint, and few roads share their places.
constexpr int kTries = 32;           // objects at the same places, or of one shape
constexpr std::size_t kCrowded = 6;  // objects with a node within a unit of one node
constexpr std::size_t kThreadedKeys = 1000;  // objects whose keys are worth a thread

// How many nodes of a stand where a node of b stands.
int SharedCount(const PathObject& a, const PathObject& b) {
    int shared = 0;
    const PathNode* last = nullptr;  // the last node looked up, and whether it was found
    bool lastFound = false;
    for (const PathNode& node : a.nodes) {
        if (!HoldsNode(node)) continue;
        if (!last || last->x != node.x || last->y != node.y || last->z != node.z) {
            last = &node;
            lastFound = false;
            for (const PathNode& other : b.nodes) {
                if (HoldsNode(other) && SamePlace(node, other)) {
                    lastFound = true;
                    break;
                }
            }
        }
        shared += lastFound;
    }
    return shared;
}

int FirstHeld(const PathObject& object) {
    for (int s = 0; s < kSlots; ++s) {
        if (HoldsNode(object.nodes[s])) return s;
    }
    return -1;
}

class Matcher {
public:
    // Place keys by object number, where made beforehand; null: made here.
    Matcher(const PathNetwork& a, const std::vector<int>& aObjects, const std::vector<PlaceKey>* aKeys,
            const PathNetwork& b, const std::vector<int>& bObjects, const std::vector<PlaceKey>* bKeys)
        : a_(a), b_(b), aObjects_(aObjects), bObjects_(bObjects), aKeys_(aKeys), bKeys_(bKeys),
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
    const std::vector<PlaceKey>* aKeys_;
    const std::vector<PlaceKey>* bKeys_;
    std::vector<bool> aTaken_;
    std::vector<bool> bTaken_;
    std::vector<ObjectPair> pairs_;
};

void Matcher::SamePlaces() {
    // The keys of a's objects, on a thread of their own where there are
    // enough to pay for it, while b's objects are put in order.
    std::vector<PlaceKey> aKeys(aObjects_.size());
    const auto keysOfA = [&] {
        for (std::size_t i = 0; i < aObjects_.size(); ++i) aKeys[i] = aKeys_ ? (*aKeys_)[aObjects_[i]] : PlaceKeyOf(A(i));
    };
    std::thread aSide;
    if (aObjects_.size() >= kThreadedKeys && !aKeys_) {
        aSide = std::thread(keysOfA);
    } else {
        keysOfA();
    }
    // b's objects by the places of their nodes.
    std::vector<PlaceKey> bKeys(bObjects_.size());
    OpenIndex byPlace;
    for (std::size_t j = 0; j < bObjects_.size(); ++j) {
        bKeys[j] = bKeys_ ? (*bKeys_)[bObjects_[j]] : PlaceKeyOf(B(j));
        byPlace.Add(bKeys[j].hash, j);
    }
    byPlace.Seal(bObjects_.size());
    if (aSide.joinable()) aSide.join();
    // Where several stand at the same places, also by all they hold, so
    // that the one holding the same values is found among many.
    OpenIndex byContent;
    for (std::size_t j = 0; j < bObjects_.size(); ++j) {
        if (byPlace.Shared(j)) byContent.Add(ContentHash(B(j)), j);
    }
    byContent.Seal(bObjects_.size());

    for (std::size_t i = 0; i < aObjects_.size(); ++i) {
        const PlaceKey& key = aKeys[i];
        const auto places = byPlace.Range(key.hash);
        if (places.first == places.second) continue;
        // Of several objects at the same places, one that holds the same
        // values; failing that, the first whose nodes all pair. Only so many
        // are tried, so that many objects at one place stay cheap.
        std::size_t chosen = SIZE_MAX;
        ObjectPair chosenPair;
        const auto tryCandidate = [&](std::size_t j) {
            if (!(bKeys[j] == key)) return false;
            if (std::memcmp(&A(i), &B(j), sizeof(PathObject)) == 0) {
                chosen = j;
                chosenPair = MatchNodes(A(i), B(j));
                chosenPair.same = true;
                return true;
            }
            const ObjectPair pair = MatchNodes(A(i), B(j));
            if (!AllPaired(A(i), B(j), pair)) return false;
            const bool same = SameObject(A(i), B(j), pair);
            if (chosen == SIZE_MAX || same) {
                chosen = j;
                chosenPair = pair;
                chosenPair.same = same;
            }
            return same;
        };
        const auto tryRange = [&](OpenIndex& index, std::pair<std::size_t, std::size_t> range) {
            int tries = 0;
            for (std::size_t p = index.FirstOpen(range.first, range.second); p < range.second && tries < kTries;
                 p = index.FirstOpen(p + 1, range.second), ++tries) {
                if (tryCandidate(index.Item(p))) return true;
            }
            return false;
        };
        const bool found = places.second - places.first > 1 && tryRange(byContent, byContent.Range(ContentHash(A(i))));
        if (!found) tryRange(byPlace, places);
        if (chosen == SIZE_MAX) continue;
        Take(i, chosen, chosenPair);
        byPlace.Close(chosen);
        byContent.Close(chosen);
    }
}

void Matcher::SharedNodes() {
    // The one-unit cells of the nodes of b's objects still open, each
    // object once per cell, by cell, then by object.
    struct Entry {
        std::uint64_t cell;
        std::uint32_t object;  // index into bObjects_
        bool operator<(const Entry& other) const {
            return cell != other.cell ? cell < other.cell : object < other.object;
        }
    };
    std::vector<Entry> bEntries;
    for (std::size_t j = 0; j < bObjects_.size(); ++j) {
        if (bTaken_[j]) continue;
        const std::size_t first = bEntries.size();
        for (const PathNode& node : B(j).nodes) {
            if (!HoldsNode(node)) continue;
            const Entry entry{CellKey(node.x, node.y), static_cast<std::uint32_t>(j)};
            const auto end = bEntries.end();
            if (std::none_of(bEntries.begin() + static_cast<std::ptrdiff_t>(first), end,
                             [&](const Entry& e) { return e.cell == entry.cell; })) {
                bEntries.push_back(entry);
            }
        }
    }
    std::sort(bEntries.begin(), bEntries.end());

    // Each cell's objects, once each, in order.
    struct Cell {
        std::uint64_t key;
        std::vector<std::uint32_t> objects;
    };
    const auto cellsOf = [](const std::vector<Entry>& entries) {
        std::vector<Cell> cells;
        for (const Entry& entry : entries) {
            if (cells.empty() || cells.back().key != entry.cell) cells.push_back({entry.cell, {}});
            if (cells.back().objects.empty() || cells.back().objects.back() != entry.object) {
                cells.back().objects.push_back(entry.object);
            }
        }
        return cells;
    };
    const std::vector<Cell> bCells = cellsOf(bEntries);
    // The cells by key, by open addressing: nine looked up per node.
    std::vector<const Cell*> slots(std::bit_ceil(2 * bCells.size() + 2), nullptr);
    const std::size_t mask = slots.size() - 1;
    const auto slotOf = [&](std::uint64_t key) {
        std::size_t slot = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 20) & mask;
        while (slots[slot] && slots[slot]->key != key) slot = (slot + 1) & mask;
        return slot;
    };
    for (const Cell& cell : bCells) slots[slotOf(cell.key)] = &cell;
    const auto find = [&](std::uint64_t key) -> const Cell* { return slots[slotOf(key)]; };

    struct Candidate {
        int shared;
        bool sameType;
        int sizeGap;
        std::size_t i;
        std::size_t j;
    };
    std::vector<Candidate> candidates;
    std::vector<std::size_t> seenBy(bObjects_.size(), SIZE_MAX);  // the object of a that last listed it
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < aObjects_.size(); ++i) {
        if (aTaken_[i]) continue;
        const PathObject& object = A(i);
        found.clear();
        const auto list = [&](std::size_t j) {
            if (seenBy[j] != i) {
                seenBy[j] = i;
                found.push_back(j);
            }
        };
        std::array<std::uint64_t, kSlots> crowdedSeen{};
        int crowdedCount = 0;
        for (const PathNode& node : object.nodes) {
            if (!HoldsNode(node)) continue;
            // A place within a file unit lies in this cell or a neighbour.
            const std::uint32_t column = CellOf(node.x);
            const std::uint32_t row = CellOf(node.y);
            const std::uint64_t key = (static_cast<std::uint64_t>(column) << 32) | row;
            const auto crowdedEnd = crowdedSeen.begin() + crowdedCount;
            if (std::find(crowdedSeen.begin(), crowdedEnd, key) != crowdedEnd) continue;
            // Three columns of three rows; a column's rows are neighbours in
            // the cells' order.
            std::array<const Cell*, 9> near{};
            std::size_t objectsNear = 0;
            for (int c = 0; c < 3; ++c) {
                const std::uint64_t columnKey = static_cast<std::uint64_t>(column + static_cast<std::uint32_t>(c - 1)) << 32;
                for (int r = 0; r < 3; ++r) {
                    near[3 * c + r] = find(columnKey | (row - 1 + static_cast<std::uint32_t>(r)));  // rows wrap around
                    if (near[3 * c + r]) objectsNear += near[3 * c + r]->objects.size();
                }
            }
            if (objectsNear <= kCrowded) {
                for (const Cell* cell : near) {
                    if (!cell) continue;
                    for (const std::uint32_t j : cell->objects) {
                        if (seenBy[j] == i) continue;
                        for (const PathNode& other : B(j).nodes) {
                            if (HoldsNode(other) && SamePlace(node, other)) {
                                list(j);
                                break;
                            }
                        }
                    }
                }
                continue;
            }
            // Where more objects meet than can each be weighed, the few
            // about as far down their file as this one is down its own.
            crowdedSeen[crowdedCount++] = key;
            const Cell* cell = find(key);
            if (!cell) continue;
            const std::vector<std::uint32_t>& objects = cell->objects;
            const std::size_t centre = static_cast<std::size_t>(
                std::lower_bound(objects.begin(), objects.end(), aObjects_[i],
                                 [this](std::uint32_t j, int number) { return bObjects_[j] < number; }) -
                objects.begin());
            const std::size_t first =
                std::min(centre - std::min(centre, kCrowded / 2), objects.size() - std::min(objects.size(), kCrowded));
            for (std::size_t k = first; k < std::min(objects.size(), first + kCrowded); ++k) list(objects[k]);
        }
        const int aCount = NodeCount(object);
        for (const std::size_t j : found) {
            const int shared = SharedCount(object, B(j));
            const int bCount = NodeCount(B(j));
            // At least half the smaller object's nodes: a road that merely
            // meets another at a joint shares one node and is no match.
            if (shared > 0 && 2 * shared >= std::min(aCount, bCount)) {
                candidates.push_back({shared, object.type == B(j).type, std::abs(aCount - bCount), i, j});
            }
        }
    }
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& x, const Candidate& y) {
        if (x.shared != y.shared) return x.shared > y.shared;
        if (x.sameType != y.sameType) return x.sameType;
        if (x.sizeGap != y.sizeGap) return x.sizeGap < y.sizeGap;
        if (x.i != y.i) return x.i < y.i;
        return x.j < y.j;
    });
    for (const Candidate& c : candidates) {
        if (aTaken_[c.i] || bTaken_[c.j]) continue;
        Take(c.i, c.j, MatchNodes(A(c.i), B(c.j)));
    }
}

void Matcher::MovedWhole() {
    OpenIndex byShape;
    for (std::size_t j = 0; j < bObjects_.size(); ++j) {
        const int first = FirstHeld(B(j));
        if (!bTaken_[j] && first >= 0) byShape.Add(ShapeHash(B(j), first), j);
    }
    byShape.Seal(bObjects_.size());
    for (std::size_t i = 0; i < aObjects_.size(); ++i) {
        const int first = FirstHeld(A(i));
        if (aTaken_[i] || first < 0) continue;
        const auto [from, to] = byShape.Range(ShapeHash(A(i), first));
        const PathNode& origin = A(i).nodes[first];
        std::size_t best = SIZE_MAX;
        double bestDistance = kMoveReach * kMoveReach;
        ObjectPair bestPair;
        // The nearest of the first few open ones: copies of one shape are rare.
        int tries = 0;
        for (std::size_t p = byShape.FirstOpen(from, to); p < to && tries < kTries; p = byShape.FirstOpen(p + 1, to), ++tries) {
            const std::size_t j = byShape.Item(p);
            if (FirstHeld(B(j)) != first) continue;
            const PathNode& moved = B(j).nodes[first];
            const double distance = DistanceSquared(origin, moved);
            if (distance > bestDistance) continue;
            const ObjectPair pair = MatchNodes(A(i), B(j), static_cast<double>(moved.x) - origin.x,
                                               static_cast<double>(moved.y) - origin.y,
                                               static_cast<double>(moved.z) - origin.z);
            if (!AllPaired(A(i), B(j), pair)) continue;
            best = j;
            bestDistance = distance;
            bestPair = pair;
        }
        if (best == SIZE_MAX) continue;
        Take(i, best, bestPair);
        byShape.Close(best);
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

namespace {

// Whether b's objects come before a's in an order of what they hold alone.
bool Reversed(const PathNetwork& a, const std::vector<int>& aObjects, const PathNetwork& b,
              const std::vector<int>& bObjects) {
    static_assert(sizeof(PathObject) == sizeof(ObjectType) + PathObject::kNodeSlots * sizeof(PathNode),
                  "compared byte for byte: no padding");
    if (aObjects.size() != bObjects.size()) return aObjects.size() > bObjects.size();
    for (std::size_t k = 0; k < aObjects.size(); ++k) {
        const int order = std::memcmp(&a.objects[aObjects[k]], &b.objects[bObjects[k]], sizeof(PathObject));
        if (order != 0) return order > 0;
    }
    return false;
}

NetworkMatch Mirrored(NetworkMatch match) {
    for (ObjectPair& pair : match.pairs) {
        std::swap(pair.a, pair.b);
        std::swap(pair.aSlotOf, pair.bSlotOf);
    }
    std::sort(match.pairs.begin(), match.pairs.end(), [](const ObjectPair& x, const ObjectPair& y) { return x.a < y.a; });
    std::swap(match.onlyA, match.onlyB);
    return match;
}

NetworkMatch MatchWithKeys(const PathNetwork& a, const std::vector<int>& aObjects, const std::vector<PlaceKey>* aKeys,
                           const PathNetwork& b, const std::vector<int>& bObjects, const std::vector<PlaceKey>* bKeys,
                           MatchStages stages) {
    // The stages are greedy and break ties by order, so the two lists are
    // always matched the same way round, whichever is given first: a
    // against b is then b against a mirrored.
    if (Reversed(a, aObjects, b, bObjects)) {
        return Mirrored(MatchWithKeys(b, bObjects, bKeys, a, aObjects, aKeys, stages));
    }
    Matcher matcher(a, aObjects, aKeys, b, bObjects, bKeys);
    matcher.SamePlaces();
    if (stages == MatchStages::All) {
        matcher.SharedNodes();
        matcher.MovedWhole();
    }
    return matcher.Result();
}

}  // namespace

NetworkMatch MatchObjects(const PathNetwork& a, const std::vector<int>& aObjects, const PathNetwork& b,
                          const std::vector<int>& bObjects, MatchStages stages) {
    return MatchWithKeys(a, aObjects, nullptr, b, bObjects, nullptr, stages);
}

NetworkMatch MatchNetworks(const PathNetwork& a, const PathNetwork& b) {
    return MatchObjects(a, WrittenObjects(a), b, WrittenObjects(b), MatchStages::All);
}

std::vector<PlaceKey> PlaceKeys(const PathNetwork& net) {
    std::vector<PlaceKey> keys(PathNetwork::kSlots);
    for (const int g : WrittenObjects(net)) keys[g] = PlaceKeyOf(net.objects[g]);
    return keys;
}

NetworkMatch MatchNetworks(const PathNetwork& a, const std::vector<PlaceKey>& aKeys, const PathNetwork& b,
                           const std::vector<PlaceKey>& bKeys) {
    return MatchWithKeys(a, WrittenObjects(a), &aKeys, b, WrittenObjects(b), &bKeys, MatchStages::All);
}

}  // namespace vantrel::compare
