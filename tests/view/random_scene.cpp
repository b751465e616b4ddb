/*
 * Builds random networks, selections, switches and cameras, then pixels to click on them. Make
 * fills objects one after another around shared cluster centres, then picks the selection,
 * switches and connection, and ends with a camera aimed through MakeCamera. Clicks projects nodes
 * of a finished scene through its camera. Each random choice draws from the one generator, so an
 * added, removed or reordered draw changes everything that follows for the same seed.
 */
#include "tests/view/random_scene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>

namespace vantrel::test {

namespace {
// Cotangent of half the 45 degree field of view, about 2.414: the scale from world offset over
// distance to normalised device coordinates.
const double kCotHalfFov = 1.0 / std::tan(22.5 * std::acos(-1.0) / 180.0);
}

void SceneGenerator::FillObject(PathObject& object, float cx, float cy, float spread) {
    const int roll = Below(40);
    // Out of 40 rolls: 14 cars, 12 peds, 10 boats, 3 None and 1 the raw value 7.
    object.type = roll < 14 ? ObjectType::Car
                  : roll < 26 ? ObjectType::Ped
                  : roll < 36 ? ObjectType::Boat
                  : roll < 39 ? ObjectType::None
                              : static_cast<ObjectType>(7);
    const int used = Chance(0.05) ? 0 : 1 + Below(12);
    float x = cx + static_cast<float>(Uniform(-spread, spread));
    float y = cy + static_cast<float>(Uniform(-spread, spread));
    for (int j = 0; j < used; ++j) {
        PathNode& node = object.nodes[j];
        node.kind = Chance(0.9) ? static_cast<float>(1 + Below(2)) : (Chance(0.5) ? 3.0f : 0.5f);
        const int link = Below(20);
        // Of 20 rolls, 4 give -1 and 14 a slot from 0 to 11, which may be the node itself or an
        // unfilled slot. The last 2 give 12, one past the last slot, or the fractional 2.5.
        node.nextNode = link < 4 ? -1.0f : link < 18 ? static_cast<float>(Below(12)) : (Chance(0.5) ? 12.0f : 2.5f);
        // Sixteenths as the files hold them, now and then a free float.
        const double step = Uniform(-spread * 0.2, spread * 0.2);
        // Only the step is rounded: 1.30 becomes 20.8 sixteenths, then 21, so 1.3125. Each node
        // starts from the one before, which keeps the object a connected walk.
        x += static_cast<float>(std::round(step * 16.0) / 16.0);
        y += static_cast<float>(std::round(Uniform(-spread * 0.2, spread * 0.2) * 16.0) / 16.0);
        // The shift stays with this node; the walk goes on from the unshifted x.
        node.x = Chance(0.1) ? x + static_cast<float>(Uniform(-1, 1)) : x;
        node.y = y;
        node.z = static_cast<float>(Uniform(0, 30));
    }
    // A gap hides what follows it.
    if (used > 3 && Chance(0.05)) object.nodes[Below(used)].kind = 0.0f;
    // Slots past the first gap may still hold values.
    if (used < 12 && Chance(0.05)) {
        // With 5 used slots this writes slot 6 and leaves slot 5 as the gap; with 11 used only
        // slot 11 is left, so it directly follows the others.
        object.nodes[used + 1 < 12 ? used + 1 : used].kind = 2.0f;
        object.nodes[used + 1 < 12 ? used + 1 : used].x = x;
    }
}

RandomScene SceneGenerator::Make(int objectCount) {
    RandomScene scene;
    PathNetwork& net = *scene.network;
    // A negative count becomes 0, and the objectCount checks below then keep Below from taking a
    // remainder by zero. Objects are numbered from 1.
    objectCount = std::clamp(objectCount, 0, PathNetwork::kCapacity);
    const int clusters = 1 + Below(4);
    std::vector<std::array<float, 3>> centres;
    for (int c = 0; c < clusters; ++c) {
        centres.push_back({static_cast<float>(Uniform(-1800, 1800)), static_cast<float>(Uniform(-1800, 1800)),
                           static_cast<float>(Uniform(5, 400))});
    }
    for (int g = 1; g <= objectCount; ++g) {
        const auto& c = centres[Below(clusters)];
        FillObject(net.objects[g], c[0], c[1], c[2]);
        // Joined ends: an end node on a node of an earlier object.
        if (g > 1 && Chance(0.3)) {
            const PathObject& other = net.objects[1 + Below(g - 1)];
            const PathNode& from = other.nodes[Below(12)];
            PathNode& to = net.objects[g].nodes[0];
            // Height is not copied, so joined ends can differ in z. A first node of kind 0 stays
            // where it is.
            if (to.kind != 0.0f) to.x = from.x, to.y = from.y;
        }
    }
    // Must come before MakeCamera, which reads the count to choose an object.
    net.objectCount = objectCount;

    Selection& sel = scene.inputs.selection;
    if (objectCount > 0 && Chance(0.6)) {
        sel.selectedObject = 1 + Below(objectCount);
        sel.selectedNode = Chance(0.3) ? -1 : Below(12);
    }
    DisplaySwitches& sw = scene.inputs.switches;
    sw.carsVisible = Chance(0.8);
    sw.pedsVisible = Chance(0.6);
    sw.boatsVisible = Chance(0.6);
    sw.mapDisabled = Chance(0.25);
    sw.lineCapsDisabled = Chance(0.3);
    if (objectCount > 0 && Chance(0.3)) {
        scene.connect.connectMode = 1;
        // The + 1 lets the list be completely full as well as empty; the same node may appear
        // twice.
        scene.connect.connectCount = Below(ConnectState::kMaxNodes + 1);
        for (int k = 0; k < scene.connect.connectCount; ++k) {
            scene.connect.connectNodes[k] = MakeNodeRef(1 + Below(objectCount), Below(12));
        }
    }
    scene.inputs.network = &net;
    scene.inputs.connect = &scene.connect;
    scene.camera = MakeCamera(net);
    return scene;
}

Camera SceneGenerator::MakeCamera(const PathNetwork& net) {
    Camera cam;
    // Over a node now and then, else anywhere over the ground.
    const PathObject& object = net.objects[net.objectCount > 0 ? 1 + Below(net.objectCount) : 0];
    if (Chance(0.7)) {
        // Pan is the negated world position: a node at x 300 gives a pan from -350 to -250, so it
        // lies within 50 units of the view's centre.
        cam.panX = -object.nodes[0].x + static_cast<float>(Uniform(-50, 50));
        cam.panY = -object.nodes[0].y + static_cast<float>(Uniform(-50, 50));
    } else {
        cam.panX = static_cast<float>(Uniform(-2100, 2100));
        cam.panY = static_cast<float>(Uniform(-2100, 2100));
    }
    const int roll = Below(10);
    // Zoom is negative, and Clicks divides by its negation, so it must not reach 0.
    cam.zoom = roll < 3   ? static_cast<float>(-Uniform(20.5, 120))
               : roll < 7 ? static_cast<float>(-Uniform(120, 1500))
               : roll < 9 ? static_cast<float>(-Uniform(1500, 4000))
                          : static_cast<float>(-Uniform(4000, 7500));  // beyond the display's far plane
    return cam;
}

std::vector<std::pair<int, int>> SceneGenerator::Clicks(const RandomScene& scene, int width, int height, int count) {
    std::vector<std::pair<int, int>> clicks;
    const PathNetwork& net = *scene.network;
    const double aspect = static_cast<double>(width) / height;
    // At zoom -1000 in a 400 x 400 view, a panned x of 100 gives 0.2414, then pixel 248.3. Y is
    // flipped because pixels count from the top.
    auto project = [&](float wx, float wy) {
        const double d = -scene.camera.zoom;
        const double ndcX = kCotHalfFov / aspect * (wx + scene.camera.panX) / d;
        const double ndcY = kCotHalfFov * (wy + scene.camera.panY) / d;
        return std::pair<double, double>{(ndcX + 1.0) * width / 2.0, (1.0 - ndcY) * height / 2.0};
    };
    for (int k = 0; k < count; ++k) {
        double px, py;
        if (net.objectCount > 0 && Chance(0.75)) {
            // On a node, beside it, or half-way to another.
            const int g = 1 + Below(net.objectCount);
            const PathNode& a = net.objects[g].nodes[Below(12)];
            std::tie(px, py) = project(a.x, a.y);
            if (Chance(0.3)) {
                const PathNode& b = net.objects[g].nodes[Below(12)];
                const auto q = project(b.x, b.y);
                px = (px + q.first) / 2, py = (py + q.second) / 2;
            }
            px += Uniform(-8, 8);
            py += Uniform(-8, 8);
        } else {
            px = Uniform(0, width);
            py = Uniform(0, height);
        }
        // Floor sends -0.4 to -1, which is rejected below; a plain cast would make it pixel 0.
        const int x = static_cast<int>(std::floor(px)), y = static_cast<int>(std::floor(py));
        // Misses are dropped, not redrawn, so fewer than count clicks may come back, even none.
        if (x < 0 || y < 0 || x >= width || y >= height) continue;
        clicks.emplace_back(x, y);
    }
    return clicks;
}

}  // namespace vantrel::test
