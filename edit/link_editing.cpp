// Changing links directly: a node's next node, and the root of its tree.
#include <array>

#include "model/node_slots.h"
#include "edit/path_editor.h"

namespace vantrel {

void PathEditor::SetNextNode(int g, int n, int t) {
    if (!slots::ExistingObject(net_, g) || !slots::ValidNode(n)) return;
    if (!slots::ValidNode(t)) t = -1;
    PathObject& object = net_.objects[g];

    // An empty slot has no link of its own, whatever its nextNode field says:
    // the sort renumbers the links of empty slots along with the rest.
    const bool nodeWasEmpty = !slots::IsLive(object.nodes[n]);
    const bool targetWasEmpty = t != -1 && !slots::IsLive(object.nodes[t]);
    const int old = nodeWasEmpty ? -1 : LinkIndex(object.nodes[n].nextNode);

    object.nodes[n].nextNode = static_cast<float>(t);
    // An empty target comes alive with what the slot held, as a root.
    if (targetWasEmpty) object.nodes[t].nextNode = -1.0f;
    ReclassifyNode(net_, g, t);
    ReclassifyNode(net_, g, n);
    ReclassifyNode(net_, g, old);
    // n's pointer was not counted while n was still empty.
    if (nodeWasEmpty) ReclassifyNode(net_, g, t);

    SortNodes(net_, g);
}

void PathEditor::MakeRootNode(int g, int r) {
    if (!slots::ExistingObject(net_, g) || !slots::ValidNode(r)) return;
    PathObject& object = net_.objects[g];
    constexpr int kSlots = PathObject::kNodeSlots;

    std::array<int, kSlots> walk{};
    int recorded = 0;
    int cur = r;
    while (recorded < kSlots) {
        const int next = LinkIndex(object.nodes[cur].nextNode);
        walk[recorded++] = next;
        if (next == -1) break;
        cur = next;
    }
    const int length = walk[recorded - 1] == -1 ? recorded - 1 : recorded;

    for (int k = length - 1; k >= 1; --k) {
        object.nodes[walk[k]].nextNode = static_cast<float>(walk[k - 1]);
    }
    if (length >= 1) object.nodes[walk[0]].nextNode = static_cast<float>(r);
    object.nodes[r].nextNode = -1.0f;

    // In a tree every node keeps its number of links. A walk that never met a
    // root ran round a cycle, which the reversal cuts open: the nodes on it
    // are classified again and the object put back in order.
    if (length == kSlots) {
        bool changed = false;
        auto review = [&](int n) {
            PathNode& node = object.nodes[n];
            if (!slots::IsLive(node)) return;
            const float before = node.kind;
            ReclassifyNode(net_, g, n);
            changed = changed || node.kind != before;
        };
        review(r);
        for (int k = 0; k < length; ++k) review(walk[k]);
        if (changed) SortNodes(net_, g);
    }

}

bool PathEditor::SetNextNodeGesture(NodeRef first, NodeRef second) {
    if (sel_.selectedObject == 0) return false;
    if (sel_.selectedNode == -1) return true;  // an object without a node: nothing to link
    SetNextNode(sel_.selectedObject, sel_.selectedNode,
                NextNodeTarget(first, second, sel_.selectedNode));
    return true;
}

void PathEditor::MakeRootNodeGesture(NodeRef first, NodeRef second) {
    if (first == 0 || sel_.selectedObject == 0) return;
    const NodeRef picked = second != 0 ? second : first;
    if (NodeRefObject(picked) != sel_.selectedObject) return;
    MakeRootNode(sel_.selectedObject, NodeRefNode(picked));
}

}  // namespace vantrel
