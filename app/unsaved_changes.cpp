/*
 * Asks in a modal warning box what to do with unwritten changes and turns the button into an
 * UnsavedAnswer. It only asks: saving or discarding is left to the caller.
 */
#include "app/unsaved_changes.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMessageBox>

namespace vantrel {

UnsavedAnswer AskAboutUnsavedChanges(QWidget* parent, const QString& whatSaveDoes, const QString& name) {
    QMessageBox box(QMessageBox::Warning, QCoreApplication::applicationName(),
                    "The network has changes that are not written to a file.",
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    box.setObjectName(name);
    box.setInformativeText(whatSaveDoes);
    // Platforms word this standard button differently; the fixed text gives the same label and
    // shortcut letter on each.
    box.button(QMessageBox::Discard)->setText("&Discard");
    // Enter saves, so a hasty key press does not lose the changes.
    box.setDefaultButton(QMessageBox::Save);
    switch (box.exec()) {
        case QMessageBox::Save: return UnsavedAnswer::Save;
        case QMessageBox::Discard: return UnsavedAnswer::Discard;
        default: return UnsavedAnswer::Cancel;  // Esc and the close box too
    }
}

}  // namespace vantrel
