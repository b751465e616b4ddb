// Draws the path network into the current OpenGL context in immediate mode:
// ground, visible objects, connection-mode points, the selected object with
// its arrows and the selected node's cross. Node points carry their NodeRef
// as selection name, so picking runs the same drawing in GL_SELECT mode.
#pragma once

#include "view/scene_walk.h"

namespace vantrel {

// Preconditions: a current context, the projection loaded, the modelview
// matrix selected. Clears the buffers and loads the identity itself.
// The pick draws ScenePart::Picked, without the marks.
void RenderScene(const SceneInputs& scene, ScenePart parts = ScenePart::All);

}  // namespace vantrel
