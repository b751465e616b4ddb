#include "ui/column_value_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/box_exchange.h"
#include "ui/node_editor_dialog.h"

namespace vantrel {

Ccoldlg::Ccoldlg(Cdlg& editor) : QDialog(&editor), editor_(editor) {
    setObjectName(QStringLiteral("Ccoldlg"));
    controls_ = BuildDialog(*this, kColumnValueTemplate, [](const ControlTemplate&, QWidget*) -> QWidget* {
        return nullptr;  // the template has no list view
    });
    setModal(true);
    if (QLabel* label = controls_.LabelWithText("Enter Value to set :")) label->setBuddy(GetDlgItem(kIdColumnValueBox));
    connect(static_cast<QPushButton*>(GetDlgItem(kIdOk)), &QPushButton::clicked, this, &QDialog::accept);
    connect(static_cast<QPushButton*>(GetDlgItem(kIdCancel)), &QPushButton::clicked, this, &QDialog::reject);
    DoDataExchange(false);
    auto* box = static_cast<QLineEdit*>(GetDlgItem(kIdColumnValueBox));
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
}

bool Ccoldlg::DoDataExchange(bool take) {
    auto& box = *static_cast<QLineEdit*>(GetDlgItem(kIdColumnValueBox));
    if (!take) {
        ShowReal(box, columnValue);
        return true;
    }
    return TakeReal(box, columnValue);
}

void Ccoldlg::accept() {
    if (!DoDataExchange(true)) return;
    const int column = editor_.clickedColumn;
    const int object = editor_.listedObject;
    NodeEditorHost& host = editor_.Host();
    // Column 0 holds the node numbers; column c shows field c - 1.
    if (column >= 1 && column <= PathNode::kFieldCount) host.Document().SetColumn(object, column - 1, columnValue);
    host.Refresh().RefreshNodeGrid(object);
    host.Refresh().Repaint();
    QDialog::accept();
}

}  // namespace vantrel
