/*
 * Asks for one number and, on OK, writes it into a column of the editor's listed object through
 * the host's document. The value passes from the box to columnValue in SyncBoxes, and from there
 * to SetColumn.
 */
#include "ui/column_value_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/box_exchange.h"
#include "ui/node_editor_dialog.h"

namespace vantrel {

ColumnValueDialog::ColumnValueDialog(NodeEditorDialog& editor) : QDialog(&editor), editor_(editor) {
    setObjectName(QStringLiteral("ColumnValueDialog"));
    // BuildDialog sets the geometry of each widget without a null check, so the maker may return
    // null only while the template has no list view.
    controls_ = BuildDialog(*this, kColumnValueTemplate, [](const ControlTemplate&, QWidget*) -> QWidget* {
        return nullptr;  // the template has no list view
    });
    setModal(true);
    if (QLabel* label = controls_.LabelWithText("Enter Value to set :")) label->setBuddy(Control(kIdColumnValueBox));
    connect(static_cast<QPushButton*>(Control(kIdOk)), &QPushButton::clicked, this, &QDialog::accept);
    connect(static_cast<QPushButton*>(Control(kIdCancel)), &QPushButton::clicked, this, &QDialog::reject);
    SyncBoxes(false);
    auto* box = static_cast<QLineEdit*>(Control(kIdColumnValueBox));
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
}

bool ColumnValueDialog::SyncBoxes(bool take) {
    auto& box = *static_cast<QLineEdit*>(Control(kIdColumnValueBox));
    if (!take) {
        ShowReal(box, columnValue);
        return true;
    }
    return TakeReal(box, columnValue);
}

void ColumnValueDialog::accept() {
    if (!SyncBoxes(true)) return;
    const int column = editor_.clickedColumn;
    const int object = editor_.listedObject;
    NodeEditorHost& host = editor_.Host();
    // Column 0 holds the node numbers; column c shows field c - 1.
    if (column >= 1 && column <= PathNode::kFieldCount) host.Document().SetColumn(object, column - 1, columnValue);
    // A column outside 1..kFieldCount also gets here: the dialog closes and nothing is written.
    QDialog::accept();
}

}  // namespace vantrel
