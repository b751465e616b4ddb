/*
 * Turns the fields of a link's source node into shapes to draw: bands and lane lines placed by
 * their signed offset from the line between two nodes. RoadOf first reduces the fields to whole
 * lanes and a median, then hands offsets to Band and LineAlong, which push both ends of the link
 * sideways along one unit normal. Positive offsets lie to the right of the way, negative ones to
 * the left.
 */
#include "view/road_bands.h"

#include <algorithm>
#include <cmath>

namespace vantrel {

namespace {

// A band beside the way from a to b, from `inner` to `outer` units to its
// right (negative: to its left), corners in order around it.
SceneQuad Band(double ax, double ay, double bx, double by, double nx, double ny, double inner, double outer) {
    auto at = [&](double x, double y, double offset) {
        return SceneVertex{static_cast<float>(x + nx * offset), static_cast<float>(y + ny * offset)};
    };
    return SceneQuad{{at(ax, ay, inner), at(bx, by, inner), at(bx, by, outer), at(ax, ay, outer)}};
}

SceneSegment LineAlong(double ax, double ay, double bx, double by, double nx, double ny, double offset) {
    return SceneSegment{static_cast<float>(ax + nx * offset), static_cast<float>(ay + ny * offset),
                        static_cast<float>(bx + nx * offset), static_cast<float>(by + ny * offset), 0.0f};
}

}  // namespace

int LanesOf(float field) {
    // NaN fails both tests and counts as no lanes.
    const double written = std::trunc(static_cast<double>(field));
    if (!(written > 0)) return 0;
    // Compared before the cast, since a huge or infinite double does not fit an int: 2.9 gives 2
    // lanes, 0.9 none and 7 gives 3.
    return written >= kMaxLanesPerDirection ? kMaxLanesPerDirection : static_cast<int>(written);
}

float MedianOf(float wideness) {
    const double written = std::trunc(static_cast<double>(wideness));
    if (!(written > 0)) return 0.0f;
    return static_cast<float>(std::min<double>(written, kMaxMedian));
}

bool RoadOf(ObjectType type, const PathNode& from, const PathNode& to, float laneWidth, Road& road) {
    road = Road{};
    if (!(laneWidth >= kMinLaneWidth && laneWidth <= kMaxLaneWidth)) return false;
    const double ax = from.x, ay = from.y, bx = to.x, by = to.y;
    const double dx = bx - ax, dy = by - ay;
    const double length = std::hypot(dx, dy);
    // NaN fails the first test along with zero, so the divisions below have a finite divisor above
    // zero.
    if (!(length > 0) || !std::isfinite(length) || !std::isfinite(ax) || !std::isfinite(ay)) return false;
    // The unit normal to the right of the way from a to b (y runs up the screen).
    const double nx = dy / length, ny = -dx / length;
    const double w = laneWidth;

    if (type == ObjectType::Ped || type == ObjectType::Boat) {
        road.hasBand = true;
        road.bandColour = type == ObjectType::Ped ? kPedBandColour : kBoatBandColour;
        road.band = Band(ax, ay, bx, by, nx, ny, -w / 2, w / 2);
        return true;
    }
    if (type != ObjectType::Car) return false;

    const int right = LanesOf(from.flag2), left = LanesOf(from.flag1);
    const double half = MedianOf(from.wideness) / 2.0;
    if (right == 0 && left == 0 && half == 0) return false;
    road.bandColour = kLaneColour;
    if (right > 0 || left > 0) {
        road.hasBand = true;
        // With right 2, left 1 and wideness 4, half is 2 and the band runs from -2 - w to 2 + 2w.
        // A side without lanes stops at the median's edge.
        road.band = Band(ax, ay, bx, by, nx, ny, left > 0 ? -half - left * w : -half,
                         right > 0 ? half + right * w : half);
    }
    if (half > 0) {
        road.hasMedian = true;
        road.median = Band(ax, ay, bx, by, nx, ny, -half, half);
    } else if (right > 0 && left > 0) {
        road.lines[road.lineCount++] = LineAlong(ax, ay, bx, by, nx, ny, 0.0);
    }
    // k starts at 1 because the outer edges get no line: 3 lanes a side give 2 lines each, and
    // with the one at offset 0 that makes 5, the size of road.lines.
    for (int k = 1; k < right; ++k) road.lines[road.lineCount++] = LineAlong(ax, ay, bx, by, nx, ny, half + k * w);
    for (int k = 1; k < left; ++k) road.lines[road.lineCount++] = LineAlong(ax, ay, bx, by, nx, ny, -half - k * w);
    return true;
}

}  // namespace vantrel
