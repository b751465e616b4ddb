// The column value set dialog: asks for one number and writes it into one
// field of every node of the editor's listed object, from node 0 up to the
// first empty slot. The field is the one of the node list column the editor
// last saw clicked.
#pragma once

#include <QDialog>

#include "ui/dialog_template.h"

namespace vantrel {

class NodeEditorDialog;

class ColumnValueDialog : public QDialog {
    Q_OBJECT
public:
    explicit ColumnValueDialog(NodeEditorDialog& editor);

    // Member to box (take false) or box to member (take true); a take of a
    // text without a number shows the message and returns false.
    bool SyncBoxes(bool take);
    QWidget* Control(int id) const { return controls_.Find(id); }

    // OK: takes the box, writes the column, refreshes, closes. Stays open
    // when the box holds no number.
    void accept() override;

    float columnValue = 0;

private:
    NodeEditorDialog& editor_;
    BuiltDialog controls_;
};

}  // namespace vantrel
