// A stand-in for the 3-D view: owns a network and a selection, records what
// the editor asks of it, and refreshes the newest editor the way the view
// does.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "model/path_network.h"
#include "edit/node_editor_contract.h"

class QWidget;

namespace vantrel {

class Cdlg;

class FakeHost : public NodeEditorHost {
public:
    FakeHost();

    PathNetwork& Network() override { return *network; }
    Selection& CurrentSelection() override { return selection; }
    bool Loading() const override { return loading; }
    void CenterOnNode(int object, int node) override { centred.emplace_back(object, node); }
    void RequestRepaint() override;
    void RefreshNodeGrid(int g) override;
    void SetObjectType(int g, ObjectType type) override;

    // A new editor, made the newest, as View > NodeEditor makes one.
    Cdlg* OpenEditor(QWidget* owner);
    // Load: empties the list and the network, then stores and lists each object.
    void Load(const std::vector<PathObject>& objects);
    // New: empties the network, the object list and the node list.
    void New();

    std::unique_ptr<PathNetwork> network;
    Selection selection;
    bool loading = false;
    NodeEditorPanel* newest = nullptr;
    std::vector<std::pair<int, int>> centred;
    std::vector<int> refreshed;  // every RefreshNodeGrid's object
    int repaints = 0;
    std::function<void()> onRepaint;  // runs at every repaint request
};

// Object number -> an object of `nodes` live nodes with fields that tell the
// nodes apart; slots from `nodes` on are empty.
PathObject SampleObject(int number, ObjectType type, int nodes);

}  // namespace vantrel
