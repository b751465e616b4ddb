// The part of the ground a frame can show, and runs of primitives with the
// rectangle around each, so that a frame sends only what may reach into the
// view: a primitive wholly outside it (with a margin wider than any point or
// line the frame draws) lights no pixel. Window-free.
#pragma once

#include <array>
#include <cmath>
#include <limits>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "view/scene_walk.h"

namespace vantrel {

// Ground rectangle, the view's margin included.
struct ViewRect {
    double x0, y0, x1, y1;
    // A box with a coordinate that is not finite meets every rectangle, so
    // it is never left out.
    bool Meets(float bx0, float by0, float bx1, float by1) const {
        if (!(std::isfinite(bx0) && std::isfinite(by0) && std::isfinite(bx1) && std::isfinite(by1))) return true;
        return !(bx1 < x0 || bx0 > x1 || by1 < y0 || by0 > y1);
    }
    bool Holds(float x, float y) const { return Meets(x, y, x, y); }
};

// What the OpenGL projection `m` (column-major) maps into a viewport of
// `width` x `height` pixels at z 0, widened by `marginPixels`. Also safe for
// what lies a little above the ground (links, the route): the perspective
// only pushes that further out. None when the projection is not the view's
// plain one (nothing may then be left out).
std::optional<ViewRect> VisibleGround(const std::array<float, 16>& m, int width, int height,
                                      double marginPixels);
// The same for the pixels x0..x1, y0..y1 of the viewport (window
// coordinates from its lower left corner).
std::optional<ViewRect> GroundOfPixels(const std::array<float, 16>& m, int width, int height, double x0, double y0,
                                       double x1, double y1, double marginPixels);
// The pixels (x0, y0, x1, y1 from the viewport's lower left corner) where
// the ground rectangle lies under the same projection, widened by
// `marginPixels`; none when the projection is not the plain one.
std::optional<std::array<double, 4>> PixelsOfGround(const std::array<float, 16>& m, int width, int height,
                                                    const ViewRect& ground, double marginPixels);
// Wider than the largest point (15 pixels) and line (4 pixels) the frame draws.
constexpr double kViewMarginPixels = 24.0;

// Primitives first..first+count-1 in drawing order, lying close together
// (an object's nodes and links do), with the rectangle around them.
struct BoundsGroup {
    float x0, y0, x1, y1;
    std::uint32_t first, count;
};

// The rectangle around a segment; all NaN when an end is not finite, so that
// it is never left out and makes a group of its own.
inline void SegmentBox(float ax, float ay, float bx, float by, float& x0, float& y0, float& x1, float& y1) {
    if (!(std::isfinite(ax) && std::isfinite(ay) && std::isfinite(bx) && std::isfinite(by))) {
        x0 = y0 = x1 = y1 = std::numeric_limits<float>::quiet_NaN();
        return;
    }
    x0 = ax < bx ? ax : bx, x1 = ax < bx ? bx : ax;
    y0 = ay < by ? ay : by, y1 = ay < by ? by : ay;
}

// Groups of at most `extent` world units a side over primitives 0..count-1,
// whose rectangles `box(i, x0, y0, x1, y1)` gives.
template <typename Box>
std::vector<BoundsGroup> GroupRuns(std::size_t count, Box&& box, float extent = 256.0f) {
    std::vector<BoundsGroup> groups;
    for (std::size_t i = 0; i < count; ++i) {
        float x0, y0, x1, y1;
        box(i, x0, y0, x1, y1);
        const bool finite = std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1);
        if (!groups.empty() && finite) {
            BoundsGroup& g = groups.back();
            const float gx0 = x0 < g.x0 ? x0 : g.x0, gx1 = x1 > g.x1 ? x1 : g.x1;
            const float gy0 = y0 < g.y0 ? y0 : g.y0, gy1 = y1 > g.y1 ? y1 : g.y1;
            // A group holding NaN fails the test: what follows starts anew.
            if (gx1 - gx0 <= extent && gy1 - gy0 <= extent) {
                g.x0 = gx0, g.x1 = gx1, g.y0 = gy0, g.y1 = gy1;
                ++g.count;
                continue;
            }
        }
        groups.push_back({x0, y0, x1, y1, static_cast<std::uint32_t>(i), 1});
    }
    return groups;
}

// The runs of the groups that meet `view`, adjacent ones joined, in order:
// first, count pairs. Returns how many groups meet it.
using Runs = std::vector<std::array<std::uint32_t, 2>>;
int VisibleRuns(const std::vector<BoundsGroup>& groups, const ViewRect& view, Runs& runs);

// The vertex indices of those runs, `vertices` for each primitive, in order.
void RunIndices(const Runs& runs, int vertices, std::vector<std::uint32_t>& indices);

// The points and segments that meet `view`, in order.
void PointsInView(std::span<const SceneVertex> points, const ViewRect& view, std::vector<SceneVertex>& kept);
void LinesInView(std::span<const SceneSegment> lines, const ViewRect& view, std::vector<SceneSegment>& kept);

}  // namespace vantrel
