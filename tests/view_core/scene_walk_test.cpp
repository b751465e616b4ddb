// The scene walk: its parts add up to the whole frame, and each part hands
// over what the frame shows of it, in drawing order.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/view_core/three_objects.h"
#include "view/scene_walk.h"

namespace vantrel {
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
    void PushName(NodeRef name) override { Add("push", {static_cast<float>(name)}); }
    void PopName() override { Add("pop"); }
    void Points(std::span<const SceneVertex> points) override {
        std::vector<float> v;
        for (const SceneVertex& p : points) v.insert(v.end(), {p.x, p.y});
        Add("points", v);
    }
    void Lines(std::span<const SceneSegment> lines) override {
        std::vector<float> v;
        for (const SceneSegment& l : lines) v.insert(v.end(), {l.x1, l.y1, l.x2, l.y2, l.z});
        Add("lines", v);
    }

    int Count(const std::string& prefix) const {
        int n = 0;
        for (const std::string& c : calls) n += c.rfind(prefix, 0) == 0;
        return n;
    }

private:
    void Add(const std::string& op, const std::vector<float>& values = {}) {
        std::ostringstream s;
        s << op;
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
    };
    for (const Case& c : cases) {
        SceneInputs scene = scene_;
        c.set(scene);
        std::vector<std::string> apart;
        for (ScenePart part : {ScenePart::Ground, ScenePart::Start, ScenePart::Unselected, ScenePart::Tail}) {
            const auto calls = Walk(scene, part);
            apart.insert(apart.end(), calls.begin(), calls.end());
        }
        const auto whole = Walk(scene, ScenePart::All);
        EXPECT_EQ(apart, whole) << c.what;
        EXPECT_EQ(whole.empty() || whole.front() != "ground", scene.switches.mapDisabled) << c.what;
    }
}

TEST_F(SceneWalkTest, WithoutANetworkOnlyGroundAndStart) {
    scene_.network = nullptr;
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
            ASSERT_GE(i, 2u);
            ASSERT_LT(i + 1, sink.calls.size());
            EXPECT_EQ(sink.calls[i + 1], "pop");
            const NodeRef ref = std::stoi(sink.calls[i - 2].substr(5));
            EXPECT_NE(NodeRefObject(ref), c.selected);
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
        EXPECT_EQ(sink.Count("lines"), 3 + arrows + 2) << capsOff;
        int twoStrokeGroups = 0;
        for (const std::string& c : sink.calls) {
            std::istringstream s(c);
            std::string op;
            s >> op;
            int values = 0;
            for (float v; s >> v;) ++values;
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
        connect_.connectCount = c.count;
        RecordingSink sink;
        WalkScene(scene_, sink, ScenePart::Tail);
        ASSERT_EQ(sink.Count("points"), 1) << c.count;
        EXPECT_EQ(sink.Count("push"), 0) << c.count;
        for (const std::string& call : sink.calls) {
            if (call.rfind("points", 0) != 0) continue;
            EXPECT_EQ(std::count(call.begin(), call.end(), ' '), 2 * c.shown) << c.count;
        }
    }
}

}  // namespace
}  // namespace vantrel
