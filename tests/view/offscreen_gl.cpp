/*
 * Get builds the shared instance on its first call, leaving its context current and its
 * framebuffer bound. The other methods act on the current context, so they rely on that still
 * being so. SetCorners replaces the texture, and UseMap(true) binds the latest one.
 */
#include "tests/view/offscreen_gl.h"

#include "view/gl_setup.h"
#include "view/image_file.h"
#include "view/surface_format.h"

namespace vantrel::test {

// A failed Create is remembered as null, so later calls do not try again.
OffscreenGL* OffscreenGL::Get() {
    // Never destroyed: the context must not outlive the application object.
    static OffscreenGL* instance = [] {
        auto* gl = new OffscreenGL;
        if (gl->Create()) return gl;
        delete gl;
        return static_cast<OffscreenGL*>(nullptr);
    }();
    return instance;
}

bool OffscreenGL::Create() {
    context_.setFormat(ViewSurfaceFormat());
    if (!context_.create()) return false;
    // The surface takes the format the context really got, which can differ from the one
    // requested.
    surface_.setFormat(context_.format());
    surface_.create();
    if (!context_.makeCurrent(&surface_)) return false;
    framebuffer_ = std::make_unique<QOpenGLFramebufferObject>(kWidth, kHeight,
                                                              QOpenGLFramebufferObject::CombinedDepthStencil);
    if (!framebuffer_->isValid() || !framebuffer_->bind()) return false;
    glViewport(0, 0, kWidth, kHeight);

    Upload();
    return true;
}

void OffscreenGL::SetCorners(unsigned char r, unsigned char g, unsigned char b) {
    corner_[0] = r, corner_[1] = g, corner_[2] = b;
    Upload();
}

void OffscreenGL::Upload() {
    // A ground picture whose corners are not white, so that the modulation
    // of points and lines by the corner mean shows in every colour.
    ImageRecord ground;
    ground.width = ground.height = 64;
    ground.pixels.resize(64 * 64 * 3);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            unsigned char* p = &ground.pixels[(y * 64 + x) * 3];
            // The largest values are 229, 186 and 252, so no channel wraps.
            p[0] = static_cast<unsigned char>(40 + 3 * x);
            p[1] = static_cast<unsigned char>(60 + 2 * y);
            p[2] = static_cast<unsigned char>((x ^ y) * 4);
        }
    }
    // First and last pixel of the first row, then of the last: 0, 63, 4032 and 4095.
    for (const int corner : {0, 63, 63 * 64, 63 * 64 + 63}) {
        unsigned char* p = &ground.pixels[corner * 3];
        p[0] = corner_[0], p[1] = corner_[1], p[2] = corner_[2];
    }
    if (texture_ != 0) glDeleteTextures(1, &texture_);
    texture_ = UploadGroundTexture(ground);
}

void OffscreenGL::UseMap(bool loaded) {
    if (loaded) {
        BindGroundTexture(texture_);
        ApplyTexturedGLState();
        return;
    }
    // Undoes an earlier UseMap(true), so the two states can alternate.
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glClearColor(0, 0, 0, 0);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_DONT_CARE);
}

std::vector<unsigned char> OffscreenGL::ReadColour() const {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(kWidth) * kHeight * 3);
    // Rows without padding fill exactly 320 * 240 * 3 = 230400 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

}  // namespace vantrel::test
