// The document: the path network, the selection and the editing state, and
// the one way to change any of them. The editing operations, the node
// editor's writes, New's clear and the reads of Load and Import all go
// through it; after each change it tells its observers what changed.
// Window-free: the user interface's refresh requests still leave through the
// RefreshSink the operations were given, in the order they make them.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "edit/document_change.h"
#include "edit/edit_operations.h"
#include "edit/path_editor.h"
#include "model/ipl_reader.h"
#include "model/path_network.h"

namespace vantrel {

class PathDocument final : public EditOperations {
public:
    explicit PathDocument(RefreshSink& sink);
    PathDocument(const PathDocument&) = delete;
    PathDocument& operator=(const PathDocument&) = delete;

    const PathNetwork& Network() const { return *network_; }
    const Selection& CurrentSelection() const { return selection_; }
    const ConnectState& Connection() const override { return editor_.connect; }

    // While a file is read or the network cleared, the node list is not refilled.
    bool Loading() const { return loading_; }
    void SetLoading(bool loading) { loading_ = loading; }

    void AddObserver(DocumentObserver* observer);
    void RemoveObserver(DocumentObserver* observer);

    // --- The view's gestures (EditOperations) -----------------------------------
    void CreateObject(ObjectType type, WorldPoint point) override;
    void AddNode(WorldPoint point) override;
    void DeleteNode(int g, int n) override;
    void MoveSelectedNode(WorldPoint point) override;
    void MatchUpNodes(NodeRef a, NodeRef b) override;
    void SetNextNode(int g, int n, int t) override;
    void MakeRootNode(int g, int r) override;
    void ToggleConnection() override;
    void CollectConnectionNode(NodeRef ref) override;
    void SetSelection(Selection selection) override;
    bool Placing() const override { return editor_.Placing(); }
    void StopPlacing() override { editor_.StopPlacing(); }
    bool SetNextNodeGesture(NodeRef first, NodeRef second);
    void MakeRootNodeGesture(NodeRef first, NodeRef second);

    // --- The node editor's writes -------------------------------------------------
    // Node n of object g becomes `node` (Modify). Outside the table: nothing.
    void SetNode(int g, int n, const PathNode& node);
    // Field `field` of object g's nodes before its first empty slot becomes
    // `value` (the column value dialog); the emptiness of each node is
    // tested before it is written.
    void SetColumn(int g, int field, float value);
    // Object g's type becomes `type` (inside the table) and the selection is cleared.
    void SetObjectType(int g, ObjectType type);

    // --- New, Load and Import ------------------------------------------------------
    // Zeroes the nodes of objects 0..objectCount and the count; types and the
    // selection stay.
    void ClearNetwork();
    // Reads a path section by `rules` (Load's clear the network first).
    ReadOutcome ReadSection(std::string_view text, ReadRules rules, ReadProgress* progress);

    // Any other change, made by `change` on the network and the selection;
    // observers hear that everything may have changed. For building scenes
    // in tests and tools, not for editing.
    void Rewrite(const std::function<void(PathNetwork&, Selection&)>& change);

private:
    // Runs an operation and tells what it touched: the objects in `objects`,
    // the slots a new object can take, and the selection and count as they
    // differ afterwards.
    template <typename Operation>
    void Run(DocumentChange change, Operation&& operation);
    void Notify(const DocumentChange& change);
    bool ExistingObject(int g) const;

    std::unique_ptr<PathNetwork> network_;
    Selection selection_;
    PathEditor editor_;
    bool loading_ = false;
    std::vector<DocumentObserver*> observers_;
};

}  // namespace vantrel
