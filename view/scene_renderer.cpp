// The immediate-mode frame: the whole scene walk drawn as it comes.
#include "view/scene_renderer.h"

#include <GL/gl.h>

#include "view/gl_scene_sink.h"

namespace vantrel {

void RenderScene(const SceneInputs& scene, ScenePart parts) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    GLSceneSink sink;
    WalkScene(scene, sink, parts);
}

}  // namespace vantrel
