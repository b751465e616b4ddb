// The editor's commands from scripts: found by the command table, run as the
// menus run them, the run still one undo step and one notice; refusals given
// back, wrong input refused, and commands counted against the budget.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "edit/command_table.h"
#include "model/ipl_file.h"
#include "script/command_api.h"
#include "tests/script/script_fixture.h"
#include "tests/support/temp_folder.h"

namespace vantrel::test {
namespace {

using script::ScriptStatus;

// Runs short Lua scripts against the fixture's document and checks what they printed, the network
// and selection they left, and how many notices the observer got. Commands in a script work on the
// run's own state, including field writes made earlier in it; a run that succeeds reaches the
// document as one undo step, and one that ends in an error leaves the network as it was. A refused
// command returns nil and a message, while wrong input raises an error. Tests of unchanged state
// copy the network before the run and hand that copy to Unchanged.
class CommandApiTest : public ScriptFixture {
protected:
    bool Unchanged(const PathNetwork& before) const {
        // Compares the raw bytes of the whole network, so a stray write to an unused slot, or a 0
        // turned into -0, counts as a change too.
        return std::memcmp(&before, &document_.Network(), sizeof(PathNetwork)) == 0;
    }
};

TEST_F(CommandApiTest, EveryCommandOfTheTableIsThereWithItsCaption) {
    // The count catches an entry the table doesn't have; the loop below catches a missing name or
    // a wrong caption.
    RunOk("local n = 0 for name, caption in pairs(commands) do n = n + 1 end print(n)");
    EXPECT_EQ(printed_, std::to_string(EditorCommands().size()) + "\n");
    for (const EditorCommand& command : EditorCommands()) {
        // Command names may hold a hyphen, as in 'select-all', so the script indexes by string:
        // commands.select-all would be a subtraction in Lua.
        RunOk("print(commands['" + std::string(command.name) + "'])");
        EXPECT_EQ(printed_, std::string(command.caption) + "\n");
    }
}

TEST_F(CommandApiTest, CommandsAndFieldWritesOfOneRunAreOneStepAndOneNotice) {
    // Copied to the heap because a network is megabytes in size: 4,999 objects of twelve nodes
    // with twelve floats are about 2.9 MB.
    auto before = std::make_unique<PathNetwork>(document_.Network());
    // The order matters: paste leaves its four new nodes as the selection, so modify, given no
    // nodes, writes to those and not to object 1. Delete then needs a selection of its own, the
    // last node of object 2.
    const script::ScriptResult result = Run(
        "network.objects[3].nodes[0].x = 77\n"
        "selection.nodes = {network.objects[1].nodes[0]}\n"
        "local copied = assert(command('copy'))\n"
        "local pasted = assert(command('paste', {at = {x = 500, y = 600}}))\n"
        "print(copied.count, copied.text ~= nil, pasted.note, pasted.count, #network.objects, #selection.nodes)\n"
        "assert(command('modify', {set = {speed = 2, spawn_rate = 0.25}}))\n"
        "selection.nodes = {network.objects[2].nodes[2]}\n"
        "print(assert(command('delete')).count, network.objects[2].nodes[2].kind)\n");
    ASSERT_EQ(result.status, ScriptStatus::Done) << result.message;
    EXPECT_EQ(printed_, "1\ttrue\t1 object pasted.\t1\t4\t4\n1\t0\n");
    EXPECT_EQ(observer_.notices, 1);
    EXPECT_EQ(document_.UndoName(), "test.lua");
    const PathNetwork& net = document_.Network();
    ASSERT_EQ(net.objectCount, 4);
    // Object 1 (x 10..13, y 100..103) pasted with its centre at 500, 600, then modified.
    EXPECT_FLOAT_EQ(net.objects[4].nodes[0].x, 498.5f);
    // The centre of y 100..103 is 101.5, so the paste moves y by 498.5 and node 3 goes from 103 to
    // 601.5. For x the centre is 11.5 and the move 488.5.
    EXPECT_FLOAT_EQ(net.objects[4].nodes[3].y, 601.5f);
    EXPECT_FLOAT_EQ(net.objects[4].nodes[2].flag3, 2);
    EXPECT_FLOAT_EQ(net.objects[4].nodes[2].flag5, 0.25f);
    EXPECT_FLOAT_EQ(net.objects[1].nodes[2].flag3, 1);  // the original keeps its speed
    EXPECT_EQ(net.objects[2].nodes[2].kind, 0);
    EXPECT_FLOAT_EQ(net.objects[3].nodes[0].x, 77);
    EXPECT_EQ(document_.SelectedNodes().Size(), 0u);  // the deleted node left the set
    ASSERT_TRUE(document_.Undo());
    EXPECT_TRUE(Unchanged(*before));
    // Nothing is left to undo, so the field write and the commands shared a single step.
    EXPECT_FALSE(document_.Undo());
}

TEST_F(CommandApiTest, TheSelectionACommandMakesIsTheRunsAndThenTheDocuments) {
    DisplaySwitches switches;
    // With peds switched on, select-all takes cars and peds but not the boat, which is why it
    // finds 7 nodes and not 9.
    switches.pedsVisible = true;
    document_.SetSwitches(switches);
    // The pieces join into one line of Lua, and the space that starts a piece keeps its first
    // statement apart from the one before. Select-connected starts from a boat node and reaches
    // both boat nodes although boats aren't shown.
    RunOk("assert(command('select-all')) print(#selection.nodes)"
          " command('select-none') print(selection.current, #selection.nodes)"
          " selection.nodes = {network.objects[3].nodes[1]} assert(command('select-connected'))"
          " print(#selection.nodes)");
    // Cars and peds shown: 4 + 3 nodes; then the boat's two.
    EXPECT_EQ(printed_, "7\nnil\t0\n2\n");
    EXPECT_EQ(document_.SelectedNodes().Size(), 2u);
    // Objects count from 1, so 0 means that no object is current; the run left only a node set.
    EXPECT_EQ(document_.CurrentSelection().selectedObject, 0);
}

TEST_F(CommandApiTest, TheRunsClipboardFeedsPasteAndTheGivenTextGoesFirst) {
    // The first paste finds the clipboard empty. Copy then puts the ped on it, and duplicate
    // replaces that with the boat, so the plain paste-in-place makes object 5 a boat. The last one
    // is given the ped's saved text, which wins over the boat on the clipboard and makes object 6
    // a ped.
    RunOk("print(command('paste'))"
          " selection.nodes = {network.objects[2].nodes[0]} local text = assert(command('copy')).text"
          " selection.nodes = {network.objects[3].nodes[0]} assert(command('duplicate'))"
          " assert(command('paste-in-place')) assert(command('paste-in-place', {text = text}))"
          " print(#network.objects, network.objects[5].type, network.objects[6].type)");
    EXPECT_EQ(printed_, "nil\tNothing to paste: the clipboard holds no path objects.\n6\tboat\tped\n");
    // Duplicate's copy sits a little beside the boat; Paste in Place put another copy on the boat itself.
    EXPECT_FLOAT_EQ(Node(4, 0).x, Node(3, 0).x + commands::kDuplicateOffset);
    // The clipboard holds the boat at its original place, not at the duplicate's shifted one.
    EXPECT_FLOAT_EQ(Node(5, 0).x, Node(3, 0).x);
    EXPECT_FLOAT_EQ(Node(6, 1).y, Node(2, 1).y);
}

TEST_F(CommandApiTest, ARefusalIsGivenBackAndAssertTurnsItIntoTheScriptsError) {
    auto before = std::make_unique<PathNetwork>(document_.Network());
    // Without assert a refusal is just a return value: the run still succeeds, and having changed
    // nothing it sends no notice.
    RunOk("print(command('delete'))");
    EXPECT_EQ(printed_, "nil\tNothing to delete: select nodes first.\n");
    EXPECT_EQ(observer_.notices, 0);
    // The first line succeeds and empties the network, so the failure on the second has a real
    // change to drop.
    const script::ScriptResult result = Run("command('new')\nassert(command('delete'))");
    EXPECT_EQ(result.status, ScriptStatus::Error);
    EXPECT_EQ(result.message, "test.lua:2: Nothing to delete: select nodes first.");
    EXPECT_TRUE(Unchanged(*before));
    EXPECT_EQ(observer_.notices, 0);
}

TEST_F(CommandApiTest, WrongNamesAndInputsAreErrorsThatChangeNothing) {
    auto before = std::make_unique<PathNetwork>(document_.Network());
    // The expected texts are parts of the message. For speed with flag3, two names of one field,
    // the part holds whichever name Lua's unordered table walk meets first.
    const struct {
        const char* script;
        const char* says;
    } cases[] = {
        {"command('join-far-ends')", "test.lua:2: command: there is no command 'join-far-ends'"},
        {"command('paste', {txt = 'x'})", "the input takes text, at, nodes, set, from and to, not 'txt'"},
        {"command('paste', {text = 5})", "text takes a path section's text"},
        {"command('paste', {at = {x = 1}})", "at takes x and y as numbers"},
        {"command('modify', {set = {disabled = 1}})", "modify writes whole fields: set flags instead of disabled"},
        {"command('modify', {set = {speed = 2, flag3 = 1}})", "names the field of"},
        {"command('modify', {set = {speed = 9}})", "speed: "},
        {"command('modify', {set = {sped = 1}})", "a node has no field 'sped'"},
        {"command('modify', {nodes = {5}, set = {speed = 1}})", "a node was expected"},
        {"command('modify', {nodes = {read(arg[1]).objects[1].nodes[0]}, set = {speed = 1}})",
         "command takes nodes of this network only"},
    };
    TempFolder folder;
    const std::string other = folder.File("other.ipl");
    std::string error;
    // Saved before the runs, so the last case gets a real node that belongs to another network.
    ASSERT_TRUE(WritePathFileTo(other, document_.Network(), nullptr, folder.Path(), error)) << error;
    for (const auto& c : cases) {
        script::ScriptOptions options;
        options.args = {other};
        options.readable = {other};
        const script::ScriptResult result = Run(std::string("command('new')\n") + c.script, options);
        EXPECT_EQ(result.status, ScriptStatus::Error) << c.script;
        EXPECT_NE(result.message.find(c.says), std::string::npos) << c.script << "\n" << result.message;
    }
    EXPECT_TRUE(Unchanged(*before));
    EXPECT_EQ(observer_.notices, 0);
}

TEST_F(CommandApiTest, FindRouteTakesItsEndsAsNodesAndChangesNothing) {
    auto before = std::make_unique<PathNetwork>(document_.Network());
    // Two steps of one unit in x and y are 2 * 1.414, printed as 2.8. The second call has no
    // connection to follow and the third lacks an end; both are refusals, so the script runs on.
    RunOk("local n = network.objects\n"
          "local found = assert(command('find-route', {from = n[1].nodes[1], to = n[1].nodes[3]}))\n"
          "print(found.count, found.note)\n"
          "print(command('find-route', {from = n[1].nodes[1], to = n[3].nodes[1]}))\n"
          "print(command('find-route', {from = n[1].nodes[1]}))");
    // Nodes 1 to 3 of object 1 lie a unit apart in x and in y.
    EXPECT_EQ(printed_,
              "3\tRoute from object 1 node 1 to object 1 node 3: 2.8 units over 3 nodes.\n"
              "nil\tNo route from object 1 node 1 to object 3 node 1: the nearest they come is object 1 node 3, "
              "17.3 units from object 3 node 0.\n"
              "nil\tFind Route takes two nodes.\n");
    EXPECT_TRUE(Unchanged(*before));
    EXPECT_EQ(observer_.notices, 0);
}

TEST_F(CommandApiTest, ModifyWritesTheGivenNodesOrTheSet) {
    // The first modify has no nodes and writes the two selected ones; the second names one node,
    // which replaces the set for that call. The empty set is refused, yet the earlier writes
    // stand.
    RunOk("selection.nodes = {network.objects[1].nodes[1], network.objects[3].nodes[0]}"
          " print(assert(command('modify', {set = {left_lanes = 2, x = -4.5}})).count)"
          " print(assert(command('modify', {nodes = {network.objects[2].nodes[0]}, set = {flags = 6}})).count)"
          " print(command('modify', {set = {}}))");
    EXPECT_EQ(printed_, "2\n1\nnil\tNothing was written: no box was changed.\n");
    EXPECT_FLOAT_EQ(Node(1, 1).flag1, 2);
    EXPECT_FLOAT_EQ(Node(3, 0).x, -4.5f);
    EXPECT_FLOAT_EQ(Node(1, 0).flag1, 0);  // not in the set
    EXPECT_FLOAT_EQ(Node(2, 0).flag4, 6);
    // Still 0 because the call that wrote flags named its own node and left the selected ones
    // alone.
    EXPECT_FLOAT_EQ(Node(1, 1).flag4, 0);
}

TEST_F(CommandApiTest, CommandsCountAgainstTheBudget) {
    auto before = std::make_unique<PathNetwork>(document_.Network());
    script::ScriptOptions options;
    // The loop has no end of its own, so only the budget can stop it.
    options.bounds.instructions = 20 * script::kCommandInstructions;
    const script::ScriptResult result = Run("network.objects[1].nodes[0].x = 1\nwhile true do command('select-none') end",
                                            options);
    EXPECT_EQ(result.status, ScriptStatus::Error);
    EXPECT_NE(result.message.find("test.lua:2: the script went past its instruction budget"), std::string::npos)
        << result.message;
    EXPECT_TRUE(Unchanged(*before));
}

}  // namespace
}  // namespace vantrel::test
