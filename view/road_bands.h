// The road a link's fields describe, as Show Lanes draws it under the
// picture: the lanes of each direction as bands of the lane width either side
// of the median, thin lines between neighbouring lanes, and a boat or ped
// link as one band. Window-free.
#pragma once

#include "model/path_network.h"
#include "view/scene_walk.h"
#include "view/view_looks.h"

namespace vantrel {

// Whole bytes, so vertex arrays and immediate mode round them alike; none is
// a colour of a node, a link or a ring.
constexpr Rgb kLaneColour = {128 / 255.0f, 128 / 255.0f, 128 / 255.0f};
constexpr Rgb kMedianColour = {176 / 255.0f, 136 / 255.0f, 64 / 255.0f};
constexpr Rgb kPedBandColour = {210 / 255.0f, 190 / 255.0f, 150 / 255.0f};
constexpr Rgb kBoatBandColour = {60 / 255.0f, 110 / 255.0f, 170 / 255.0f};
constexpr Rgb kLaneLineColour = {240 / 255.0f, 240 / 255.0f, 240 / 255.0f};
constexpr float kLaneLineWidth = 1.0f;

// What the game reads from the fields: whole lanes 0 to 3 a direction and a
// median of 0 to 15 units, as Export writes them (truncated).
constexpr int kMaxLanesPerDirection = 3;
constexpr float kMaxMedian = 15.0f;
int LanesOf(float field);
float MedianOf(float wideness);

struct Road {
    // The whole road from the left lanes' edge to the right lanes' (a boat
    // or ped band alone), then the median drawn over its middle: one band
    // fewer than a band for each direction.
    bool hasBand = false;
    Rgb bandColour{};
    SceneQuad band{};
    bool hasMedian = false;
    SceneQuad median{};
    // Between the lanes of a direction, and between the two directions
    // where no median parts them.
    SceneSegment lines[2 * (kMaxLanesPerDirection - 1) + 1]{};
    int lineCount = 0;
};

// The road of the link from `from` to `to` of an object of `type`, which
// takes the fields of `from`, the node that holds the link: its right lanes
// (flag2) on the right of the way to `to`, its left lanes (flag1) on the
// left. False when there is nothing to draw: a link without a direction
// (zero length or not finite), an object of no road type, a car link
// without lanes or median, or a lane width outside the allowed range.
bool RoadOf(ObjectType type, const PathNode& from, const PathNode& to, float laneWidth, Road& road);

}  // namespace vantrel
