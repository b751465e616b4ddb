/*
 * Lays whole-object copies over a base network that is held by reference and never written here.
 * Writable is the one way into the copies; RunCommand goes through it too, after filling a scratch
 * document from Snapshot, so each command starts from the writes before it.
 */
#include "script/script_edit.h"

#include <cstring>

#include "edit/path_document.h"

namespace vantrel::script {

// base_ is bound to the document's own network, not copied, so the document must outlive this
// object.
ScriptEdit::ScriptEdit(PathDocument& document)
    : document_(document),
      base_(document.Network()),
      copyOf_(PathNetwork::kSlots, -1),
      count_(document.Network().objectCount),
      selection_(document.CurrentSelection()),
      nodes_(document.SelectedNodes()) {}

// A first write to another object can move copies_ and leave this reference dangling; the indexes
// in copyOf_ stay good.
PathObject& ScriptEdit::Writable(int g) {
    if (copyOf_[g] < 0) {
        copyOf_[g] = static_cast<int>(copies_.size());
        copies_.emplace_back(g, base_.objects[g]);
    }
    return copies_[copyOf_[g]].second;
}

std::unique_ptr<PathNetwork> ScriptEdit::Snapshot() const {
    auto net = std::make_unique<PathNetwork>(base_);
    for (const auto& [g, object] : copies_) net->objects[g] = object;
    net->objectCount = count_;
    return net;
}

CommandResult ScriptEdit::RunCommand(const EditorCommand& command, const CommandInput& input) {
    // A document of the command's own, so that it makes its change as the
    // menus make it, and the real one still sees nothing until Commit.
    PathDocument scratch;
    std::unique_ptr<PathNetwork> now = Snapshot();
    scratch.Rewrite([&](PathNetwork& net, Selection& selection) {
        net = *now;
        selection = selection_;
    });
    scratch.SetSwitches(document_.Switches());
    scratch.SetTakeNeighbourHeight(document_.TakesNeighbourHeight());
    scratch.SetSelectedNodes(nodes_);
    CommandResult result = command.run(scratch, input);
    const PathNetwork& after = scratch.Network();
    // Compared with the state just before the command, so objects it left alone get no copy. The
    // loop covers the slots, not the count, so changes past the new count are taken too.
    for (int g = 1; g < PathNetwork::kSlots; ++g) {
        const PathObject& object = after.objects[g];
        const PathObject& before = now->objects[g];
        if (object.type != before.type || std::memcmp(&object.nodes, &before.nodes, sizeof object.nodes) != 0) {
            Writable(g) = object;
        }
    }
    count_ = after.objectCount;
    selection_ = scratch.CurrentSelection();
    nodes_ = scratch.SelectedNodes();
    return result;
}

void ScriptEdit::Commit(const std::string& name) {
    // Objects written back unchanged are no change.
    std::vector<std::pair<int, PathObject>> changed;
    // An x taken from 10 to 12 and back to 10 matches base_ again and is left out.
    for (const auto& [g, object] : copies_) {
        const PathObject& before = base_.objects[g];
        if (object.type != before.type || std::memcmp(&object.nodes, &before.nodes, sizeof object.nodes) != 0) {
            changed.emplace_back(g, object);
        }
    }
    document_.ApplyObjects(name, changed, count_, selection_, nodes_);
}

}  // namespace vantrel::script
