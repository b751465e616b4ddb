// A node editor that records what the shell asks of it, so the file
// commands can be checked without the real editor window.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "edit/node_editor_contract.h"
#include "view/path_view.h"

namespace vantrel::test {

class RecordingPanel : public NodeEditorPanel {
public:
    std::vector<std::pair<int, ObjectType>> rows;  // the object list as appended
    int clearedLists = 0;
    int carsChecked = 0;
    std::function<void()> onRowAppended;

    void AppendObjectRow(int number, ObjectType type) override {
        rows.emplace_back(number, type);
        if (onRowAppended) onRowAppended();
    }
    void DeleteAllObjectRows() override {
        rows.clear();
        ++clearedLists;
    }
    void RewriteObjectRow(int, ObjectType) override {}
    void SelectObjectRow(int) override {}
    void ClearObjectRowStates() override {}
    void WriteNodeGrid(const PathObject&) override {}
    void SelectNodeRow(int) override {}
    void ClearNodeRowStates() override {}
    void ClearNodeGrid() override {}
    void CheckCars() override { ++carsChecked; }
    DisplaySwitches Switches() const override { return {}; }
};

// Gives `view` recording panels; the newest is `latest`.
struct RecordingPanels {
    std::vector<std::unique_ptr<RecordingPanel>> made;
    RecordingPanel* latest() const { return made.empty() ? nullptr : made.back().get(); }

    void InstallOn(CChildView& view) {
        view.SetNodeEditorFactory([this](QWidget*, NodeEditorHost&) -> NodeEditorPanel* {
            made.push_back(std::make_unique<RecordingPanel>());
            return made.back().get();
        });
    }
};

}  // namespace vantrel::test
