// What a frame drew besides the batch, recorded so that the next frame can
// tell where it differs: where only the selected object, rings (moved, added
// or gone) or the selection box changed, the rest of the picture is the same pixel for
// pixel, as every pixel's value comes from the primitives that touch it.
// Window-free.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "view/navigation.h"
#include "view/scene.h"

namespace vantrel {

struct FrameRecord {
    // The drawing's own state: projection, viewport, framebuffer, GL state
    // the picture depends on, and the batch's revision, as the GL side reads them.
    std::vector<double> state;
    const PathNetwork* network = nullptr;
    int objectCount = 0;
    Selection selection;
    PathObject selected;  // as drawn; empty when nothing is selected
    DisplaySwitches switches;
    ViewLooks looks;
    bool connecting = false;  // connection-mode points drawn
    std::vector<SceneMark> marks;
    std::vector<SceneVertex> route;
    std::optional<std::array<float, 4>> box;
    // Held, so that a new overlay is never taken for a freed one at its address.
    std::shared_ptr<const DiffOverlay> differences;
    float worldPerPixel = 0;
};

FrameRecord RecordFrame(const SceneInputs& scene, std::vector<double> state);

struct FrameChange {
    bool whole = true;  // the frame must be drawn anew
    // Otherwise the ground where the pictures may differ (none: nowhere).
    std::optional<GroundBox> changed;
};

// Where `now` may differ from `before` on the ground, as far as the
// primitives that moved reach (sizes in pixels not included).
FrameChange ChangeBetween(const FrameRecord& before, const FrameRecord& now);

}  // namespace vantrel
