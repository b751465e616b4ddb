// Builds a node editor window: a modeless window owned by `owner` (the main
// window), acting on `host`'s network. The view calls it through the factory
// the application registers, so the view needs no knowledge of the window.
#pragma once

#include "edit/node_editor_contract.h"

class QWidget;

namespace vantrel {

NodeEditorPanel* CreateNodeEditor(QWidget* owner, NodeEditorHost& host);

}  // namespace vantrel
