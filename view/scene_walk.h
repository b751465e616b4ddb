// The one walk over a frame's content. It hands the picture's state changes
// and primitives, in drawing order, to a sink: the GL sink draws them, the
// batch keeps them, the CPU pick tests them against the pick region. So the
// three can never disagree about what a frame holds. Window-free.
#pragma once

#include <span>

#include "view/scene.h"

namespace vantrel {

struct SceneSegment {
    float x1, y1, x2, y2, z;
};

// A band on the ground, its corners in order around it.
struct SceneQuad {
    SceneVertex corners[4];
};

// One call for each call of the immediate-mode drawing: a GL sink that
// issues each as it comes draws the reference picture.
class SceneSink {
public:
    virtual ~SceneSink() = default;
    // The textured square of half size kGroundHalf, in white.
    virtual void Ground() = 0;
    virtual void Colour(float r, float g, float b) = 0;
    virtual void PointSize(float size) = 0;
    virtual void LineWidth(float width) = 0;
    virtual void PointSmoothing(bool on) = 0;
    virtual void InitNames() = 0;
    virtual void PushName(NodeRef name) = 0;
    virtual void PopName() = 0;
    // One primitive group each (a glBegin / glEnd pair).
    virtual void Points(std::span<const SceneVertex> points) = 0;
    virtual void Lines(std::span<const SceneSegment> lines) = 0;
    virtual void Quads(std::span<const SceneQuad> quads) = 0;
    // While on, what is drawn lies over the ground and under everything
    // drawn later, whatever the depth buffer holds, which it leaves as it was.
    virtual void Underlay(bool on) = 0;
};

// The frame's parts, in drawing order, so a caller can take the unselected
// objects from elsewhere (arrays, a grid) and walk the rest.
enum class ScenePart : unsigned {
    Ground = 1u << 0,        // the ground, unless the map is disabled
    Roads = 1u << 1,         // with Show Lanes, the roads of the unselected objects' links drawn; never picked
    SelectedRoad = 1u << 2,  // and the selected object's over them
    Start = 1u << 3,         // the start colour, names initialised, point smoothing off
    Unselected = 1u << 4,    // unselected objects' points, and their links while nothing is selected
    Tail = 1u << 5,          // point smoothing on, connection-mode points, the selected object
    Differences = 1u << 7,   // a comparison's differences, drawn first of the marks; never picked
    Marks = 1u << 6,         // Find Route's way and rings around marked nodes; never picked
    Picked = Ground | Start | Unselected | Tail,  // everything a pick sees
    All = 255u,
};

constexpr ScenePart operator|(ScenePart a, ScenePart b) {
    return static_cast<ScenePart>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

struct ViewRect;

// The parts asked for; those of objects only when there is a network. With
// `shown`, the marks whose rings lie wholly outside it are left out: they
// would light no pixel.
void WalkScene(const SceneInputs& scene, SceneSink& sink, ScenePart parts = ScenePart::All,
               const ViewRect* shown = nullptr);

}  // namespace vantrel
