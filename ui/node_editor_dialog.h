// The node editor: a modeless window beside the main window with the object
// list, the node list of the listed object, the type buttons, the node edit
// box and the display switches. It observes the document like every other
// part of the editor: its lists and boxes are written only from the
// document's notices (and from the user's own clicks in them), and every
// change it makes goes through the document.
#pragma once

#include <QDialog>
#include <array>
#include <cstdint>

#include "ui/dialog_template.h"
#include "edit/node_editor_contract.h"
#include "edit/selection_queries.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace vantrel {

class RowList;
class ReportListView;

class NodeEditorDialog : public QDialog, public DocumentObserver {
    Q_OBJECT
public:
    NodeEditorDialog(QWidget* owner, NodeEditorHost& host);
    ~NodeEditorDialog() override;

    // Places the window at (815, 10), shows it, sets up both lists and the
    // icons, checks " Cars" and shows the document as it is.
    void Open();

    // The control with a template identifier, or null.
    QWidget* Control(int id) const { return controls_.Find(id); }
    NodeEditorHost& Host() const { return host_; }
    // The document's switches, which the boxes show.
    DisplaySwitches Switches() const;

    RowList* objectList = nullptr;
    ReportListView* nodeList = nullptr;
    QCheckBox* carsBox = nullptr;
    QCheckBox* pedsBox = nullptr;
    QCheckBox* boatsBox = nullptr;
    // The object the node list shows: the object of the object list's row
    // that reported a change last (row i - 1 shows object i).
    std::int32_t listedObject = 0;
    std::int32_t listedRow = 0;     // the node row that reported a change last
    std::int32_t clickedColumn = 0; // the node list column whose heading was clicked

    void DocumentChanged(const PathDocument& document, const DocumentChange& change) override;

    // An edit box and the field of the node it shows.
    struct EditBox {
        int id;
        int field;
        bool integer;  // the box takes an integer; otherwise a number
    };
    static const std::array<EditBox, 11> kEditBoxes;

private:
    void OnObjectRowChanged(int row);
    void OnObjectDoubleClick(int row);
    void OnNodeRowChanged(int row);
    void OnNodeClick(int row);
    void OnNodeDoubleClick(int row);
    // Selects the listed object's node `row` alone, or adds it to the set with Alt.
    void SelectOneNode(int row);
    void OnModify();
    void OnNodeColumnClick(int column);
    void OnTypeButton(ObjectType type);
    void OnSwitchBox();

    void SetUpObjectList();
    void SetUpNodeList();
    void NameBoxesByLabels();
    // The object list holds a row for each of objects 1..objectCount, each
    // showing its object's type.
    void ListObjects(const DocumentChange& change);
    // The lists show the selection: its object's row selected and scrolled
    // into view, its node's row selected; no row with no selection.
    void FollowSelection();
    void WriteNodeGrid();
    void ShowSwitches();
    // Fills the boxes with node `node` of `object` (zeros for none) and
    // remembers which node and texts they show.
    void ShowNode(int object, int node);
    QLineEdit& Box(int id) const;
    // Node `node` of object `object`, or null outside the table.
    const PathNode* NodeAt(int object, int node) const;
    bool NodeIsEmpty(int object, int node) const;
    // With more than one node in the set the boxes show the values its
    // nodes share and stay blank where they differ; Modify then writes the
    // boxes the user changed to every node of the set.
    bool ShowsSet() const;
    void ShowSharedValues();
    // The fields of the boxes that were changed; false once one holds no number.
    bool ChangedFields(FieldWrite& write);
    // Asks about written values the game does not keep; true to write them.
    bool ConfirmOutOfRange(const FieldWrite& write);
    void FollowDocument(const PathDocument& document, const DocumentChange& change);
    // "12 nodes in 5 objects": the set Modify writes.
    QString SetScopeText() const;
    // The line under the boxes that says how many nodes Modify writes when
    // that is more than the selected node; empty otherwise.
    void ShowModifyScope();

    NodeEditorHost& host_;
    int shownObject_ = 0;  // the node the boxes show; -1: none
    int shownNode_ = -1;
    bool listingRows_ = false;  // ListObjects is adding or removing rows
    std::array<QString, 11> shownTexts_;
    bool showingSet_ = false;
    BuiltDialog controls_;
};

}  // namespace vantrel
