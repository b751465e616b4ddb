#include "ui/node_editor_factory.h"

#include "ui/node_editor_dialog.h"

namespace vantrel {

QDialog* CreateNodeEditor(QWidget* owner, NodeEditorHost& host) {
    auto* editor = new NodeEditorDialog(owner, host);  // owned by `owner`, gone with it
    editor->Open();
    return editor;
}

}  // namespace vantrel
