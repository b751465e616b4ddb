/*
 * Projects the world origin to learn the window depth of the ground, then unprojects the pixel at
 * that depth, reading all matrices from the current context.
 */
#include "view/screen_to_world.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

namespace vantrel {

bool ScreenToGround(int x, int y, WorldPoint& out) {
    GLdouble modelview[16];
    GLdouble projection[16];
    GLint viewport[4] = {};
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    if (viewport[2] <= 0 || viewport[3] <= 0) return false;

    const float winX = static_cast<float>(x);
    // Window y counts from the bottom in OpenGL and from the top in the client: in a viewport 600
    // high, y = 590 becomes 10.
    const float winY = static_cast<float>(viewport[3] - y);
    // Without rotation every point of z = 0 has the window depth of the origin.
    GLdouble ox, oy, winZ;
    if (gluProject(0.0, 0.0, 0.0, modelview, projection, viewport, &ox, &oy, &winZ) != GL_TRUE) return false;
    GLdouble wx, wy, wz;
    if (gluUnProject(winX, winY, winZ, modelview, projection, viewport, &wx, &wy, &wz) != GL_TRUE) return false;
    if (!std::isfinite(wx) || !std::isfinite(wy) || !std::isfinite(wz)) return false;
    out.x = static_cast<float>(wx);
    out.y = static_cast<float>(wy);
    out.z = static_cast<float>(wz);
    return true;
}

}  // namespace vantrel
