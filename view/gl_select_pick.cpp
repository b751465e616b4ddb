#include "view/gl_select_pick.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "view/gl_setup.h"

namespace vantrel {

namespace {
constexpr int kSelectBufferWords = 32;
constexpr double kPickRegion = 13.0;
// Words 1..19 are scanned. Name counts (0, 1) and depth words (far above the
// upper bound for geometry at z = 0 and 0.1) are never accepted, so what is
// left are node names in drawing order.
constexpr int kFirstScanned = 1;
constexpr int kLastScanned = 19;
constexpr GLuint kLowestName = 1;
constexpr GLuint kHighestName = 99999999;
}  // namespace

std::pair<NodeRef, NodeRef> GLSelectPick(const SceneInputs& scene, const Camera& camera,
                                         double aspectRatio, int x, int y) {
    GLuint selectBuffer[kSelectBufferWords] = {};
    GLint viewportCoords[4] = {};
    glSelectBuffer(kSelectBufferWords, selectBuffer);
    glGetIntegerv(GL_VIEWPORT, viewportCoords);

    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glRenderMode(GL_SELECT);
    glLoadIdentity();
    gluPickMatrix(static_cast<double>(x), static_cast<double>(viewportCoords[3] - y), kPickRegion,
                  kPickRegion, viewportCoords);
    LoadProjection(camera, aspectRatio, kPickFarPlane);
    glMatrixMode(GL_MODELVIEW);

    RenderScene(scene);

    const GLint hits = glRenderMode(GL_RENDER);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    if (hits <= 0) return {0, 0};

    NodeRef found[2] = {0, 0};
    int accepted = 0;
    for (int i = kFirstScanned; i <= kLastScanned && accepted < 2; ++i) {
        const GLuint word = selectBuffer[i];
        if (word > kLowestName && word < kHighestName) found[accepted++] = static_cast<NodeRef>(word);
    }
    return {found[0], found[1]};
}

}  // namespace vantrel
