// Reclassification and the canonical node order.
#include <array>
#include <utility>

#include "model/node_slots.h"
#include "edit/path_editor.h"

namespace vantrel {

namespace {

// Inner nodes before end nodes before empty slots; any other kind stays put.
bool ShouldSwap(float k0, float k1) {
    return (k0 == 1.0f && k1 == 2.0f) || (k0 == 0.0f && k1 == 1.0f) ||
           (k0 == 0.0f && k1 == 2.0f);
}

}  // namespace

void ReclassifyNode(PathNetwork& net, int g, int n) {
    if (!slots::ValidObject(g) || !slots::ValidNode(n)) return;
    slots::At(net, g, n).kind = IsEndNode(net, g, n) ? 1.0f : 2.0f;
}

NodeOrder SortNodes(PathNetwork& net, int g) {
    constexpr int kSlots = PathObject::kNodeSlots;
    NodeOrder perm = SameOrder();
    if (!slots::ValidObject(g)) return perm;
    auto& nodes = net.objects[g].nodes;

    for (int pass = 0; pass < kSlots - 1; ++pass) {
        for (int b = 0; b < kSlots - 1; ++b) {
            if (ShouldSwap(nodes[b].kind, nodes[b + 1].kind)) {
                std::swap(nodes[b], nodes[b + 1]);
                std::swap(perm[b], perm[b + 1]);
            }
        }
    }

    // Every link follows its node to the node's new slot; a value that names
    // no slot (-1, fractions, out of range) matches nothing and stays.
    for (PathNode& node : nodes) {
        for (int p = 0; p < kSlots; ++p) {
            if (node.nextNode == static_cast<float>(perm[p])) {
                node.nextNode = static_cast<float>(p);
                break;
            }
        }
    }
    return perm;
}

int NextNodeTarget(NodeRef first, NodeRef second, int n) {
    const NodeRef picked = second != 0 ? second : first;
    if (picked == 0) return -1;
    const int index = NodeRefNode(picked);
    return index == n ? -1 : index;
}

}  // namespace vantrel
