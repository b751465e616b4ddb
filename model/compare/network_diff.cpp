/*
 * Turns a match between two networks into their differences. Objects without a partner pass
 * straight through as removed or added, while each pair not already known to be the same is
 * compared node by node through its slot maps.
 */
#include "model/compare/network_diff.h"

#include "model/compare/node_values.h"

namespace vantrel::compare {

ObjectChange DiffObject(const PathObject& a, const PathObject& b, const ObjectPair& pair) {
    ObjectChange change;
    change.typeA = a.type;
    change.typeB = b.type;
    for (int s = 0; s < PathObject::kNodeSlots; ++s) {
        if (!HoldsNode(a.nodes[s])) continue;
        const int t = pair.bSlotOf[s];
        if (t < 0) {
            change.nodes.push_back({s, -1, {}});
            continue;
        }
        NodeChange node{s, t, {}};
        const NodeFields x = FieldsOf(a.nodes[s]);
        const NodeFields y = FieldsOf(b.nodes[t]);
        for (int f = 0; f < PathNode::kFieldCount; ++f) {
            // nextNode names a slot, and slots may differ between the two objects, so the link is
            // compared by where it leads and not by its number.
            const bool same = f == kFieldNextNode ? SameLink(a, s, b, t, pair) : SameWritten(f, x[f], y[f]);
            if (!same) node.fields.push_back({f, x[f], y[f]});
        }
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
        // A pair not marked as the same can still turn out equal here, and is then no change.
        if (change.nodes.empty() && !change.TypeChanged()) continue;
        change.a = pair.a;
        change.b = pair.b;
        diff.changed.push_back(std::move(change));
    }
    return diff;
}

NetworkDiff DiffNetworks(const PathNetwork& a, const PathNetwork& b) {
    return DiffMatched(a, b, MatchNetworks(a, b));
}

}  // namespace vantrel::compare
