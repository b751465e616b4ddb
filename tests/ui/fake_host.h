// A stand-in for the editor's workspace: owns a real document, records the
// view requests the node editor makes, and counts the notices the document
// gives (the view repaints at each one).
#pragma once

#include <functional>
#include <string>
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

class FakeHost : public NodeEditorHost, public DocumentObserver {
public:
    FakeHost();
    ~FakeHost() override;
    void DocumentChanged(const PathDocument& document, const DocumentChange& change) override;

    PathDocument& Document() override { return document; }
    void CenterOnNode(int object, int node) override { centred.emplace_back(object, node); }
    void Note(const std::string& text) override { notes.push_back(text); }

    const PathNetwork& net() const { return document.Network(); }
    const Selection& sel() const { return document.CurrentSelection(); }
    void Select(Selection selection) { document.SetSelection(selection); }
    void Edit(const std::function<void(PathNetwork&)>& change) {
        document.Rewrite([&](PathNetwork& network, Selection&) { change(network); });
    }

    // A new editor, as View > NodeEditor makes one.
    NodeEditorDialog* OpenEditor(QWidget* owner);
    // Load: the network becomes `objects`, numbered from 1, and " Cars" is checked.
    void Load(const std::vector<PathObject>& objects);
    // New: empties the network and the selection, as one step.
    void New();

    PathDocument document;
    std::vector<std::pair<int, int>> centred;
    std::vector<std::string> notes;  // the status bar's notes, in order
    int repaints = 0;                 // notices heard: the view repaints at each
    std::function<void()> onRepaint;  // runs at every notice
};

// Object number -> an object of `nodes` live nodes with fields that tell the
// nodes apart; slots from `nodes` on are empty.
PathObject SampleObject(int number, ObjectType type, int nodes);

}  // namespace vantrel::test
