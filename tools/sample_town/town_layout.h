// Where everything in the sample town lies, in world units. The path
// network and the ground picture are both drawn from these numbers, so the
// paths sit on the streets and the boats on the water.
#pragma once

#include <array>
#include <vector>

namespace vantrel::sample {

struct Point {
    float x = 0;
    float y = 0;
    friend bool operator==(Point, Point) = default;
};

namespace layout {

// The street grid: kStreets streets each way, crossing at the junctions.
constexpr int kStreets = 7;
constexpr float kFirstStreet = -1500;
constexpr float kStreetSpacing = 500;
constexpr float kStreetHalfWidth = 22;     // asphalt either side of the car path
constexpr float kJunctionArm = 40;         // a junction's arms end this far from its centre
constexpr float kSidewalkOffset = 32;      // pedestrian paths either side of a street
constexpr float kPavementHalfWidth = 42;   // pavement ends this far from the street's middle
constexpr int kStreetNodes = 5;            // nodes of one street between two junctions
constexpr float kCrossingGap = 8;          // a pavement cut for a crossing ends this far from it
constexpr float kGridEdge = kFirstStreet + (kStreets - 1) * kStreetSpacing;  // 1500

// The island, its beach, the canal across it and the boat ring round it.
constexpr float kIslandHalf = 1700;
constexpr float kBeachHalf = 1740;
constexpr float kCanalY = 250;
constexpr float kCanalHalfWidth = 50;
constexpr float kRingHalf = 1850;
constexpr float kBoatNodeSpacing = 100;    // canal nodes stand at odd multiples of 50
constexpr float kRingNodeSpacing = 200;

// The world square the ground picture covers.
constexpr float kWorldHalf = 2000;

inline float StreetAt(int i) { return kFirstStreet + static_cast<float>(i) * kStreetSpacing; }

// Directions round a junction, counter-clockwise: east, north, west, south.
enum Direction { kEast = 0, kNorth = 1, kWest = 2, kSouth = 3 };
constexpr std::array<Point, 4> kUnit = {{{1, 0}, {0, 1}, {-1, 0}, {0, -1}}};

// Junction (i, j) stands where street x = StreetAt(i) meets y = StreetAt(j).
bool HasArm(int i, int j, Direction d);

// The canal from the west ring junction to the east one, and the two halves of
// the ring: north from the west junction round to the east one, south back.
std::vector<Point> CanalLine();
std::vector<Point> RingNorthLine();
std::vector<Point> RingSouthLine();

// Points from a to b, `count` in all, evenly spaced; both ends included.
std::vector<Point> Straight(Point a, Point b, int count);

// A line cut into pieces of at most `maxNodes` nodes, neighbours sharing an end.
std::vector<std::vector<Point>> Split(const std::vector<Point>& line, int maxNodes);

}  // namespace layout
}  // namespace vantrel::sample
