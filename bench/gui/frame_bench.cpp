// Frame and pick time of the view's immediate-mode drawing on a network
// filled to capacity, every type shown, against the same points and lines
// drawn with one glDrawArrays call each. Runs in an offscreen context with an
// 800 x 800 framebuffer; glFinish ends every measured frame.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <vector>

#include "bench/gui/gl_fixture.h"
#include "view/gl_select_pick.h"
#include "view/gl_setup.h"
#include "view/scene_renderer.h"

namespace vantrel::bench {
namespace {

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
    Drawn(state, gl);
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
    Drawn(state, gl);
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
