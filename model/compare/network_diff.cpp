/*
 * Turns a matching of two networks into a list of differences. DiffNetworks matches them and hands
 * the result to DiffMatched, which runs DiffObject on the pairs not already flagged the same.
 * Mirrored derives the opposite direction from a finished diff, without matching again.
 */
#include "model/compare/network_diff.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "model/compare/node_values.h"

namespace vantrel::compare {

ObjectChange DiffObject(const PathObject& a, const PathObject& b, const ObjectPair& pair) {
    ObjectChange change;
    change.typeA = a.type;
    change.typeB = b.type;
    for (int s = 0; s < PathObject::kNodeSlots; ++s) {
        if (!HoldsNode(a.nodes[s])) continue;
        const int t = pair.bSlotOf[s];
        // No partner in b means the node was removed. It carries no field list.
        if (t < 0) {
            change.nodes.push_back({s, -1, {}});
            continue;
        }
        NodeChange node{s, t, {}};
        const NodeFields x = FieldsOf(a.nodes[s]);
        const NodeFields y = FieldsOf(b.nodes[t]);
        for (int f = 0; f < PathNode::kFieldCount; ++f) {
            // The link is judged through the pair and both slots, not by its raw value alone as
            // the other fields are.
            const bool same = f == kFieldNextNode ? SameLink(a, s, b, t, pair) : SameWritten(f, x[f], y[f]);
            if (!same) node.fields.push_back({f, x[f], y[f]});
        }
        // A node that only changed slot, say 2 in a and 5 in b with equal fields, is not listed.
        if (!node.fields.empty()) change.nodes.push_back(std::move(node));
    }
    for (int t = 0; t < PathObject::kNodeSlots; ++t) {
        if (HoldsNode(b.nodes[t]) && pair.aSlotOf[t] < 0) change.nodes.push_back({-1, t, {}});
    }
    return change;
}

NetworkDiff DiffMatched(const PathNetwork& a, const PathNetwork& b, const NetworkMatch& match) {
    NetworkDiff diff;
    diff.removed = match.onlyA;
    diff.added = match.onlyB;
    for (const ObjectPair& pair : match.pairs) {
        if (pair.same) continue;
        ObjectChange change = DiffObject(a.objects[pair.a], b.objects[pair.b], pair);
        if (change.nodes.empty() && !change.TypeChanged()) continue;
        // DiffObject sees no object numbers and leaves both at 0, so they are filled in here.
        change.a = pair.a;
        change.b = pair.b;
        diff.changed.push_back(std::move(change));
    }
    return diff;
}

NetworkDiff DiffNetworks(const PathNetwork& a, const PathNetwork& b) {
    return DiffMatched(a, b, MatchNetworks(a, b));
}

NetworkDiff Mirrored(const NetworkDiff& diff) {
    NetworkDiff mirrored;
    mirrored.removed = diff.added;
    mirrored.added = diff.removed;
    for (ObjectChange change : diff.changed) {
        std::swap(change.a, change.b);
        std::swap(change.typeA, change.typeB);
        for (NodeChange& node : change.nodes) {
            std::swap(node.a, node.b);
            for (FieldChange& field : node.fields) std::swap(field.a, field.b);
        }
        // By slot of a, then the added ones by slot of b, as DiffObject lists them.
        std::sort(change.nodes.begin(), change.nodes.end(), [](const NodeChange& x, const NodeChange& y) {
            // Nodes (0,2), (1,-1), (-1,0) swap to (2,0), (-1,1), (0,-1) and sort to (0,-1), (2,0),
            // (-1,1).
            return std::make_tuple(x.a < 0, x.a, x.b) < std::make_tuple(y.a < 0, y.a, y.b);
        });
        mirrored.changed.push_back(std::move(change));
    }
    // The list followed the old a's numbers, which are now b.
    std::sort(mirrored.changed.begin(), mirrored.changed.end(),
              [](const ObjectChange& x, const ObjectChange& y) { return x.a < y.a; });
    return mirrored;
}

}  // namespace vantrel::compare
