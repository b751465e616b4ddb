// What the view rings on the map: the joint findings of the last check and
// the end node a moving node snaps onto. Window-free.
#pragma once

#include <string>
#include <vector>

#include "model/check/finding.h"
#include "model/path_network.h"
#include "view/camera.h"
#include "view/scene.h"

namespace vantrel {

// How far the pointer may be from an end node, in pixels, for a snap.
constexpr double kSnapPixels = 8.0;

// World units one pixel spans on the ground, for a viewport `heightPixels`
// high: the camera looks straight down, so the scale is alike everywhere.
float GroundUnitsPerPixel(const Camera& camera, int heightPixels);

// Rings for the joint-open, joint-crowded and joint-near findings, at their
// node's place now (the node may have moved since the check). Findings of
// other codes, of objects the scene does not show (the selected object it
// always shows) and of nodes that are no longer live get none.
std::vector<SceneMark> ProblemMarks(const PathNetwork& net, const check::Findings& findings,
                                    const DisplaySwitches& switches, int selectedObject);

struct SnapTarget {
    NodeRef node = 0;  // 0: no free end within reach
    float x = 0, y = 0;
    // With no free end within reach: the nearest end that already meets
    // another (`meets`) and so would crowd the joint; 0 when there is none.
    NodeRef paired = 0;
    NodeRef meets = 0;
};

// The free end node (kind 1) nearest `pointer` and no more than
// `radiusPixels` from it on screen, among the shown objects of moving object
// `object`'s graph (peds apart, cars with boats) other than itself. An end is
// free when no other end of its graph shares its x and y: the game joins only
// two ends, so a snap onto a paired end would make a crowded joint. The moving
// node itself (`movingNode` of `object`) never counts as meeting anything.
// Equally near ends go to the lowest NodeRef.
SnapTarget FindSnapTarget(const PathNetwork& net, int object, WorldPoint pointer, float unitsPerPixel,
                          const DisplaySwitches& switches, double radiusPixels = kSnapPixels,
                          int movingNode = -1);

// Why the moving node did not snap onto `target.paired`, and what to do
// instead; empty when it has no paired end.
std::string PairedEndNote(const PathNetwork& net, const SnapTarget& target);

}  // namespace vantrel
