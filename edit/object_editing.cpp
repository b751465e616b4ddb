// Creating objects and adding, deleting, moving and matching nodes.
#include <algorithm>

#include "model/check/check_context.h"
#include "model/node_slots.h"
#include "edit/path_editor.h"

namespace vantrel {

namespace {

int FirstEmptySlot(const PathObject& object) {
    for (int i = 0; i < PathObject::kNodeSlots; ++i) {
        if (!slots::IsLive(object.nodes[i])) return i;
    }
    return -1;
}

// The first end node of another object of object g's graph that stands
// exactly at (x, y): where a snap puts a moving node, and a place the game
// joins the two ends.
const PathNode* EndAt(const PathNetwork& net, int g, float x, float y) {
    const check::Graph graph = check::GraphOf(net.objects[g].type);
    const int last = std::min<int>(net.objectCount, PathNetwork::kSlots - 1);
    for (int h = 1; h <= last; ++h) {
        const PathObject& other = net.objects[h];
        if (h == g || other.type == ObjectType::None || check::GraphOf(other.type) != graph) continue;
        for (const PathNode& node : other.nodes) {
            if (!slots::IsLive(node)) break;
            if (check::IsEndKind(node.kind) && node.x == x && node.y == y) return &node;
        }
    }
    return nullptr;
}

}  // namespace

PathEditor::PathEditor(PathNetwork& net, Selection& selection) : net_(net), sel_(selection) {}

void PathEditor::CreateObject(ObjectType type, WorldPoint point) {
    if (net_.objectCount >= PathNetwork::kCapacity) {
        networkFull = true;
        return;
    }
    // The slot is taken as it stands: slots above objectCount are kept empty.
    const int g = ++net_.objectCount;
    net_.objects[g].type = type;
    sel_.selectedObject = g;
    sel_.selectedNode = 0;
    AddNode(point);
}

void PathEditor::AddNode(WorldPoint point) {
    const int g = sel_.selectedObject;
    if (!slots::ExistingObject(net_, g)) return;
    const int s = sel_.selectedNode;
    PathObject& object = net_.objects[g];

    const int f = FirstEmptySlot(object);
    if (f < 0) return;

    // With no node selected, or an empty slot, there is nothing to copy or to
    // hang on: the new node is an unlinked root.
    const bool fromNode = slots::ValidNode(s) && slots::IsLive(object.nodes[s]);
    const bool linked = f != 0 && fromNode;
    PathNode& added = object.nodes[f];
    added = fromNode ? object.nodes[s] : PathNode{};
    added.x = point.x;
    added.y = point.y;
    added.z = takeNeighbourHeight && fromNode ? object.nodes[s].z : 9.0f;
    placedHeight_ = added.z;
    added.wideness = 0;
    added.flag1 = 1;
    added.flag2 = 1;
    added.flag3 = 0;
    added.flag4 = 0;
    added.flag5 = 1;
    added.kind = 1;
    added.nextNode = linked ? static_cast<float>(s) : -1.0f;

    if (linked) ReclassifyNode(net_, g, s);  // s has gained a link
    SortNodes(net_, g);

    sel_.selectedNode = f;
}

NodeOrder PathEditor::DeleteNode(int g, int n) {
    if (!slots::ExistingObject(net_, g) || !slots::ValidNode(n)) return SameOrder();
    PathObject& object = net_.objects[g];
    constexpr float kMarked = -1.0f;

    // Where n led; a link that names no other slot leaves its pointers as roots.
    int p = LinkIndex(object.nodes[n].nextNode);
    if (p == n) p = -1;

    for (PathNode& node : object.nodes) {
        if (slots::IsLive(node) && slots::LinksTo(node, n)) {
            node.nextNode = static_cast<float>(p);
            node.kind = kMarked;
        }
    }
    if (p != -1) object.nodes[p].kind = kMarked;
    object.nodes[n] = PathNode{};

    for (int j = 0; j < PathObject::kNodeSlots; ++j) {
        if (object.nodes[j].kind == kMarked) ReclassifyNode(net_, g, j);
    }
    const NodeOrder order = SortNodes(net_, g);

    sel_.selectedNode = 0;
    return order;
}

void PathEditor::MoveSelectedNode(WorldPoint point) {
    if (!slots::ExistingObject(net_, sel_.selectedObject) || !slots::ValidNode(sel_.selectedNode)) {
        return;
    }
    PathNode& node = slots::At(net_, sel_.selectedObject, sel_.selectedNode);
    node.x = point.x;
    node.y = point.y;
}

void PathEditor::MovePlacedNode(WorldPoint point) {
    MoveSelectedNode(point);
    if (!takeNeighbourHeight || !slots::ExistingObject(net_, sel_.selectedObject) ||
        !slots::ValidNode(sel_.selectedNode)) {
        return;
    }
    // It takes the end's height, and gives it back when it moves on.
    PathNode& node = slots::At(net_, sel_.selectedObject, sel_.selectedNode);
    const PathNode* end = EndAt(net_, sel_.selectedObject, point.x, point.y);
    node.z = end ? end->z : placedHeight_;
}

void PathEditor::MatchUpNodes(NodeRef a, NodeRef b) {
    if (a == 0 || b == 0) return;
    if (!slots::ValidRef(a) || !slots::ValidRef(b)) return;
    const PathNode& from = slots::At(net_, NodeRefObject(a), NodeRefNode(a));
    PathNode& to = slots::At(net_, NodeRefObject(b), NodeRefNode(b));
    to.x = from.x;
    to.y = from.y;
}

}  // namespace vantrel
