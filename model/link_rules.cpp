#include "model/link_rules.h"

#include "model/node_slots.h"

namespace vantrel {

namespace {

int CountLivePointers(const PathObject& object, int n) {
    int count = 0;
    for (const PathNode& node : object.nodes) {
        if (slots::IsLive(node) && slots::LinksTo(node, n)) ++count;
    }
    return count;
}

}  // namespace

bool IsEndNode(const PathNetwork& net, int g, int n) {
    if (!slots::ValidObject(g) || !slots::ValidNode(n)) return false;
    const PathObject& object = net.objects[g];
    // A link that names no slot (-1, a fraction, out of range) is no link.
    if (LinkIndex(object.nodes[n].nextNode) == -1) return CountLivePointers(object, n) < 2;
    return CountLivePointers(object, n) == 0;
}

}  // namespace vantrel
