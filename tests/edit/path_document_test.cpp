// The document tells its observers what each change touched: the objects,
// whether the count, the selection or the connection state changed. The
// batch of unselected objects rebuilds from nothing else, so a missing
// object here is a stale picture in the editor.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "edit/path_document.h"
#include "tests/edit/edit_fixture.h"
#include "tests/support/recording_observer.h"

namespace vantrel::test {
namespace {

// One notice cut down to its object range and three of its flags, with a defaulted equality so
// that a test compares the whole of it at once. Types, restored and the rest are checked through
// the RecordingObserver texts instead.
struct Heard {
    int first, last;
    bool count, selection, connection;
    friend bool operator==(const Heard&, const Heard&) = default;
};

// GoogleTest finds this by argument lookup and uses it in failure messages: {4, 4, true, true,
// true} prints as "objects 4..4 count selection connection".
void PrintTo(const Heard& h, std::ostream* os) {
    *os << "objects " << h.first << ".." << h.last << (h.count ? " count" : "") << (h.selection ? " selection" : "")
        << (h.connection ? " connection" : "");
}

class Listener : public DocumentObserver {
public:
    // The fields are copied out, so a test can look at them after the call that sent the notice
    // has returned.
    void DocumentChanged(const PathDocument&, const DocumentChange& c) override {
        heard.push_back({c.firstObject, c.lastObject, c.count, c.selection, c.connection});
    }
    std::vector<Heard> heard;
};

constexpr int kNone = -1;  // an empty object range reads as 0..-1

// A path section with one object of one node per header character ("1" a Car, "0" a Ped).
std::string PathFile(const std::string& headers) {
    // Lines end in CRLF. "110" gives three objects: a Car, a Car and a Ped.
    std::string file = "path\r\n";
    for (const char header : headers) {
        // The fourth and fifth values of a node row are x and y in sixteenths: the 32 here is read
        // back as a y of 2, which the load test below checks.
        file += std::string(1, header) + ", -1\r\n\t1, -1, 0, 16, 32, 0, 0, 0, 0, 0, 0, 0\r\n";
        // Starts at 1 because the live node above fills slot 0. An object has a row for every node
        // slot, so the unused ones are written as rows of kind 0.
        for (int n = 1; n < PathObject::kNodeSlots; ++n) file += "\t0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0\r\n";
    }
    return file + "end\r\n";
}

class PathDocumentTest : public testing::Test {
protected:
    void SetUp() override { Reset(); }
    // A fresh document: objects 1..3, each a chain 0 <- 1 <- 2, node 1 of object 2 selected.
    void Reset() {
        // Tests that loop over a table call Reset for each case too, so nothing a case did, its
        // undo steps included, reaches the next.
        owned = std::make_unique<PathDocument>();
        // The tests rely on Rewrite leaving nothing to undo and the document unmodified: the steps
        // test undoes until nothing is left and expects to find its own gestures alone.
        owned->Rewrite([](PathNetwork& net, Selection& sel) {
            // Kind 1 is an end node and 2 an inner one, so the middle node has kind 2. Node n of
            // object g stands at (10g + n, 100 + n), which puts the selected node at (21, 101).
            for (int g = 1; g <= 3; ++g) LayOutObject(net, g, ObjectType::Car, {{1, -1}, {2, 0}, {1, 1}});
            sel = {2, 1};
        });
        // The listener outlives the document it listened to, so what it heard from the last one
        // has to go. It is added after Rewrite, so the layout itself is not heard.
        listener.heard.clear();
        owned->AddObserver(&listener);
    }

    // Declared before the document, hence destroyed after it: the document never holds a pointer
    // to a dead listener.
    Listener listener;
    std::unique_ptr<PathDocument> owned;
    PathDocument& document() { return *owned; }
};

TEST_F(PathDocumentTest, EachChangeNamesWhatItTouched) {
    struct Case {
        std::string what;
        std::function<void(PathDocument&)> before;  // not heard
        std::function<void(PathDocument&)> change;
        std::string heard;
    };
    const auto nothing = [](PathDocument&) {};
    // StopPlacing closes the step that the creation opened, and must send no notice of its own,
    // since one notice in all is expected.
    const auto create = [](PathDocument& d) {
        d.CreateObject(ObjectType::Boat, {1, 2, 0});
        d.StopPlacing();
    };
    const auto undo = [](PathDocument& d) { d.Undo(); };
    const auto redo = [](PathDocument& d) { d.Redo(); };
    // The new object is 4 because three exist. A match up writes its second node, so object 1 is
    // not named. Clear and Load leave the selection alone. "types" depends on the file: "1" keeps
    // object 1 a Car and does not give it, while "110" turns object 3 into a Ped and does.
    const Case cases[] = {
        {"create an object", nothing, create, "objects 4..4 count selection types"},
        {"add a node", nothing, [](PathDocument& d) { d.AddNode({5, 5, 0}); }, "objects 2..2 selection"},
        {"delete a node", nothing, [](PathDocument& d) { d.DeleteNode(3, 2); }, "objects 3..3 selection"},
        {"move the selected node", nothing, [](PathDocument& d) { d.MoveSelectedNode({7, 8, 0}); }, "objects 2..2"},
        {"match up", nothing, [](PathDocument& d) { d.MatchUpNodes(MakeNodeRef(1, 2), MakeNodeRef(3, 2)); },
         "objects 3..3"},
        {"set next node", nothing, [](PathDocument& d) { d.SetNextNode(1, 2, 0); }, "objects 1..1"},
        {"make root", nothing, [](PathDocument& d) { d.MakeRootNode(3, 2); }, "objects 3..3"},
        {"select", nothing, [](PathDocument& d) { d.SetSelection({1, 0}); }, "selection"},
        {"start collecting", nothing, [](PathDocument& d) { d.ToggleConnection(); }, "selection connection"},
        {"modify a node", nothing,
         [](PathDocument& d) { d.SetNode(3, 1, PathNode{2, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0}); }, "objects 3..3"},
        {"set a column", nothing, [](PathDocument& d) { d.SetColumn(1, kFieldFlag3, 2); }, "objects 1..1"},
        {"set a type", nothing, [](PathDocument& d) { d.SetObjectType(3, ObjectType::Ped); },
         "objects 3..3 selection types"},
        {"clear", nothing, [](PathDocument& d) { d.ClearNetwork(); }, "objects 1..3 count"},
        {"a switch", nothing, [](PathDocument& d) { d.SetSwitches({true, true, false, false, false}); }, "switches"},
        {"a creation refused", [](PathDocument& d) { d.Rewrite([](PathNetwork& n, Selection&) {
                                                        // Raising the count is enough to have the creation
                                                        // refused; the slots in between need no objects.
                                                        n.objectCount = PathNetwork::kCapacity; }); },
         [](PathDocument& d) { d.CreateObject(ObjectType::Car, {1, 1, 0}); }, "full"},
        // Undo and redo say what they put back, the count among it, so that
        // the object list is made afresh.
        {"undo a creation", create, undo, "objects 4..4 count selection types restored"},
        {"redo a creation", [&](PathDocument& d) { create(d); d.Undo(); }, redo,
         "objects 4..4 count selection types restored"},
        {"undo a deletion", [](PathDocument& d) { d.DeleteNode(3, 2); }, undo, "objects 3..3 selection restored"},
        {"undo a clear", [](PathDocument& d) { d.ClearNetwork(); }, undo, "objects 1..3 count restored"},
        {"undo a type", [](PathDocument& d) { d.SetObjectType(3, ObjectType::Ped); }, undo,
         "objects 3..3 selection types restored"},
        // A Load is one notice that has the lists made afresh, even when the
        // count comes out the same; the selection stays.
        {"load", nothing, [](PathDocument& d) { d.LoadSection(PathFile("110"), nullptr); },
         "objects 1..3 count types restored"},
        {"load fewer", nothing, [](PathDocument& d) { d.LoadSection(PathFile("1"), nullptr); },
         "objects 1..3 count restored"},
        {"undo a load", [](PathDocument& d) { d.LoadSection(PathFile("0"), nullptr); }, undo,
         "objects 1..3 count types restored"},
    };
    for (const Case& c : cases) {
        Reset();
        c.before(document());
        // Made after the preparation, so that stays unheard, and gone at the end of the round,
        // before the next Reset replaces the document it was given.
        RecordingObserver notices(document());
        c.change(document());
        // The whole list is compared, so a change that sends two notices fails even if together
        // they name the right things.
        EXPECT_EQ(notices.notices, std::vector<std::string>{c.heard}) << c.what;
    }
}

TEST_F(PathDocumentTest, AConnectionObjectNamesItsNewSlot) {
    document().ToggleConnection();
    for (int g = 1; g <= 3; ++g) document().CollectConnectionNode(MakeNodeRef(g, 2));
    // Drops the notices from the start of collecting; what follows is the toggle that ends it and
    // makes the object from the three nodes.
    listener.heard.clear();
    document().ToggleConnection();
    ASSERT_EQ(listener.heard.size(), 1u);
    EXPECT_EQ(listener.heard[0], (Heard{4, 4, true, true, true}));
    EXPECT_EQ(document().Network().objectCount, 4);
}

TEST_F(PathDocumentTest, ReadsNameTheSlotsTheyFillAndTheOnesTheyEmpty) {
    // The same kind of section with a word for its header, "ped", and twelve node rows: one root
    // and eleven empty ones from the lambda.
    const std::string one =
        "path\r\nped, 0\r\n1, -1, 0, 16, 16, 0, 0, 0, 0, 0, 0, 0\r\n" + std::string() +
        [] {
            std::string rest;
            for (int i = 1; i < 12; ++i) rest += "0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0\r\n";
            return rest;
        }() +
        "end\r\n";
    listener.heard.clear();
    // Import appends: the three objects stay and the new one takes slot 4, so the range is that
    // slot alone.
    document().ReadSection(one, ReadRules::Import, nullptr);
    ASSERT_EQ(listener.heard.size(), 1u);
    EXPECT_EQ(listener.heard[0], (Heard{4, 4, true, false, false}));
    listener.heard.clear();
    // Load replaces: slot 1 is filled and slots 2 to 4 are emptied, so the range must reach the
    // old count of 4, not the new count of 1.
    document().ReadSection(one, ReadRules::Load, nullptr);
    ASSERT_EQ(listener.heard.size(), 1u);
    EXPECT_EQ(listener.heard[0], (Heard{1, 4, true, false, false})) << "the four old objects went";
    EXPECT_EQ(document().Network().objectCount, 1);
}

TEST_F(PathDocumentTest, ALoadEmptiesEveryOldSlotAndItsUndoPutsThemBack) {
    const auto before = std::make_unique<PathNetwork>(document().Network());
    const ReadOutcome outcome = document().LoadSection(PathFile("0"), nullptr);
    EXPECT_EQ(outcome.objectsRead, 1);
    const PathNetwork& net = document().Network();
    EXPECT_EQ(net.objectCount, 1);
    EXPECT_EQ(net.objects[1].type, ObjectType::Ped);
    EXPECT_FLOAT_EQ(net.objects[1].nodes[0].y, 2);
    EXPECT_EQ(net.objects[1].nodes[1].kind, 0) << "no node of the old object 1 is left";
    for (int g = 2; g <= 3; ++g) EXPECT_EQ(net.objects[g].nodes[0].kind, 0) << g;
    EXPECT_EQ(document().CurrentSelection().selectedObject, 2) << "a Load leaves the selection";

    ASSERT_TRUE(document().Undo());
    // A comparison of bytes covers every slot, used or not, so the undo has to restore the network
    // exactly and not just its live objects.
    EXPECT_EQ(std::memcmp(&document().Network(), before.get(), sizeof(PathNetwork)), 0);
}

// Each index is just outside its range: objects start at 1, and kSlots, kNodeSlots and kFieldCount
// are each one past the last. Not even an empty notice may be sent.
TEST_F(PathDocumentTest, WritesOutsideTheTableChangeNothingAndSaySo) {
    const PathNetwork before = document().Network();
    listener.heard.clear();
    document().SetNode(0, 0, PathNode{1, -1});
    document().SetNode(PathNetwork::kSlots, 0, PathNode{1, -1});
    document().SetNode(1, PathObject::kNodeSlots, PathNode{1, -1});
    document().SetColumn(1, PathNode::kFieldCount, 5);
    EXPECT_TRUE(listener.heard.empty());
    EXPECT_EQ(std::memcmp(&before, &document().Network(), sizeof before), 0);
}

// Steps are gestures: a whole drag, a creation with the placing after it,
// a command of several changes; a change of the selection alone is none.
TEST_F(PathDocumentTest, StepsAreTheGesturesWithTheirNames) {
    struct Case {
        std::string what;
        std::function<void(PathDocument&)> gestures;
        std::vector<std::string> steps;  // oldest first
    };
    const Case cases[] = {
        {"a drag", [](PathDocument& d) {
             // Moves with no EndGesture between them join into one step.
             for (float x : {1.0f, 2.0f, 3.0f}) d.MoveSelectedNode({x, x, 0});
             d.EndGesture();
         }, {"Move Node"}},
        {"two drags", [](PathDocument& d) {
             d.MoveSelectedNode({1, 1, 0});
             d.EndGesture();
             d.MoveSelectedNode({2, 2, 0});
             d.EndGesture();
         }, {"Move Node", "Move Node"}},
        {"a press on the spot, then a drag", [](PathDocument& d) {
             d.SetNode(3, 0, PathNode{1, -1, 0, 5, 5, 0, 0, 0, 0, 0, 0, 0});
             // This move changes nothing, so it must neither make a step of its own nor keep the
             // next move from starting one.
             d.MoveSelectedNode({21, 101, 0});  // where node 1 of object 2 stands
             d.MoveSelectedNode({30, 30, 0});
             d.EndGesture();
         }, {"Modify", "Move Node"}},
        {"a creation and its placing", [](PathDocument& d) {
             // The step stays open until StopPlacing, so the two moves belong to the creation; the
             // move to (9, 9) after it is a drag of its own.
             d.CreateObject(ObjectType::Car, {1, 1, 0});
             for (float x : {2.0f, 3.0f}) d.MoveSelectedNode({x, x, 0});
             d.StopPlacing();
             d.MoveSelectedNode({9, 9, 0});
             d.EndGesture();
         }, {"Create Object", "Move Node"}},
        {"an added node and its placing", [](PathDocument& d) {
             d.AddNode({1, 1, 0});
             d.MoveSelectedNode({2, 2, 0});
             d.EndGesture();  // a button going up while placing goes on
             d.MoveSelectedNode({3, 3, 0});
             d.StopPlacing();
         }, {"Add Node"}},
        {"selections", [](PathDocument& d) {
             d.SetSelection({1, 0});
             d.SetSelection({3, 2});
         }, {}},
        {"a command", [](PathDocument& d) {
             // The scope closes at the end of the lambda and gives both changes its one name,
             // "New".
             CommandScope step(d, "New");
             d.ClearNetwork();
             d.SetSelection({0, -1});
         }, {"New"}},
        {"the node editor", [](PathDocument& d) {
             // These three need no EndGesture: each edit is a complete step by itself.
             d.SetNode(1, 0, PathNode{1, -1, 0, 5, 5, 0, 0, 0, 0, 0, 0, 0});
             d.SetColumn(1, kFieldFlag2, 3);
             d.SetObjectType(1, ObjectType::Boat);
         }, {"Modify", "Column Value", "Object Type"}},
        {"nothing changes", [](PathDocument& d) { d.DeleteNode(9, 0); }, {}},
        {"a load", [](PathDocument& d) { d.LoadSection(PathFile("01"), nullptr); }, {"Load"}},
        {"the same file loaded again", [](PathDocument& d) {
             // The second load puts back what is already there, so it leaves no step.
             d.LoadSection(PathFile("01"), nullptr);
             d.LoadSection(PathFile("01"), nullptr);
         }, {"Load"}},
    };
    for (const Case& c : cases) {
        Reset();
        c.gestures(document());
        // Undo takes back the newest step first, and RedoName then names the one just undone.
        // Inserting at the front turns the order round: "Move Node" comes out first, then "Create
        // Object" goes in before it.
        std::vector<std::string> names;
        while (document().Undo()) names.insert(names.begin(), document().RedoName());
        EXPECT_EQ(names, c.steps) << c.what;
    }
}

TEST_F(PathDocumentTest, WhatWasWrittenIsKnown) {
    EXPECT_FALSE(document().Modified());
    document().SetSelection({1, 0});
    EXPECT_FALSE(document().Modified()) << "a selection changes no file";
    document().DeleteNode(1, 0);
    EXPECT_TRUE(document().Modified());
    // From here the state with the deletion is the saved one, so stepping away from it by Undo
    // counts as modified and Redo back to it does not.
    document().MarkSaved();
    EXPECT_FALSE(document().Modified());
    document().Undo();
    EXPECT_TRUE(document().Modified()) << "the file holds the deletion";
    document().Redo();
    EXPECT_FALSE(document().Modified());
}

TEST_F(PathDocumentTest, UndoWhileCollectingOnlyEndsCollecting) {
    // Gives Undo a real step it could wrongly take back.
    document().DeleteNode(1, 2);
    document().ToggleConnection();
    document().CollectConnectionNode(MakeNodeRef(2, 0));
    // True although no step was taken back: ending the collecting counts as something undone.
    EXPECT_TRUE(document().Undo());
    EXPECT_EQ(document().Connection().connectMode, 0);
    EXPECT_EQ(document().UndoName(), "Delete Node") << "the deletion is still there to undo";
}

TEST_F(PathDocumentTest, AnObserverThatLeftHearsNothing) {
    Listener other;
    document().AddObserver(&other);
    document().AddObserver(&other);  // once is enough
    document().SetSelection({1, 1});
    document().RemoveObserver(&other);
    document().SetSelection({1, 2});
    // One, not two: the double registration delivered the first selection once, and the second
    // came after the removal. The fixture's listener heard both.
    EXPECT_EQ(other.heard.size(), 1u);
    EXPECT_EQ(listener.heard.size(), 2u);
}

}  // namespace
}  // namespace vantrel::test
