#include "fake_host.h"

#include "ui/node_editor_dialog.h"
#include "ui/node_editor_factory.h"

namespace vantrel {

FakeHost::FakeHost() : network(std::make_unique<PathNetwork>()) {}

void FakeHost::RequestRepaint() {
    ++repaints;
    if (onRepaint) onRepaint();
}

void FakeHost::RefreshNodeGrid(int g) {
    refreshed.push_back(g);
    if (loading || !newest) return;
    newest->WriteNodeGrid(network->objects[g]);
    if (selection.selectedNode != -1) newest->SelectNodeRow(selection.selectedNode);
}

void FakeHost::SetObjectType(int g, ObjectType type) {
    network->objects[g].type = type;
    selection = Selection{};
    if (newest) newest->RewriteObjectRow(g - 1, type);
    RequestRepaint();
}

Cdlg* FakeHost::OpenEditor(QWidget* owner) {
    newest = CreateNodeEditor(owner, *this);
    return dynamic_cast<Cdlg*>(newest);
}

void FakeHost::Load(const std::vector<PathObject>& objects) {
    loading = true;
    newest->DeleteAllObjectRows();
    ClearNetwork(*network);
    int number = 1;
    for (const PathObject& object : objects) {
        network->objects[number] = object;
        newest->AppendObjectRow(number, object.type);
        ++number;
    }
    network->objectCount = number - 1;
    newest->CheckCars();
    loading = false;
    RequestRepaint();
}

void FakeHost::New() {
    loading = true;
    ClearNetwork(*network);
    newest->DeleteAllObjectRows();
    newest->ClearNodeGrid();
    selection = Selection{};
    loading = false;
    RequestRepaint();
}

PathObject SampleObject(int number, ObjectType type, int nodes) {
    PathObject object;
    object.type = type;
    for (int i = 0; i < nodes; ++i) {
        PathNode& node = object.nodes[i];
        node.kind = (i == 0 || i == nodes - 1) ? 1.0f : 2.0f;
        node.nextNode = i + 1 < nodes ? static_cast<float>(i + 1) : -1.0f;
        node.unknown = 7;
        node.x = number * 100.0f + i + 0.25f;
        node.y = -number * 10.0f - i;
        node.z = 9;
        node.wideness = 2.7f;
        node.flag1 = 1;
        node.flag2 = static_cast<float>(i);
        node.flag3 = 3;
        node.flag4 = 4;
        node.flag5 = 0.5f;
    }
    return object;
}

}  // namespace vantrel
