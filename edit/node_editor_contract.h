// What a node editor window needs of the editor that opens it: the document,
// which it reads and writes like every other part of the program and whose
// notices it observes itself, and a way to bring a node into the view. Only
// model and edit types, so the window is tested with a fake host.
#pragma once

#include <string>

#include "edit/path_document.h"

namespace vantrel {

class NodeEditorHost {
public:
    virtual ~NodeEditorHost() = default;
    virtual PathDocument& Document() = 0;
    // Pans the view so that node `node` of object `object` lies in its middle.
    virtual void CenterOnNode(int object, int node) = 0;
    // A short note for the status bar, such as why a button did nothing.
    virtual void Note(const std::string& text) { static_cast<void>(text); }
};

}  // namespace vantrel
