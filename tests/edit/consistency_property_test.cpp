// Long random sequences of the gestures a user can make, from an empty
// network: after every step every object must still obey the link rules.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "edit/path_editor.h"
#include "tests/edit/consistency.h"
#include "tools/random/splitmix64.h"

namespace vantrel::test {
namespace {

using Random = SplitMix64;

// Plays the part of the view: it draws a gesture, calls the editor or changes the selection
// directly, and names what it did. The editor works on the same network and selection objects, so
// a selection set here is what its next call acts on. The same seed replays the same sequence.
class SequenceRunner {
public:
    explicit SequenceRunner(std::uint64_t seed) : rng_(seed) {}

    // One gesture, as the view would start it; returns its name for the log.
    std::string Step() {
        switch (rng_.below(16)) {
            case 0:
                if (!rng_.oneIn(3)) return "skip create";  // keep the network small
                editor_.CreateObject(static_cast<ObjectType>(rng_.below(3)), Point());
                return "create";
            case 1:
            case 2:
                if (sel_.selectedObject == 0) return "A without object";
                editor_.AddNode(Point());
                return "add";
            case 3:
                if (sel_.selectedObject == 0 || sel_.selectedNode == -1) return "D without node";
                // The guard looks at the selection only, so after an object has been emptied this
                // can also ask to delete its empty slot 0.
                editor_.DeleteNode(sel_.selectedObject, sel_.selectedNode);
                return "delete";
            case 4:
                editor_.MoveSelectedNode(Point());
                return "move";
            case 5: {
                auto [a, b] = Pick();
                editor_.MatchUpNodes(a, b);
                return "match";
            }
            case 6:
            case 7: {
                auto [a, b] = Pick();
                editor_.SetNextNodeGesture(a, b);
                return "set next " + std::to_string(a) + " " + std::to_string(b);
            }
            case 8: {
                auto [a, b] = Pick();
                editor_.MakeRootNodeGesture(a, b);
                return "make root " + std::to_string(a) + " " + std::to_string(b);
            }
            case 9:
                // Starts or ends collecting, whichever is due. Other gestures may fall between two
                // toggles, so collected nodes can be moved or deleted before the object is made
                // from them.
                editor_.ToggleConnection();
                return "C";
            case 10:
            case 11:
                // While collecting, a click adds a node to the list instead of selecting it.
                if (editor_.connect.connectMode == 1) {
                    const NodeRef ref = Pick().first;
                    if (ref != 0) editor_.CollectConnectionNode(ref);
                    return "collect " + std::to_string(ref);
                }
                return SelectInSelectedObject();
            case 12:
                return SelectAnywhere();
            case 13:
                if (rng_.oneIn(4)) {
                    sel_ = Selection{};
                    return "clear selection";
                }
                return SelectInSelectedObject();
            case 14:
                // The node editor's object list: an object without a node.
                if (net_.objectCount == 0) return "no object";
                sel_.selectedObject = 1 + rng_.below(net_.objectCount);
                // Leaves an object selected without a node, so a later add runs with no node to
                // start from, while a delete is skipped.
                sel_.selectedNode = -1;
                return "object row";
            default:
                return SelectInSelectedObject();
        }
    }

    PathNetwork& Net() { return net_; }
    const Selection& Sel() const { return sel_; }

private:
    WorldPoint Point() {
        return WorldPoint{static_cast<float>(rng_.below(4000) - 2000),
                          static_cast<float>(rng_.below(4000) - 2000), 0};
    }

    // Draws one slot and gives 0 for no node if it is empty, without trying again: an object with
    // 3 live nodes is hit about one time in 4. Misses are wanted, as clicks on empty ground.
    NodeRef AnyLiveNode() {
        if (net_.objectCount == 0) return 0;
        const int g = 1 + rng_.below(net_.objectCount);
        const int n = rng_.below(PathObject::kNodeSlots);
        return net_.objects[g].nodes[n].kind != 0 ? MakeNodeRef(g, n) : 0;
    }

    // What a pick under the cursor may give: nothing, one node, or two.
    std::pair<NodeRef, NodeRef> Pick() {
        // With many objects a free draw seldom hits the selected one, so half of the misses try
        // there once more. The second node is drawn only when there is a first, so a pair is never
        // 0 followed by a node. Both may be the same node.
        NodeRef first = AnyLiveNode();
        if (first == 0 && sel_.selectedObject != 0 && rng_.oneIn(2)) {
            const int n = rng_.below(PathObject::kNodeSlots);
            if (net_.objects[sel_.selectedObject].nodes[n].kind != 0) first = MakeNodeRef(sel_.selectedObject, n);
        }
        NodeRef second = first != 0 && rng_.oneIn(3) ? AnyLiveNode() : 0;
        return {first, second};
    }

    std::string SelectInSelectedObject() {
        if (sel_.selectedObject == 0) return "no selected object";
        const int n = rng_.below(PathObject::kNodeSlots);
        if (net_.objects[sel_.selectedObject].nodes[n].kind == 0) return "click on empty";
        sel_.selectedNode = n;
        return "select node";
    }

    std::string SelectAnywhere() {
        const NodeRef ref = AnyLiveNode();
        if (ref == 0) return "double-click on empty";
        sel_.selectedObject = NodeRefObject(ref);
        sel_.selectedNode = NodeRefNode(ref);
        return "select and centre";
    }

    Random rng_;
    // The order of these members matters, since they are initialised as declared: net_ refers to
    // what owned_ holds, and the editor is built on net_ and sel_.
    std::unique_ptr<PathNetwork> owned_ = std::make_unique<PathNetwork>();
    PathNetwork& net_ = *owned_;
    Selection sel_;
    PathEditor editor_{net_, sel_};
};

class RandomEditingTest : public testing::TestWithParam<std::uint64_t> {};

TEST_P(RandomEditingTest, EveryStepKeepsEveryObjectConsistent) {
    SequenceRunner runner(GetParam());
    // Counts sightings, not objects: one cyclic object that lasts 100 steps adds 100. Cycles are
    // allowed, so they are counted here and do not fail the step.
    int cyclicObjectsSeen = 0;
    constexpr int kSteps = 4000;
    for (int step = 0; step < kSteps; ++step) {
        const std::string what = runner.Step();
        // Looks at just 16 objects above the count to keep 4000 steps quick; the check after the
        // loop scans all the rest once.
        const auto findings = CheckNetwork(runner.Net(), runner.Sel(), 16);
        // The message is built only on failure, so front() is not called on an empty list.
        ASSERT_TRUE(findings.empty()) << "step " << step << " (" << what << "): " << findings.front();
        for (int g = 1; g <= runner.Net().objectCount; ++g) {
            if (!LinksFormTrees(runner.Net().objects[g])) ++cyclicObjectsSeen;
        }
    }
    EXPECT_TRUE(CheckNetwork(runner.Net(), runner.Sel()).empty());
    EXPECT_GT(runner.Net().objectCount, 10);
    // The sequences must reach the cyclic objects they are meant to cover.
    EXPECT_GT(cyclicObjectsSeen, 0);
}

// Each seed runs as a test of its own, so a failure names the seed to replay.
INSTANTIATE_TEST_SUITE_P(Seeds, RandomEditingTest, testing::Values(1, 2, 3, 4, 5, 6, 7, 8, 20260101));

}  // namespace
}  // namespace vantrel::test
