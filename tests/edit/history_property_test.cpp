// Random sequences of every change the document knows, on random networks:
// undoing every step must give back the start byte for byte (objects, count,
// types and selection), and redoing every step the end. Drags (some from a
// press that moves nothing), placing, connection objects, the node editor's
// writes, Load and Import included.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "edit/path_document.h"
#include "model/ipl_writer.h"
#include "tools/random/splitmix64.h"

namespace vantrel::test {
namespace {

struct State {
    std::unique_ptr<PathNetwork> net = std::make_unique<PathNetwork>();
    Selection sel;
};

State Capture(const PathDocument& document) {
    State s;
    *s.net = document.Network();
    s.sel = document.CurrentSelection();
    return s;
}

// The first slot where two states differ, or an empty text when they are equal.
std::string Difference(const State& a, const State& b) {
    if (a.net->objectCount != b.net->objectCount) {
        return "objectCount " + std::to_string(a.net->objectCount) + " vs " + std::to_string(b.net->objectCount);
    }
    if (a.sel.selectedObject != b.sel.selectedObject || a.sel.selectedNode != b.sel.selectedNode) return "selection";
    for (int g = 0; g < PathNetwork::kSlots; ++g) {
        if (std::memcmp(&a.net->objects[g], &b.net->objects[g], sizeof(PathObject)) != 0) {
            return "object " + std::to_string(g);
        }
    }
    return {};
}

class Session {
public:
    explicit Session(std::uint64_t seed) : rng_(seed) {}

    PathDocument& Document() { return document_; }

    // A small random network to start from, with no history before it.
    void LoadRandom(int objects) {
        auto net = std::make_unique<PathNetwork>();
        ReadPathSection(RandomFile(objects), *net, ReadRules::Load, nullptr);
        document_.Rewrite([&](PathNetwork& network, Selection&) { network = *net; });
    }

    // One change as the view or the node editor would make it; returns its name for the log.
    std::string Step() {
        const Selection sel = document_.CurrentSelection();
        switch (rng_.below(26)) {
            case 0:
                document_.CreateObject(static_cast<ObjectType>(rng_.below(3)), Point());
                return "create";
            case 1:
                document_.AddNode(Point());
                return "add";
            case 2:
                // Placing: a new node follows the pointer until a click ends it,
                // all one step with its creation.
                if (rng_.below(2) == 0) {
                    document_.CreateObject(static_cast<ObjectType>(rng_.below(3)), Point());
                } else {
                    document_.AddNode(Point());
                }
                for (int i = rng_.below(4); i > 0; --i) document_.MoveSelectedNode(Point());
                if (document_.Placing()) document_.StopPlacing();
                return "placing";
            case 3:
                if (sel.selectedObject == 0 || sel.selectedNode == -1) return "no node to delete";
                document_.DeleteNode(sel.selectedObject, sel.selectedNode);
                return "delete";
            case 4: {
                // A Ctrl+drag: moves until the button goes up.
                for (int i = 1 + rng_.below(5); i > 0; --i) document_.MoveSelectedNode(Point());
                document_.EndGesture();
                return "drag";
            }
            case 5:
                document_.MatchUpNodes(Ref(), Ref());
                return "match";
            case 6:
                document_.SetNextNodeGesture(Ref(), Ref());
                return "set next";
            case 7:
                document_.MakeRootNodeGesture(Ref(), Ref());
                return "make root";
            case 8: {
                document_.ToggleConnection();
                for (int i = rng_.below(6); i > 0; --i) document_.CollectConnectionNode(Ref());
                document_.ToggleConnection();
                return "connection";
            }
            case 9:
                document_.SetSelection({rng_.below(document_.Network().objectCount + 1), rng_.below(13) - 1});
                return "select";
            case 10: {
                PathNode node;
                for (int f = 0; f < PathNode::kFieldCount; ++f) node.field(f) = static_cast<float>(rng_.below(5));
                document_.SetNode(Object(), rng_.below(12), node);
                return "modify";
            }
            case 11:
                document_.SetColumn(Object(), rng_.below(PathNode::kFieldCount), static_cast<float>(rng_.below(9)));
                return "column";
            case 12:
                document_.SetObjectType(Object(), static_cast<ObjectType>(rng_.below(4) - 1));
                return "type";
            case 13: {
                CommandScope step(document_, "New");
                document_.ClearNetwork();
                document_.SetSelection({0, -1});
                return "new";
            }
            case 14: {
                CommandScope step(document_, "Load");
                document_.ClearNetwork();
                document_.ReadSection(RandomFile(1 + rng_.below(6)), ReadRules::Load, nullptr);
                return "load";
            }
            case 15: {
                CommandScope step(document_, "Import");
                document_.ReadSection(RandomFile(1 + rng_.below(4)), ReadRules::Import, nullptr);
                return "import";
            }
            case 16: {
                document_.SetSelectedNodes(RandomSet());
                for (int i = 1 + rng_.below(4); i > 0; --i) {
                    const WorldPoint d = Point();
                    document_.MoveNodes(document_.SelectedNodes(), d.x / 8, d.y / 8);
                }
                document_.EndGesture();
                return "drag-set";
            }
            case 17:
                document_.SetSelectedNodes(RandomSet());
                document_.DeleteNodes(document_.SelectedNodes());
                return "delete-set";
            case 18: {
                FieldWrite write;
                for (int f = 0; f < PathNode::kFieldCount; ++f) {
                    write.write[f] = rng_.oneIn(3);
                    write.values.field(f) = static_cast<float>(rng_.below(5));
                }
                document_.SetSelectedNodes(RandomSet());
                document_.ModifyNodes(document_.SelectedNodes(), write);
                return "modify-set";
            }
            case 19: {
                std::vector<PathObject> objects;
                const PathNetwork& net = document_.Network();
                for (int i = rng_.below(4); i > 0 && net.objectCount > 0; --i) {
                    objects.push_back(net.objects[1 + rng_.below(net.objectCount)]);
                }
                const WorldPoint d = Point();
                document_.PasteObjects(objects, d.x, d.y);
                return "paste";
            }
            case 20: {
                // A Ctrl+press where the node stands (or where a snap keeps
                // it), then perhaps a drag away: the press itself moves nothing.
                if (sel.selectedObject < 1 || sel.selectedObject > document_.Network().objectCount ||
                    sel.selectedNode < 0) {
                    return "no node to press";
                }
                const PathNode& node = document_.Network().objects[sel.selectedObject].nodes[sel.selectedNode];
                document_.MoveSelectedNode({node.x, node.y, node.z});
                for (int i = rng_.below(4); i > 0; --i) document_.MoveSelectedNode(Point());
                document_.EndGesture();
                return "still press";
            }
            case 21: {
                // The same with a set: the press moves it by nothing.
                document_.SetSelectedNodes(RandomSet());
                document_.MoveNodes(document_.SelectedNodes(), 0, 0);
                for (int i = rng_.below(4); i > 0; --i) {
                    const WorldPoint d = Point();
                    document_.MoveNodes(document_.SelectedNodes(), d.x / 8, d.y / 8);
                }
                document_.EndGesture();
                return "still press-set";
            }
            default:
                document_.MoveSelectedNode(Point());
                document_.EndGesture();
                return "click-drag";
        }
    }

private:
    WorldPoint Point() {
        return {static_cast<float>(rng_.below(400) - 200), static_cast<float>(rng_.below(400) - 200), 0};
    }
    int Object() { return rng_.below(document_.Network().objectCount + 2); }
    NodeSet RandomSet() {
        std::vector<NodeRef> refs;
        for (int i = rng_.below(10); i > 0; --i) refs.push_back(Ref());
        return NodeSet(std::move(refs));
    }
    NodeRef Ref() {
        if (rng_.oneIn(4)) return 0;
        return MakeNodeRef(1 + rng_.below(std::max(1, document_.Network().objectCount)), rng_.below(12));
    }
    // A file of `objects` random objects, written as Export writes it.
    std::string RandomFile(int objects) {
        auto net = std::make_unique<PathNetwork>();
        for (int g = 1; g <= objects; ++g) {
            PathObject& object = net->objects[g];
            object.type = static_cast<ObjectType>(rng_.below(3));
            const int nodes = 1 + rng_.below(12);
            for (int n = 0; n < nodes; ++n) {
                PathNode& node = object.nodes[n];
                node.kind = n == 0 || n == nodes - 1 ? 1.0f : 2.0f;
                node.nextNode = n == 0 ? -1.0f : static_cast<float>(n - 1);
                node.x = static_cast<float>(rng_.below(4000) - 2000) / 16;
                node.y = static_cast<float>(rng_.below(4000) - 2000) / 16;
                node.flag1 = node.flag2 = 1;
            }
        }
        net->objectCount = objects;
        return WritePathFile(*net, nullptr);
    }

    SplitMix64 rng_;
    PathDocument document_;
};

TEST(HistoryProperty, UndoingEverythingGivesTheStartAndRedoingTheEnd) {
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        Session session(seed);
        PathDocument& document = session.Document();
        session.LoadRandom(1 + static_cast<int>(seed % 5));
        // A change of the selection alone is no step: the start is the state
        // before the first step, the end the one after the last.
        std::unique_ptr<State> start, end;
        std::vector<std::string> log;
        for (int i = 0; i < 300; ++i) {
            State before = Capture(document);
            const std::uint64_t state = document.UndoHistory().StateId();
            log.push_back(session.Step());
            if (document.Placing()) document.StopPlacing();
            if (document.UndoHistory().StateId() == state) continue;
            if (!start) start = std::make_unique<State>(std::move(before));
            end = std::make_unique<State>(Capture(document));
        }
        ASSERT_TRUE(start && end);
        const std::string where = "seed " + std::to_string(seed) + " after " + log.back();

        int undone = 0;
        while (document.Undo()) ++undone;
        ASSERT_GT(undone, 20) << where;
        EXPECT_EQ(Difference(Capture(document), *start), "") << where << " undone";
        int redone = 0;
        while (document.Redo()) ++redone;
        EXPECT_EQ(redone, undone) << where;
        EXPECT_EQ(Difference(Capture(document), *end), "") << where << " redone";
    }
}

// Each step undone alone gives back the state before it, and redone the
// state after it: steps are the gestures, not the messages they came in.
// Every gesture ends as the button goes up, so whatever changed the network
// is a step of its own; a gesture that joined the previous step (a press
// that moved nothing, then a drag) undoes too far.
TEST(HistoryProperty, EveryStepUndoesToTheStateBeforeIt) {
    for (std::uint64_t seed = 20; seed <= 25; ++seed) {
        Session session(seed);
        PathDocument& document = session.Document();
        session.LoadRandom(3);
        for (int i = 0; i < 150; ++i) {
            const State before = Capture(document);
            const std::uint64_t state = document.UndoHistory().StateId();
            const std::string name = session.Step();
            if (document.Placing()) document.StopPlacing();
            document.EndGesture();
            // A step that joined the previous one names a new state too.
            if (document.UndoHistory().StateId() == state) continue;  // no change of the network
            const State after = Capture(document);
            ASSERT_TRUE(document.Undo());
            EXPECT_EQ(Difference(Capture(document), before), "") << "seed " << seed << " step " << i << " " << name;
            ASSERT_TRUE(document.Redo());
            EXPECT_EQ(Difference(Capture(document), after), "") << "seed " << seed << " step " << i << " " << name;
        }
    }
}

}  // namespace
}  // namespace vantrel::test
