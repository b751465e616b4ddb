// Lays the town out with the editing operations, exactly as a user would:
// each street, pavement and waterway a chain made with keys 1/2/3 and A, each
// junction a connection object collected from the street ends around it.
#include <cmath>
#include <stdexcept>
#include <vector>

#include "edit/path_editor.h"
#include "tools/sample_town/sample_town.h"
#include "tools/sample_town/town_layout.h"

namespace vantrel::sample {

namespace {

using namespace layout;

Point Offset(Point p, Point d, float by) { return {p.x + d.x * by, p.y + d.y * by}; }
Point Junction(int i, int j) { return {StreetAt(i), StreetAt(j)}; }

// The pavement corner of junction (i, j) in quadrant q, between arms q and q + 1.
Point Corner(int i, int j, int q) {
    const Point a = kUnit[q];
    const Point b = kUnit[(q + 1) % 4];
    const Point c = Junction(i, j);
    return {c.x + (a.x + b.x) * kSidewalkOffset, c.y + (a.y + b.y) * kSidewalkOffset};
}

struct End {
    int object;
    Point at;
};

class TownBuilder {
public:
    explicit TownBuilder(PathNetwork& net) : net_(net) {}

    // A chain whose first point is the root and every later point hangs on
    // the one before; returns the object.
    int Chain(ObjectType type, const std::vector<Point>& points) {
        editor_.CreateObject(type, World(points.front()));
        for (size_t k = 1; k < points.size(); ++k) editor_.AddNode(World(points[k]));
        return net_.objectCount;
    }

    // A connection object over the end nodes at the given places.
    void Connect(const std::vector<End>& ends) {
        editor_.ToggleConnection();
        for (const End& end : ends) editor_.CollectConnectionNode(MakeNodeRef(end.object, NodeAt(end)));
        editor_.ToggleConnection();
    }

private:
    static WorldPoint World(Point p) { return WorldPoint{p.x, p.y, 0}; }

    int NodeAt(const End& end) const {
        const PathObject& object = net_.objects[end.object];
        for (int n = 0; n < PathObject::kNodeSlots; ++n) {
            const PathNode& node = object.nodes[n];
            if (node.kind != 0 && node.x == end.at.x && node.y == end.at.y) return n;
        }
        throw std::logic_error("sample town: no node where a street was to end");
    }

    PathNetwork& net_;
    Selection sel_;
    PathEditor editor_{net_, sel_};
};

void BuildStreets(TownBuilder& town) {
    // ends[i][j][d]: the street end at arm d of junction (i, j).
    std::vector<End> ends(kStreets * kStreets * 4, End{0, {}});
    auto endAt = [&](int i, int j, int d) -> End& { return ends[(i * kStreets + j) * 4 + d]; };

    for (int i = 0; i < kStreets; ++i) {
        for (int j = 0; j < kStreets; ++j) {
            for (Direction d : {kEast, kNorth}) {
                if (!HasArm(i, j, d)) continue;
                const int i2 = d == kEast ? i + 1 : i;
                const int j2 = d == kNorth ? j + 1 : j;
                const Point from = Offset(Junction(i, j), kUnit[d], kJunctionArm);
                const Point to = Offset(Junction(i2, j2), kUnit[d], -kJunctionArm);
                const int g = town.Chain(ObjectType::Car, Straight(from, to, kStreetNodes));
                endAt(i, j, d) = {g, from};
                endAt(i2, j2, (d + 2) % 4) = {g, to};
            }
        }
    }

    for (int i = 0; i < kStreets; ++i) {
        for (int j = 0; j < kStreets; ++j) {
            std::vector<End> arms;
            for (int d = 0; d < 4; ++d) {
                if (HasArm(i, j, static_cast<Direction>(d))) arms.push_back(endAt(i, j, d));
            }
            if (arms.size() >= 3) {
                town.Connect(arms);
            } else {
                // A corner of the grid: the street bends through its junction.
                town.Chain(ObjectType::Car, {arms[0].at, Junction(i, j), arms[1].at});
            }
        }
    }
}

// Where pedestrians cross: every east-west street between two rows of blocks,
// and the north-south streets of the first row, which is enough to reach
// every block and the pavement round the town.
bool HasCrossing(int j, Direction d) {
    return d == kEast ? j >= 1 && j <= kStreets - 2 : j == 0;
}

// One side of a street. With a crossing the side is cut at its middle, and
// the two halves and the crossing meet in a connection object, as streets do
// at junctions: a point where three ends met would join only two.
void Side(TownBuilder& town, Point from, Point to, int crossing) {
    if (crossing == 0) {
        town.Chain(ObjectType::Ped, Straight(from, to, kStreetNodes));
        return;
    }
    const Point mid{(from.x + to.x) / 2, (from.y + to.y) / 2};
    const float length = std::hypot(to.x - from.x, to.y - from.y);
    const Point along{(to.x - from.x) / length, (to.y - from.y) / length};
    const Point a = Offset(mid, along, -kCrossingGap);
    const Point b = Offset(mid, along, kCrossingGap);
    const int first = town.Chain(ObjectType::Ped, Straight(from, a, 3));
    const int second = town.Chain(ObjectType::Ped, Straight(b, to, 3));
    town.Connect({{first, a}, {second, b}, {crossing, mid}});
}

void BuildPavements(TownBuilder& town) {
    for (int i = 0; i < kStreets; ++i) {
        for (int j = 0; j < kStreets; ++j) {
            // Both sides of the streets leaving east and north.
            for (Direction d : {kEast, kNorth}) {
                if (!HasArm(i, j, d)) continue;
                const int i2 = d == kEast ? i + 1 : i;
                const int j2 = d == kNorth ? j + 1 : j;
                const int back = (d + 2) % 4;
                // The counter-clockwise side of arm d ends at corner d, the other at d - 1.
                const Point left[2] = {Corner(i, j, d), Corner(i2, j2, (back + 3) % 4)};
                const Point right[2] = {Corner(i, j, (d + 3) % 4), Corner(i2, j2, back)};
                int crossing = 0;
                if (HasCrossing(j, d)) {
                    const auto middle = [](const Point (&side)[2]) {
                        return Point{(side[0].x + side[1].x) / 2, (side[0].y + side[1].y) / 2};
                    };
                    crossing = town.Chain(ObjectType::Ped, {middle(left), middle(right)});
                }
                Side(town, left[0], left[1], crossing);
                Side(town, right[0], right[1], crossing);
            }
            // Where arms are missing the pavement runs round the corner from
            // the last street before the gap to the first one after it.
            for (int m = 0; m < 4; ++m) {
                const auto has = [&](int d) { return HasArm(i, j, static_cast<Direction>((d + 4) % 4)); };
                if (has(m) || !has(m - 1)) continue;
                std::vector<Point> walk{Corner(i, j, (m + 3) % 4)};
                int k = m;
                while (!has(k)) walk.push_back(Corner(i, j, k++ % 4));
                town.Chain(ObjectType::Ped, walk);
            }
        }
    }
}

void BuildWaterways(TownBuilder& town) {
    constexpr int kMaxNodes = 10;
    std::vector<int> canal, north, south;
    for (const auto& piece : Split(CanalLine(), kMaxNodes)) canal.push_back(town.Chain(ObjectType::Boat, piece));
    for (const auto& piece : Split(RingNorthLine(), kMaxNodes)) north.push_back(town.Chain(ObjectType::Boat, piece));
    for (const auto& piece : Split(RingSouthLine(), kMaxNodes)) south.push_back(town.Chain(ObjectType::Boat, piece));

    const float arm = kJunctionArm;
    // West, where the canal leaves the ring, and east, where it comes back.
    town.Connect({{north.front(), {-kRingHalf, kCanalY + arm}},
                  {canal.front(), {-kRingHalf + arm, kCanalY}},
                  {south.back(), {-kRingHalf, kCanalY - arm}}});
    town.Connect({{north.back(), {kRingHalf, kCanalY + arm}},
                  {canal.back(), {kRingHalf - arm, kCanalY}},
                  {south.front(), {kRingHalf, kCanalY - arm}}});
}

}  // namespace

void BuildSampleTown(PathNetwork& net) {
    TownBuilder town(net);
    BuildStreets(town);
    BuildPavements(town);
    BuildWaterways(town);
}

}  // namespace vantrel::sample
