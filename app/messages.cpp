/*
 * Shows a warning box and waits in exec() until it is closed.
 */
#include "app/messages.h"

#include <QMessageBox>

namespace vantrel {

void ShowProblem(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Warning, "vantrel", text, QMessageBox::Ok, parent);
    box.exec();
}

}  // namespace vantrel
