// Seeded random scenes for comparing the fast drawing and picking with the
// immediate-mode and GL_SELECT references: crowded clusters of objects
// (joined ends, odd kinds, gaps, links that name nothing), any selection,
// switches, connection mode, cameras from close up to beyond the far plane,
// and clicks on, beside and between nodes.
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "edit/path_editor.h"
#include "model/path_network.h"
#include "view/camera.h"
#include "view/scene.h"

namespace vantrel::test {

struct RandomScene {
    std::unique_ptr<PathNetwork> network = std::make_unique<PathNetwork>();
    ConnectState connect;
    SceneInputs inputs;  // points at network and connect
    Camera camera;
};

class SceneGenerator {
public:
    explicit SceneGenerator(std::uint32_t seed) : rng_(seed) {}

    // objectCount objects in a few clusters around the origin.
    RandomScene Make(int objectCount);
    // A fresh camera on the scene: over a cluster, at any allowed zoom, now
    // and then beyond the display's far plane.
    Camera MakeCamera(const PathNetwork& net);
    // Framebuffer pixels (origin top left) worth clicking for this camera.
    std::vector<std::pair<int, int>> Clicks(const RandomScene& scene, int width, int height, int count);

    std::mt19937& Rng() { return rng_; }

private:
    double Uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
    int Below(int n) { return static_cast<int>(rng_() % static_cast<std::uint32_t>(n)); }
    bool Chance(double p) { return Uniform(0, 1) < p; }
    void FillObject(PathObject& object, float cx, float cy, float spread);

    std::mt19937 rng_;
};

}  // namespace vantrel::test
