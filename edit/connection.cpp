// Connection objects: collecting nodes of other objects and joining them
// with a star whose copies stand exactly where the collected nodes stand.
#include "model/node_slots.h"
#include "edit/path_editor.h"

namespace vantrel {

// The first call starts collecting and drops the selection; the next one ends it. Two collected
// nodes just end the mode, while three or more build an object if the table has room.
void PathEditor::ToggleConnection() {
    if (connect.connectMode == 0) {
        connect.connectMode = 1;
        connect.connectCount = 0;
        sel_.selectedObject = 0;
        sel_.selectedNode = -1;
        return;
    }
    if (connect.connectCount < 3) {
        EndCollecting();
        return;
    }
    // BuildConnectionObject takes the next index without checking, so a full table must be caught
    // here.
    if (net_.objectCount >= PathNetwork::kCapacity) {
        networkFull = true;
        EndCollecting();
        return;
    }
    BuildConnectionObject();
}

void PathEditor::CollectConnectionNode(NodeRef ref) {
    if (connect.connectMode != 1 || connect.connectCount >= ConnectState::kMaxNodes) return;
    if (!slots::ValidRef(ref)) return;
    // The first node accepted decides the new object's type, whatever objects the later ones
    // belong to.
    if (connect.connectCount == 0) connect.connectType = net_.objects[NodeRefObject(ref)].type;
    connect.connectNodes[connect.connectCount] = ref;
    ++connect.connectCount;
}

void PathEditor::EndCollecting() {
    connect.connectCount = 0;
    connect.connectMode = 0;
}

// Relies on ToggleConnection for a free slot and a count above zero, as the centre is a mean.
void PathEditor::BuildConnectionObject() {
    const int g = ++net_.objectCount;
    PathObject& object = net_.objects[g];
    object.type = connect.connectType;
    sel_.selectedObject = g;
    sel_.selectedNode = 0;

    const int count = connect.connectCount;
    float sumX = 0, sumY = 0, sumZ = 0;
    for (int i = 0; i < count; ++i) {
        const NodeRef ref = connect.connectNodes[i];
        const PathNode& node = slots::At(net_, NodeRefObject(ref), NodeRefNode(ref));
        sumX += node.x;
        sumY += node.y;
        sumZ += node.z;
    }

    PathNode& centre = object.nodes[0];
    centre = PathNode{};
    centre.kind = 2;
    centre.nextNode = 1;
    // Nodes at x 0, 30 and 90 put the centre at 40.
    centre.x = sumX / static_cast<float>(count);
    centre.y = sumY / static_cast<float>(count);
    centre.z = sumZ / static_cast<float>(count);
    centre.flag1 = 1;
    centre.flag2 = 1;
    centre.flag5 = 1;

    for (int i = 0; i < count; ++i) {
        const NodeRef ref = connect.connectNodes[i];
        PathNode& copy = object.nodes[i + 1];
        // Copies the whole node, then replaces only kind and link, so the position and other
        // fields carry over.
        copy = slots::At(net_, NodeRefObject(ref), NodeRefNode(ref));
        copy.kind = 1;
        copy.nextNode = 0;
    }
    // The centre already links to node 1, so a link back would join that pair twice. Three nodes
    // give the links 0 to 1, 2 to 0 and 3 to 0.
    object.nodes[1].nextNode = -1;

    sel_.selectedObject = g;
    sel_.selectedNode = 0;
    EndCollecting();
}

}  // namespace vantrel
