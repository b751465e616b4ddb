// The scene walk: its parts add up to the whole frame, and each part hands
// over what the frame shows of it, in drawing order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/view_core/three_objects.h"
#include "view/road_bands.h"
#include "view/scene_walk.h"

namespace vantrel::test {
namespace {

// Every call as one line of text, so walks compare as lists.
class RecordingSink final : public SceneSink {
public:
    std::vector<std::string> calls;

    void Ground() override { Add("ground"); }
    void Colour(float r, float g, float b) override { Add("colour", {r, g, b}); }
    void PointSize(float size) override { Add("point size", {size}); }
    void LineWidth(float width) override { Add("line width", {width}); }
    void PointSmoothing(bool on) override { Add(on ? "smoothing on" : "smoothing off"); }
    void InitNames() override { Add("init names"); }
    // The name is written as a number after "push ", and a later test reads it back from the fifth
    // character on.
    void PushName(NodeRef name) override { Add("push", {static_cast<float>(name)}); }
    void PopName() override { Add("pop"); }
    // Two numbers are kept for each point, so the spaces in the line of text count twice the
    // points. Height and colour are left out, and a test that compares these lines does not notice
    // a change in them.
    void Points(std::span<const SceneVertex> points) override {
        std::vector<float> v;
        for (const SceneVertex& p : points) v.insert(v.end(), {p.x, p.y});
        Add("points", v);
    }
    // Five numbers to a segment: both ends and the one z they share. Tests divide by five to count
    // the strokes of a group.
    void Lines(std::span<const SceneSegment> lines) override {
        std::vector<float> v;
        for (const SceneSegment& l : lines) v.insert(v.end(), {l.x1, l.y1, l.x2, l.y2, l.z});
        Add("lines", v);
    }
    // Eight numbers to a quad, x and y of its four corners in turn.
    void Quads(std::span<const SceneQuad> quads) override {
        std::vector<float> v;
        for (const SceneQuad& q : quads) {
            for (const SceneVertex& c : q.corners) v.insert(v.end(), {c.x, c.y});
        }
        Add("quads", v);
    }
    void Underlay(bool on) override { Add(on ? "underlay on" : "underlay off"); }

    int Count(const std::string& prefix) const {
        int n = 0;
        // The search is held to position 0, so only a call that starts with the prefix adds one.
        // "points" does not match "point size", nor "lines" match "line width".
        for (const std::string& c : calls) n += c.rfind(prefix, 0) == 0;
        return n;
    }

private:
    void Add(const std::string& op, const std::vector<float>& values = {}) {
        std::ostringstream s;
        s << op;
        // The stream's default format keeps six significant digits. Expected lines must be built
        // through a stream of the same format, or equal values could give different text.
        for (float v : values) s << ' ' << v;
        calls.push_back(s.str());
    }
};

std::vector<std::string> Walk(const SceneInputs& scene, ScenePart parts) {
    RecordingSink sink;
    WalkScene(scene, sink, parts);
    return sink.calls;
}

class SceneWalkTest : public ::testing::Test {
protected:
    void SetUp() override {
        FillThreeObjects(*net_);
        scene_.network = net_.get();
        // The connection state is filled in here but not attached: scene_.connect stays unset
        // until a test points it at connect_, so other tests walk without connection points.
        connect_.connectMode = 1;
        connect_.connectCount = 2;
        connect_.connectNodes = {MakeNodeRef(3, 1), MakeNodeRef(1, 2)};
    }

    std::unique_ptr<PathNetwork> net_ = std::make_unique<PathNetwork>();
    ConnectState connect_;
    SceneInputs scene_;
};

TEST_F(SceneWalkTest, WalkedPieceByPieceItMakesTheWholeFrame) {
    struct Case {
        std::string what;
        std::function<void(SceneInputs&)> set;
    };
    const Case cases[] = {
        {"nothing selected", [](SceneInputs&) {}},
        {"an object and node selected", [](SceneInputs& s) { s.selection = {2, 1}; }},
        {"connection mode", [this](SceneInputs& s) { s.connect = &connect_; }},
        {"map and caps off", [](SceneInputs& s) {
             s.selection = {1, 2};
             s.switches.mapDisabled = true;
             s.switches.lineCapsDisabled = true;
         }},
        {"no network", [](SceneInputs& s) { s.network = nullptr; }},
        {"lanes shown, an object selected", [this](SceneInputs& s) {
             s.selection = {2, 1};
             s.looks.showLanes = true;
             for (PathObject& object : net_->objects) {
                 for (PathNode& node : object.nodes) node.flag2 = 1;
             }
         }},
        {"marks", [](SceneInputs& s) {
             s.selection = {1, 1};
             s.worldPerPixel = 0.5f;
             s.marks = {{20, -1, MarkKind::SnapTarget}, {11, -1, MarkKind::Problem}};
         }},
    };
    for (const Case& c : cases) {
        SceneInputs scene = scene_;
        c.set(scene);
        std::vector<std::string> apart;
        for (ScenePart part : {ScenePart::Ground, ScenePart::Roads, ScenePart::SelectedRoad, ScenePart::Start,
                               ScenePart::Unselected, ScenePart::Tail, ScenePart::Differences,
                               ScenePart::Marks}) {
            const auto calls = Walk(scene, part);
            apart.insert(apart.end(), calls.begin(), calls.end());
        }
        const auto whole = Walk(scene, ScenePart::All);
        EXPECT_EQ(apart, whole) << c.what;
        EXPECT_EQ(whole.empty() || whole.front() != "ground", scene.switches.mapDisabled) << c.what;
    }
}

// Rings of RingSegments strokes at z 0, problems in one group and then snap
// targets in another, each after its width and colour; the pick's parts
// leave them out, and without marks the frame is as it was.
TEST_F(SceneWalkTest, MarksComeLastAsRingsOfTheirOwnSizeAndColourAndThePickSkipsThem) {
    scene_.selection = {2, 1};
    const auto unmarked = Walk(scene_, ScenePart::All);
    EXPECT_EQ(Walk(scene_, ScenePart::Marks), std::vector<std::string>{});
    scene_.worldPerPixel = 0.25f;
    scene_.marks = {{11, -1, MarkKind::Problem}, {30, 0, MarkKind::SnapTarget}, {-5, 7, MarkKind::Problem}};
    EXPECT_EQ(Walk(scene_, ScenePart::Picked), unmarked);

    RecordingSink sink;
    WalkScene(scene_, sink, ScenePart::Marks);
    auto colour = [](const float (&c)[3]) {
        std::ostringstream s;
        s << "colour " << c[0] << ' ' << c[1] << ' ' << c[2];
        return s.str();
    };
    std::ostringstream width;
    width << "line width " << kMarkLineWidth;
    ASSERT_EQ(sink.calls.size(), 6u);
    EXPECT_EQ(sink.calls[0], width.str());
    EXPECT_EQ(sink.calls[1], colour(kProblemMarkColour));
    EXPECT_EQ(sink.calls[3], width.str());
    EXPECT_EQ(sink.calls[4], colour(kSnapMarkColour));

    const struct {
        std::size_t call;
        std::vector<SceneMark> centres;
        float radius;
        int segments;
    } groups[] = {{2, {scene_.marks[0], scene_.marks[2]}, kProblemMarkPixels * 0.25f, 16},
                  {5, {scene_.marks[1]}, kSnapMarkPixels * 0.25f, 20}};
    for (const auto& g : groups) {
        std::istringstream in(sink.calls[g.call]);
        std::string op;
        in >> op;
        std::vector<float> v;
        for (float x; in >> x;) v.push_back(x);
        const int n = g.segments;
        ASSERT_EQ(v.size(), g.centres.size() * n * 5) << g.call;
        for (std::size_t k = 0; k < v.size() / 5; ++k) {
            const SceneMark& c = g.centres[k / n];
            const float* l = &v[k * 5];
            EXPECT_NEAR(std::hypot(l[0] - c.x, l[1] - c.y), g.radius, 1e-3) << g.call << " stroke " << k;
            EXPECT_NEAR(std::hypot(l[2] - c.x, l[3] - c.y), g.radius, 1e-3) << g.call << " stroke " << k;
            EXPECT_EQ(l[4], 0.0f);
            // Each stroke starts where the one before ended: a closed ring.
            const float* next = &v[(k / n * n + (k + 1) % n) * 5];
            EXPECT_EQ(l[2], next[0]) << g.call << " stroke " << k;
            EXPECT_EQ(l[3], next[1]) << g.call << " stroke " << k;
        }
    }
}

// A ring's sides keep within a quarter pixel of its circle, and no fewer
// sides in fours would: the problem rings at 12 pixels need 16, not 24.
TEST(RingSegments, FewestSidesInFoursWithinAQuarterPixel) {
    const struct {
        float pixels;
        int segments;
    } cases[] = {{0.0f, 8}, {-3.0f, 8}, {2.0f, 8}, {kRouteMarkPixels, 16}, {kProblemMarkPixels, 16},
                 {kSnapMarkPixels, 20}, {40.0f, 32}, {1e6f, 64}};
    const auto off = [](float r, int n) { return r * (1.0 - std::cos(std::acos(-1.0) / n)); };
    for (const auto& c : cases) {
        const int n = RingSegments(c.pixels);
        EXPECT_EQ(n, c.segments) << c.pixels;
        if (n > 8 && n < 64) {
            EXPECT_LE(off(c.pixels, n), 0.25) << c.pixels;
            EXPECT_GT(off(c.pixels, n - 4), 0.25) << c.pixels;
        }
    }
}

// With Show Lanes the roads come right after the ground, each part inside
// its underlay: every band of the unselected shown objects whose links are
// drawn, then their lane lines, then the selected object's road on top of
// them. Picks never see a road, and without the switch nothing of them is
// walked.
TEST_F(SceneWalkTest, RoadsComeUnderEverythingAndThePickSkipsThem) {
    // One lane on one side and two on the other make the road lopsided, so each link has a centre
    // line and one more line between lanes.
    for (PathObject& object : net_->objects) {
        for (PathNode& node : object.nodes) node.flag1 = 1, node.flag2 = 2;
    }
    scene_.selection = {2, -1};
    scene_.looks.showAllLinks = true;
    // Both walks are taken before the lanes are switched on. The later ones must equal them once
    // the roads are set aside.
    const auto plain = Walk(scene_, ScenePart::All);
    const auto plainPick = Walk(scene_, ScenePart::Picked);
    EXPECT_EQ(std::count(plain.begin(), plain.end(), "underlay on"), 0);
    scene_.looks.showLanes = true;
    scene_.looks.laneWidth = 2;
    EXPECT_EQ(Walk(scene_, ScenePart::Picked), plainPick);

    const auto calls = Walk(scene_, ScenePart::All);
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0], "ground");
    EXPECT_EQ(calls[1], "underlay on");
    // What lies between the ground and the start colour is the roads alone.
    const auto start = std::find(calls.begin(), calls.end(), "colour 0.5 1 1");
    // Without the start colour there would be no end to the range of roads, and the copies below
    // would be meaningless.
    ASSERT_NE(start, calls.end());
    const std::vector<std::string> roads(calls.begin() + 1, start);
    // The ground and everything from the start colour on are put back together without the roads.
    // This must equal the plain frame, so showing lanes adds calls but alters none of the others.
    std::vector<std::string> rest(calls.begin(), calls.begin() + 1);
    rest.insert(rest.end(), start, calls.end());
    EXPECT_EQ(rest, plain);

    // Objects 1 and 3 (two links each), then object 2 alone.
    std::ostringstream lane, line;
    lane << "colour " << kLaneColour[0] << ' ' << kLaneColour[1] << ' ' << kLaneColour[2];
    line << "colour " << kLaneLineColour[0] << ' ' << kLaneLineColour[1] << ' ' << kLaneLineColour[2];
    std::ostringstream width;
    width << "line width " << kLaneLineWidth;
    // Four links give four quads, each after its colour. Width and line colour are set once and
    // hold for the four groups of lines, which therefore have to come after the last quad.
    const std::vector<std::string> unselected = {"underlay on", lane.str(), "quads", lane.str(), "quads",
                                                 lane.str(),    "quads",    lane.str(), "quads", width.str(),
                                                 line.str(),    "lines",    "lines",    "lines", "lines",
                                                 "underlay off"};
    const std::vector<std::string> selected = {"underlay on", lane.str(), "quads", lane.str(), "quads",
                                               width.str(),   line.str(), "lines", "lines",    "underlay off"};
    std::vector<std::string> expected = unselected;
    expected.insert(expected.end(), selected.begin(), selected.end());
    // Primitives by their kind alone, the state changes in full.
    std::vector<std::string> shortened;
    for (const std::string& c : roads) {
        const bool primitive = c.rfind("quads", 0) == 0 || c.rfind("lines", 0) == 0;
        // Coordinates are cut off at the first space, since this comparison is about order alone.
        // Colours and widths keep their values.
        shortened.push_back(primitive ? c.substr(0, c.find(' ')) : c);
    }
    EXPECT_EQ(shortened, expected);
    // Each link's road (one lane left, two right) in one band, and its two
    // lines: the centre line and the one between the right lanes.
    auto isQuads = [](const std::string& c) { return c.rfind("quads", 0) == 0; };
    const auto firstQuads = std::find_if(roads.begin(), roads.end(), isQuads);
    ASSERT_NE(firstQuads, roads.end());
    // Eight numbers are one quad: the three lanes of a link share one band instead of having one
    // each.
    EXPECT_EQ(std::count(firstQuads->begin(), firstQuads->end(), ' '), 8);
    const auto firstLines =
        std::find_if(roads.begin(), roads.end(), [](const std::string& c) { return c.rfind("lines", 0) == 0; });
    ASSERT_NE(firstLines, roads.end());
    // Ten numbers are two segments of five.
    EXPECT_EQ(std::count(firstLines->begin(), firstLines->end(), ' '), 10);

    // Cars hidden: only the selected object keeps its road, as its nodes.
    scene_.switches.carsVisible = false;
    const auto hidden = Walk(scene_, ScenePart::Roads | ScenePart::SelectedRoad);
    // Both parts still open their underlay, but the one for the unselected objects holds no quads.
    // The two quads counted next are those of the selected object's two links.
    EXPECT_EQ(std::count(hidden.begin(), hidden.end(), "underlay on"), 2);
    EXPECT_EQ(std::count_if(hidden.begin(), hidden.end(), isQuads), 2);
    // Without all links, no link of the others is drawn, nor their roads.
    scene_.switches.carsVisible = true;
    scene_.looks.showAllLinks = false;
    // Here the part makes no call at all, not even the underlay pair it still gave with the cars
    // hidden.
    EXPECT_EQ(Walk(scene_, ScenePart::Roads), std::vector<std::string>{});
    const auto own = Walk(scene_, ScenePart::SelectedRoad);
    // The selected object's road does not depend on showAllLinks.
    EXPECT_EQ(std::count_if(own.begin(), own.end(), isQuads), 2);
}

TEST_F(SceneWalkTest, WithoutANetworkOnlyGroundAndStart) {
    scene_.network = nullptr;
    // The connection state is attached to show that it draws nothing without a network to look its
    // nodes up in.
    scene_.connect = &connect_;
    RecordingSink sink;
    WalkScene(scene_, sink);
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"ground", "colour 0.5 1 1", "init names", "smoothing off"}));
}

TEST_F(SceneWalkTest, UnselectedPointsAreNamedAndLinkedOnlyWhileNothingIsSelected) {
    struct Case {
        int selected;
        int objectsShown;
        int links;  // two end nodes linked in each object shown
    };
    // With nothing selected, 3 objects of 3 nodes give 9 points and 6 links. With object 2
    // selected, the other two give 6 points and no link.
    for (const Case& c : {Case{0, 3, 6}, Case{2, 2, 0}}) {
        scene_.selection.selectedObject = c.selected;
        RecordingSink sink;
        WalkScene(scene_, sink, ScenePart::Unselected);
        EXPECT_EQ(sink.Count("points"), 3 * c.objectsShown) << c.selected;
        EXPECT_EQ(sink.Count("push"), 3 * c.objectsShown) << c.selected;
        EXPECT_EQ(sink.Count("lines"), c.links) << c.selected;
        // Each point between the push and the pop of its own node's name.
        for (std::size_t i = 0; i < sink.calls.size(); ++i) {
            if (sink.calls[i].rfind("points", 0) != 0) continue;
            // The name is read two calls back and the pop one call ahead, so both places must
            // exist before they are used.
            ASSERT_GE(i, 2u);
            ASSERT_LT(i + 1, sink.calls.size());
            EXPECT_EQ(sink.calls[i + 1], "pop");
            // One call stands between the push and its point, hence the step of two; the five
            // characters cut off are "push ".
            const NodeRef ref = std::stoi(sink.calls[i - 2].substr(5));
            EXPECT_NE(NodeRefObject(ref), c.selected);
            // The object and node are taken out of the name itself and the point is compared with
            // that node's place, so a right point under a wrong name fails as well.
            const PathNode& node = net_->objects[NodeRefObject(ref)].nodes[NodeRefNode(ref)];
            std::ostringstream expected;
            expected << "points " << node.x << ' ' << node.y;
            EXPECT_EQ(sink.calls[i], expected.str());
        }
    }
}

TEST_F(SceneWalkTest, SelectedLinksCarryArrowsOnlyWithCaps) {
    scene_.selection = {2, 1};
    for (const bool capsOff : {false, true}) {
        scene_.switches.lineCapsDisabled = capsOff;
        RecordingSink sink;
        WalkScene(scene_, sink, ScenePart::Tail);
        // Two links of the object and the selected node's link, each with an
        // arrow of two strokes when caps are on; then the two cross strokes.
        const int arrows = capsOff ? 0 : 3;
        // With caps this is 3 links + 3 arrows + 2 cross strokes = 8 groups, without them 3 + 0 +
        // 2 = 5.
        EXPECT_EQ(sink.Count("lines"), 3 + arrows + 2) << capsOff;
        int twoStrokeGroups = 0;
        for (const std::string& c : sink.calls) {
            std::istringstream s(c);
            std::string op;
            s >> op;
            int values = 0;
            for (float v; s >> v;) ++values;
            // An arrow is told apart by its ten numbers, two strokes in one call. Links and cross
            // strokes come as single segments of five, so they are not counted.
            twoStrokeGroups += op == "lines" && values == 10;
        }
        EXPECT_EQ(twoStrokeGroups, arrows) << capsOff;
    }
}

TEST_F(SceneWalkTest, CrossIsCentredOnTheSelectedNodeAtPointHeight) {
    scene_.selection = {3, 2};
    const PathNode& node = net_->objects[3].nodes[2];
    RecordingSink sink;
    WalkScene(scene_, sink, ScenePart::Tail);
    ASSERT_GE(sink.calls.size(), 2u);
    auto line = [](float x1, float y1, float x2, float y2) {
        std::ostringstream s;
        s << "lines " << x1 << ' ' << y1 << ' ' << x2 << ' ' << y2 << ' ' << 0.0f;
        return s.str();
    };
    // The cross is the last thing in the tail, the level stroke before the upright one. Each is 2
    // * kCrossHalf long with the node at its middle.
    EXPECT_EQ(sink.calls[sink.calls.size() - 2], line(node.x - kCrossHalf, node.y, node.x + kCrossHalf, node.y));
    EXPECT_EQ(sink.calls.back(), line(node.x, node.y - kCrossHalf, node.x, node.y + kCrossHalf));
}

TEST_F(SceneWalkTest, ConnectionPointsComeInOneGroupWithoutNames) {
    scene_.connect = &connect_;
    struct Case {
        int count;
        int shown;
    };
    connect_.connectNodes[2] = -1;  // no node: skipped
    for (const Case& c : {Case{1, 1}, Case{2, 2}, Case{3, 2}}) {
        // The scene holds a pointer to connect_, so changing the count here is enough for the next
        // walk to see it.
        connect_.connectCount = c.count;
        RecordingSink sink;
        WalkScene(scene_, sink, ScenePart::Tail);
        // However many nodes are shown, they come in a single call.
        ASSERT_EQ(sink.Count("points"), 1) << c.count;
        EXPECT_EQ(sink.Count("push"), 0) << c.count;
        for (const std::string& call : sink.calls) {
            if (call.rfind("points", 0) != 0) continue;
            // Two numbers to a point: a count of 3 still gives 4 spaces, because the third entry
            // is -1 and drops out of the group.
            EXPECT_EQ(std::count(call.begin(), call.end(), ' '), 2 * c.shown) << c.count;
        }
    }
}

}  // namespace
}  // namespace vantrel::test
