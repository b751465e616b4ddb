/*
 * Runs editor commands by name against the document and keeps track of the node editor dialogs. A
 * command's input is completed from the clipboard and the view's pointer before it runs, and its
 * result goes back out to the clipboard and as a status message. The dialogs are held as guarded
 * pointers in the order they were opened, so one that has been deleted elsewhere reads as null and
 * is skipped, and the last live one counts as the newest.
 */
#include "app/editor_workspace.h"

#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QEvent>

#include <algorithm>

#include "edit/command_table.h"
#include "view/path_view.h"

namespace vantrel {

EditorWorkspace::EditorWorkspace(QObject* parent) : QObject(parent) {}

EditorWorkspace::~EditorWorkspace() = default;

void EditorWorkspace::CenterOnNode(int object, int node) {
    if (view_) view_->CenterOnNode(object, node);
}

void EditorWorkspace::Note(const std::string& text) { emit statusMessage(QString::fromStdString(text)); }

void EditorWorkspace::OpenNodeEditor(QWidget* owner) {
    if (!editorFactory_) return;
    QDialog* editor = editorFactory_(owner, *this);
    if (!editor) return;
    editors_.emplace_back(editor);
    // The filter reports later shows and hides. The signal below is sent by hand, because an
    // editor the factory has already shown had its Show event before the filter was in place.
    editor->installEventFilter(this);
    emit nodeEditorShownChanged(NodeEditorShown());
}

void EditorWorkspace::ShowNodeEditor(QWidget* owner) {
    QDialog* newest = NodeEditor();
    if (!newest || NodeEditorShown()) {
        OpenNodeEditor(owner);
        return;
    }
    // Closing only hid it; it followed every change meanwhile.
    newest->show();
    newest->raise();
    newest->activateWindow();
}

bool EditorWorkspace::NodeEditorShown() const {
    for (const QPointer<QDialog>& editor : editors_) {
        if (editor && editor->isVisible()) return true;
    }
    return false;
}

bool EditorWorkspace::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
        emit nodeEditorShownChanged(NodeEditorShown());
    }
    return QObject::eventFilter(watched, event);
}

QDialog* EditorWorkspace::NodeEditor() const {
    for (auto it = editors_.rbegin(); it != editors_.rend(); ++it) {
        if (*it) return it->data();
    }
    return nullptr;
}

void EditorWorkspace::CloseNodeEditors() {
    // Entries whose dialog is gone are null, and deleting null does nothing. The list stays whole
    // until the loop ends, since a visible dialog being deleted can send a Hide event, and
    // eventFilter then walks the list.
    for (const QPointer<QDialog>& editor : editors_) delete editor.data();
    editors_.clear();
}

CommandResult EditorWorkspace::Run(std::string_view name) { return Run(name, CommandInput{}); }

CommandResult EditorWorkspace::Run(std::string_view name, CommandInput input) {
    const EditorCommand* command = FindEditorCommand(name);
    // For a command that takes text, the system clipboard replaces whatever clipboard text the
    // caller put in the input.
    if (!command) return CommandResult::Refused("No such command.");
    // The document ends an open gesture itself, in the command's one notice.
    if (command->takesText) input.clipboard = QGuiApplication::clipboard()->text().toStdString();
    if (view_) input.pointer = view_->PointerGround();
    CommandResult result = command->run(document_, input);
    // An empty result leaves the clipboard alone, so a command that copies nothing does not wipe
    // what the user had there.
    if (!result.clipboard.empty()) QGuiApplication::clipboard()->setText(QString::fromStdString(result.clipboard));
    if (!result.note.empty()) Note(result.note);
    return result;
}

bool EditorWorkspace::Undo() {
    return document_.Undo();
}

bool EditorWorkspace::Redo() {
    return document_.Redo();
}

}  // namespace vantrel
