/*
 * Computes the points of the sample town's canal and boat ring, and tells which sides of a
 * junction have a street. The ring halves and the canal stop kJunctionArm short of their meeting
 * points at (-1850, 250) and (1850, 250), which leaves those spots to the ring junctions. Split
 * can then cut such a line into pieces that overlap by one node.
 */
#include "tools/sample_town/town_layout.h"

#include <cmath>

namespace vantrel::sample::layout {

bool HasArm(int i, int j, Direction d) {
    switch (d) {
        case kEast: return i + 1 < kStreets;
        case kNorth: return j + 1 < kStreets;
        case kWest: return i > 0;
        case kSouth: return j > 0;
    }
    return false;
}

std::vector<Point> Straight(Point a, Point b, int count) {
    std::vector<Point> out;
    for (int k = 0; k < count; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(count - 1);
        out.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
    }
    // Interpolation at t = 1 can miss b by a rounding step, and objects are joined by equal
    // coordinates, so the end is set exactly. count must be at least 1.
    out.back() = b;
    return out;
}

namespace {

// Appends the points from `from` (exclusive) to `to` (inclusive), at most
// `spacing` apart and evenly spread.
void AppendRun(std::vector<Point>& line, Point to, float spacing) {
    const Point from = line.back();
    const float length = std::hypot(to.x - from.x, to.y - from.y);
    // The first run of RingNorthLine is 1560 long: 1560 / 200 = 7.8 gives 8 steps of 195.
    const int steps = static_cast<int>(std::ceil(length / spacing));
    const auto run = Straight(from, to, steps + 1);
    line.insert(line.end(), run.begin() + 1, run.end());
}

}  // namespace

std::vector<Point> CanalLine() {
    std::vector<Point> line{{-kRingHalf + kJunctionArm, kCanalY}};
    for (float x = -kRingHalf + 100; x < kRingHalf - 50; x += kBoatNodeSpacing) {
        line.push_back({x, kCanalY});
    }
    line.push_back({kRingHalf - kJunctionArm, kCanalY});
    return line;
}

std::vector<Point> RingNorthLine() {
    std::vector<Point> line{{-kRingHalf, kCanalY + kJunctionArm}};
    AppendRun(line, {-kRingHalf, kRingHalf}, kRingNodeSpacing);
    AppendRun(line, {kRingHalf, kRingHalf}, kRingNodeSpacing);
    AppendRun(line, {kRingHalf, kCanalY + kJunctionArm}, kRingNodeSpacing);
    return line;
}

std::vector<Point> RingSouthLine() {
    std::vector<Point> line{{kRingHalf, kCanalY - kJunctionArm}};
    AppendRun(line, {kRingHalf, -kRingHalf}, kRingNodeSpacing);
    AppendRun(line, {-kRingHalf, -kRingHalf}, kRingNodeSpacing);
    AppendRun(line, {-kRingHalf, kCanalY - kJunctionArm}, kRingNodeSpacing);
    return line;
}

std::vector<std::vector<Point>> Split(const std::vector<Point>& line, int maxNodes) {
    std::vector<std::vector<Point>> pieces;
    const int segments = static_cast<int>(line.size()) - 1;
    const int perPiece = maxNodes - 1;
    // Rounds up, so maxNodes must be at least 2. With 37 segments and maxNodes 12, count is 47 /
    // 11 = 4 and the pieces get 9, 9, 9 and 10 segments.
    const int count = (segments + perPiece - 1) / perPiece;
    int start = 0;
    for (int p = 0; p < count; ++p) {
        // Spread the segments evenly over the pieces.
        const int end = segments * (p + 1) / count;
        pieces.emplace_back(line.begin() + start, line.begin() + end + 1);
        start = end;
    }
    return pieces;
}

}  // namespace vantrel::sample::layout
