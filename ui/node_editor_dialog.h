// The node editor: a modeless window beside the main window with the object
// list, the node list of the listed object, the type buttons, the node edit
// box and the display switches. It acts directly on the host's network and
// selection and asks the host to repaint.
#pragma once

#include <QDialog>
#include <array>
#include <cstdint>

#include "ui/dialog_template.h"
#include "edit/node_editor_contract.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace vantrel {

class RowList;
class ReportListView;

class NodeEditorDialog : public QDialog, public NodeEditorPanel {
    Q_OBJECT
public:
    NodeEditorDialog(QWidget* owner, NodeEditorHost& host);
    ~NodeEditorDialog() override;

    // Places the window at (815, 10), shows it, sets up both lists and the
    // icons, and checks " Cars".
    void Open();

    // Members to controls (take false) or controls to members (take true). A
    // take stops at the first box without a number: its message is shown, the
    // box gets the focus with its text selected, and false is returned.
    bool SyncBoxes(bool take);

    // The control with a template identifier, or null.
    QWidget* Control(int id) const { return controls_.Find(id); }
    NodeEditorHost& Host() const { return host_; }

    // --- NodeEditorPanel -------------------------------------------------------
    void AppendObjectRow(int number, ObjectType type) override;
    void DeleteAllObjectRows() override;
    void RewriteObjectRow(int row, ObjectType type) override;
    void SelectObjectRow(int row) override;
    void ClearObjectRowStates() override;
    void WriteNodeGrid(const PathObject& object) override;
    void SelectNodeRow(int row) override;
    void ClearNodeRowStates() override;
    void ClearNodeGrid() override;
    void CheckCars() override;
    DisplaySwitches Switches() const override;

    // --- Members, as the lists and boxes exchange them ---------------------------
    RowList* objectList = nullptr;
    ReportListView* nodeList = nullptr;
    QCheckBox* carsBox = nullptr;
    QCheckBox* pedsBox = nullptr;
    QCheckBox* boatsBox = nullptr;
    std::int32_t listedObject = 0;
    std::int32_t editKind = 0;
    std::int32_t editNextNode = 0;
    float editX = 0;
    float editY = 0;
    float editZ = 0;
    std::int32_t editWideness = 0;
    std::int32_t editFlag1 = 0;
    std::int32_t editFlag2 = 0;
    std::int32_t editFlag3 = 0;
    std::int32_t editFlag4 = 0;
    float editFlag5 = 0;
    std::int32_t listedRow = 0;
    std::int32_t clickedColumn = 0;
    std::int32_t mapDisabled = 0;
    std::int32_t lineCapsDisabled = 0;

    // --- DocumentObserver (through the view) --------------------------------------
    void DocumentChanged(const PathDocument& document, const DocumentChange& change) override;

    // An edit box and the field of the node it shows.
    struct EditBox {
        int id;
        int field;
        std::int32_t* (*integer)(NodeEditorDialog&);
        float* (*real)(NodeEditorDialog&);
    };
    static const std::array<EditBox, 11> kEditBoxes;

private:
    void OnObjectRowChanged(int row);
    void OnObjectDoubleClick(int row);
    void OnNodeRowChanged(int row);
    void OnNodeClick(int row);
    void OnNodeDoubleClick(int row);
    void OnModify();
    void OnNodeColumnClick(int column);
    void OnTypeButton(ObjectType type);
    void OnDisableMap(bool checked);
    void OnDisableLineCaps(bool checked);

    void SetUpObjectList();
    void SetUpNodeList();
    void NameBoxesByLabels();
    void ZeroEditMembers();
    // Fills the boxes with node `node` of `object` (zeros for none) and
    // remembers which node and texts they show.
    void ShowNode(int object, int node);
    QLineEdit& Box(int id) const;
    // Node `node` of object `object`, or null outside the table.
    const PathNode* NodeAt(int object, int node) const;
    bool NodeIsEmpty(int object, int node) const;
    int ListedObjectOfRow(int row) const;

    NodeEditorHost& host_;
    int shownObject_ = 0;  // the node the boxes show; -1: none
    int shownNode_ = -1;
    std::array<QString, 11> shownTexts_;
    BuiltDialog controls_;
};

}  // namespace vantrel
