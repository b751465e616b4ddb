// The commands on the set of selected nodes that act on the document as a
// whole: Select All, Select None, Select Connected, and copy, cut, paste and
// duplicate through the system clipboard, where copied objects travel as the
// text of a path section. Each returns the note the status bar shows.
#pragma once

#include <QString>

namespace vantrel {

class EditorWorkspace;

// Every node of the shown types; none; the objects joined to the set (or to
// the selected object while the set is empty).
QString SelectAll(EditorWorkspace& workspace);
QString SelectNone(EditorWorkspace& workspace);
QString SelectConnected(EditorWorkspace& workspace);

// The objects that hold a node of the set (or the selected object while the
// set is empty) go to the clipboard; Cut then deletes their nodes, one step.
QString Copy(EditorWorkspace& workspace);
QString Cut(EditorWorkspace& workspace);

// Where pasted objects go: with the centre of what was copied under the
// pointer, where they were, or a little beside where they were (Duplicate).
enum class PastePlace { UnderPointer, InPlace, Beside };
QString Paste(EditorWorkspace& workspace, PastePlace place);
// Copy, then paste beside the original.
QString Duplicate(EditorWorkspace& workspace);

// How far Duplicate moves the copy, in world units along x and y.
constexpr float kDuplicateOffset = 5.0f;

}  // namespace vantrel
