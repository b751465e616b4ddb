// The batched frame (plain, with Show Lanes and with Colour By) and the CPU
// pick on the capacity-size network with every type shown, beside
// Frame/Immediate, Frame/VertexArrayBaseline and Pick/GLSelect of the same
// run. The batch is built before the timing starts: panning and zooming never
// rebuild it. Frame/BatchedAllSelected adds a ring
// around every node, as when the whole network is in the set of selected nodes.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include "bench/gui/gl_fixture.h"
#include "view/batched_renderer.h"
#include "view/cpu_pick.h"
#include "view/gl_setup.h"
#include "view/scene_batch.h"

namespace vantrel::bench {
namespace {

// Frames of `scene` once its batch is built.
void TimeBatchedFrames(benchmark::State& state, OffscreenGL* gl, const SceneInputs& scene) {
    SceneBatch batch;
    BatchedRenderer renderer;
    renderer.ShareBatch(&batch);
    LoadDisplayProjection(kCamera, 1.0);
    renderer.Render(scene);
    glFinish();
    for (auto _ : state) {
        // Whole frames: a still frame would only draw the kept picture again.
        renderer.ForgetKept();
        LoadDisplayProjection(kCamera, 1.0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        renderer.Render(scene);
        glFinish();
    }
    if (!Drawn(state, gl)) return;
    state.SetLabel(renderer.LastPath() == BatchedRenderer::Path::OrderedByDepth ? "ordered by depth" : "arrays");
    if (batch.Roads().walked) {
        state.counters["bands"] = static_cast<double>(batch.Roads().quads.size());
        state.counters["laneLines"] = static_cast<double>(batch.Roads().lines.size());
    }
}

void BM_FrameBatched(benchmark::State& state) {
    OffscreenGL* gl = OffscreenGL::Get();
    if (!Ready(state, gl)) return;
    TimeBatchedFrames(state, gl, Scene(gl->Network(), state.range(0) != 0));
}

// Coloured by speed: the nodes' colours and the links' own colour array.
void BM_FrameBatchedColourBy(benchmark::State& state) {
    OffscreenGL* gl = OffscreenGL::Get();
    if (!Ready(state, gl)) return;
    SceneInputs scene = Scene(gl->Network(), state.range(0) != 0);
    scene.looks.colourBy = ColourBy::Speed;
    TimeBatchedFrames(state, gl, scene);
}

// With Show Lanes: every link's road under the picture, from arrays too.
void BM_FrameBatchedShowLanes(benchmark::State& state) {
    OffscreenGL* gl = OffscreenGL::Get();
    if (!Ready(state, gl)) return;
    SceneInputs scene = Scene(gl->Network(), state.range(0) != 0);
    scene.looks.showLanes = true;
    TimeBatchedFrames(state, gl, scene);
}

// The same frame with every node in the set of selected nodes, each ringed.
void BM_FrameBatchedAllSelected(benchmark::State& state) {
    OffscreenGL* gl = OffscreenGL::Get();
    if (!Ready(state, gl)) return;
    SceneInputs scene = Scene(gl->Network(), false);
    const PathNetwork& net = *scene.network;
    for (int g = 1; g <= net.objectCount; ++g) {
        for (const PathNode& node : net.objects[g].nodes) {
            if (node.kind == 0) break;
            scene.marks.push_back({node.x, node.y, MarkKind::Selected});
        }
    }
    scene.worldPerPixel = 0.5f;
    TimeBatchedFrames(state, gl, scene);
    state.counters["rings"] = static_cast<double>(scene.marks.size());
}

void BM_PickCPU(benchmark::State& state) {
    OffscreenGL* gl = OffscreenGL::Get();
    if (!Ready(state, gl)) return;
    const SceneInputs scene = Scene(gl->Network(), state.range(0) != 0);
    const PickViewport viewport{0, 0, kFramebufferSize, kFramebufferSize};
    CpuPicker picker;
    picker.Pick(scene, kCamera, 1.0, viewport, kFramebufferSize / 2, kFramebufferSize / 2);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            picker.Pick(scene, kCamera, 1.0, viewport, kFramebufferSize / 2, kFramebufferSize / 2));
    }
}

BENCHMARK(BM_FrameBatched)->Name("Frame/Batched")->ArgName("selected")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameBatchedColourBy)
    ->Name("Frame/Batched/ColourBy")
    ->ArgName("selected")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameBatchedShowLanes)
    ->Name("Frame/Batched/ShowLanes")
    ->ArgName("selected")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameBatchedAllSelected)->Name("Frame/BatchedAllSelected")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PickCPU)->Name("Pick/CPU")->ArgName("selected")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vantrel::bench
