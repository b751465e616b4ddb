// Frame and pick time of the view's immediate-mode drawing on a network
// filled to capacity, every type shown, against the same points and lines
// drawn with one glDrawArrays call each. Runs in an offscreen context with an
// 800 x 800 framebuffer; glFinish ends every measured frame.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>

#include <memory>
#include <vector>

#include "bench/bench_app.h"
#include "tools/capacity/capacity_network.h"
#include "view/gl_select_pick.h"
#include "view/gl_setup.h"
#include "view/image_file.h"
#include "view/scene_renderer.h"
#include "view/surface_format.h"

namespace vantrel::bench {
namespace {

constexpr int kFramebufferSize = 800;
// Zoomed out as far as the ground still shows: most of the town is in view.
constexpr Camera kCamera{0, 0, -3900};
constexpr int kSelectedObject = 2500;

// One offscreen context for every benchmark of the run.
class OffscreenGL {
public:
    static OffscreenGL* Get() {
        static std::unique_ptr<OffscreenGL> instance = Create();
        return instance.get();
    }

    PathNetwork& Network() { return *network_; }

private:
    static std::unique_ptr<OffscreenGL> Create() {
        if (!QGuiApplication::instance()) {
            static std::unique_ptr<QGuiApplication> app =
                std::make_unique<QGuiApplication>(KeptArgc(), KeptArgv());
        }
        auto gl = std::unique_ptr<OffscreenGL>(new OffscreenGL);
        gl->context_.setFormat(ViewSurfaceFormat());
        if (!gl->context_.create()) return nullptr;
        gl->surface_.setFormat(gl->context_.format());
        gl->surface_.create();
        if (!gl->context_.makeCurrent(&gl->surface_)) return nullptr;
        gl->framebuffer_ = std::make_unique<QOpenGLFramebufferObject>(
            kFramebufferSize, kFramebufferSize, QOpenGLFramebufferObject::Depth);
        gl->framebuffer_->bind();
        glViewport(0, 0, kFramebufferSize, kFramebufferSize);

        // A ground picture with white corners, so the state is that of a loaded map.
        ImageRecord ground;
        ground.width = ground.height = 256;
        ground.pixels.assign(256 * 256 * 3, 255);
        for (std::size_t i = 256 * 3 * 100; i < 256 * 3 * 150; ++i) ground.pixels[i] = 90;
        UploadGroundTexture(ground);
        ApplyTexturedGLState();

        gl->network_ = std::make_unique<PathNetwork>();
        capacity::FillCapacityNetwork(*gl->network_, 1);
        return gl;
    }

    QOpenGLContext context_;
    QOffscreenSurface surface_;
    std::unique_ptr<QOpenGLFramebufferObject> framebuffer_;
    std::unique_ptr<PathNetwork> network_;
};

SceneInputs Scene(PathNetwork& net, bool selected) {
    SceneInputs scene;
    scene.network = &net;
    scene.selection = selected ? Selection{kSelectedObject, 0} : Selection{};
    static const ConnectState idle;
    scene.connect = &idle;
    scene.switches.carsVisible = scene.switches.pedsVisible = scene.switches.boatsVisible = true;
    return scene;
}

// The points and link lines one frame draws, flattened for glDrawArrays.
struct Geometry {
    std::vector<float> points;  // x, y, z
    std::vector<float> lines;
};

void AddLine(Geometry& g, const PathNode& a, const PathNode& b) {
    g.lines.insert(g.lines.end(), {a.x, a.y, 0.1f, b.x, b.y, 0.1f});
}

Geometry SceneGeometry(const SceneInputs& scene) {
    Geometry g;
    const PathNetwork& net = *scene.network;
    const int s = scene.selection.selectedObject;
    auto walk = [&](int i, bool links) {
        const PathObject& object = net.objects[i];
        for (const PathNode& node : object.nodes) {
            if (node.kind == 0) break;
            g.points.insert(g.points.end(), {node.x, node.y, 0.0f});
            const int t = LinkIndex(node.nextNode);
            if (links && t >= 0) AddLine(g, node, object.nodes[t]);
        }
    };
    for (int i = 1; i <= net.objectCount; ++i) {
        if (i != s && net.objects[i].type != ObjectType::None) walk(i, s == 0);
    }
    if (s != 0) walk(s, true);
    return g;
}

bool Ready(benchmark::State& state, OffscreenGL* gl) {
    if (gl) return true;
    state.SkipWithError("no OpenGL context (run under a display or xvfb-run)");
    return false;
}

void BM_FrameImmediate(benchmark::State& state) {
    OffscreenGL* gl = OffscreenGL::Get();
    if (!Ready(state, gl)) return;
    const SceneInputs scene = Scene(gl->Network(), state.range(0) != 0);
    for (auto _ : state) {
        LoadDisplayProjection(kCamera, 1.0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        RenderScene(scene);
        glFinish();
    }
}

void BM_FrameVertexArrayBaseline(benchmark::State& state) {
    OffscreenGL* gl = OffscreenGL::Get();
    if (!Ready(state, gl)) return;
    const Geometry g = SceneGeometry(Scene(gl->Network(), state.range(0) != 0));
    const auto pointCount = static_cast<GLsizei>(g.points.size() / 3);
    const auto lineVertexCount = static_cast<GLsizei>(g.lines.size() / 3);
    state.counters["points"] = pointCount;
    state.counters["lines"] = lineVertexCount / 2;
    glEnableClientState(GL_VERTEX_ARRAY);
    for (auto _ : state) {
        LoadDisplayProjection(kCamera, 1.0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glBegin(GL_QUADS);
        glColor3f(1, 1, 1);
        glTexCoord2f(0, 0); glVertex3f(-2000, -2000, 0);
        glTexCoord2f(1, 0); glVertex3f(2000, -2000, 0);
        glTexCoord2f(1, 1); glVertex3f(2000, 2000, 0);
        glTexCoord2f(0, 1); glVertex3f(-2000, 2000, 0);
        glEnd();
        glDisable(GL_POINT_SMOOTH);  // square points, as the scene draws most of them
        glPointSize(11);
        glColor3f(0, 1, 0);
        glVertexPointer(3, GL_FLOAT, 0, g.points.data());
        glDrawArrays(GL_POINTS, 0, pointCount);
        glLineWidth(0.1f);
        glColor3f(1, 0, 1);
        glVertexPointer(3, GL_FLOAT, 0, g.lines.data());
        glDrawArrays(GL_LINES, 0, lineVertexCount);
        glFinish();
    }
    glDisableClientState(GL_VERTEX_ARRAY);
}

void BM_PickGLSelect(benchmark::State& state) {
    OffscreenGL* gl = OffscreenGL::Get();
    if (!Ready(state, gl)) return;
    const SceneInputs scene = Scene(gl->Network(), state.range(0) != 0);
    LoadDisplayProjection(kCamera, 1.0);
    for (auto _ : state) {
        // glRenderMode(GL_RENDER) returns only once every hit is counted.
        benchmark::DoNotOptimize(GLSelectPick(scene, kCamera, 1.0, kFramebufferSize / 2, kFramebufferSize / 2));
    }
}

BENCHMARK(BM_FrameImmediate)->Name("Frame/Immediate")->ArgName("selected")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameVertexArrayBaseline)
    ->Name("Frame/VertexArrayBaseline")
    ->ArgName("selected")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PickGLSelect)->Name("Pick/GLSelect")->ArgName("selected")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vantrel::bench
