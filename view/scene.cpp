#include "view/scene.h"

#include <algorithm>
#include <cmath>

namespace vantrel {

namespace {

constexpr double kArrowLength = 3.0;
const double kPi = 4.0 * std::atan(1.0);

}  // namespace

int RingSegments(float pixels) {
    constexpr double kMostOff = 0.25;  // pixels between a side's middle and the circle
    constexpr int kFewest = 8, kMost = 64;
    if (!(pixels > kMostOff * 2)) return kFewest;
    // A side of angle a keeps within r (1 - cos(a / 2)) of the circle.
    const double sides = kPi / std::acos(1.0 - kMostOff / pixels);
    const int fours = static_cast<int>(std::ceil(sides / 4.0 - 1e-9));
    return std::clamp(fours * 4, kFewest, kMost);
}

bool TypeShown(ObjectType type, const DisplaySwitches& switches) { return switches.Shows(type); }

std::optional<ArrowStrokes> ArrowFor(float x1, float y1, float x2, float y2) {
    if (x1 == x2 && y1 == y2) return std::nullopt;
    double m;
    if (x1 == x2) {
        m = y2 > y1 ? kPi / 2 : -kPi / 2;  // the arctangent of an infinite slope
    } else {
        const float q = (y2 - y1) / (x2 - x1);
        m = std::atan(static_cast<double>(q));
    }
    // The arctangent covers only half a turn, so d points the strokes back to the source: from (0,
    // 0) to (10, 0), m is 0, d is -1 and they end near (7.4, -1.5) and (7.4, 1.5).
    const double d = x1 > x2 ? 1.0 : -1.0;
    const double half = kPi / 6;
    ArrowStrokes s;
    s.ax = static_cast<float>(x2 + kArrowLength * d * std::cos(m + half));
    s.ay = static_cast<float>(y2 + kArrowLength * d * std::sin(m + half));
    s.bx = static_cast<float>(x2 + kArrowLength * d * std::cos(m - half));
    s.by = static_cast<float>(y2 + kArrowLength * d * std::sin(m - half));
    return s;
}

}  // namespace vantrel
