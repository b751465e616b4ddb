// A stand-in for the 3-D view: owns a real document, records what the editor
// asks of it, and refreshes the newest editor the way the view does.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "edit/node_editor_contract.h"
#include "edit/path_document.h"
#include "model/path_network.h"

class QWidget;

namespace vantrel {
class NodeEditorDialog;
}

namespace vantrel::test {

class FakeHost : public NodeEditorHost, public RefreshSink, public DocumentObserver {
public:
    FakeHost();
    ~FakeHost() override;
    // Passes every change on to each editor made, as the view does.
    void DocumentChanged(const PathDocument& document, const DocumentChange& change) override;

    PathDocument& Document() override { return document; }
    RefreshSink& Refresh() override { return *this; }
    void CenterOnNode(int object, int node) override { centred.emplace_back(object, node); }
    void SetObjectType(int g, ObjectType type) override;

    void Repaint() override;
    void RefreshNodeGrid(int g) override;
    void ObjectRowAdded(int, ObjectType) override {}
    void ObjectRowSelected(int) override {}
    void NodeRowSelected(int) override {}
    void CaptureMouse() override {}
    void SetCursorShape(CursorShape) override {}
    void NetworkFull() override {}

    const PathNetwork& net() const { return document.Network(); }
    const Selection& sel() const { return document.CurrentSelection(); }
    void Select(Selection selection) { document.SetSelection(selection); }
    void Edit(const std::function<void(PathNetwork&)>& change) {
        document.Rewrite([&](PathNetwork& network, Selection&) { change(network); });
    }

    // A new editor, made the newest, as View > NodeEditor makes one.
    NodeEditorDialog* OpenEditor(QWidget* owner);
    // Load: empties the list and the network, then stores and lists each object.
    void Load(const std::vector<PathObject>& objects);
    // New: empties the network, the object list and the node list.
    void New();

    PathDocument document{*this};
    NodeEditorPanel* newest = nullptr;
    std::vector<NodeEditorPanel*> editors;  // every editor made and not yet destroyed
    std::vector<std::pair<int, int>> centred;
    std::vector<int> refreshed;  // every RefreshNodeGrid's object
    std::vector<std::pair<int, ObjectType>> typeRequests;  // every SetObjectType asked
    int repaints = 0;
    std::function<void()> onRepaint;  // runs at every repaint request
};

// Object number -> an object of `nodes` live nodes with fields that tell the
// nodes apart; slots from `nodes` on are empty.
PathObject SampleObject(int number, ObjectType type, int nodes);

}  // namespace vantrel::test
