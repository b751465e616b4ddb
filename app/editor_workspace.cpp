#include "app/editor_workspace.h"

#include <QDialog>
#include <QEvent>

#include <algorithm>

#include "model/check/network_check.h"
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
    for (const QPointer<QDialog>& editor : editors_) delete editor.data();
    editors_.clear();
}

void EditorWorkspace::New() {
    CommandScope step(document_, "New");
    document_.ClearNetwork();
    document_.SetSelection({0, -1});
}

int EditorWorkspace::JoinNearEnds() {
    const std::vector<check::NearEnds> pairs = check::NearEndPairs(document_.Network());
    if (pairs.empty()) return 0;
    CommandScope step(document_, "Join Near Ends");
    for (const check::NearEnds& pair : pairs) document_.MatchUpNodes(pair.other, pair.end);
    return static_cast<int>(pairs.size());
}

bool EditorWorkspace::Undo() {
    return document_.Undo();
}

bool EditorWorkspace::Redo() {
    return document_.Redo();
}

}  // namespace vantrel
