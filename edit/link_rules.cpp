// The end-node test, reclassification and the canonical node order.
#include <array>
#include <utility>

#include "edit/node_slots.h"
#include "edit/path_editor.h"

namespace vantrel {

namespace {

int CountLivePointers(const PathObject& object, int n) {
    int count = 0;
    for (const PathNode& node : object.nodes) {
        if (slots::IsLive(node) && slots::LinksTo(node, n)) ++count;
    }
    return count;
}

// Inner nodes before end nodes before empty slots; any other kind stays put.
bool ShouldSwap(float k0, float k1) {
    return (k0 == 1.0f && k1 == 2.0f) || (k0 == 0.0f && k1 == 1.0f) ||
           (k0 == 0.0f && k1 == 2.0f);
}

}  // namespace

// A node is an end node when its own link and the links pointing at it add up
// to at most one. Its own kind is not looked at, so a slot being filled can ask.
bool IsEndNode(const PathNetwork& net, int g, int n) {
    if (!slots::ValidObject(g) || !slots::ValidNode(n)) return false;
    const PathObject& object = net.objects[g];
    // A link that names no slot (-1, a fraction, out of range) is no link.
    if (LinkIndex(object.nodes[n].nextNode) == -1) return CountLivePointers(object, n) < 2;
    return CountLivePointers(object, n) == 0;
}

void ReclassifyNode(PathNetwork& net, int g, int n) {
    if (!slots::ValidObject(g) || !slots::ValidNode(n)) return;
    slots::At(net, g, n).kind = IsEndNode(net, g, n) ? 1.0f : 2.0f;
}

void SortNodes(PathNetwork& net, int g) {
    if (!slots::ValidObject(g)) return;
    auto& nodes = net.objects[g].nodes;
    constexpr int kSlots = PathObject::kNodeSlots;

    std::array<int, kSlots> perm{};
    for (int i = 0; i < kSlots; ++i) perm[i] = i;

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
}

int NextNodeTarget(NodeRef first, NodeRef second, int n) {
    const NodeRef picked = second != 0 ? second : first;
    if (picked == 0) return -1;
    const int index = NodeRefNode(picked);
    return index == n ? -1 : index;
}

}  // namespace vantrel
