// A whole network put in place of the document's as one undo step: a
// merge's result. The step holds only the objects that differ, so that an
// undo gives the network back exactly as it was.
#include <algorithm>
#include <cstring>

#include "edit/path_document.h"

namespace vantrel {

bool PathDocument::ReplaceNetwork(const std::string& name, const PathNetwork& network) {
    EndOpenGesture();
    const std::int32_t countBefore = network_->objectCount;
    const Selection selectionBefore = selection_;
    std::vector<ObjectChange> changes;
    std::vector<bool> touched(PathNetwork::kSlots, false);
    DocumentChange change;
    for (int g = 0; g < PathNetwork::kSlots; ++g) {
        const PathObject& was = network_->objects[g];
        const PathObject& now = network.objects[g];
        if (std::memcmp(&was, &now, sizeof was) == 0) continue;
        changes.push_back({g, was, now});
        touched[g] = true;
        change.AddObject(g);
        change.types = change.types || was.type != now.type;
    }
    if (changes.empty() && network.objectCount == countBefore) {
        TellGestureEnded();
        return false;
    }
    for (const ObjectChange& c : changes) network_->objects[c.slot] = c.after;
    network_->objectCount = std::clamp(network.objectCount, 0, PathNetwork::kCapacity);
    change.count = network_->objectCount != countBefore;

    // Numbers in the selection, the set and collected connection nodes name
    // other things once objects moved: only those of untouched objects stay.
    const auto changed = [&](int g) { return g > network_->objectCount || touched[g]; };
    if (selection_.selectedObject != 0 && changed(selection_.selectedObject)) selection_ = Selection{0, -1};
    change.selection = selection_.selectedObject != selectionBefore.selectedObject ||
                       selection_.selectedNode != selectionBefore.selectedNode;
    const std::size_t setSize = nodeSet_.Size();
    nodeSet_.Filter([&](NodeRef ref) { return !changed(NodeRefObject(ref)); });
    change.nodeSet = nodeSet_.Size() != setSize;
    if (editor_.connect.connectMode != 0) {
        editor_.EndCollecting();
        change.connection = true;
    }
    Record(name.c_str(), Merge::No, std::move(changes), countBefore, selectionBefore);
    Notify(change);
    return true;
}

}  // namespace vantrel
