/*
 * Keeps the drawn form of the unselected objects and decides when it is stale. Update reduces the
 * scene to an Inputs value and compares it with the last build's; if they agree, either the flag
 * set by NoteChange or the byte copy of the objects decides. Rebuild then walks the scene twice,
 * once for points and links and once for roads.
 */
#include "view/scene_batch.h"

#include <algorithm>
#include <cstring>

#include "view/batch_sink.h"

namespace vantrel {

SceneBatch::Inputs SceneBatch::InputsOf(const SceneInputs& scene) {
    Inputs in;
    in.hasNetwork = scene.network != nullptr;
    // The clamp keeps a count outside the slots from reaching past the array; objects are read
    // from index 1.
    if (in.hasNetwork) in.lastObject = std::clamp<int>(scene.network->objectCount, 0, PathNetwork::kSlots - 1);
    in.selectedObject = scene.selection.selectedObject;
    in.cars = scene.switches.carsVisible;
    in.peds = scene.switches.pedsVisible;
    in.boats = scene.switches.boatsVisible;
    in.looks = scene.looks;
    return in;
}

bool SceneBatch::SameObjects(const PathNetwork& net, int lastObject) const {
    if (static_cast<int>(objects_.size()) != lastObject) return false;
    // An empty vector may have a null data pointer, which memcmp must not be given, hence the test
    // for zero.
    return lastObject == 0 || std::memcmp(objects_.data(), &net.objects[1], sizeof(PathObject) * lastObject) == 0;
}

void SceneBatch::FollowChanges() {
    followsChanges_ = true;
    objects_.clear();
    objects_.shrink_to_fit();
}

// inputs_ holds the selection of the last build; if it has moved since, Update sees different
// inputs and rebuilds anyway.
void SceneBatch::NoteChange(const DocumentChange& change) {
    // The selected object is drawn apart: its own edits (a drag) leave the batch as it is.
    if (change.count || change.TouchesObjectsBesides(inputs_.selectedObject)) changed_ = true;
}

bool SceneBatch::Update(const SceneInputs& scene) {
    const Inputs in = InputsOf(scene);
    if (built_ && in == inputs_) {
        if (followsChanges_ && !changed_) return false;
        if (!followsChanges_ && (!in.hasNetwork || SameObjects(*scene.network, in.lastObject))) return false;
    }
    changed_ = false;
    Rebuild(scene, in);
    return true;
}

void SceneBatch::Rebuild(const SceneInputs& scene, const Inputs& in) {
    built_ = true;
    inputs_ = in;
    ++revision_;
    points_.clear();
    links_.clear();
    sequenceLength_ = 0;
    leadingPoints_ = 0;
    endColour_ = {kStartColour[0], kStartColour[1], kStartColour[2]};
    roads_ = BatchRoads{};
    objects_.clear();
    if (!in.hasNetwork) return;
    const PathNetwork& net = *scene.network;
    if (!followsChanges_) objects_.assign(net.objects.begin() + 1, net.objects.begin() + 1 + in.lastObject);

    BatchSink sink(points_, links_);
    WalkScene(scene, sink, ScenePart::Unselected);
    sequenceLength_ = sink.SequenceLength();
    leadingPoints_ = sink.LeadingPoints();
    endColour_ = sink.CurrentColour();

    RoadBatchSink roads(roads_);
    WalkScene(scene, roads, ScenePart::Roads);
}

}  // namespace vantrel
