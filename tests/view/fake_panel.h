// A node editor stand-in: holds display switches the test sets and records
// every call the view makes, in order.
#pragma once

#include <string>
#include <vector>

#include "edit/node_editor_contract.h"

namespace vantrel::test {

// Most overrides turn their call into one text entry, so a test can compare `calls` with an
// expected list. CheckCars and Switches work on `switches` and add no entry. Nothing here empties
// `calls`, so a test that wants one step's entries clears it first.
class FakePanel : public NodeEditorPanel {
public:
    DisplaySwitches switches;
    std::vector<std::string> calls;
    // Not owned; while set it must stay valid, since WhileLoading reads its document.
    NodeEditorHost* host = nullptr;  // when set, calls made while loading say so

    void AppendObjectRow(int number, ObjectType type) override {
        calls.push_back("AppendObjectRow " + std::to_string(number) + " " + TypeName(type));
    }
    void DeleteAllObjectRows() override { calls.push_back("DeleteAllObjectRows" + WhileLoading()); }
    void RewriteObjectRow(int row, ObjectType type) override {
        calls.push_back("RewriteObjectRow " + std::to_string(row) + " " + TypeName(type));
    }
    void SelectObjectRow(int row) override { calls.push_back("SelectObjectRow " + std::to_string(row)); }
    void ClearObjectRowStates() override { calls.push_back("ClearObjectRowStates"); }
    void WriteNodeGrid(const PathObject& object) override {
        // Node 0's x stands for the whole grid, cut toward zero: 12.9 is written as x0=12.
        calls.push_back("WriteNodeGrid x0=" + std::to_string(static_cast<int>(object.nodes[0].x)));
    }
    void SelectNodeRow(int row) override { calls.push_back("SelectNodeRow " + std::to_string(row)); }
    void ClearNodeRowStates() override { calls.push_back("ClearNodeRowStates"); }
    void ClearNodeGrid() override { calls.push_back("ClearNodeGrid" + WhileLoading()); }
    void CheckCars() override { switches.carsVisible = true; }
    DisplaySwitches Switches() const override { return switches; }

private:
    // Without a host the suffix is empty, so the two calls that use it give the same text as when
    // nothing is loading.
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

}  // namespace vantrel::test
