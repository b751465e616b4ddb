/*
 * Sorts a node's field value into a numbered band and looks the band up in a constant table.
 * FieldColour takes its colours and LegendFor its rows from the same tables, so picture and legend
 * agree. The rest measures and words the scale bar, finds the node near a ground position and
 * writes its height. Apart from the list of choices, built once, the functions keep no state.
 */
#include "view/view_looks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "view/scene.h"

namespace vantrel {

namespace {

// After Wong's colour-blind-safe set, without its yellow and its black: the
// problem ring is yellow and the ground without a map is black. White is
// kept for values out of range. Whole bytes, so that vertex arrays and
// immediate mode round them alike.
constexpr Rgb Bytes(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f}; }
constexpr Rgb kSkyBlue = Bytes(86, 180, 233);
constexpr Rgb kGreen = Bytes(0, 158, 115);
constexpr Rgb kVermillion = Bytes(213, 94, 0);
constexpr Rgb kPurple = Bytes(204, 121, 167);
constexpr Rgb kBlue = Bytes(0, 114, 178);
constexpr Rgb kOrange = Bytes(230, 159, 0);
constexpr Rgb kOther{1.0f, 1.0f, 1.0f};

// The value Export writes for an integer field.
double Written(float value) { return std::trunc(static_cast<double>(value)); }

// A band's position in its table is the number the matching index function returns. Moving, adding
// or removing a row therefore needs the same change in that function.
struct Band {
    Rgb colour;
    const char* text;
};

constexpr Band kSpeedBands[] = {{kSkyBlue, "Speed 0"}, {kGreen, "Speed 1"}, {kVermillion, "Speed 2"},
                                {kPurple, "Speed 3"}};
constexpr Band kLaneBands[] = {{kVermillion, "No lanes"}, {kSkyBlue, "1 lane"}, {kGreen, "2 lanes"},
                               {kBlue, "3 lanes"},        {kPurple, "4 lanes"}, {kOrange, "5 or 6 lanes"}};
constexpr Band kSpawnBands[] = {{kVermillion, "Spawn rate 0"}, {kOrange, "Spawn rate below 0.5"},
                                {kGreen, "Spawn rate 0.5 to below 1"}, {kSkyBlue, "Spawn rate 1"}};
constexpr Band kFlagBands[] = {{kSkyBlue, "No flags"},       {kVermillion, "Disabled"}, {kOrange, "Roadblock"},
                               {kPurple, "Between levels"}, {kBlue, "Several flags"}};
constexpr Band kHeightBands[] = {{kPurple, "Height below 0"}, {kSkyBlue, "Height 0 to below 10"},
                                 {kGreen, "Height 10 to below 20"}, {kOrange, "Height 20 to below 40"},
                                 {kVermillion, "Height 40 and above"}};

// An index of -1, the answer for a value out of range, ends up as kOther, the white that the
// legend calls out of range.
template <std::size_t N>
Rgb BandColour(const Band (&bands)[N], int index) {
    return index >= 0 && index < static_cast<int>(N) ? bands[index].colour : kOther;
}

// The fraction is dropped first, so 2.9 counts as speed 2 and 3.5 as speed 3, while 4 is out of
// range.
int SpeedIndex(const PathNode& n) {
    const double v = Written(n.flag3);
    return v >= 0 && v <= 3 ? static_cast<int>(v) : -1;
}

// Each side must lie in 0 to 3 by itself: 4 and 0 are out of range although their sum has a band.
// Sums of 5 and 6 share the last band, so 3 and 3 give 6, cut to 5.
int LaneIndex(const PathNode& n) {
    const double left = Written(n.flag1), right = Written(n.flag2);
    if (left < 0 || left > 3 || right < 0 || right > 3) return -1;
    return std::min(static_cast<int>(left + right), 5);
}

// Compares the value as it is, since fractions matter here. 0.5 belongs to the upper band, and 1
// has a band of its own; negative values and those above 1 are out of range.
int SpawnIndex(const PathNode& n) {
    const float v = n.flag5;
    if (v == 0.0f) return 0;
    if (v > 0.0f && v < 0.5f) return 1;
    if (v >= 0.5f && v < 1.0f) return 2;
    if (v == 1.0f) return 3;
    return -1;
}

// The single values 1, 2 and 4 must be tested before the general case. What is left between 0 and
// 8, that is 3, 5, 6 and 7, is a sum of several of them and shares one band.
int FlagIndex(const PathNode& n) {
    const double v = Written(n.flag4);
    if (v == 0) return 0;
    if (v == 1) return 1;
    if (v == 2) return 2;
    if (v == 4) return 3;
    if (v > 0 && v < 8) return 4;
    return -1;
}

// Each test relies on the ones before it, so a band includes its lower limit and not its upper
// one: 10 falls in the third band, not the second.
int HeightIndex(const PathNode& n) {
    const float z = n.z;
    if (z < 0) return 0;
    if (z < 10) return 1;
    if (z < 20) return 2;
    if (z < 40) return 3;
    if (z >= 40) return 4;
    return -1;  // not a number
}

template <std::size_t N>
void AddBands(std::vector<LegendEntry>& out, const Band (&bands)[N]) {
    for (const Band& b : bands) out.push_back({b.colour, b.text});
}

}  // namespace

Rgb FieldColour(ColourBy field, const PathNode& node) {
    switch (field) {
        case ColourBy::Speed: return BandColour(kSpeedBands, SpeedIndex(node));
        case ColourBy::Lanes: return BandColour(kLaneBands, LaneIndex(node));
        case ColourBy::SpawnRate: return BandColour(kSpawnBands, SpawnIndex(node));
        case ColourBy::Flags: return BandColour(kFlagBands, FlagIndex(node));
        case ColourBy::Height: return BandColour(kHeightBands, HeightIndex(node));
        case ColourBy::Type: break;
    }
    return kOther;
}

std::vector<LegendEntry> LegendFor(ColourBy field) {
    std::vector<LegendEntry> out;
    switch (field) {
        // Returns before the entries below the switch are added, so the legend for Type is empty,
        // without even the rings.
        case ColourBy::Type: return out;
        case ColourBy::Speed: AddBands(out, kSpeedBands); break;
        case ColourBy::Lanes: AddBands(out, kLaneBands); break;
        case ColourBy::SpawnRate: AddBands(out, kSpawnBands); break;
        case ColourBy::Flags: AddBands(out, kFlagBands); break;
        case ColourBy::Height: AddBands(out, kHeightBands); break;
    }
    out.push_back({kOther, "Out of range"});
    out.push_back({{kProblemMarkColour[0], kProblemMarkColour[1], kProblemMarkColour[2]}, "Problem", true});
    out.push_back({{kSnapMarkColour[0], kSnapMarkColour[1], kSnapMarkColour[2]}, "Snap target", true});
    return out;
}

// Built on the first call and kept until the program ends, so callers may hold on to the
// reference.
const std::vector<ColourByChoice>& ColourByChoices() {
    static const std::vector<ColourByChoice> choices = {
        {ColourBy::Type, "Type", "type"},           {ColourBy::Speed, "Speed", "speed"},
        {ColourBy::Lanes, "Lanes", "lanes"},        {ColourBy::SpawnRate, "Spawn Rate", "spawnRate"},
        {ColourBy::Flags, "Flags", "flags"},        {ColourBy::Height, "Height", "height"},
    };
    return choices;
}

double ScaleBarLength(double unitsPerPixel, double maxPixels) {
    // The comparisons are written negated so that a value that is not a number fails them too and
    // gives 0.
    if (!(unitsPerPixel > 0) || !std::isfinite(unitsPerPixel) || !(maxPixels >= 1)) return 0;
    const double most = unitsPerPixel * maxPixels;
    // The power of ten at or below the longest length allowed. With 0.3 units a pixel and 100
    // pixels that length is 30 and the power 10; 50 is too long, 20 fits and is returned.
    const double power = std::pow(10.0, std::floor(std::log10(most)));
    for (const double step : {5.0, 2.0, 1.0}) {
        // A little slack, so 100 units in exactly 100 pixels is taken.
        if (step * power <= most * (1 + 1e-9)) return step * power;
    }
    return power / 2;  // log10 rounded up at an exact power
}

std::string ScaleBarText(double length) {
    char text[64];
    // Ten significant digits hide the tiny binary error a product such as 2 times 0.1 may carry,
    // and %g drops trailing zeros.
    std::snprintf(text, sizeof text, "%.10g", length);
    std::string out = text;
    // %g is locale-independent only for the C locale's point; make sure.
    for (char& c : out) {
        if (c == ',') c = '.';
    }
    return out + (length == 1 ? " unit" : " units");
}

// 0 stands for no node, which works because object numbers start at 1. The type switches apply to
// the other objects, not to the selected one.
NodeRef NodeNear(const PathNetwork& net, int selectedObject, const DisplaySwitches& switches, double x, double y,
                 double reach) {
    const int last = std::min<int>(net.objectCount, PathNetwork::kSlots - 1);
    NodeRef best = 0;
    double bestDistance = reach;
    auto look = [&](int g) {
        for (int n = 0; n < PathObject::kNodeSlots; ++n) {
            const PathNode& node = net.objects[g].nodes[n];
            if (node.kind == 0.0f) break;
            const double d = std::hypot(static_cast<double>(node.x) - x, static_cast<double>(node.y) - y);
            // A node exactly at `reach` is accepted while nothing has been found; after that a
            // node must be strictly nearer, so of two equally near ones the first wins.
            if (d < bestDistance || (d == bestDistance && best == 0)) {
                best = MakeNodeRef(g, n);
                bestDistance = d;
            }
        }
    };
    // The selected object is drawn on top, so it wins at any distance in reach.
    if (selectedObject >= 1 && selectedObject <= last) look(selectedObject);
    // A selected object's node 4 units away is returned here even if another object has one 1 unit
    // away.
    if (best != 0) return best;
    for (int g = 1; g <= last; ++g) {
        if (g != selectedObject && TypeShown(net.objects[g].type, switches)) look(g);
    }
    return best;
}

// `node` must name an existing slot, as its parts are used as indexes unchecked. Nine significant
// digits are enough to tell any two floats apart.
std::string NodeHeightText(const PathNetwork& net, NodeRef node) {
    const int g = NodeRefObject(node), n = NodeRefNode(node);
    char z[32];
    std::snprintf(z, sizeof z, "%.9g", static_cast<double>(net.objects[g].nodes[n].z));
    std::string height = z;
    for (char& c : height) {
        if (c == ',') c = '.';
    }
    return "Object " + std::to_string(g) + " node " + std::to_string(n) + ": height " + height;
}

}  // namespace vantrel
