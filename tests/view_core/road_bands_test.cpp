// The road of one link: which side each direction's lanes lie on, how wide
// the bands and the median are, where the lane lines run, what the game's
// ranges make of values past them, and the links that get no road.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "view/road_bands.h"

namespace vantrel::test {
namespace {

PathNode Node(float x, float y, float left, float right, float wideness) {
    PathNode n;
    n.kind = 1;
    n.x = x;
    n.y = y;
    n.flag1 = left;
    n.flag2 = right;
    n.wideness = wideness;
    return n;
}

// Signed distance of a point from the way along +x through y = 0: positive
// to its right (below, since y runs up the screen).
float RightOf(const SceneVertex& v) { return -v.y; }

struct Extent {
    float inner, outer;  // across the way, sorted
};
Extent Across(const SceneQuad& q) {
    float lo = RightOf(q.corners[0]), hi = lo;
    for (const SceneVertex& c : q.corners) lo = std::min(lo, RightOf(c)), hi = std::max(hi, RightOf(c));
    return {lo, hi};
}

// Links from (0, 0) to (100, 0), lane width 4: bands as [from, to] across
// the way, and the lines' offsets.
TEST(RoadOf, LanesLieEitherSideOfTheMedianAtTheLaneWidth) {
    struct Case {
        std::string what;
        float left, right, wideness;
        bool band;
        Extent road;  // from the left lanes' edge to the right lanes'
        bool median;
        std::vector<float> lines;
    };
    const Case cases[] = {
        {"one lane each way, no median", 1, 1, 0, true, {-4, 4}, false, {0}},
        {"two lanes on the right only", 0, 2, 0, true, {0, 8}, false, {4}},
        {"two on the left only", 2, 0, 0, true, {-8, 0}, false, {-4}},
        {"three and three with a median of 15", 3, 3, 15, true, {-19.5f, 19.5f}, true,
         {11.5f, 15.5f, -11.5f, -15.5f}},
        {"one lane on the right of a median", 0, 1, 4, true, {-2, 6}, true, {}},
        {"a median alone", 0, 0, 6, false, {}, true, {}},
        {"lanes past 3 count as 3, a median past 15 as 15", 9, 4, 40, true, {-19.5f, 19.5f}, true,
         {11.5f, 15.5f, -11.5f, -15.5f}},
        {"fractions are truncated as Export writes them", 1.9f, 2.7f, 2.9f, true, {-5, 9}, true, {5}},
        {"negative counts are none", -2, 1, -3, true, {0, 4}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Road road;
        ASSERT_TRUE(RoadOf(ObjectType::Car, Node(0, 0, c.left, c.right, c.wideness), Node(100, 0, 0, 0, 0), 4.0f,
                           road));
        ASSERT_EQ(road.hasBand, c.band);
        if (c.band) {
            const Extent e = Across(road.band);
            EXPECT_FLOAT_EQ(e.inner, c.road.inner);
            EXPECT_FLOAT_EQ(e.outer, c.road.outer);
            EXPECT_EQ(road.bandColour, kLaneColour);
        }
        EXPECT_EQ(road.hasMedian, c.median);
        if (c.median) {
            const float half = MedianOf(c.wideness) / 2;
            const Extent m = Across(road.median);
            EXPECT_FLOAT_EQ(m.inner, -half);
            EXPECT_FLOAT_EQ(m.outer, half);
        }
        ASSERT_EQ(road.lineCount, static_cast<int>(c.lines.size()));
        for (int k = 0; k < road.lineCount; ++k) {
            const SceneSegment& l = road.lines[k];
            EXPECT_FLOAT_EQ(-l.y1, c.lines[k]) << "line " << k;
            EXPECT_FLOAT_EQ(-l.y2, c.lines[k]) << "line " << k;
            EXPECT_FLOAT_EQ(l.x1, 0);
            EXPECT_FLOAT_EQ(l.x2, 100);
        }
    }
}

// The road runs the whole link and turns with it: on a link running up the
// screen the right lanes lie on the right (+x), and the other way round on
// the left.
TEST(RoadOf, TheRoadFollowsTheLink) {
    Road road;
    ASSERT_TRUE(RoadOf(ObjectType::Car, Node(10, 20, 1, 2, 4), Node(10, 80, 0, 0, 0), 5.0f, road));
    // One lane left of the median of 4, two right of it.
    EXPECT_FLOAT_EQ(road.band.corners[0].x, 3);
    EXPECT_FLOAT_EQ(road.band.corners[2].x, 22);
    EXPECT_FLOAT_EQ(road.band.corners[0].y, 20);
    EXPECT_FLOAT_EQ(road.band.corners[1].y, 80);
    EXPECT_FLOAT_EQ(road.median.corners[0].x, 8);
    EXPECT_FLOAT_EQ(road.median.corners[2].x, 12);

    ASSERT_TRUE(RoadOf(ObjectType::Car, Node(10, 80, 1, 2, 4), Node(10, 20, 0, 0, 0), 5.0f, road));
    EXPECT_FLOAT_EQ(road.band.corners[0].x, 17);
    EXPECT_FLOAT_EQ(road.band.corners[2].x, -2);
}

// Only the source node's fields count; boats and peds get one band of a lane
// width whatever their fields; what has no road says so.
TEST(RoadOf, WhoseFieldsAndWhichLinksHaveNoRoad) {
    Road road;
    ASSERT_TRUE(RoadOf(ObjectType::Car, Node(0, 0, 0, 1, 0), Node(50, 0, 3, 3, 15), 4.0f, road));
    EXPECT_FLOAT_EQ(Across(road.band).inner, 0) << "the target's fields are not read";
    EXPECT_FLOAT_EQ(Across(road.band).outer, 4);
    EXPECT_FALSE(road.hasMedian);

    for (const ObjectType type : {ObjectType::Ped, ObjectType::Boat}) {
        SCOPED_TRACE(static_cast<int>(type));
        ASSERT_TRUE(RoadOf(type, Node(0, 0, 3, 0, 15), Node(50, 0, 0, 0, 0), 4.0f, road));
        ASSERT_TRUE(road.hasBand);
        EXPECT_FLOAT_EQ(Across(road.band).inner, -2);
        EXPECT_FLOAT_EQ(Across(road.band).outer, 2);
        EXPECT_FALSE(road.hasMedian);
        EXPECT_EQ(road.lineCount, 0);
        EXPECT_EQ(road.bandColour, type == ObjectType::Ped ? kPedBandColour : kBoatBandColour);
    }

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        std::string what;
        ObjectType type;
        PathNode from, to;
        float laneWidth;
    } none[] = {
        {"no lanes and no median", ObjectType::Car, Node(0, 0, 0, 0, 0), Node(50, 0, 1, 1, 0), 4},
        {"NaN lanes", ObjectType::Car, Node(0, 0, nan, nan, nan), Node(50, 0, 1, 1, 0), 4},
        {"a link of no length", ObjectType::Car, Node(5, 5, 1, 1, 0), Node(5, 5, 1, 1, 0), 4},
        {"a NaN end", ObjectType::Car, Node(0, 0, 1, 1, 0), Node(nan, 0, 1, 1, 0), 4},
        {"an infinite end", ObjectType::Boat, Node(0, 0, 1, 1, 0), Node(inf, 0, 1, 1, 0), 4},
        {"a disabled object", ObjectType::None, Node(0, 0, 1, 1, 0), Node(50, 0, 1, 1, 0), 4},
        {"an unknown type word", static_cast<ObjectType>(7), Node(0, 0, 1, 1, 0), Node(50, 0, 1, 1, 0), 4},
        {"a lane width below the least", ObjectType::Car, Node(0, 0, 1, 1, 0), Node(50, 0, 1, 1, 0), 0.25f},
        {"a lane width past the most", ObjectType::Car, Node(0, 0, 1, 1, 0), Node(50, 0, 1, 1, 0), 51},
        {"a NaN lane width", ObjectType::Ped, Node(0, 0, 1, 1, 0), Node(50, 0, 1, 1, 0), nan},
    };
    for (const auto& c : none) EXPECT_FALSE(RoadOf(c.type, c.from, c.to, c.laneWidth, road)) << c.what;
}

}  // namespace
}  // namespace vantrel::test
