// The pick by drawing the scene in GL_SELECT mode, and the scan of its hits.
#include "view/gl_select_pick.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <type_traits>

#include "view/gl_setup.h"
#include "view/nearest_hit.h"
#include "view/pick_buffer.h"

namespace vantrel {

static_assert(std::is_same_v<GLuint, std::uint32_t>, "the hit buffer is read as 32-bit words");

// Room for every record of a full network, with its links, under the pointer.
constexpr int kMostWords = 1 << 22;

GLSelectHits GLSelectRecords(const SceneInputs& scene, const Camera& camera, double aspectRatio, int x, int y,
                             int bufferWords) {
    GLSelectHits hits;
    hits.words.assign(bufferWords, 0);
    GLint viewportCoords[4] = {};
    // The buffer has to be registered before GL_SELECT mode is entered, and the vector must not be
    // resized until that mode is left, because the GL writes into it directly.
    glSelectBuffer(bufferWords, hits.words.data());
    glGetIntegerv(GL_VIEWPORT, viewportCoords);

    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glRenderMode(GL_SELECT);
    glLoadIdentity();
    // The GL counts rows from the bottom, so in a viewport 600 high a y of 100 becomes 500. The
    // pick matrix is multiplied in before the projection, so it narrows the already projected
    // scene to the region.
    gluPickMatrix(static_cast<double>(x), static_cast<double>(viewportCoords[3] - y), kPickRegion,
                  kPickRegion, viewportCoords);
    LoadProjection(camera, aspectRatio, kPickFarPlane);
    glMatrixMode(GL_MODELVIEW);

    // Marks are no targets: a ring crossing the region must add no record.
    RenderScene(scene, ScenePart::Picked);

    // Leaving selection mode is what yields the record count, so this must come before the buffer
    // is read.
    hits.records = glRenderMode(GL_RENDER);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    return hits;
}

std::pair<NodeRef, NodeRef> GLSelectPick(const SceneInputs& scene, const Camera& camera,
                                         double aspectRatio, int x, int y) {
    const GLSelectHits hits = GLSelectRecords(scene, camera, aspectRatio, x, y, kSelectBufferWords);
    if (hits.records < 0) {
        // Too many hits for the buffer: again with room for all of them, and
        // the nearest node alone.
        GLSelectHits all;
        for (int words = 1 << 12; words <= kMostWords; words *= 4) {
            all = GLSelectRecords(scene, camera, aspectRatio, x, y, words);
            if (all.records >= 0) break;
        }
        if (all.records < 0) return {0, 0};
        GLint viewport[4] = {};
        glGetIntegerv(GL_VIEWPORT, viewport);
        const PickViewport region{viewport[0], viewport[1], viewport[2], viewport[3]};
        return {NearestHitNode(all.words, all.records, scene, PickProjectionMatrix(camera, aspectRatio, region, x, y)),
                0};
    }
    if (hits.records == 0) return {0, 0};
    return ScanHitWords(hits.words.data(), kSelectBufferWords);
}

}  // namespace vantrel
