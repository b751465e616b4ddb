/*
 * Copies framebuffer pixels into a square texture and draws them back as one quad over the
 * viewport. A whole copy has to come first; partial copies then patch it for as long as the
 * viewport stays the same.
 */
#include "view/kept_layer.h"

#include <GL/gl.h>

namespace vantrel {

void KeptLayer::Reset() {
    texture_ = 0;
    size_ = 0;
    holds_ = false;
}

void KeptLayer::Store(const PixelRect& rect, const PixelRect& viewport) {
    const bool whole = rect == viewport;
    // Patching an empty layer, or one made for another viewport, would mix two pictures, so the
    // layer counts as empty until the next whole copy.
    if (!whole && (!holds_ || viewport != viewport_)) {
        holds_ = false;
        return;
    }
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    if (texture_ == 0) glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    int size = 1;
    while (size < viewport[2] || size < viewport[3]) size *= 2;
    // New storage has undefined contents, but the size changes only along with the viewport or
    // after Reset, when the copy is a whole one.
    if (size != size_) {
        size_ = size;
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, size, size, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    }
    // Texel (0, 0) is the viewport's lower left corner: with the viewport at (10, 20), a rect at
    // (110, 70) lands at (100, 50).
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, rect[0] - viewport[0], rect[1] - viewport[1], rect[0], rect[1], rect[2],
                        rect[3]);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    viewport_ = viewport;
    holds_ = true;
}

void KeptLayer::Draw(const PixelRect& viewport) const {
    // The attribute stack does not cover matrices, so these are pushed separately.
    glPushAttrib(GL_ENABLE_BIT | GL_TEXTURE_BIT | GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    // This also stops the quad from writing depth.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    // Every pixel's centre on its texel's centre.
    const float s = static_cast<float>(viewport[2]) / size_, t = static_cast<float>(viewport[3]) / size_;
    // An 800 x 600 viewport uses a 1024 texture, so s is 0.78125 and t about 0.586.
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(-1, -1);
    glTexCoord2f(s, 0);
    glVertex2f(1, -1);
    glTexCoord2f(s, t);
    glVertex2f(1, 1);
    glTexCoord2f(0, t);
    glVertex2f(-1, 1);
    glEnd();
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
}

}  // namespace vantrel
