// Frames as the editor draws them by default: the batched renderer, the
// default looks and the problem rings of the capacity network's check
// (View > Show Problems on Map is on), the rings placed anew every frame as
// the view does. Frame/Floor is what no frame can go below: clear, the
// ground, finish. Frame/Default/StartZoom looks at the middle of the network
// from the start zoom; Frame/Default/Overview and Frame/Drag/Overview from
// the zoom that fits the network, the latter moving a node of the selected
// object every frame with the camera still (so drawn over the kept picture
// of the rest); the still frames are drawn whole every time.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include "bench/gui/gl_fixture.h"
#include "model/check/network_check.h"
#include "view/batched_renderer.h"
#include "view/gl_setup.h"
#include "view/map_marks.h"
#include "view/navigation.h"
#include "view/scene_batch.h"

namespace vantrel::bench {
namespace {

constexpr float kStartZoom = -500;

GroundBox NetworkBox(const SceneInputs& scene) {
    const auto box = VisibleNodesBox(*scene.network, scene.selection, scene.switches);
    return box ? *box : GroundBox{-1, -1, 1, 1};
}

Camera StartCamera(const SceneInputs& scene) {
    const GroundBox box = NetworkBox(scene);
    return Camera{-(box.minX + box.maxX) / 2, -(box.minY + box.maxY) / 2, kStartZoom};
}

Camera FittedCamera(const SceneInputs& scene) {
    return Framing(NetworkBox(scene), 1.0, kFitShare);
}

// The findings of one check of the network as it is now.
const check::Findings& Findings(const PathNetwork& net) {
    static const check::Findings findings = check::CheckNetwork(net);
    return findings;
}

// What the view hands the renderer each frame.
void PlaceMarks(SceneInputs& scene, const Camera& camera) {
    scene.marks = ProblemMarks(*scene.network, Findings(*scene.network), scene.switches,
                               scene.selection.selectedObject);
    scene.worldPerPixel = GroundUnitsPerPixel(camera, kFramebufferSize);
}

void BM_FrameFloor(benchmark::State& state) {
    OffscreenGL* gl = OffscreenGL::Get();
    if (!Ready(state, gl)) return;
    const SceneInputs scene = Scene(gl->Network(), false);
    const Camera camera = StartCamera(scene);
    for (auto _ : state) {
        LoadDisplayProjection(camera, 1.0);
        RenderScene(scene, ScenePart::Ground);
        glFinish();
    }
    Drawn(state, gl);
}

// Frames of the editor's default picture from `camera`; with `drag`, object
// kSelectedObject selected and its first node moved before every frame, as
// a drag moves it (the batch, which follows the document, is not told:
// the selected object is drawn apart from it).
void TimeDefaultFrames(benchmark::State& state, const Camera& camera, bool drag) {
    OffscreenGL* gl = OffscreenGL::Get();
    if (!Ready(state, gl)) return;
    PathNetwork& net = gl->Network();
    SceneInputs scene = Scene(net, drag);
    SceneBatch batch;
    batch.FollowChanges();
    BatchedRenderer renderer;
    renderer.ShareBatch(&batch);
    PlaceMarks(scene, camera);
    LoadDisplayProjection(camera, 1.0);
    renderer.Render(scene);
    glFinish();

    PathNode& moved = net.objects[kSelectedObject].nodes[0];
    const PathNode before = moved;
    int step = 0;
    for (auto _ : state) {
        if (drag) {
            ++step;
            moved.x = before.x + static_cast<float>(step % 32) * 0.5f;
            moved.y = before.y + static_cast<float>(step % 16) * 0.25f;
        }
        PlaceMarks(scene, camera);
        // A still frame would only draw the kept picture again.
        if (!drag) renderer.ForgetKept();
        LoadDisplayProjection(camera, 1.0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        renderer.Render(scene);
        glFinish();
    }
    moved = before;
    if (!Drawn(state, gl)) return;
    if (drag) state.SetLabel(renderer.LastKept() ? "over the kept picture" : "whole");
    state.counters["rings"] = static_cast<double>(scene.marks.size());
    state.counters["zoom"] = camera.zoom;
}

void BM_FrameDefaultStartZoom(benchmark::State& state) {
    OffscreenGL* gl = OffscreenGL::Get();
    if (!gl) return (void)Ready(state, gl);
    TimeDefaultFrames(state, StartCamera(Scene(gl->Network(), false)), false);
}

void BM_FrameDefaultOverview(benchmark::State& state) {
    OffscreenGL* gl = OffscreenGL::Get();
    if (!gl) return (void)Ready(state, gl);
    TimeDefaultFrames(state, FittedCamera(Scene(gl->Network(), false)), false);
}

void BM_FrameDragOverview(benchmark::State& state) {
    OffscreenGL* gl = OffscreenGL::Get();
    if (!gl) return (void)Ready(state, gl);
    TimeDefaultFrames(state, FittedCamera(Scene(gl->Network(), false)), true);
}

BENCHMARK(BM_FrameFloor)->Name("Frame/Floor")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameDefaultStartZoom)->Name("Frame/Default/StartZoom")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameDefaultOverview)->Name("Frame/Default/Overview")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameDragOverview)->Name("Frame/Drag/Overview")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vantrel::bench
