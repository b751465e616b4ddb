// How the 3-D view and the node editor window meet. The view implements
// NodeEditorHost; every node editor window implements NodeEditorPanel. Both
// sides speak only model and edit types, so either can be tested with a fake
// of the other.
#pragma once

#include "edit/display_switches.h"
#include "edit/path_document.h"
#include "model/path_network.h"

namespace vantrel {

// What the node editor asks of the view that owns the document.
class NodeEditorHost {
public:
    virtual ~NodeEditorHost() = default;
    // The network and selection the editor shows; it writes them only through here.
    virtual PathDocument& Document() = 0;
    // Repaints and node list refills (a refill does nothing while loading).
    virtual RefreshSink& Refresh() = 0;
    virtual void CenterOnNode(int object, int node) = 0;
    // Sets the type, clears the selection, rewrites row g - 1 of the newest editor, repaints.
    virtual void SetObjectType(int g, ObjectType type) = 0;
};

// What the view (and Load, Import, New, the editing operations) do to a node
// editor. The view passes every change of its document on to each editor
// it made (DocumentObserver), so the node edit box can follow the selected node.
class NodeEditorPanel : public DocumentObserver {
public:
    // Object list (row i - 1 shows object i).
    virtual void AppendObjectRow(int number, ObjectType type) = 0;  // AppendRow, then text and icon
    virtual void DeleteAllObjectRows() = 0;
    virtual void RewriteObjectRow(int row, ObjectType type) = 0;    // first column text and icon
    virtual void SelectObjectRow(int row) = 0;  // selected, not focused, scrolled into view
    virtual void ClearObjectRowStates() = 0;    // no row selected or focused
    // Node list.
    virtual void WriteNodeGrid(const PathObject& object) = 0;  // twelve rows of field texts
    virtual void SelectNodeRow(int row) = 0;    // selected, not focused
    virtual void ClearNodeRowStates() = 0;
    virtual void ClearNodeGrid() = 0;
    // Display switches.
    virtual void CheckCars() = 0;
    virtual DisplaySwitches Switches() const = 0;
};

}  // namespace vantrel
