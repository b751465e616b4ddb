// What a script run changes, kept beside the document until the run ends:
// objects written are copied on their first write, the object count, the
// selection and the set are the run's own. The document sees nothing until
// Commit, which hands it every change as one step and one notice; a run that
// fails just drops this.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "edit/command_table.h"
#include "edit/node_set.h"
#include "model/path_network.h"

namespace vantrel {
class PathDocument;
}

namespace vantrel::script {

class ScriptEdit {
public:
    explicit ScriptEdit(PathDocument& document);

    int ObjectCount() const { return count_; }
    const PathObject& Object(int g) const {
        const int at = copyOf_[g];
        return at < 0 ? base_.objects[g] : copies_[at].second;
    }
    // Copied on its first write; g within 1..ObjectCount().
    PathObject& Writable(int g);

    const Selection& Current() const { return selection_; }
    void SetCurrent(Selection selection) { selection_ = selection; }
    const NodeSet& Nodes() const { return nodes_; }
    void SetNodes(NodeSet nodes) { nodes_ = std::move(nodes); }

    // The network as the script has made it so far, for the check and routes.
    std::unique_ptr<PathNetwork> Snapshot() const;

    // Runs an editor command on the network as the script has made it so
    // far, with the document's display switches, and takes what it changed
    // (objects, count, selection, set) into the run, to be handed on at Commit.
    CommandResult RunCommand(const EditorCommand& command, const CommandInput& input);

    // Hands every change to the document as one step named `name`.
    void Commit(const std::string& name);

private:
    PathDocument& document_;
    const PathNetwork& base_;
    std::vector<int> copyOf_;  // by slot: where its copy stands in copies_, or -1
    std::vector<std::pair<int, PathObject>> copies_;
    std::int32_t count_;
    Selection selection_;
    NodeSet nodes_;
};

}  // namespace vantrel::script
