// The scene walk drawn in immediate mode.
#include "view/gl_scene_sink.h"

#include <GL/gl.h>

namespace vantrel {

void GLSceneSink::Ground() {
    glBegin(GL_QUADS);
    glColor3f(1.0f, 1.0f, 1.0f);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(-kGroundHalf, -kGroundHalf, 0.0f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(kGroundHalf, -kGroundHalf, 0.0f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(kGroundHalf, kGroundHalf, 0.0f);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(-kGroundHalf, kGroundHalf, 0.0f);
    glEnd();
}

void GLSceneSink::Colour(float r, float g, float b) { glColor3f(r, g, b); }

void GLSceneSink::PointSize(float size) { glPointSize(size); }

void GLSceneSink::LineWidth(float width) { glLineWidth(width); }

void GLSceneSink::PointSmoothing(bool on) {
    if (on) {
        glEnable(GL_POINT_SMOOTH);
    } else {
        glDisable(GL_POINT_SMOOTH);
    }
}

void GLSceneSink::InitNames() { glInitNames(); }

// Names are ignored outside selection mode, so display frames draw the same
// pixels as picking frames.
void GLSceneSink::PushName(NodeRef name) { glPushName(static_cast<GLuint>(name)); }

void GLSceneSink::PopName() { glPopName(); }

void GLSceneSink::Points(std::span<const SceneVertex> points) {
    glBegin(GL_POINTS);
    for (const SceneVertex& p : points) glVertex3f(p.x, p.y, 0.0f);
    glEnd();
}

void GLSceneSink::Lines(std::span<const SceneSegment> lines) {
    glBegin(GL_LINES);
    for (const SceneSegment& l : lines) {
        glVertex3f(l.x1, l.y1, l.z);
        glVertex3f(l.x2, l.y2, l.z);
    }
    glEnd();
}

void GLSceneSink::Quads(std::span<const SceneQuad> quads) {
    glBegin(GL_QUADS);
    for (const SceneQuad& q : quads) {
        for (const SceneVertex& c : q.corners) glVertex3f(c.x, c.y, 0.0f);
    }
    glEnd();
}

// Without the depth test nothing is tested and the depth buffer keeps the
// ground's depths, so what follows is tested as it would be without the
// underlay.
void GLSceneSink::Underlay(bool on) {
    if (on) {
        depthTestBeforeUnderlay_ = glIsEnabled(GL_DEPTH_TEST) == GL_TRUE;
        glDisable(GL_DEPTH_TEST);
    } else if (depthTestBeforeUnderlay_) {
        glEnable(GL_DEPTH_TEST);
    }
}

}  // namespace vantrel
