// Picks where the hits under the pointer overflow the 32-word buffer, on the
// capacity-size network at the zoom of Fit Network: the CPU pick and the
// GL_SELECT pick then gather every hit and take the nearest node. Beside
// Pick/CPU and Pick/GLSelect of the same run, at the middle of the view.
#include <benchmark/benchmark.h>

#include <limits>
#include <utility>

#include "bench/gui/gl_fixture.h"
#include "view/cpu_pick.h"
#include "view/gl_select_pick.h"
#include "view/gl_setup.h"
#include "view/pick_buffer.h"

namespace vantrel::bench {
namespace {

const PickViewport kViewport{0, 0, kFramebufferSize, kFramebufferSize};

// The first pixel of a coarse grid where the hits overflow and a node is hit.
std::pair<int, int> CrowdedPixel(CpuPicker& picker, const SceneInputs& scene) {
    for (int y = 10; y < kFramebufferSize; y += 20) {
        for (int x = 10; x < kFramebufferSize; x += 20) {
            const SelectRecords r = picker.Records(scene, kCamera, 1.0, kViewport, x, y, kSelectBufferWords);
            if (r.wordCount > kSelectBufferWords && picker.Pick(scene, kCamera, 1.0, kViewport, x, y).first != 0)
                return {x, y};
        }
    }
    return {-1, -1};
}

void BM_PickCPUCrowded(benchmark::State& state) {
    OffscreenGL* gl = OffscreenGL::Get();
    if (!Ready(state, gl)) return;
    const SceneInputs scene = Scene(gl->Network(), state.range(0) != 0);
    CpuPicker picker;
    const auto [x, y] = CrowdedPixel(picker, scene);
    if (x < 0) {
        state.SkipWithError("no crowded spot");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(picker.Pick(scene, kCamera, 1.0, kViewport, x, y));
    const SelectRecords all =
        picker.Records(scene, kCamera, 1.0, kViewport, x, y, std::numeric_limits<int>::max());
    state.counters["hitWords"] = all.wordCount;
}

void BM_PickGLSelectCrowded(benchmark::State& state) {
    OffscreenGL* gl = OffscreenGL::Get();
    if (!Ready(state, gl)) return;
    const SceneInputs scene = Scene(gl->Network(), state.range(0) != 0);
    CpuPicker picker;
    const auto [x, y] = CrowdedPixel(picker, scene);
    if (x < 0) {
        state.SkipWithError("no crowded spot");
        return;
    }
    LoadDisplayProjection(kCamera, 1.0);
    for (auto _ : state) benchmark::DoNotOptimize(GLSelectPick(scene, kCamera, 1.0, x, y));
}

BENCHMARK(BM_PickCPUCrowded)->Name("Pick/CPUCrowded")->ArgName("selected")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PickGLSelectCrowded)
    ->Name("Pick/GLSelectCrowded")
    ->ArgName("selected")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vantrel::bench
