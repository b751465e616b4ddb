// Which node of one object is which node of another, and whether two
// paired objects hold the same.
#include <algorithm>
#include <array>
#include <limits>

#include "model/compare/network_match.h"
#include "model/compare/node_values.h"

namespace vantrel::compare {

namespace {

constexpr int kSlots = PathObject::kNodeSlots;

int DifferingValues(const PathNode& a, const PathNode& b) {
    const NodeFields x = FieldsOf(a);
    const NodeFields y = FieldsOf(b);
    int differing = 0;
    for (int f = 0; f < PathNode::kFieldCount; ++f) {
        if (f != kFieldNextNode && !SameWritten(f, x[f], y[f])) ++differing;
    }
    return differing;
}

void Pair(ObjectPair& pair, int i, int j) {
    pair.bSlotOf[i] = static_cast<std::int8_t>(j);
    pair.aSlotOf[j] = static_cast<std::int8_t>(i);
}

// Nodes left over once places are paired: a moved node is known by its
// links, to or from a node already paired.
bool LinksAgree(const PathObject& a, int i, const PathObject& b, int j, const ObjectPair& pair) {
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

}  // namespace

bool AllPaired(const PathObject& a, const PathObject& b, const ObjectPair& pair) {
    for (int s = 0; s < kSlots; ++s) {
        if (HoldsNode(a.nodes[s]) && pair.bSlotOf[s] < 0) return false;
        if (HoldsNode(b.nodes[s]) && pair.aSlotOf[s] < 0) return false;
    }
    return true;
}

ObjectPair MatchNodes(const PathObject& a, const PathObject& b, double dx, double dy, double dz) {
    ObjectPair pair;
    pair.bSlotOf.fill(-1);
    pair.aSlotOf.fill(-1);

    // Most objects keep their slots: each node where it was.
    bool aligned = true;
    for (int s = 0; s < kSlots && aligned; ++s) {
        const bool held = HoldsNode(a.nodes[s]);
        aligned = held == HoldsNode(b.nodes[s]) && (!held || SamePlace(a.nodes[s], b.nodes[s], dx, dy, dz));
    }
    if (aligned) {
        for (int s = 0; s < kSlots; ++s) {
            if (HoldsNode(a.nodes[s])) Pair(pair, s, s);
        }
        return pair;
    }

    // A node standing exactly where its slot stood and holding the same
    // values comes first in the order below anyway: paired at once.
    for (int s = 0; s < kSlots; ++s) {
        if (HoldsNode(a.nodes[s]) && HoldsNode(b.nodes[s]) && DistanceSquared(a.nodes[s], b.nodes[s], dx, dy, dz) == 0 &&
            DifferingValues(a.nodes[s], b.nodes[s]) == 0) {
            Pair(pair, s, s);
        }
    }

    // By place: nearest first, then the one holding the same values, then the same slot.
    struct Candidate {
        double distance;
        int differing;
        int slotGap;
        int i;
        int j;
    };
    std::array<Candidate, kSlots * kSlots> candidates;
    int count = 0;
    for (int i = 0; i < kSlots; ++i) {
        if (!HoldsNode(a.nodes[i])) continue;
        if (pair.bSlotOf[i] >= 0) continue;
        for (int j = 0; j < kSlots; ++j) {
            if (pair.aSlotOf[j] >= 0 || !HoldsNode(b.nodes[j]) || !SamePlace(a.nodes[i], b.nodes[j], dx, dy, dz)) continue;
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
        if (pair.bSlotOf[c.i] < 0 && pair.aSlotOf[c.j] < 0) Pair(pair, c.i, c.j);
    }

    // Moved nodes, one at a time, so that a chain of them pairs from its paired end.
    for (;;) {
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

bool SameObject(const PathObject& a, const PathObject& b, const ObjectPair& pair) {
    if (a.type != b.type || !AllPaired(a, b, pair)) return false;
    for (int s = 0; s < kSlots; ++s) {
        if (pair.bSlotOf[s] >= 0 && !SameNode(a, s, b, pair.bSlotOf[s], pair)) return false;
    }
    return true;
}

}  // namespace vantrel::compare
