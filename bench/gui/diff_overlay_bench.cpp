// The differences overlay at capacity with every object differing (each
// drawn changed over its old shape), beside Frame/Batched of the same run;
// and the comparison after an edit: the copy the GUI thread makes of the
// network, and the whole comparison the background thread runs.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <memory>

#include "app/diff_comparer.h"
#include "bench/gui/gl_fixture.h"
#include "view/batched_renderer.h"
#include "view/diff_overlay.h"
#include "view/gl_setup.h"
#include "view/scene_batch.h"

namespace vantrel::bench {
namespace {

// The file the capacity network came from: each object's first node a
// little elsewhere, so that every object is changed.
std::shared_ptr<const PathNetwork> EveryObjectMoved(const PathNetwork& net) {
    auto file = std::make_shared<PathNetwork>(net);
    for (int g = 1; g <= file->objectCount; ++g) {
        file->objects[g].nodes[0].x += 2.0f;
        file->objects[g].nodes[0].y -= 1.5f;
    }
    return file;
}

void BM_FrameBatchedDifferences(benchmark::State& state) {
    OffscreenGL* gl = OffscreenGL::Get();
    if (!Ready(state, gl)) return;
    SceneInputs scene = Scene(gl->Network(), state.range(0) != 0);
    const auto open = std::make_shared<const PathNetwork>(gl->Network());
    const SharedComparison comparison = Compare(EveryObjectMoved(*open), open);
    scene.differences = comparison->overlay;
    scene.worldPerPixel = 0.5f;
    SceneBatch batch;
    BatchedRenderer renderer;
    renderer.ShareBatch(&batch);
    LoadDisplayProjection(kCamera, 1.0);
    renderer.Render(scene);
    glFinish();
    for (auto _ : state) {
        renderer.ForgetKept();  // whole frames, as Frame/Batched draws them
        LoadDisplayProjection(kCamera, 1.0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        renderer.Render(scene);
        glFinish();
    }
    if (!Drawn(state, gl)) return;
    std::size_t links = 0;
    for (const auto& l : comparison->overlay->links) links += l.size();
    state.counters["changed"] = static_cast<double>(comparison->diff.changed.size());
    state.counters["overlayLinks"] = static_cast<double>(links);
    state.counters["linesSent"] = renderer.Differences().LastLines();
}

// What an edit costs the GUI thread while comparing at capacity: the copy
// the background comparison reads.
void BM_CompareGuiThread(benchmark::State& state) {
    OffscreenGL* gl = OffscreenGL::Get();
    if (!Ready(state, gl)) return;
    const PathNetwork& net = gl->Network();
    for (auto _ : state) {
        auto copy = std::make_shared<const PathNetwork>(net);
        benchmark::DoNotOptimize(copy.get());
    }
}

// The background part: the differences, the dock's rows and the overlay.
void BM_CompareBackground(benchmark::State& state) {
    OffscreenGL* gl = OffscreenGL::Get();
    if (!Ready(state, gl)) return;
    const auto open = std::make_shared<const PathNetwork>(gl->Network());
    const auto file = EveryObjectMoved(*open);
    for (auto _ : state) benchmark::DoNotOptimize(Compare(file, open).get());
}

BENCHMARK(BM_FrameBatchedDifferences)
    ->Name("Frame/Batched/Differences")
    ->ArgName("selected")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompareGuiThread)->Name("Compare/GuiThread")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompareBackground)->Name("Compare/Background")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vantrel::bench
