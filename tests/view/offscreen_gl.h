// One offscreen OpenGL context with a framebuffer of the view's kind (colour,
// combined depth and stencil as the widget's own), the ground texture, and
// the GL state of a loaded or a missing map.bmp, switchable between draws.
#pragma once

#include <GL/gl.h>

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>

#include <memory>
#include <vector>

#include "view/cpu_pick.h"

namespace vantrel::test {

class OffscreenGL {
public:
    // Null when no context can be made (no display).
    static OffscreenGL* Get();

    int Width() const { return kWidth; }
    int Height() const { return kHeight; }
    PickViewport Viewport() const { return {0, 0, kWidth, kHeight}; }

    // The state SetupGL leaves: texture, depth test and clear colour with a
    // map, GL defaults without one.
    void UseMap(bool loaded);
    // Uploads the ground picture again with these four corner pixels (their
    // mean modulates every point and line).
    void SetCorners(unsigned char r, unsigned char g, unsigned char b);
    // The colour buffer, bottom row first, three bytes a pixel.
    std::vector<unsigned char> ReadColour() const;

    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;

private:
    OffscreenGL() = default;
    bool Create();
    void Upload();

    QOpenGLContext context_;
    QOffscreenSurface surface_;
    std::unique_ptr<QOpenGLFramebufferObject> framebuffer_;
    unsigned texture_ = 0;
    unsigned char corner_[3] = {230, 190, 150};
};

}  // namespace vantrel::test
