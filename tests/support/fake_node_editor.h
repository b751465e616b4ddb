// One stand-in for the node editor window, for the view and shell tests:
// records every call the view makes, in order, keeps the object list as
// appended, and holds display switches the test sets.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "edit/node_editor_contract.h"
#include "view/path_view.h"

namespace vantrel::test {

class FakeNodeEditor : public NodeEditorPanel {
public:
    DisplaySwitches switches;
    std::vector<std::string> calls;
    std::vector<std::pair<int, ObjectType>> rows;  // the object list as appended
    int clearedLists = 0;
    int carsChecked = 0;
    std::function<void()> onRowAppended;
    NodeEditorHost* host = nullptr;  // when set, calls made while loading say so

    void AppendObjectRow(int number, ObjectType type) override {
        calls.push_back("AppendObjectRow " + std::to_string(number) + " " + TypeName(type));
        rows.emplace_back(number, type);
        if (onRowAppended) onRowAppended();
    }
    void DeleteAllObjectRows() override {
        calls.push_back("DeleteAllObjectRows" + WhileLoading());
        rows.clear();
        ++clearedLists;
    }
    void RewriteObjectRow(int row, ObjectType type) override {
        calls.push_back("RewriteObjectRow " + std::to_string(row) + " " + TypeName(type));
    }
    void SelectObjectRow(int row) override { calls.push_back("SelectObjectRow " + std::to_string(row)); }
    void ClearObjectRowStates() override { calls.push_back("ClearObjectRowStates"); }
    void WriteNodeGrid(const PathObject& object) override {
        calls.push_back("WriteNodeGrid x0=" + std::to_string(static_cast<int>(object.nodes[0].x)));
    }
    void SelectNodeRow(int row) override { calls.push_back("SelectNodeRow " + std::to_string(row)); }
    void ClearNodeRowStates() override { calls.push_back("ClearNodeRowStates"); }
    void ClearNodeGrid() override { calls.push_back("ClearNodeGrid" + WhileLoading()); }
    void CheckCars() override {
        switches.carsVisible = true;
        ++carsChecked;
    }
    DisplaySwitches Switches() const override { return switches; }
    void DocumentChanged(const PathDocument&, const DocumentChange&) override { ++changesHeard; }
    int changesHeard = 0;

private:
    std::string WhileLoading() const { return host && host->Document().Loading() ? " (loading)" : ""; }
    static std::string TypeName(ObjectType type) {
        switch (type) {
            case ObjectType::None: return "None";
            case ObjectType::Ped: return "Ped";
            case ObjectType::Car: return "Car";
            case ObjectType::Boat: return "Boat";
        }
        return "?";
    }
};

// Gives a view fake node editors; the newest is `latest`.
struct FakeNodeEditors {
    std::vector<std::unique_ptr<FakeNodeEditor>> made;
    FakeNodeEditor* latest() const { return made.empty() ? nullptr : made.back().get(); }

    void InstallOn(PathView& view) {
        view.SetNodeEditorFactory([this](QWidget*, NodeEditorHost& host) -> NodeEditorPanel* {
            made.push_back(std::make_unique<FakeNodeEditor>());
            made.back()->host = &host;
            return made.back().get();
        });
    }
};

}  // namespace vantrel::test
