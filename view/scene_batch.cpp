#include "view/scene_batch.h"

#include <algorithm>
#include <cstring>

namespace vantrel {

SceneBatch::Inputs SceneBatch::InputsOf(const SceneInputs& scene) {
    Inputs in;
    in.hasNetwork = scene.network != nullptr;
    if (in.hasNetwork) in.lastObject = std::clamp<int>(scene.network->objectCount, 0, PathNetwork::kSlots - 1);
    in.selectedObject = scene.selection.selectedObject;
    in.cars = scene.switches.carsVisible;
    in.peds = scene.switches.pedsVisible;
    in.boats = scene.switches.boatsVisible;
    return in;
}

bool SceneBatch::SameObjects(const PathNetwork& net, int lastObject) const {
    if (static_cast<int>(objects_.size()) != lastObject) return false;
    return lastObject == 0 || std::memcmp(objects_.data(), &net.objects[1], sizeof(PathObject) * lastObject) == 0;
}

void SceneBatch::FollowChanges() {
    followsChanges_ = true;
    objects_.clear();
    objects_.shrink_to_fit();
}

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
    endColour_ = {0.5f, 1.0f, 1.0f};
    objects_.clear();
    if (!in.hasNetwork) return;
    const PathNetwork& net = *scene.network;
    if (!followsChanges_) objects_.assign(net.objects.begin() + 1, net.objects.begin() + 1 + in.lastObject);

    // The colour state as the immediate-mode drawing leaves it: a node of
    // another kind keeps whatever was set last, a link's magenta included.
    float r = 0.5f, g = 1.0f, b = 1.0f;
    bool coloured = false;
    const bool links = in.selectedObject == 0;
    for (int i = 1; i <= in.lastObject; ++i) {
        if (i == in.selectedObject) continue;
        const PathObject& object = net.objects[i];
        if (!TypeShown(object.type, scene.switches)) continue;
        for (int j = 0; j < PathObject::kNodeSlots; ++j) {
            const PathNode& node = object.nodes[j];
            if (node.kind == 0.0f) break;
            if (node.kind == 2.0f) r = 0.0f, g = 0.0f, b = 1.0f;
            if (node.kind == 1.0f) r = 0.0f, g = 1.0f, b = 0.0f;
            coloured = coloured || node.kind == 1.0f || node.kind == 2.0f;
            if (!coloured) ++leadingPoints_;
            points_.push_back({node.x, node.y, MakeNodeRef(i, j), sequenceLength_++, r, g, b});
            if (!links || node.nextNode == -1.0f) continue;
            const int t = LinkIndex(node.nextNode);
            if (t < 0) continue;
            const PathNode& target = object.nodes[t];
            links_.push_back({node.x, node.y, target.x, target.y, sequenceLength_++});
            r = 1.0f, g = 0.0f, b = 1.0f;
            coloured = true;
        }
    }
    endColour_ = {r, g, b};
}

}  // namespace vantrel
