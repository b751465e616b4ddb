// The node points and link lines of every unselected object, in the order
// the immediate-mode scene draws them and with the colour in force for each,
// kept between frames. Window-free: the batched renderer draws from it and
// the CPU pick searches it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "edit/document_change.h"
#include "view/scene.h"
#include "view/scene_walk.h"

namespace vantrel {

struct BatchPoint {
    float x, y;
    NodeRef name;
    int order;  // position among all points and links in drawing order
    float r, g, b;
};

// A link is drawn right after the point of its source node.
struct BatchLink {
    float x1, y1, x2, y2;
    int order;
    float r, g, b;
};

// With Show Lanes, the unselected objects' roads: every band, then every
// lane line, in the order the walk draws them, each with its colour.
struct BatchQuad {
    SceneQuad quad;
    float r, g, b;
};
struct BatchLine {
    SceneSegment line;
    float r, g, b;
};
struct BatchRoads {
    bool walked = false;  // the walk drew roads (Show Lanes on), even if none has a band
    std::vector<BatchQuad> quads;
    std::vector<BatchLine> lines;
    // The colour and line width set last.
    std::array<float, 3> endColour{};
    float endLineWidth = 0;
};

// Rebuilt only when what it is drawn from changed: the objects in use,
// objectCount, the selected object, the three type switches and the looks. A batch that
// follows changes is told of every edit by the document's notices; one that
// does not (a scene built in place, as in benchmarks) compares a copy of the
// objects byte for byte, which cannot miss an edit nor match falsely.
class SceneBatch {
public:
    // True when the batch had to be rebuilt.
    bool Update(const SceneInputs& scene);

    // From now on only notices and the count, selection and switches tell
    // that the objects changed; the copy is no longer kept or compared.
    void FollowChanges();
    // A change of the document: the batch is rebuilt at the next Update when
    // it touched an object the batch draws.
    void NoteChange(const DocumentChange& change);

    // Changes with every rebuild, so users of the batch can keep derived data.
    std::uint64_t Revision() const { return revision_; }
    const std::vector<BatchPoint>& Points() const { return points_; }
    const std::vector<BatchLink>& Links() const { return links_; }
    int SequenceLength() const { return sequenceLength_; }
    // The first points, drawn before any colour of a node or link is set,
    // in the colour (0.5, 1, 1) of the frame's start: half of 255 is a tie
    // that vertex arrays may round the other way, so these stay immediate.
    int LeadingPoints() const { return leadingPoints_; }
    // The colour last set once every unselected object is drawn: a node of
    // another kind after them is drawn in it.
    const std::array<float, 3>& EndColour() const { return endColour_; }
    // Never picked: the CPU pick does not look at them.
    const BatchRoads& Roads() const { return roads_; }

private:
    struct Inputs {
        bool hasNetwork = false;
        int lastObject = 0;
        int selectedObject = 0;
        bool cars = false, peds = false, boats = false;
        ViewLooks looks;
        friend bool operator==(const Inputs&, const Inputs&) = default;
    };
    static Inputs InputsOf(const SceneInputs& scene);
    bool SameObjects(const PathNetwork& net, int lastObject) const;
    void Rebuild(const SceneInputs& scene, const Inputs& inputs);

    bool built_ = false;
    bool followsChanges_ = false;
    bool changed_ = false;  // a notice touched a drawn object since the last build
    Inputs inputs_;
    std::vector<PathObject> objects_;  // copy of objects 1..lastObject, unless following changes
    std::vector<BatchPoint> points_;
    std::vector<BatchLink> links_;
    int sequenceLength_ = 0;
    int leadingPoints_ = 0;
    std::array<float, 3> endColour_{0.5f, 1.0f, 1.0f};
    BatchRoads roads_;
    std::uint64_t revision_ = 0;
};

}  // namespace vantrel
