// The view's looks without a window: the palettes tell each field's values
// apart, the legend names them, the scale bar's round lengths, the node
// under the pointer, and what the walk draws with each look.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "view/scene_walk.h"
#include "view/view_looks.h"

namespace vantrel::test {
namespace {

// Each test builds its input in memory and compares what the view's functions return, and no test
// depends on another. With makes a node of kind 1 with one field set through a member pointer, so
// one table can drive the colouring of different fields. The colour, scale bar and picking tests
// call their functions directly, while the last one hands a scene to WalkScene and reads back what
// Recorder collected as its SceneSink.
PathNode With(float PathNode::*field, float value) {
    PathNode node;
    node.kind = 1;
    node.*field = value;
    return node;
}

TEST(FieldColour, EachValueOfAFieldHasItsOwnColourAndTheLegendNamesThem) {
    const struct {
        ColourBy field;
        float PathNode::*member;
        std::vector<float> values;  // one per legend entry before "Out of range"
        // Not read for Height, so the 0 in that row has no effect.
        float outOfRange;
    } cases[] = {
        {ColourBy::Speed, &PathNode::flag3, {0, 1, 2, 3.5f}, 4},
        {ColourBy::Lanes, &PathNode::flag1, {0, 1, 2, 3}, 4},
        {ColourBy::SpawnRate, &PathNode::flag5, {0, 0.25f, 0.5f, 1}, 1.5f},
        {ColourBy::Flags, &PathNode::flag4, {0, 1, 2, 4, 3}, 8},
        {ColourBy::Height, &PathNode::z, {-1, 0, 10, 39.5f, 40}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.field));
        const std::vector<LegendEntry> legend = LegendFor(c.field);
        std::set<Rgb> colours;
        // Value i is held against legend entry i, so the values must stand in the legend's order:
        // a new palette entry needs its value at the same position here.
        for (std::size_t i = 0; i < c.values.size(); ++i) {
            const Rgb colour = FieldColour(c.field, With(c.member, c.values[i]));
            EXPECT_EQ(colour, legend[i].colour) << "value " << c.values[i] << " is " << legend[i].text;
            colours.insert(colour);
        }
        // The set drops duplicates, so a smaller size means that two values share a colour; the
        // five Flags values must give five colours.
        EXPECT_EQ(colours.size(), c.values.size()) << "values told apart";
        if (c.field != ColourBy::Height) {
            EXPECT_EQ(FieldColour(c.field, With(c.member, c.outOfRange)), (Rgb{1, 1, 1}));
        }
        // The palette's entries, out of range, then the two rings.
        ASSERT_GE(legend.size(), 3u);
        // Counted from the end, because the number of palette entries before these three differs
        // from field to field.
        EXPECT_EQ(legend[legend.size() - 3].text, "Out of range");
        EXPECT_EQ(legend[legend.size() - 2].text, "Problem");
        EXPECT_TRUE(legend[legend.size() - 2].ring);
        EXPECT_EQ(legend.back().text, "Snap target");
        // No field colour is a ring's or the ground's.
        for (std::size_t i = 0; i + 2 < legend.size(); ++i) {
            // The loop stops before the last two entries, so the out-of-range colour is compared
            // with the rings as well.
            EXPECT_NE(legend[i].colour, legend[legend.size() - 2].colour) << legend[i].text;
            EXPECT_NE(legend[i].colour, legend.back().colour) << legend[i].text;
            EXPECT_NE(legend[i].colour, (Rgb{0, 0, 0})) << legend[i].text;
        }
    }
    EXPECT_TRUE(LegendFor(ColourBy::Type).empty());
    // Lanes count both directions; a fraction is the whole number written.
    PathNode road = With(&PathNode::flag1, 2);
    // flag1 2 with flag2 0.5 must give the same colour as flag1 2 with flag2 left at its default.
    road.flag2 = 0.5f;
    EXPECT_EQ(FieldColour(ColourBy::Lanes, road), FieldColour(ColourBy::Lanes, With(&PathNode::flag1, 2)));
}

// The expected lengths are 1, 2 or 5 times a power of ten. At 0.3 units per pixel, 100 pixels hold
// 30 units, so 20 fits and 50 does not; at 27 they hold 2700, which gives 2000. A zero scale or
// half a pixel of room gives length 0.
TEST(ScaleBar, RoundLengthsThatFit) {
    const struct {
        double unitsPerPixel, maxPixels, length;
        const char* text;
    } cases[] = {
        {1.0, 100, 100, "100 units"}, {1.0, 99, 50, "50 units"},   {0.5, 100, 50, "50 units"},
        {0.3, 100, 20, "20 units"},   {0.01, 100, 1, "1 unit"},    {0.004, 100, 0.2, "0.2 units"},
        {27.0, 100, 2000, "2000 units"}, {0.0, 100, 0, ""},        {1.0, 0.5, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unitsPerPixel);
        const double length = ScaleBarLength(c.unitsPerPixel, c.maxPixels);
        EXPECT_DOUBLE_EQ(length, c.length);
        // A length of 0 has no ratio to test: with a scale of 0 the division would be 0 / 0. The
        // text of those rows is not compared either.
        if (length > 0) {
            // The small relative slack absorbs rounding in the division when the bar fills the
            // room exactly.
            EXPECT_LE(length / c.unitsPerPixel, c.maxPixels * (1 + 1e-9));
            // Neighbouring round lengths differ by a factor of at most 2.5, from 2 to 5, so a bar
            // shorter than this would leave room for the next one. For 99 pixels the limit is
            // 39.6, and 50 passes.
            EXPECT_GT(length / c.unitsPerPixel, c.maxPixels / 2.5) << "the largest that fits";
            EXPECT_EQ(ScaleBarText(length), c.text);
        }
    }
}

TEST(NodeNear, NearestShownNodeWithTheSelectedObjectFirst) {
    auto net = std::make_unique<PathNetwork>();
    net->objectCount = 3;
    net->objects[1].type = ObjectType::Car;
    net->objects[1].nodes[0] = With(&PathNode::z, 9);
    net->objects[1].nodes[0].x = 10;
    net->objects[2].type = ObjectType::Ped;  // hidden by default
    net->objects[2].nodes[0] = With(&PathNode::z, 1);
    net->objects[3].type = ObjectType::Car;
    net->objects[3].nodes[0] = With(&PathNode::z, 2);
    net->objects[3].nodes[0].x = 12;
    const DisplaySwitches switches;
    // 11.5 is 0.5 from object 3's node and 1.5 from object 1's, so object 3 wins; at 10.5 the
    // distances swap. A result of 0 means that no node was found.
    EXPECT_EQ(NodeNear(*net, 0, switches, 11.5, 0, 1), MakeNodeRef(3, 0));
    EXPECT_EQ(NodeNear(*net, 0, switches, 10.5, 0, 1), MakeNodeRef(1, 0));
    EXPECT_EQ(NodeNear(*net, 0, switches, 0, 0, 1), 0) << "the ped is hidden";
    EXPECT_EQ(NodeNear(*net, 2, switches, 0, 0, 1), MakeNodeRef(2, 0)) << "unless selected";
    // Object 3's node is still the nearer one, 0.5 against 1.5, so selection has to outrank
    // distance.
    EXPECT_EQ(NodeNear(*net, 1, switches, 11.5, 0, 2), MakeNodeRef(1, 0)) << "the selected object is on top";
    EXPECT_EQ(NodeNear(*net, 0, switches, 20, 0, 1), 0);
    net->objects[3].nodes[0].z = 2.25f;
    EXPECT_EQ(NodeHeightText(*net, MakeNodeRef(3, 0)), "Object 3 node 0: height 2.25");
}

// Records colours and lines as the walk hands them out.
struct Recorder final : SceneSink {
    // Repeated colours are kept, so this is the exact sequence of Colour calls that the last test
    // compares.
    std::vector<Rgb> colours;
    int lines = 0;
    void Ground() override {}
    void Colour(float r, float g, float b) override { colours.push_back({r, g, b}); }
    void PointSize(float) override {}
    void LineWidth(float) override {}
    void PointSmoothing(bool) override {}
    void InitNames() override {}
    void PushName(NodeRef) override {}
    void PopName() override {}
    void Points(std::span<const SceneVertex>) override {}
    // Adds up segments, not calls, so the count stays the same however the walk groups its links.
    void Lines(std::span<const SceneSegment> l) override { lines += static_cast<int>(l.size()); }
    void Quads(std::span<const SceneQuad>) override {}
    void Underlay(bool) override {}
};

TEST(WalkWithLooks, AllLinksWhileSelectedAndFieldColoursForNodesAndLinks) {
    auto net = std::make_unique<PathNetwork>();
    net->objectCount = 2;
    for (int g = 1; g <= 2; ++g) {
        net->objects[g].type = ObjectType::Car;
        net->objects[g].nodes[0] = With(&PathNode::flag3, 2);
        // -1 gives node 0 no link, and node 1 points at node 0, so each object has one link to
        // count.
        net->objects[g].nodes[0].nextNode = -1;
        net->objects[g].nodes[1] = With(&PathNode::flag3, 2);
        net->objects[g].nodes[1].nextNode = 0;
    }
    SceneInputs scene;
    scene.network = net.get();
    scene.selection.selectedObject = 1;
    Recorder plain;
    WalkScene(scene, plain, ScenePart::Unselected);
    EXPECT_EQ(plain.lines, 0);
    scene.looks.showAllLinks = true;
    // Recorder only accumulates, so each walk gets a new one.
    Recorder all;
    WalkScene(scene, all, ScenePart::Unselected);
    EXPECT_EQ(all.lines, 1) << "object 2's link";
    EXPECT_EQ(all.colours.back(), (Rgb{1, 0, 1}));
    scene.looks.colourBy = ColourBy::Speed;
    Recorder bySpeed;
    WalkScene(scene, bySpeed, ScenePart::Unselected);
    EXPECT_EQ(bySpeed.lines, 1);
    const Rgb speed2 = FieldColour(ColourBy::Speed, With(&PathNode::flag3, 2));
    // Two entries stand for object 2's two nodes; a third would mean that the link set a colour of
    // its own.
    EXPECT_EQ(bySpeed.colours, (std::vector<Rgb>{speed2, speed2})) << "one per node; the link keeps it";
}

}  // namespace
}  // namespace vantrel::test
