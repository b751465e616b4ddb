/*
 * Sets up one offscreen OpenGL context on first use and hands it to the benchmarks, with a scene
 * to draw and checks around the timing. Get builds the context, framebuffer, ground texture and
 * network once. A benchmark passes the pointer to Ready before its timed loop, which rebinds the
 * shared context, and to Drawn afterwards, which reads back a pixel of the last frame.
 */
#include "bench/gui/gl_fixture.h"

#include <GL/gl.h>

#include <QApplication>

#include "bench/bench_app.h"
#include "tools/capacity/capacity_network.h"
#include "view/gl_setup.h"
#include "view/image_file.h"
#include "view/surface_format.h"

namespace vantrel::bench {

OffscreenGL* OffscreenGL::Get() {
    // Create runs on the first call only. A null result is kept as well, so a failed setup is not
    // tried again.
    static std::unique_ptr<OffscreenGL> instance = Create();
    return instance.get();
}

QApplication& GuiApplication() {
    // One application for every benchmark, whichever runs first: the editor
    // needs widgets, so it is a QApplication. It lives until the process ends.
    static QApplication* app = [] {
        QApplication::setApplicationName("vantrel");
        // Never deleted, so the application still exists when the static OffscreenGL in Get is
        // destroyed at exit.
        return new QApplication(KeptArgc(), KeptArgv());
    }();
    return *app;
}

std::unique_ptr<OffscreenGL> OffscreenGL::Create() {
    GuiApplication();
    auto gl = std::unique_ptr<OffscreenGL>(new OffscreenGL);
    gl->context_.setFormat(ViewSurfaceFormat());
    if (!gl->context_.create()) return nullptr;
    // The surface takes the format the context really got, which may differ from the one
    // requested; makeCurrent needs the two to be compatible.
    gl->surface_.setFormat(gl->context_.format());
    gl->surface_.create();
    if (!gl->context_.makeCurrent(&gl->surface_)) return nullptr;
    // Creating a framebuffer object needs a current context, so this follows makeCurrent.
    gl->framebuffer_ = std::make_unique<QOpenGLFramebufferObject>(
        kFramebufferSize, kFramebufferSize, QOpenGLFramebufferObject::Depth);
    gl->framebuffer_->bind();
    glViewport(0, 0, kFramebufferSize, kFramebufferSize);

    // A ground picture with white corners, so the state is that of a loaded map.
    ImageRecord ground;
    ground.width = ground.height = 256;
    ground.pixels.assign(256 * 256 * 3, 255);
    // Three bytes a pixel, 256 pixels a row: bytes 76800 to 115199 are rows 100 to 149, which turn
    // grey while the corners stay 255.
    for (std::size_t i = 256 * 3 * 100; i < 256 * 3 * 150; ++i) ground.pixels[i] = 90;
    UploadGroundTexture(ground);
    ApplyTexturedGLState();

    gl->network_ = std::make_unique<PathNetwork>();
    capacity::FillCapacityNetwork(*gl->network_, 1);
    return gl;
}

bool OffscreenGL::MakeCurrent() {
    if (!context_.makeCurrent(&surface_)) return false;
    framebuffer_->bind();
    glViewport(0, 0, kFramebufferSize, kFramebufferSize);
    return IsCurrent();
}

bool OffscreenGL::IsCurrent() const { return QOpenGLContext::currentContext() == &context_; }

SceneInputs Scene(PathNetwork& net, bool selected) {
    SceneInputs scene;
    scene.network = &net;
    scene.selection = selected ? Selection{kSelectedObject, 0} : Selection{};
    // Static because the scene keeps only its address and is returned by value.
    static const ConnectState idle;
    scene.connect = &idle;
    scene.switches.carsVisible = scene.switches.pedsVisible = scene.switches.boatsVisible = true;
    return scene;
}

bool Ready(benchmark::State& state, OffscreenGL* gl) {
    if (!gl) {
        state.SkipWithError("no OpenGL context (run under a display or xvfb-run)");
        return false;
    }
    if (!gl->MakeCurrent()) {
        state.SkipWithError("the benchmarks' OpenGL context cannot be made current");
        return false;
    }
    return true;
}

bool Drawn(benchmark::State& state, OffscreenGL* gl) {
    if (!gl->IsCurrent()) {
        state.SkipWithError("the frames went to another context than the benchmarks' own");
        return false;
    }
    GLfloat clear[4] = {};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    GLubyte pixel[4] = {};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(kFramebufferSize / 2, kFramebufferSize / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    bool cleared = true;
    // Rounds the clear colour to a byte as stored: 0.2 gives 51.5, cut to 51. Alpha is not
    // compared.
    for (int c = 0; c < 3; ++c) cleared = cleared && pixel[c] == static_cast<GLubyte>(clear[c] * 255.0f + 0.5f);
    if (cleared) {
        state.SkipWithError("the frames left the framebuffer as cleared");
        return false;
    }
    return true;
}

}  // namespace vantrel::bench
