// The editor's commands without a window: each is at most one step and
// exactly one notice, in which the observers already see the whole change;
// what each result says, done or refused; a paste under a pointer, in place
// and beside; Modify of one node and of a set by the same field write; and
// the table of commands by name.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "edit/command_table.h"
#include "edit/editor_commands.h"
#include "edit/gesture.h"
#include "edit/path_clipboard.h"
#include "model/node_slots.h"
#include "tests/edit/edit_fixture.h"

namespace vantrel::test {
namespace {

// Counts notices and keeps what the set was when each was heard.
class NoticeLog : public DocumentObserver {
public:
    // Stores copies, not references: the document goes on changing after the notice, so a test can
    // later compare what was visible at that moment with how the document ended.
    void DocumentChanged(const PathDocument& document, const DocumentChange&) override {
        setsHeard.push_back(document.SelectedNodes());
        countsHeard.push_back(document.Network().objectCount);
    }
    std::vector<NodeSet> setsHeard;
    std::vector<int> countsHeard;
};

// Cars 1..3: chains 0 <- 1 <- 2 at (10 g + i, 100 + i); object 2 starts on
// object 1's last node, and object 3's first node lies 0.5 from object 2's
// last, a near miss. Each node's `unknown` is its own, so that a field
// written where it should not be shows.
std::unique_ptr<PathDocument> Town() {
    auto document = std::make_unique<PathDocument>();
    // Rewrite lays the table out without recording a step. The tests rely on it: they compare the
    // history size after a command with that command's own steps, counted from zero.
    document->Rewrite([](PathNetwork& net, Selection& sel) {
        for (int g = 1; g <= 3; ++g) {
            // Node 0 is an end with link -1, node 1 the inner node pointing to 0, node 2 the other
            // end pointing to 1.
            LayOutObject(net, g, ObjectType::Car, {{1, -1}, {2, 0}, {1, 1}});
            // The values are 10 to 12, 20 to 22 and 30 to 32, so a value read later tells which
            // object and node it came from; 11 can come from object 1 node 1 alone.
            for (int n = 0; n < 3; ++n) net.objects[g].nodes[n].unknown = static_cast<float>(g * 10 + n);
        }
        // Assigned from the other node, so the two ends meet exactly at (12, 102). This pair is
        // already joined and must not be counted as a near end.
        net.objects[2].nodes[0].x = net.objects[1].nodes[2].x;
        net.objects[2].nodes[0].y = net.objects[1].nodes[2].y;
        // Object 2 ends at x = 22, so this node lies at 22.5 with the same y. It is the one gap in
        // the town that Join Near Ends has to close.
        net.objects[3].nodes[0].x = net.objects[2].nodes[2].x + 0.5f;
        net.objects[3].nodes[0].y = net.objects[2].nodes[2].y;
        sel = {2, 1};
    });
    return document;
}

// Builds a set from {object, node} pairs, so that a whole selection can be compared in one
// expectation.
NodeSet Nodes(std::initializer_list<std::pair<int, int>> nodes) {
    std::vector<NodeRef> refs;
    for (auto [g, n] : nodes) refs.push_back(MakeNodeRef(g, n));
    return NodeSet(refs);
}

// Runs each command on a fresh town with the same two nodes selected, then compares the single
// notice with the final state. A command made of several changes would fail here if it told
// observers after each of them.
TEST(EditorCommands, EachIsAtMostOneStepAndOneNoticeThatSeesTheWholeChange) {
    // The text comes from a separate town, so the paste cases don't depend on a copy made in the
    // document they change.
    const std::string copied = CopiedText(Town()->Network(), {3});
    FieldWrite speed;
    // A field is written when its entry in `write` is set; `values` carries what to put there.
    // Setting the value without the entry would leave nothing to write.
    speed.write[9] = true;
    speed.values.flag3 = 3;
    const struct {
        const char* name;
        std::function<CommandResult(PathDocument&)> run;
        int steps;
        const char* stepName;
    } cases[] = {
        {"new", [](PathDocument& d) { return commands::New(d); }, 1, "New"},
        {"join near ends", [](PathDocument& d) { return commands::JoinNearEnds(d); }, 1, "Join Near Ends"},
        {"select all", [](PathDocument& d) { return commands::SelectAll(d); }, 0, ""},
        {"select none", [](PathDocument& d) { return commands::SelectNone(d); }, 0, ""},
        {"select connected", [](PathDocument& d) { return commands::SelectConnected(d); }, 0, ""},
        {"cut", [](PathDocument& d) { return commands::Cut(d); }, 1, "Cut"},
        {"paste", [&](PathDocument& d) { return commands::Paste(d, copied, WorldPoint{500, 500, 0}); }, 1, "Paste"},
        {"paste in place", [&](PathDocument& d) { return commands::PasteInPlace(d, copied); }, 1, "Paste"},
        {"duplicate", [](PathDocument& d) { return commands::Duplicate(d); }, 1, "Duplicate"},
        {"delete", [](PathDocument& d) { return commands::Delete(d); }, 1, "Delete Nodes"},
        {"modify", [&](PathDocument& d) { return commands::Modify(d, d.SelectedNodes(), speed); }, 1, "Modify"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto document = Town();
        // Set before the log is attached, so that this change of selection isn't counted as a
        // notice of the command.
        document->SetSelectedNodes(Nodes({{1, 0}, {1, 1}}));
        NoticeLog log;
        document->AddObserver(&log);
        const CommandResult result = c.run(*document);
        EXPECT_TRUE(result.done) << result.note;
        // Must stop the test on failure, because the next lines read element 0.
        ASSERT_EQ(log.setsHeard.size(), 1u);
        // Heard once, after the change is whole: the set and the table as they end.
        EXPECT_EQ(log.setsHeard[0], document->SelectedNodes());
        EXPECT_EQ(log.countsHeard[0], document->Network().objectCount);
        // The three selecting commands expect 0 steps and an empty undo name: a selection is
        // announced but can't be undone on its own.
        EXPECT_EQ(document->UndoHistory().Size(), static_cast<std::size_t>(c.steps));
        EXPECT_EQ(document->UndoName(), c.stepName);
        // The log lives for one turn of the loop and the document holds a pointer to it, so it is
        // taken off before it goes out of scope.
        document->RemoveObserver(&log);
    }
}

TEST(EditorCommands, APasteSelectsWhatItPastedInItsOneNotice) {
    auto document = Town();
    const std::string text = CopiedText(document->Network(), {1, 2});
    NoticeLog log;
    document->AddObserver(&log);
    const CommandResult result = commands::PasteInPlace(*document, text);
    EXPECT_EQ(result.note, "2 objects pasted.");
    EXPECT_EQ(result.count, 2);
    ASSERT_EQ(log.setsHeard.size(), 1u);
    // The pasted objects are appended after the town's three, as 4 and 5, and the set holds all of
    // their nodes and none of the earlier selection {2, 1}.
    EXPECT_EQ(log.setsHeard[0], Nodes({{4, 0}, {4, 1}, {4, 2}, {5, 0}, {5, 1}, {5, 2}}));
    document->RemoveObserver(&log);
}

// Each refusal is checked four ways: the note, an empty clipboard result, an unchanged network and
// an empty history.
TEST(EditorCommands, RefusalsSayWhyAndChangeNothing) {
    const struct {
        const char* name;
        std::function<CommandResult(PathDocument&)> run;
        const char* note;
    } cases[] = {
        {"copy without a selection", [](PathDocument& d) { return commands::Copy(d); },
         "Nothing to copy: select nodes first."},
        {"cut without a selection", [](PathDocument& d) { return commands::Cut(d); },
         "Nothing to copy: select nodes first."},
        {"duplicate without a selection", [](PathDocument& d) { return commands::Duplicate(d); },
         "Nothing to copy: select nodes first."},
        {"select connected without a selection", [](PathDocument& d) { return commands::SelectConnected(d); },
         "Nothing to follow: select a node first."},
        {"delete without a set", [](PathDocument& d) { return commands::Delete(d); },
         "Nothing to delete: select nodes first."},
        {"paste of text that is no path", [](PathDocument& d) { return commands::Paste(d, "hello\r\n", {}); },
         "Nothing to paste: the clipboard holds no path objects."},
        {"modify of no field", [](PathDocument& d) { return commands::Modify(d, Nodes({{1, 0}}), FieldWrite{}); },
         "Nothing was written: no box was changed."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto document = Town();
        // Clears the town's selection {2, 1}, which would otherwise give copy, cut, duplicate and
        // delete something to work on.
        document->SetSelection({0, -1});
        const auto before = std::make_unique<PathNetwork>(document->Network());
        const CommandResult result = c.run(*document);
        EXPECT_FALSE(result.done);
        EXPECT_EQ(result.note, c.note);
        EXPECT_TRUE(result.clipboard.empty());
        // Compares the whole network byte for byte, so a write to an unused slot or past the
        // object count is noticed too.
        EXPECT_EQ(std::memcmp(before.get(), &document->Network(), sizeof *before), 0);
        EXPECT_EQ(document->UndoHistory().Size(), 0u);
    }
    // Needs a document of its own: in the town this command finds the gap between objects 2 and 3
    // and succeeds.
    PathDocument empty;
    const CommandResult none = commands::JoinNearEnds(empty);
    EXPECT_FALSE(none.done);
    EXPECT_EQ(none.note, "No near ends to join.");
}

// A paste that doesn't fit is refused as a whole. The limit is 4,999 and 4,998 objects exist, so
// three more would make 5,001, an excess of 2.
TEST(EditorCommands, AFullTableRefusesAPasteSayingWhichAndByHowMuch) {
    PathDocument document;
    document.Rewrite([](PathNetwork& net, Selection&) {
        // LayOutObject raises objectCount as it goes, so the table ends with exactly one free
        // place.
        for (int g = 1; g <= PathNetwork::kCapacity - 1; ++g) LayOutObject(net, g, ObjectType::Car, {{1, -1}});
    });
    const std::string text = CopiedText(Town()->Network(), {1, 2, 3});
    const CommandResult result = commands::PasteInPlace(document, text);
    EXPECT_FALSE(result.done);
    ASSERT_TRUE(result.overflow);
    EXPECT_EQ(result.overflow->table, "objects");
    EXPECT_EQ(result.overflow->limit, PathNetwork::kCapacity);
    EXPECT_EQ(result.overflow->would, PathNetwork::kCapacity + 2);
    EXPECT_EQ(result.overflow->Excess(), 2);
    EXPECT_FALSE(result.overflow->gameTable);
    EXPECT_EQ(result.note, "Nothing was pasted: the network would hold 5,001 objects, 2 more than its 4,999.");
    // One of the three objects would still have fitted; the unchanged count shows that no part of
    // the paste was kept.
    EXPECT_EQ(document.Network().objectCount, PathNetwork::kCapacity - 1);
}

TEST(EditorCommands, PastePlacesTheCopyUnderThePointerInPlaceOrBeside) {
    auto document = Town();
    // Selecting one node is enough to copy its whole object, as the note "1 object copied."
    // confirms.
    document->SetSelection({3, 0});  // object 3: (22.5, 102), (31, 101), (32, 102)
    const CommandResult copied = commands::Copy(*document);
    ASSERT_TRUE(copied.done);
    EXPECT_EQ(copied.note, "1 object copied.");
    // This reference stays good because the cases below paste into towns of their own and leave
    // this document alone.
    const PathNode& original = document->Network().objects[3].nodes[2];
    const struct {
        const char* name;
        std::function<CommandResult(PathDocument&)> run;
        // The centre is that of the bounding box, not the mean of the nodes: x is (22.5 + 32) / 2
        // = 27.25 and y is (101 + 102) / 2 = 101.5. The mean x would be 28.5 and give another
        // offset.
        float dx, dy;
    } cases[] = {
        // The copy's centre is (27.25, 101.5): the pointer at (127.25, 51.5) moves it by (100, -50).
        {"under the pointer",
         [&](PathDocument& d) { return commands::Paste(d, copied.clipboard, WorldPoint{127.25f, 51.5f, 0}); },
         100, -50},
        {"in place", [&](PathDocument& d) { return commands::PasteInPlace(d, copied.clipboard); }, 0, 0},
        {"beside", [](PathDocument& d) { return commands::Duplicate(d); }, commands::kDuplicateOffset,
         -commands::kDuplicateOffset},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto pasted = Town();
        pasted->SetSelection({3, 0});
        const CommandResult result = c.run(*pasted);
        ASSERT_TRUE(result.done) << result.note;
        // Three objects exist, so the copy is object 4. Under the pointer its node 2 goes from
        // (32, 102) to (132, 52).
        const PathNode& node = pasted->Network().objects[4].nodes[2];
        EXPECT_EQ(node.x, original.x + c.dx);
        EXPECT_EQ(node.y, original.y + c.dy);
        EXPECT_EQ(node.unknown, original.unknown);
    }
    auto duplicated = Town();
    duplicated->SetSelection({3, 0});
    EXPECT_EQ(commands::Duplicate(*duplicated).clipboard, copied.clipboard) << "Duplicate copies too";
}

TEST(EditorCommands, ModifyWritesTheNamedFieldsOfOneNodeOrOfASetAlike) {
    FieldWrite write;
    write.write[5] = true;  // z
    // Differs from the height 9 that LayOutObject gives the nodes, so a write that didn't happen
    // can't pass as one that did.
    write.values.z = -7;
    for (const NodeSet& nodes : {Nodes({{2, 1}}), Nodes({{1, 0}, {2, 1}, {3, 2}})}) {
        SCOPED_TRACE(nodes.Size());
        auto document = Town();
        const auto before = std::make_unique<PathNetwork>(document->Network());
        const CommandResult result = commands::Modify(*document, nodes, write);
        EXPECT_TRUE(result.done);
        EXPECT_EQ(result.count, static_cast<int>(nodes.Size()));
        for (int g = 1; g <= 3; ++g) {
            // Walks all the slots, the empty ones included, so that a write beside the named nodes
            // shows as well.
            for (int n = 0; n < PathObject::kNodeSlots; ++n) {
                const PathNode& now = document->Network().objects[g].nodes[n];
                const PathNode& was = before->objects[g].nodes[n];
                const bool named = nodes.Contains(MakeNodeRef(g, n));
                EXPECT_EQ(now.z, named ? -7.0f : was.z) << g << ":" << n;
                EXPECT_EQ(now.unknown, was.unknown) << g << ":" << n;
                EXPECT_EQ(now.x, was.x) << g << ":" << n;
            }
        }
        EXPECT_EQ(document->UndoName(), "Modify");
    }
}

TEST(EditorCommands, LoadAndImportReadAsOneStepAndShowTheCars) {
    const std::string text = CopiedText(Town()->Network(), {1, 2, 3});
    PathDocument document;
    // Cars are hidden first, so the later check proves that Load switched them on. This happens
    // before the log is attached and isn't among the two notices counted.
    DisplaySwitches hidden = document.Switches();
    hidden.carsVisible = false;
    document.SetSwitches(hidden);
    NoticeLog log;
    document.AddObserver(&log);
    const CommandResult loaded = commands::Load(document, text);
    EXPECT_EQ(loaded.count, 3);
    EXPECT_FALSE(loaded.cutShort);
    // A loaded document counts as unmodified, while the import after it, which appends three
    // objects to the three loaded, makes it modified.
    EXPECT_FALSE(document.Modified());
    EXPECT_TRUE(document.Switches().carsVisible);
    const CommandResult imported = commands::Import(document, text);
    EXPECT_EQ(imported.count, 3);
    EXPECT_EQ(document.Network().objectCount, 6);
    EXPECT_TRUE(document.Modified());
    EXPECT_EQ(log.setsHeard.size(), 2u);
    EXPECT_EQ(document.UndoName(), "Import");
    document.RemoveObserver(&log);
}

// A command run while a drag is open ends the drag, and says so in its one
// notice: the moves stay one step of their own, before the command's.
TEST(EditorCommands, ACommandDuringADragEndsItInItsOneNotice) {
    auto document = Town();
    Gesture drag = document->BeginGesture("Move Nodes");
    document->MoveNodes(Nodes({{1, 0}}), 3, 0);
    struct Heard : DocumentObserver {
        void DocumentChanged(const PathDocument&, const DocumentChange& change) override {
            ended.push_back(change.gestureEnded);
        }
        std::vector<bool> ended;
    } heard;
    // Attached after the move, so the list holds what the command alone sends. Comparing it with
    // {true} checks both that there was one notice and that it reported the end of the drag.
    document->AddObserver(&heard);
    const CommandResult result = commands::JoinNearEnds(*document);
    document->RemoveObserver(&heard);
    EXPECT_TRUE(result.done);
    EXPECT_FALSE(drag.Open());
    EXPECT_EQ(heard.ended, std::vector<bool>{true});
    ASSERT_EQ(document->UndoHistory().Size(), 2u);
    EXPECT_EQ(document->UndoName(), "Join Near Ends");
    // Undo takes back the join first and leaves the drag's step in place, which shows that the two
    // weren't merged.
    ASSERT_TRUE(document->Undo());
    EXPECT_EQ(document->UndoName(), "Move Nodes");
}

TEST(CommandTable, NamesEveryCommandOnceAndRunsItByName) {
    std::set<std::string_view> names;
    for (const EditorCommand& command : EditorCommands()) {
        EXPECT_TRUE(names.insert(command.name).second) << command.name;
        // Compares addresses: the lookup must return the table's own entry. With a repeated name,
        // at least one of the entries would fail this.
        EXPECT_EQ(FindEditorCommand(command.name), &command);
        EXPECT_FALSE(command.caption.empty());
    }
    for (const char* name : {"new", "join-near-ends", "select-all", "select-none", "select-connected", "copy", "cut",
                             "paste", "paste-in-place", "duplicate", "delete", "modify", "find-route"}) {
        EXPECT_TRUE(names.count(name)) << name;
    }
    // Names match exactly: the hyphens matter, and a spelling with spaces finds nothing.
    EXPECT_EQ(FindEditorCommand("join near ends"), nullptr);
    EXPECT_EQ(FindEditorCommand(""), nullptr);

    auto document = Town();
    const EditorCommand* join = FindEditorCommand("join-near-ends");
    ASSERT_TRUE(join && join->onFile);
    const CommandResult joined = join->run(*document, {});
    EXPECT_EQ(joined.note, "1 near end joined.");
    // Checked as equality between the two ends, without saying which of them moved.
    EXPECT_EQ(document->Network().objects[3].nodes[0].x, document->Network().objects[2].nodes[2].x);

    CommandInput input;
    input.clipboard = CopiedText(document->Network(), {1});
    const CommandResult pasted = FindEditorCommand("paste-in-place")->run(*document, input);
    EXPECT_EQ(pasted.count, 1);
    EXPECT_EQ(document->Network().objectCount, 4);
}

// One Delete: of the set when nothing is given (the Delete key, through the
// document's RunCommand), of the nodes given otherwise (the Problems panel),
// which leaves the rest of the set standing.
TEST(CommandTable, DeleteTakesTheNodesGivenOrElseTheSet) {
    auto document = Town();
    document->SetSelectedNodes(Nodes({{1, 2}, {3, 0}}));
    CommandInput given;
    given.nodes = Nodes({{2, 2}});
    const CommandResult named = FindEditorCommand("delete")->run(*document, given);
    EXPECT_TRUE(named.done);
    EXPECT_EQ(document->UndoName(), "Delete Nodes");
    // Nodes given in the input take precedence over the selected set, which the next check finds
    // untouched.
    EXPECT_FALSE(slots::IsLive(document->Network().objects[2].nodes[2]));
    EXPECT_EQ(document->SelectedNodes(), Nodes({{1, 2}, {3, 0}})) << "the set is not what was deleted";

    // The same command without input falls back on the set, so it removes the two nodes 1:2 and
    // 3:0 and leaves the set empty.
    const CommandResult set = document->RunCommand("delete");
    EXPECT_EQ(set.count, 2);
    EXPECT_FALSE(slots::IsLive(document->Network().objects[1].nodes[2]));
    EXPECT_EQ(document->Network().objects[1].nodes[1].unknown, 11.0f) << "the nodes left keep their own fields";
    EXPECT_TRUE(document->SelectedNodes().Empty());
    EXPECT_FALSE(document->RunCommand("delete").done) << "no set, nothing given";
    // An unknown name gives a result that isn't done, so a caller can handle it like any other
    // refusal.
    EXPECT_FALSE(document->RunCommand("no-such-command").done);
}

// Find Route by name, as the route tool, vantrel-ipl route and scripts ask
// it: objects 1 and 2 meet end to end, object 3 is moved off by 100. A node
// name past the last slot must not pass for the next object's first node.
TEST(CommandTable, FindRouteAnswersOrSaysWhyNot) {
    using commands::RouteEnd;
    const struct {
        const char* what;
        RouteEnd from;
        std::optional<RouteEnd> to;
        bool done;
        // 0 when neither end is at fault, 1 for the start and 2 for the destination.
        int endWithoutTraffic;
        // A route can be set although `done` is false: when there is no way, it describes the gap
        // that stopped the search.
        bool routeSet;
        const char* note;
    } cases[] = {
        {"a way", {1, 0}, RouteEnd{2, 2}, true, 0, true, "Route from object 1 node 0 to object 2 node 2: "},
        {"no way", {1, 0}, RouteEnd{3, 2}, false, 0, true, "No route from object 1 node 0 to object 3 node 2: "},
        {"no such object", {9, 0}, RouteEnd{2, 1}, false, 1, false, "object 9 node 0 carries no traffic: there is no such object."},
        {"past the last slot", {1, 0}, RouteEnd{2, 12}, false, 2, false, "object 2 node 12 carries no traffic: there is no such node."},
        {"one end, carrying", {1, 1}, std::nullopt, false, 0, false, ""},
        {"one end, empty", {1, 3}, std::nullopt, false, 1, false, "object 1 node 3 carries no traffic: there is no such node."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto document = Town();
        document->Rewrite([](PathNetwork& net, Selection&) {
            // Moves object 3's first node from x = 22.5 to 122.5. Object 2 ends at 22 with the
            // same y, hence the gap of 100.5 expected below.
            for (int n = 0; n < 3; ++n) net.objects[3].nodes[n].x += 100;
        });
        const std::uint64_t state = document->UndoHistory().StateId();
        CommandInput input;
        input.from = c.from;
        input.to = c.to;
        // With two ends the command is run by name; with one, FindRoute is called directly and
        // merely tells whether that end carries traffic.
        const CommandResult r = c.to ? FindEditorCommand("find-route")->run(*document, input)
                                     : commands::FindRoute(document->Network(), c.from, c.to);
        EXPECT_EQ(r.done, c.done);
        EXPECT_EQ(r.endWithoutTraffic, c.endWithoutTraffic);
        EXPECT_EQ(r.route.has_value(), c.routeSet);
        EXPECT_EQ(r.note.rfind(c.note, 0), 0u) << r.note;
        EXPECT_EQ(document->UndoHistory().StateId(), state) << "a question changes nothing";
        if (c.done) {
            // The route includes both ends. Node 0 has link -1 and the others point back towards
            // it, so this way runs against the nextNode links.
            EXPECT_EQ(r.route->nodes.front(), MakeNodeRef(1, 0));
            EXPECT_EQ(r.route->nodes.back(), MakeNodeRef(2, 2));
            EXPECT_EQ(r.count, static_cast<int>(r.route->nodes.size()));
        } else if (c.routeSet) {
            EXPECT_EQ(NodeRefObject(r.route->across), 3) << "the gap is to object 3's piece";
            EXPECT_NEAR(r.route->gap, 100.5, 1e-3);
        }
    }
    EXPECT_FALSE(FindEditorCommand("find-route")->run(*Town(), {}).done) << "no ends given";
}

}  // namespace
}  // namespace vantrel::test
