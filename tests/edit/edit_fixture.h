// A heap-allocated network with a selection and an editor,
// and a compact way to lay out an object's kinds and links.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "edit/path_editor.h"

namespace vantrel::test {

struct KindLink {
    float kind;
    float nextNode;
};

// Fills object g's first slots from `layout` (the rest empty), giving node i
// the position (10 * g + i, 100 + i, 9) and flag1 = i so copies can be traced.
inline void LayOutObject(PathNetwork& net, int g, ObjectType type,
                         const std::vector<KindLink>& layout) {
    PathObject& object = net.objects[g];
    object.type = type;
    object.nodes.fill(PathNode{});
    for (int i = 0; i < static_cast<int>(layout.size()); ++i) {
        PathNode& node = object.nodes[i];
        node.kind = layout[i].kind;
        node.nextNode = layout[i].nextNode;
        node.x = static_cast<float>(10 * g + i);
        node.y = static_cast<float>(100 + i);
        node.z = 9;
        node.flag1 = static_cast<float>(i);
    }
    if (net.objectCount < g) net.objectCount = g;
}

inline std::vector<KindLink> KindsAndLinks(const PathObject& object) {
    std::vector<KindLink> out;
    for (const PathNode& node : object.nodes) out.push_back({node.kind, node.nextNode});
    return out;
}

inline bool operator==(const KindLink& a, const KindLink& b) {
    return a.kind == b.kind && a.nextNode == b.nextNode;
}
inline void PrintTo(const KindLink& k, std::ostream* os) {
    *os << "{" << k.kind << ", " << k.nextNode << "}";
}

// A 12-slot kinds-and-links list: `head`, then empty slots like `tail`. The
// sort renumbers the links of empty slots too, so their 0 may have moved.
inline std::vector<KindLink> Padded(std::vector<KindLink> head, KindLink tail = {0, 0}) {
    while (head.size() < PathObject::kNodeSlots) head.push_back(tail);
    return head;
}

class EditFixture : public testing::Test {
protected:
    std::unique_ptr<PathNetwork> owned = std::make_unique<PathNetwork>();
    PathNetwork& net = *owned;
    Selection sel;
    PathEditor editor{net, sel};

    PathObject& Obj(int g) { return net.objects[g]; }
    PathNode& Node(int g, int n) { return net.objects[g].nodes[n]; }
    void Select(int g, int n) {
        sel.selectedObject = g;
        sel.selectedNode = n;
    }
};

}  // namespace vantrel::test
