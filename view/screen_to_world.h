// Maps a client point to the ground plane z = 0 through the current
// modelview and projection matrices and viewport.
#pragma once

#include "model/path_network.h"

namespace vantrel {

// (x, y) are framebuffer pixels, origin top left. False, with `out`
// unchanged, when the viewport is empty or the matrices cannot be inverted.
bool ScreenToGround(int x, int y, WorldPoint& out);

}  // namespace vantrel
