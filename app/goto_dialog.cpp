/*
 * Collects two texts and returns them unparsed; the main window reads them after acceptance and
 * has ReadGoToRequest turn them into numbers or a problem message.
 */
#include "app/goto_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>

namespace vantrel {

GoToDialog::GoToDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("GoToDialog");
    setWindowTitle("Go to Object");
    object_ = new QLineEdit(this);
    object_->setObjectName("ObjectNumber");
    node_ = new QLineEdit(this);
    node_->setObjectName("NodeNumber");
    node_->setPlaceholderText("none");
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // OK accepts whatever was typed, even an empty object field.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QFormLayout(this);
    // The ampersands give Alt+O and Alt+N, which work because addRow makes each field its label's
    // buddy.
    layout->addRow("&Object:", object_);
    layout->addRow("&Node (0 to 11, optional):", node_);
    layout->addRow(buttons);
    object_->setFocus();
}

QString GoToDialog::ObjectText() const { return object_->text(); }
QString GoToDialog::NodeText() const { return node_->text(); }

}  // namespace vantrel
