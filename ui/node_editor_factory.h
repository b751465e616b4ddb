// Builds a node editor window: a modeless window owned by `owner` (the main
// window), acting on `host`'s document. The editor's workspace calls it
// through the factory the application registers, so that it needs no
// knowledge of the window.
#pragma once

#include "edit/node_editor_contract.h"

class QDialog;
class QWidget;

namespace vantrel {

QDialog* CreateNodeEditor(QWidget* owner, NodeEditorHost& host);

}  // namespace vantrel
