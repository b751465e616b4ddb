// Draws the path network into the current OpenGL context in immediate mode:
// ground, visible objects, connection-mode points, the selected object with
// its arrows and the selected node's cross. Node points carry their NodeRef
// as selection name, so picking runs the same drawing in GL_SELECT mode.
#pragma once

#include <optional>

#include "edit/path_editor.h"
#include "model/path_network.h"
#include "ui/node_editor_interfaces.h"

namespace vantrel {

// Everything one frame reads; the renderer never writes any of it.
struct SceneInputs {
    const PathNetwork* network = nullptr;
    Selection selection;
    const ConnectState* connect = nullptr;  // null: not collecting
    DisplaySwitches switches;
};

// The two strokes of an arrowhead on a link from (x1, y1) to its tip (x2, y2).
struct ArrowStrokes {
    float ax, ay;  // end of the first stroke
    float bx, by;  // end of the second stroke
};

// Strokes of length 3 leaving the tip at 30 degrees either side of the link,
// on the source's side. A link of zero length has no direction: no arrow.
std::optional<ArrowStrokes> ArrowFor(float x1, float y1, float x2, float y2);

// Preconditions: a current context, the projection loaded, the modelview
// matrix selected. Clears the buffers and loads the identity itself.
void RenderScene(const SceneInputs& scene);

}  // namespace vantrel
