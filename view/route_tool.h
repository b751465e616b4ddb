// Edit > Find Route in the view: the user picks two nodes, and the shortest
// way traffic can take between them (the route vantrel-ipl route gives) is
// drawn over the network; with no way, the node reachable from the first
// that comes nearest to the second's piece is marked, and the status bar
// says how far apart the pieces come. The answer follows the network while
// the tool is on. The question is the command layer's Find Route.
// Window-free.
#pragma once

#include <string>

#include "edit/editor_commands.h"
#include "model/check/route.h"
#include "view/scene.h"

namespace vantrel {

class RouteTool {
public:
    bool On() const { return on_; }
    void Start();
    void End();

    // A left press while on: the node under the pointer (0: none) becomes the
    // first end, then the second; a press after both starts again.
    void Pick(NodeRef node, const PathNetwork& net);
    // Works the answer out again for the network as it is now.
    void Update(const PathNetwork& net);

    NodeRef First() const { return first_; }
    NodeRef Second() const { return second_; }
    // Both ends picked and carrying traffic: the route, or the gap.
    bool Answered() const { return answer_.route.has_value(); }
    const check::Route& Answer() const;

    // The status bar's line for where the tool stands.
    std::string StatusText() const;
    // The route's line and the marked nodes, where the nodes lie now; none while off.
    void AddToScene(const PathNetwork& net, SceneInputs& scene) const;

private:
    bool on_ = false;
    NodeRef first_ = 0;
    NodeRef second_ = 0;
    CommandResult answer_;  // Find Route's for the ends picked so far
};

}  // namespace vantrel
