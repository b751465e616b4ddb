// The node editor's context menus: on a row of the object list and of the
// node list, the commands that apply to that object or node (Go to, Select,
// Delete, Copy). Each goes through the document like every other change.
#pragma once

namespace vantrel {

class NodeEditorDialog;

void InstallListMenus(NodeEditorDialog& editor);

}  // namespace vantrel
