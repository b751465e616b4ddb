// The set of selected nodes: what a box, Select All and Select Connected
// take, what the set's notice says, how edits keep it naming live nodes, and
// every bulk edit as one step that undo and redo take back and bring again
// byte for byte. Also the clipboard's text and the refusals of a paste.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "edit/path_clipboard.h"
#include "edit/path_document.h"
#include "edit/selection_queries.h"
#include "tests/edit/edit_fixture.h"

namespace vantrel::test {
namespace {

// Counts all notices in heard, and in setHeard those whose nodeSet is set, so a test can tell a
// change of the set from other news.
class NoticeCount : public DocumentObserver {
public:
    void DocumentChanged(const PathDocument&, const DocumentChange& c) override {
        ++heard;
        setHeard += c.nodeSet;
    }
    int heard = 0;
    int setHeard = 0;
};

// Objects 1..3 (cars) and 4 (ped): chains 0 <- 1 <- 2 at (10 g + i, 100 + i).
// Object 2's node 0 lies on object 1's node 2, so 1 and 2 join; object 3
// meets nobody; the ped object 4 shares object 2's other end but no graph.
std::unique_ptr<PathDocument> Town() {
    // Laying the town out through Rewrite leaves the undo history empty, so tests can count their
    // own steps from 0.
    auto document = std::make_unique<PathDocument>();
    document->Rewrite([](PathNetwork& net, Selection& sel) {
        for (int g = 1; g <= 4; ++g) {
            // Each pair is a node's kind and the slot it links to: an end without a link, an inner
            // node linked to slot 0, an end linked to slot 1.
            LayOutObject(net, g, g == 4 ? ObjectType::Ped : ObjectType::Car, {{1, -1}, {2, 0}, {1, 1}});
        }
        // Moves object 2's node 0 from (20, 100) to (12, 102). The coordinates are copied, not
        // computed, so the two ends are exactly equal.
        net.objects[2].nodes[0].x = net.objects[1].nodes[2].x;
        net.objects[2].nodes[0].y = net.objects[1].nodes[2].y;
        net.objects[4].nodes[0].x = net.objects[2].nodes[2].x;
        net.objects[4].nodes[0].y = net.objects[2].nodes[2].y;
        sel = {0, -1};
    });
    return document;
}

// Keeps the order given. Expected lists are compared as vectors, so they have to be written by
// object and then by slot.
std::vector<NodeRef> Refs(std::initializer_list<std::pair<int, int>> nodes) {
    std::vector<NodeRef> refs;
    for (auto [g, n] : nodes) refs.push_back(MakeNodeRef(g, n));
    return refs;
}

TEST(SelectionQueries, BoxAllAndConnectedTakeTheRightNodes) {
    auto document = Town();
    const PathNetwork& net = document->Network();
    DisplaySwitches cars;  // cars alone, as at the start
    DisplaySwitches all = cars;
    all.pedsVisible = true;
    // The first box runs from (11, 101) to (12, 102), with nodes exactly on its corners, so it
    // also shows that the edges belong to the box. The queries run while this table is built; the
    // loop below only compares.
    const struct {
        const char* name;
        NodeSet got;
        std::vector<NodeRef> expected;
    } cases[] = {
        {"a box around object 1's last two nodes, one under object 2's first",
         NodesInBox(net, cars, 11, 101, 12, 102), Refs({{1, 1}, {1, 2}, {2, 0}})},
        {"a box takes shown types only", NodesInBox(net, cars, 0, 0, 100, 200),
         Refs({{1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}, {3, 0}, {3, 1}, {3, 2}})},
        {"corners in any order", NodesInBox(net, cars, 32, 102, 31, 101), Refs({{3, 1}, {3, 2}})},
        {"all of the shown types", ShownNodes(net, all),
         Refs({{1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}, {3, 0}, {3, 1}, {3, 2}, {4, 0}, {4, 1}, {4, 2}})},
        {"connected follows the joint of 1 and 2, not the ped", ConnectedNodes(net, NodeSet(Refs({{1, 1}}))),
         Refs({{1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}})},
        {"an object that meets nobody is itself", ConnectedNodes(net, NodeSet(Refs({{3, 0}}))),
         Refs({{3, 0}, {3, 1}, {3, 2}})},
        {"the ped keeps to its graph", ConnectedNodes(net, NodeSet(Refs({{4, 2}}))), Refs({{4, 0}, {4, 1}, {4, 2}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.got.Refs(), c.expected);
    }
}

TEST(SelectionQueries, TheStatusLineCountsNodesObjectsAndTheLinksInside) {
    auto document = Town();
    const PathNetwork& net = document->Network();
    EXPECT_EQ(SelectionText(net, {}), "");
    // Object 3: links 1 -> 0 and 2 -> 1, each of length sqrt(2).
    EXPECT_EQ(SelectionText(net, NodeSet(Refs({{3, 0}, {3, 1}, {3, 2}}))), "3 nodes in 1 object, 2.8 units of path");
    // A link counts only if both its nodes are in the set. Node 0 of object 3 has no link, and
    // node 2 of object 1 links to node 1, which is not selected, so the length is 0.
    EXPECT_EQ(SelectionText(net, NodeSet(Refs({{3, 0}, {1, 2}}))), "2 nodes in 2 objects, 0.0 units of path");
}

TEST(SelectionQueries, SharedValuesAreBlankWhereTheNodesDiffer) {
    auto document = Town();
    // The two nodes lie at (10, 100) and (30, 100), so x differs and y agrees. A blank field is an
    // empty optional, which equals no number, so the comparisons below fail on it too.
    const SharedFields shared = SharedValues(document->Network(), NodeSet(Refs({{1, 0}, {3, 0}})));
    EXPECT_EQ(shared[kFieldZ], 9.0f);
    EXPECT_EQ(shared[kFieldFlag1], 0.0f);  // node 0 of both
    EXPECT_FALSE(shared[kFieldX].has_value()) << "mixed";
    EXPECT_EQ(shared[kFieldY], 100.0f);
}

TEST(SelectionQueries, OnlyValuesOutsideTheGamesRangesAsk) {
    FieldWrite write;
    // write marks the fields to be set, and values holds what goes into them.
    write.write[kFieldFlag3] = true;
    write.values.flag3 = 2;
    EXPECT_TRUE(RangeProblems(write).empty());
    write.values.flag3 = 4;
    write.write[kFieldFlag5] = true;
    write.values.flag5 = 0.5f;
    // Two fields are marked by now, flag3 at 4 and flag5 at 0.5, yet one problem comes back, and
    // its text has to name the speed.
    ASSERT_EQ(RangeProblems(write).size(), 1u);
    EXPECT_NE(RangeProblems(write)[0].find("speed"), std::string::npos);
    write.write[kFieldWideness] = true;
    write.values.wideness = 16;
    EXPECT_EQ(RangeProblems(write).size(), 2u);
}

TEST(SelectionSet, ChangesOfTheSetAreNoticesNotSteps) {
    auto document = Town();
    NoticeCount notices;
    document->AddObserver(&notices);
    // Node 0 of object 1 is live, slot 11 of that object is empty, and there is no object 9.
    document->SetSelectedNodes(NodeSet(Refs({{1, 0}, {1, 11}, {9, 0}})));
    EXPECT_EQ(document->SelectedNodes().Refs(), Refs({{1, 0}})) << "only live nodes of the network";
    EXPECT_EQ(notices.setHeard, 1);
    document->SetSelectedNodes(NodeSet(Refs({{1, 0}})));
    EXPECT_EQ(notices.heard, 1) << "the same set again tells nothing";
    EXPECT_EQ(document->UndoHistory().Size(), 0u);
    // notices is declared after document and so is destroyed first; the document must not keep a
    // pointer to it.
    document->RemoveObserver(&notices);
}

// Slots are only a node's place within its object, so after an add or a delete the same number may
// name another node. The set therefore loses the nodes of the changed object and keeps those of
// the others.
TEST(SelectionSet, EditsThatRenumberAnObjectDropItsNodesFromTheSet) {
    const struct {
        const char* name;
        std::function<void(PathDocument&)> edit;
        std::vector<NodeRef> left;
    } cases[] = {
        {"moving a node keeps the set", [](PathDocument& d) { d.MoveSelectedNode({1, 2, 0}); },
         Refs({{1, 0}, {1, 2}, {3, 1}})},
        {"adding a node to object 1 drops its nodes", [](PathDocument& d) { d.AddNode({1, 2, 0}); }, Refs({{3, 1}})},
        {"deleting a node of object 3 drops its nodes", [](PathDocument& d) { d.DeleteNode(3, 2); },
         Refs({{1, 0}, {1, 2}})},
        {"an undo of an add drops them too",
         [](PathDocument& d) {
             // The delete comes before the set is chosen, so that node 0 of object 2 is a live
             // member when the undo brings the deleted node back. The undo then drops it, while
             // objects 1 and 3 keep theirs.
             d.DeleteNode(2, 2);
             d.SetSelectedNodes(NodeSet(Refs({{1, 0}, {1, 2}, {2, 0}, {3, 1}})));
             d.Undo();
         },
         Refs({{1, 0}, {1, 2}, {3, 1}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto document = Town();
        // The selection is apart from the set: the move and add cases act on object 1, node 2
        // through it, while the check looks at the set.
        document->SetSelection({1, 2});
        document->SetSelectedNodes(NodeSet(Refs({{1, 0}, {1, 2}, {3, 1}})));
        c.edit(*document);
        EXPECT_EQ(document->SelectedNodes().Refs(), c.left);
    }
}

constexpr PathNode kEmpty{};

// Compares the whole table, entries past objectCount included, so leftovers there show. Being
// bytewise, it also tells 0.0 from -0.0, which == would not.
bool SameNetwork(const PathNetwork& a, const PathNetwork& b) {
    return a.objectCount == b.objectCount && std::memcmp(a.objects.data(), b.objects.data(), sizeof a.objects) == 0;
}

TEST(SelectionSet, EachBulkEditIsOneStepUndoneAndRedoneByteForByte) {
    // Takes part of three objects: two nodes of object 1 and one each of objects 2 and 3, so that
    // an edit has to reach across objects within one step.
    const NodeSet set(Refs({{1, 1}, {1, 2}, {2, 0}, {3, 0}}));
    FieldWrite speed;
    speed.write[kFieldFlag3] = true;
    speed.values.flag3 = 2;
    const struct {
        const char* name;
        std::function<void(PathDocument&)> edit;
        std::function<void(const PathNetwork&)> expect;
    } cases[] = {
        {"move", [&](PathDocument& d) { d.MoveNodes(set, 5, -1); },
         [](const PathNetwork& net) {
             // Node 2 of object 1 starts at (12, 102), so its x becomes 12 + 5 = 17.
             EXPECT_EQ(net.objects[1].nodes[2].x, 17);
             EXPECT_EQ(net.objects[3].nodes[0].y, 99);
             EXPECT_EQ(net.objects[1].nodes[0].x, 10) << "outside the set";
         }},
        {"modify one field", [&](PathDocument& d) { d.ModifyNodes(set, speed); },
         [](const PathNetwork& net) {
             EXPECT_EQ(net.objects[2].nodes[0].flag3, 2);
             EXPECT_EQ(net.objects[1].nodes[2].flag1, 2) << "the other fields stay";
             EXPECT_EQ(net.objects[2].nodes[1].flag3, 0) << "outside the set";
         }},
        {"delete", [&](PathDocument& d) { d.DeleteNodes(set); },
         [](const PathNetwork& net) {
             // flag1 traces each node's first place.
             EXPECT_EQ(net.objects[1].nodes[0].flag1, 0);
             EXPECT_EQ(net.objects[1].nodes[1].kind, 0) << "object 1 keeps node 0 alone";
             // Node 0 of object 2 is gone, so the old inner node 1 has lost a neighbour. Whichever
             // of the two survivors sits in slot 0 must now be an end.
             EXPECT_EQ(net.objects[2].nodes[0].kind, 1);
             EXPECT_EQ(net.objects[2].nodes[2].kind, 0) << "object 2 keeps two nodes";
             // The sum 1 + 2 accepts the survivors in either order, as a delete may reorder an
             // object's slots.
             EXPECT_EQ(net.objects[2].nodes[0].flag1 + net.objects[2].nodes[1].flag1, 3) << "nodes 1 and 2";
             EXPECT_EQ(net.objects[3].nodes[0].unknown, 0) << "unknown is given back";
             // Freed slots must be wiped whole; setting just their kind to 0 would leave old
             // coordinates behind and fail here.
             for (int n = 1; n < PathObject::kNodeSlots; ++n) {
                 EXPECT_EQ(std::memcmp(&net.objects[1].nodes[n], &kEmpty, sizeof kEmpty), 0) << "slot " << n;
             }
         }},
        {"paste", [&](PathDocument& d) {
             // Takes a copy of object 3, so the paste does not read from the network it is
             // changing. The copy becomes object 5, with node 0 at x 30 + 100 = 130.
             std::vector<PathObject> objects{d.Network().objects[3]};
             EXPECT_EQ(d.PasteObjects(objects, 100, 0), "");
         },
         [](const PathNetwork& net) {
             EXPECT_EQ(net.objectCount, 5);
             EXPECT_EQ(net.objects[5].nodes[0].x, 130);
             EXPECT_EQ(net.objects[5].nodes[1].nextNode, 0) << "links kept";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto document = Town();
        document->SetSelectedNodes(set);
        auto before = std::make_unique<PathNetwork>(document->Network());
        const std::size_t steps = document->UndoHistory().Size();
        c.edit(*document);
        // Closes the gesture, since edits such as moves join into one step until it ends.
        document->EndGesture();
        c.expect(document->Network());
        EXPECT_EQ(document->UndoHistory().Size(), steps + 1);
        // Kept from before the undo, so that the redo is compared with what the edit really gave
        // and not just with the few fields checked by expect.
        auto after = std::make_unique<PathNetwork>(document->Network());
        ASSERT_TRUE(document->Undo());
        EXPECT_TRUE(SameNetwork(document->Network(), *before));
        ASSERT_TRUE(document->Redo());
        EXPECT_TRUE(SameNetwork(document->Network(), *after));
    }
}

TEST(SelectionSet, TheMovesOfOneDragAreOneStep) {
    auto document = Town();
    const NodeSet set(Refs({{3, 0}, {3, 1}}));
    // These five moves share one step. The sixth comes after EndGesture and opens another, which
    // makes 2.
    for (int i = 0; i < 5; ++i) document->MoveNodes(set, 1, 0);
    document->EndGesture();
    document->MoveNodes(set, 1, 0);
    EXPECT_EQ(document->UndoHistory().Size(), 2u);
    EXPECT_EQ(document->UndoName(), "Move Nodes");
}

// The file field `unknown` is data the editor carries along: after a bulk
// delete reorders an object, every node that stays keeps its own. Each node
// gets a different value, some of them other nodes' slot numbers.
TEST(SelectionSet, DeletingNodesLeavesEachSurvivorItsOwnUnknown) {
    constexpr float kUnknown[] = {6, 0, 5, 2.5f, 4, 1, 3};
    const struct {
        const char* name;
        std::vector<std::pair<int, int>> deleted;
        std::vector<int> left;  // first places of object 1's nodes that stay
    } cases[] = {
        {"two inner nodes", {{1, 1}, {1, 3}}, {0, 2, 4, 5, 6}},
        {"both ends", {{1, 0}, {1, 6}}, {1, 2, 3, 4, 5}},
        {"a run in the middle", {{1, 2}, {1, 3}, {1, 4}}, {0, 1, 5, 6}},
        {"all but one", {{1, 0}, {1, 1}, {1, 2}, {1, 4}, {1, 5}, {1, 6}}, {3}},
        {"an empty slot and another object", {{1, 9}, {2, 1}, {1, 5}}, {0, 1, 2, 3, 4, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto document = std::make_unique<PathDocument>();
        document->Rewrite([&](PathNetwork& net, Selection& sel) {
            // A chain of seven nodes: ends in slots 0 and 6, and each node from 1 on linked to the
            // one before it. Deleting inner nodes thus cuts it into pieces.
            LayOutObject(net, 1, ObjectType::Car, {{1, -1}, {2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {1, 5}});
            LayOutObject(net, 2, ObjectType::Car, {{1, -1}, {2, 0}, {1, 1}});
            for (int g = 1; g <= 2; ++g) {
                // Object 2's values are 10 higher, so its three nodes hold 16, 10 and 15, and a
                // value taken from the wrong object shows.
                for (int i = 0; i < 7; ++i) net.objects[g].nodes[i].unknown = kUnknown[i] + 10 * (g - 1);
            }
            sel = {0, -1};
        });
        std::vector<NodeRef> refs;
        for (auto [g, n] : c.deleted) refs.push_back(MakeNodeRef(g, n));
        document->DeleteNodes(NodeSet(refs));

        std::vector<int> left;
        for (const PathNode& node : document->Network().objects[1].nodes) {
            if (node.kind == 0) continue;
            // Node i of object 1 is laid out at x 10 + i and keeps its position when its slot
            // changes: x 14 means it was first in slot 4, whose unknown is 4.
            const int place = static_cast<int>(node.x) - 10;  // LayOutObject's x traces the first place
            left.push_back(place);
            EXPECT_EQ(node.unknown, kUnknown[place]) << "the node first in slot " << place;
        }
        // The test fixes which nodes stay, not the slots they end up in.
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, c.left);
        for (const PathNode& node : document->Network().objects[2].nodes) {
            if (node.kind == 0) continue;
            // Object 2's x starts at 20: the node at x 22 was first in slot 2 and must still hold
            // 5 + 10 = 15.
            EXPECT_EQ(node.unknown, kUnknown[static_cast<int>(node.x) - 20] + 10);
        }
    }
}

TEST(Paste, SnapsEndsWithinAUnitOfAFreeEndAndSelectsWhatItPasted) {
    auto document = Town();
    // Object 3 again, its node 2 put 0.5 beside object 3's free node 0.
    std::vector<PathObject> objects{document->Network().objects[3]};
    const PathNode& free = document->Network().objects[3].nodes[0];
    // With the free end at (30, 100) and the copied node 2 at (32, 102), the offset is (-1.5, -2).
    // That puts the node at (30.5, 100), from where it has to snap to x 30.
    const float dx = free.x + 0.5f - objects[0].nodes[2].x;
    const float dy = free.y - objects[0].nodes[2].y;
    ASSERT_EQ(document->PasteObjects(objects, dx, dy), "");
    const PathNode& pasted = document->Network().objects[5].nodes[2];
    EXPECT_EQ(pasted.x, free.x);
    EXPECT_EQ(pasted.y, free.y);
    EXPECT_EQ(document->SelectedNodes().Refs(), Refs({{5, 0}, {5, 1}, {5, 2}}));
}

TEST(Paste, MovesByWholeFileUnitsSoWholeFileCoordinatesStayWhole) {
    // An object at whole file coordinates (16 times the editor's units).
    PathObject copied;
    copied.type = ObjectType::Car;
    const float fileX[] = {-187091, 4003, 12}, fileY[] = {-117865, -7, 31999};
    for (int n = 0; n < 3; ++n) {
        copied.nodes[n].kind = n == 1 ? 2.0f : 1.0f;
        copied.nodes[n].nextNode = n == 0 ? -1.0f : static_cast<float>(n - 1);
        // Dividing a float of this size by 16 changes only its exponent, so the value is exact and
        // the checks below can do without a tolerance.
        copied.nodes[n].x = fileX[n] / 16;
        copied.nodes[n].y = fileY[n] / 16;
    }
    // The offset is rounded to the nearest sixteenth: -730.823 * 16 = -11693.168 gives -11693, and
    // 0.04 * 16 = 0.64 gives 1.
    const struct {
        float dx, dy;
        float fileDx, fileDy;  // the offset the paste takes, in file units
    } cases[] = {
        {-730.823f, 312.5811f, -11693, 5001},  // a pointer's ground point minus a centre
        {0.03f, -0.03f, 0, 0},                 // under half a file unit: no move
        {0.04f, -0.04f, 1, -1},                // over half: one file unit
        {5.0f, -5.0f, 80, -80},                // Duplicate's offset, whole already
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + ", " + std::to_string(c.dy));
        // A new document for each case: the paste becomes object 1, and there is no other end it
        // could snap to.
        PathDocument document;
        ASSERT_EQ(document.PasteObjects({copied}, c.dx, c.dy), "");
        for (int n = 0; n < 3; ++n) {
            const PathNode& pasted = document.Network().objects[1].nodes[n];
            EXPECT_EQ(pasted.x * 16, fileX[n] + c.fileDx) << "node " << n;
            EXPECT_EQ(pasted.y * 16, fileY[n] + c.fileDy) << "node " << n;
        }
    }
}

TEST(Paste, ARefusalSaysWhichTableAndByHowMuchAndPastesNothing) {
    // The first two cases go over a limit by 1 (4990 + 10) and by 2 (1210 + 6). The last reaches
    // 1200 + 14 = 1214 exactly, which is still allowed.
    const struct {
        const char* name;
        int cars, peds;   // in the network before
        int pastedPeds;   // ped objects of one node each
        std::string refusal;
    } cases[] = {
        {"the object table", 4990, 0, 10, "the network would hold 5,000 objects, 1 more than its 4,999"},
        {"the game's ped groups", 0, 1210, 6, "the network would hold 1,216 ped objects, 2 more than the game's 1,214"},
        {"within every table", 0, 1200, 14, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PathDocument document;
        document.Rewrite([&](PathNetwork& net, Selection&) {
            for (int g = 1; g <= c.cars + c.peds; ++g) {
                LayOutObject(net, g, g <= c.cars ? ObjectType::Car : ObjectType::Ped, {{1, -1}});
            }
        });
        PathObject ped;
        ped.type = ObjectType::Ped;
        ped.nodes[0] = PathNode{1, -1, 0, 1, 2, 0, 0, 1, 1, 0, 0, 1};
        const int count = document.Network().objectCount;
        EXPECT_EQ(document.PasteObjects(std::vector<PathObject>(c.pastedPeds, ped), 0, 0), c.refusal);
        // A refused paste adds nothing, not even the part that would fit: in the first case nine
        // of the ten objects had room.
        EXPECT_EQ(document.Network().objectCount, c.refusal.empty() ? count + c.pastedPeds : count);
    }
}

TEST(PathClipboard, CopiedTextReadsBackAsTheSameObjects) {
    auto document = Town();
    const std::string text = CopiedText(document->Network(), {2, 4});
    EXPECT_NE(text.find("\r\n"), std::string::npos);
    const std::vector<PathObject> objects = ObjectsFromText(text);
    ASSERT_EQ(objects.size(), 2u);
    // Compares every byte of the object, empty slots included, so the text must carry each field
    // without loss.
    EXPECT_EQ(std::memcmp(&objects[0], &document->Network().objects[2], sizeof(PathObject)), 0);
    EXPECT_EQ(objects[1].type, ObjectType::Ped);
    EXPECT_TRUE(ObjectsFromText("no path here").empty());
    const auto centre = CentreOf(objects);
    ASSERT_TRUE(centre.has_value());
    // Without objects there is no centre, and the empty optional says so instead of giving (0, 0).
    EXPECT_FALSE(CentreOf({}).has_value());
}

}  // namespace
}  // namespace vantrel::test
