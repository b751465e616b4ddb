// The offscreen context every GL benchmark of a run shares: an 800 x 800
// framebuffer with a depth buffer, the state of a loaded map, and the
// capacity-size network with every type shown.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>

#include <memory>

#include "model/path_network.h"
#include "view/camera.h"
#include "view/scene_renderer.h"

namespace vantrel::bench {

constexpr int kFramebufferSize = 800;
// Zoomed out as far as the ground still shows: most of the town is in view.
constexpr Camera kCamera{0, 0, -3900};
constexpr int kSelectedObject = 2500;

// The one QApplication of the benchmark program, made on first use.
QApplication& GuiApplication();

class OffscreenGL {
public:
    // Null when no context can be made.
    static OffscreenGL* Get();

    PathNetwork& Network() { return *network_; }
    // Makes this context and its framebuffer current again: a benchmark that
    // opens an editor window hands the thread to that window's context, and
    // every GL call after it would go nowhere and measure nothing.
    bool MakeCurrent();
    bool IsCurrent() const;

private:
    static std::unique_ptr<OffscreenGL> Create();

    QOpenGLContext context_;
    QOffscreenSurface surface_;
    std::unique_ptr<QOpenGLFramebufferObject> framebuffer_;
    std::unique_ptr<PathNetwork> network_;
};

// The capacity network with all types shown, nothing or object 2500 selected.
SceneInputs Scene(PathNetwork& net, bool selected);

// False, with the benchmark skipped, when there is no context or it cannot
// be made current; on true the fixture's context is current.
bool Ready(benchmark::State& state, OffscreenGL* gl);

// After the timed frames: false, with an error, when they went to another
// context or drew nothing (the middle of the framebuffer still cleared), so a
// frame that cost nothing cannot pass for a fast one.
bool Drawn(benchmark::State& state, OffscreenGL* gl);

}  // namespace vantrel::bench
