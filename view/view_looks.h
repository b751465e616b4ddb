// The View menu's drawing choices that belong to the view, not the document:
// which links the unselected objects show, what their colours tell, the
// roads under them, and the legend and scale that explain the picture.
// Window-free.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "edit/display_switches.h"
#include "model/path_network.h"

namespace vantrel {

enum class ColourBy { Type, Speed, Lanes, SpawnRate, Flags, Height };

constexpr float kDefaultLaneWidth = 5.0f;
constexpr float kMinLaneWidth = 0.5f;
constexpr float kMaxLaneWidth = 50.0f;

struct ViewLooks {
    // Links of every shown object, also while an object is selected.
    bool showAllLinks = false;
    // Type: the kinds' own colours; otherwise the unselected objects' nodes
    // and links take the colour of the field's value.
    ColourBy colourBy = ColourBy::Type;
    // Every link drawn under the picture as the road its fields describe.
    bool showLanes = false;
    // The width of one lane of those roads, in world units: a drawing
    // choice of ours, the file holds none.
    float laneWidth = kDefaultLaneWidth;
    friend bool operator==(const ViewLooks&, const ViewLooks&) = default;
};

using Rgb = std::array<float, 3>;

// The colour of `node`'s value of the field; only for a field other than Type.
Rgb FieldColour(ColourBy field, const PathNode& node);

struct LegendEntry {
    Rgb colour;
    std::string text;
    bool ring = false;  // a mark drawn as a ring, not a filled square
};

// What the colours of `field` mean, one entry per value the palette tells
// apart, followed by the rings of the map; none for Type, which keeps the
// picture as it always was.
std::vector<LegendEntry> LegendFor(ColourBy field);

// The menu's names, in menu order, and the words kept in the settings.
struct ColourByChoice {
    ColourBy field;
    const char* text;
    const char* key;
};
const std::vector<ColourByChoice>& ColourByChoices();

// The longest round length (1, 2 or 5 times a power of ten) that spans no
// more than maxPixels at unitsPerPixel; 0 when none fits or the scale is
// not finite.
double ScaleBarLength(double unitsPerPixel, double maxPixels);
// "50 units", "0.5 units", "1 unit": locale-independent.
std::string ScaleBarText(double length);

// The shown node nearest (x, y) on the ground, no farther than `reach`
// world units: the selected object's, then those drawn under it. 0: none.
NodeRef NodeNear(const PathNetwork& net, int selectedObject, const DisplaySwitches& switches, double x, double y,
                 double reach);
// "Object 3 node 2: height 9" for the tool tip over a node.
std::string NodeHeightText(const PathNetwork& net, NodeRef node);

}  // namespace vantrel
