// The ground a projection shows and the runs of primitives a frame sends.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "view/view_bounds.h"

namespace vantrel::test {
namespace {

// Checks two stages of view culling: recovering the ground rectangle from a projection matrix, and
// picking the primitives that meet such a rectangle. The second stage is tested both one by one,
// through PointsInView and LinesInView, and in bulk, where GroupRuns boxes neighbours, VisibleRuns
// picks and joins the groups in view and RunIndices turns them into vertex indices. Not-a-number
// input runs through both stages: a matrix holding it yields no rectangle, while a primitive
// holding it is kept.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// perspective(45, aspect, 0.1, far) times translation(panX, panY, zoom),
// column-major, worked out by hand.
std::array<float, 16> Projection(double panX, double panY, double zoom, double aspect) {
    const double f = 1.0 / std::tan(22.5 * std::acos(-1.0) / 180.0), n = 0.1, far = 4500;
    std::array<float, 16> m{};
    m[0] = static_cast<float>(f / aspect);
    m[5] = static_cast<float>(f);
    m[10] = static_cast<float>((far + n) / (n - far));
    m[11] = -1;
    m[14] = static_cast<float>(2 * far * n / (n - far));
    m[12] = static_cast<float>(m[0] * panX);
    m[13] = static_cast<float>(m[5] * panY);
    // The translation's z share is added to the perspective term stored just above, so this must
    // come after it. At ground height the divisor w is then -zoom, 500 for a zoom of -500.
    m[14] = static_cast<float>(m[10] * zoom + m[14]);
    m[15] = static_cast<float>(-zoom);
    return m;
}

TEST(VisibleGround, IsWhatTheViewShowsWithItsMargin) {
    const struct {
        double panX, panY, zoom;
        int width, height;
    } cases[] = {{0, 0, -500, 800, 800}, {120, -40, -30, 320, 240}, {-1500, 900, -3900, 1000, 500}};
    for (const auto& c : cases) {
        const auto view = VisibleGround(Projection(c.panX, c.panY, c.zoom, double(c.width) / c.height), c.width,
                                        c.height, 10);
        ASSERT_TRUE(view);
        const double halfY = -c.zoom * std::tan(22.5 * std::acos(-1.0) / 180.0);
        const double halfX = halfY * c.width / c.height;
        // The margin is 10 pixels turned into world units, plus one unit. In the first case halfX
        // is 500 * tan(22.5), about 207.1, so mx is 10 * 414.2 / 800 + 1, about 6.2, and x0 about
        // -213.3.
        const double mx = 10 * 2 * halfX / c.width + 1, my = 10 * 2 * halfY / c.height + 1;
        // The matrix holds floats, so the allowed error grows with the distance: 0.5 units at zoom
        // -500.
        const double tolerance = 1e-3 * -c.zoom;
        EXPECT_NEAR(view->x0, -c.panX - halfX - mx, tolerance);
        EXPECT_NEAR(view->x1, -c.panX + halfX + mx, tolerance);
        EXPECT_NEAR(view->y0, -c.panY - halfY - my, tolerance);
        EXPECT_NEAR(view->y1, -c.panY + halfY + my, tolerance);
    }
}

TEST(VisibleGround, LeavesNothingOutUnderAnyOtherProjection) {
    const auto plain = Projection(10, 20, -500, 1.5);
    auto turned = plain;
    // Each variant spoils one entry: here x leaks into the y row, next depth leaks into x, then w
    // turns negative over the ground, and last a translation is no number.
    turned[1] = 0.2f;
    auto tilted = plain;
    tilted[8] = 0.1f;
    auto behind = plain;
    behind[15] = -500;
    auto broken = plain;
    broken[12] = kNaN;
    for (const auto& m : {turned, tilted, behind, broken}) EXPECT_FALSE(VisibleGround(m, 800, 600, 10));
    EXPECT_FALSE(VisibleGround(plain, 0, 600, 10));
    // The untouched matrix is accepted, so the refusals above come from the altered entry or the
    // zero width.
    EXPECT_TRUE(VisibleGround(plain, 800, 600, 10));
}

TEST(ViewRect, KeepsWhatMeetsItAndWhatIsNotANumber) {
    const ViewRect view{0, 0, 10, 10};
    // (10, 10) lies on the corner and counts as inside. The last point's y of 50 is outside, yet
    // its NaN x keeps it.
    const SceneVertex points[] = {{5, 5}, {11, 5}, {-1, 5}, {10, 10}, {kNaN, 50}};
    std::vector<SceneVertex> kept;
    PointsInView(points, view, kept);
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[0].x, 5);
    EXPECT_EQ(kept[1].x, 10);
    EXPECT_TRUE(std::isnan(kept[2].x));

    const SceneSegment lines[] = {
        {-5, 5, 15, 5, 0},     // crosses the view, both ends outside
        {11, 0, 20, 10, 0},    // wholly beside it
        {20, 20, 2, 2, 0},     // ends inside, drawn backwards
        {-3, -3, -1, -1, 0},   // wholly below and left
        {50, 50, 60, kNaN, 0}  // not a number: kept
    };
    std::vector<SceneSegment> keptLines;
    LinesInView(lines, view, keptLines);
    ASSERT_EQ(keptLines.size(), 3u);
    EXPECT_EQ(keptLines[0].x1, -5);
    EXPECT_EQ(keptLines[1].x1, 20);
    EXPECT_EQ(keptLines[2].x1, 50);
}

TEST(GroupRuns, GroupsNeighboursAndSendsTheRunsInView) {
    // Three near each other, one far away, one not a number, two near the first.
    const std::vector<SceneVertex> points = {{0, 0}, {10, 5}, {20, -5}, {900, 900}, {kNaN, 0}, {1, 1}, {2, 2}};
    // A point is passed as a segment with equal ends, giving a box without area. Groups hold
    // consecutive indices, so the last two points start a new group though they lie near the
    // first.
    const auto groups = GroupRuns(points.size(), [&](std::size_t i, float& x0, float& y0, float& x1, float& y1) {
        SegmentBox(points[i].x, points[i].y, points[i].x, points[i].y, x0, y0, x1, y1);
    }, 100.0f);
    ASSERT_EQ(groups.size(), 4u);
    EXPECT_EQ(groups[0].first, 0u);
    EXPECT_EQ(groups[0].count, 3u);
    EXPECT_EQ(groups[0].x1, 20);
    EXPECT_EQ(groups[0].y0, -5);
    EXPECT_EQ(groups[1].first, 3u);
    EXPECT_EQ(groups[2].first, 4u);  // NaN alone
    EXPECT_EQ(groups[3].first, 5u);
    EXPECT_EQ(groups[3].count, 2u);

    // The result counts groups, not runs: groups 0, 2 and 3 are in view, but {4, 1} and {5, 2}
    // touch and become {4, 3}.
    Runs runs;
    // Around the origin: the first group, the NaN group and the last, joined.
    EXPECT_EQ(VisibleRuns(groups, ViewRect{-50, -50, 50, 50}, runs), 3);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0], (std::array<std::uint32_t, 2>{0, 3}));
    EXPECT_EQ(runs[1], (std::array<std::uint32_t, 2>{4, 3}));
    std::vector<std::uint32_t> indices;
    // With two vertices per primitive, run {4, 3} becomes indices 8 to 13, and primitive 3's
    // indices 6 and 7 are skipped.
    RunIndices(runs, 2, indices);
    EXPECT_EQ(indices, (std::vector<std::uint32_t>{0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13}));
    // Far away: only the far point and the NaN.
    EXPECT_EQ(VisibleRuns(groups, ViewRect{800, 800, 1000, 1000}, runs), 2);
    // The earlier runs are gone: the vector is refilled, not appended to.
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0], (std::array<std::uint32_t, 2>{3, 2}));
}

}  // namespace
}  // namespace vantrel::test
