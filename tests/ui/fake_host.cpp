#include "fake_host.h"

#include "ui/node_editor_dialog.h"
#include "ui/node_editor_factory.h"

#include <QObject>
#include <algorithm>

namespace vantrel::test {

FakeHost::FakeHost() { document.AddObserver(this); }

FakeHost::~FakeHost() { document.RemoveObserver(this); }

void FakeHost::DocumentChanged(const PathDocument& changed, const DocumentChange& change) {
    const std::vector<NodeEditorPanel*> told = editors;
    for (NodeEditorPanel* editor : told) editor->DocumentChanged(changed, change);
}

void FakeHost::Repaint() {
    ++repaints;
    if (onRepaint) onRepaint();
}

void FakeHost::RefreshNodeGrid(int g) {
    refreshed.push_back(g);
    if (document.Loading() || !newest) return;
    newest->WriteNodeGrid(net().objects[g]);
    if (sel().selectedNode != -1) newest->SelectNodeRow(sel().selectedNode);
}

void FakeHost::SetObjectType(int g, ObjectType type) {
    typeRequests.emplace_back(g, type);
    document.SetObjectType(g, type);
    if (newest) newest->RewriteObjectRow(g - 1, type);
    Repaint();
}

NodeEditorDialog* FakeHost::OpenEditor(QWidget* owner) {
    newest = CreateNodeEditor(owner, *this);
    editors.push_back(newest);
    if (auto* object = dynamic_cast<QObject*>(newest)) {
        NodeEditorPanel* made = newest;
        QObject::connect(object, &QObject::destroyed, [this, made] {
            editors.erase(std::remove(editors.begin(), editors.end(), made), editors.end());
            if (newest == made) newest = nullptr;
        });
    }
    return dynamic_cast<NodeEditorDialog*>(newest);
}

void FakeHost::Load(const std::vector<PathObject>& objects) {
    document.SetLoading(true);
    newest->DeleteAllObjectRows();
    document.ClearNetwork();
    Edit([&](PathNetwork& network) {
        int number = 1;
        for (const PathObject& object : objects) network.objects[number++] = object;
        network.objectCount = number - 1;
    });
    for (int number = 1; number <= net().objectCount; ++number) {
        newest->AppendObjectRow(number, net().objects[number].type);
    }
    newest->CheckCars();
    document.SetLoading(false);
    Repaint();
}

void FakeHost::New() {
    document.SetLoading(true);
    document.ClearNetwork();
    newest->DeleteAllObjectRows();
    newest->ClearNodeGrid();
    Select(Selection{});
    document.SetLoading(false);
    Repaint();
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

}  // namespace vantrel::test
