// The network, its objects and nodes, and the selection as scripts see them.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/check/finding.h"
#include "model/check/network_check.h"
#include "model/ipl_file.h"
#include "tests/script/script_fixture.h"
#include "tests/support/temp_folder.h"

namespace vantrel::test {
namespace {

using script::ScriptStatus;

// Runs short Lua scripts against the fixture's document and checks three things afterwards: what
// the script printed, the result it returned, and the state of the network, selection and undo
// stack. The scripts edit through the `network` and `selection` globals, while the assertions read
// the same data back through `document_`, so each side checks the other. `observer_` counts change
// notices, which shows whether a run reached the document as one change or not at all. Later tests
// cover loading, arguments, the whole-network questions and reading other files.
class NetworkApiTest : public ScriptFixture {};

// Objects count from 1 and nodes from 0, so `objects[0]` and `objects[4]` are nil in a network of
// three. An object has 12 node slots: `#o.nodes` gives 4 for object 1, yet `nodes[11]` still reads
// as an unused node of kind 0, and only `nodes[12]` is nil.
TEST_F(NetworkApiTest, ReadsObjectsAndFieldsByTheirNames) {
    RunOk(R"(
        print(#network.objects, network.objects[0], network.objects[4])
        for g = 1, #network.objects do
          local o = network.objects[g]
          print(o.number, o.type, #o.nodes)
        end
        local n = network.objects[1].nodes[2]
        print(n.kind, n.next, n.x, n.y, n.z, n.flag1, n.left_lanes, n.flag3, n.speed, n.spawn_rate, n.object, n.index)
        local empty = network.objects[1].nodes[11]
        print(empty.kind, network.objects[1].nodes[12], tostring(n))
    )");
    // In the third row `flag1` and `left_lanes` print the same 2, and `flag3` and `speed` the same
    // 1, because each pair names one slot. Coordinates print as floats, and kinds, links and lanes
    // as integers.
    EXPECT_EQ(printed_,
              "3\tnil\tnil\n"
              "1\tcar\t4\n2\tped\t3\n3\tboat\t2\n"
              "2\t3\t12.0\t102.0\t9.0\t2\t2\t1\t1\t0.5\t1\t2\n"
              "0\tnil\tnode 1:2\n");
}

TEST_F(NetworkApiTest, WritesEveryFieldAndAliasIntoItsOwnSlot) {
    // Each name written with its own value; the node must hold each where the file keeps it.
    RunOk(R"(
        local n = network.objects[3].nodes[1]
        n.kind = 2; n.next = 0; n.x = -7.5; n.y = 33.25; n.z = 4.5; n.wideness = 6
        n.left_lanes = 1; n.right_lanes = 3; n.speed = 2; n.flags = 2; n.spawn_rate = 0.25
        local m = network.objects[3].nodes[0]
        m.flag1 = 2; m.flag2 = 1; m.flag3 = 3; m.flag4 = 4; m.flag5 = 1
    )");
    const PathNode& n = Node(3, 1);
    // In slot order: kind, next, a slot the script leaves alone, x, y, z, wideness, then
    // left_lanes, right_lanes, speed, flags and spawn_rate, which are flag1 to flag5. Every
    // fraction here is exact in binary, so plain equality holds.
    const float expected[] = {2, 0, 0, -7.5f, 33.25f, 4.5f, 6, 1, 3, 2, 2, 0.25f};
    for (int f = 0; f < PathNode::kFieldCount; ++f) EXPECT_EQ(n.field(f), expected[f]) << "field " << f;
    // The second node is written through the raw names, which must land in the same five slots as
    // the aliases above.
    const PathNode& m = Node(3, 0);
    EXPECT_EQ(m.flag1, 2);
    EXPECT_EQ(m.flag2, 1);
    EXPECT_EQ(m.flag3, 3);
    EXPECT_EQ(m.flag4, 4);
    EXPECT_EQ(m.flag5, 1);
}

// Traced through flag4: it starts at 4, disabled and roadblock add bits 1 and 2 between them to
// make 7, and clearing between_levels takes the 4 away, leaving 3. An alias that overwrote the
// whole value instead of its own bit would lose the others.
TEST_F(NetworkApiTest, BitAliasesSetAndClearOneBitOfFlag4) {
    RunOk(R"(
        local n = network.objects[1].nodes[0]
        n.flags = 4
        n.disabled = true
        n.roadblock = true
        n.between_levels = false
        print(n.disabled, n.roadblock, n.between_levels, n.flags)
    )");
    EXPECT_EQ(printed_, "true\ttrue\tfalse\t3\n");
    EXPECT_EQ(Node(1, 0).flag4, 3);
}

TEST_F(NetworkApiTest, RefusesWhatTheNodeEditorRefuses) {
    // 1e39 is finite as a Lua number but past the largest float, about 3.4e38, so it must be
    // refused before it is stored as infinity. The last case starts with two line breaks to show
    // that the reported line is the script's own. Reading an unknown field is an error as well,
    // not nil, so a misspelling cannot pass unnoticed.
    const struct {
        const char* script;
        const char* message;
    } cases[] = {
        {"network.objects[1].nodes[0].speed = 4", "test.lua:1: speed: "},
        {"network.objects[1].nodes[0].left_lanes = 1.5", "test.lua:1: left_lanes takes a whole number"},
        {"network.objects[1].nodes[0].wideness = 16", "test.lua:1: wideness: "},
        {"network.objects[1].nodes[0].spawn_rate = 2", "test.lua:1: spawn_rate: "},
        {"network.objects[1].nodes[0].x = 0/0", "test.lua:1: x takes a finite number"},
        {"network.objects[1].nodes[0].x = 1e39", "test.lua:1: x takes a finite number"},
        {"network.objects[1].nodes[0].x = '5'", "test.lua:1: x takes a number"},
        {"network.objects[1].nodes[0].disabled = 1", "test.lua:1: disabled takes true or false"},
        {"network.objects[1].nodes[0].unknown = 1", "test.lua:1: a node has no field 'unknown' to set"},
        {"print(network.objects[1].nodes[0].spede)", "test.lua:1: a node has no field 'spede'"},
        {"network.objects[1].type = 'truck'", "test.lua:1: an object's type is"},
        {"network.objects[5] = 1", "test.lua:1: this value cannot be set"},
        {"\n\nselection.current = 3", "test.lua:3: a node was expected"},
    };
    // The cases share one document, so the two checks after the loop cover all of them: a single
    // refused write that got through would leave a notice behind.
    for (const auto& c : cases) {
        const script::ScriptResult result = Run(c.script);
        EXPECT_EQ(result.status, ScriptStatus::Error) << c.script;
        // `rfind` from position 0 can match only at the very start, which makes this a prefix
        // test. The wording after the prefix, such as the allowed range, is left free.
        EXPECT_EQ(result.message.rfind(c.message, 0), 0u) << c.script << "\n" << result.message;
    }
    EXPECT_EQ(observer_.notices, 0);
    EXPECT_EQ(Node(1, 0).flag3, 1);
}

TEST_F(NetworkApiTest, ObjectTypesAreTheTypeButtonsNames) {
    // Each object gets a type other than its starting one (car, ped, boat), so no expected value
    // could be there without the write.
    RunOk("network.objects[1].type = 'boat'; network.objects[2].type = 'none'; network.objects[3].type = 'car'");
    EXPECT_EQ(document_.Network().objects[1].type, ObjectType::Boat);
    EXPECT_EQ(document_.Network().objects[2].type, ObjectType::None);
    EXPECT_EQ(document_.Network().objects[3].type, ObjectType::Car);
}

TEST_F(NetworkApiTest, ReadsAndSetsTheSelection) {
    document_.SetSelectedNodes(NodeSet({MakeNodeRef(1, 0), MakeNodeRef(3, 1)}));
    // The setup above goes through the document as well, so the count is reset to let the check
    // below see the run's notices alone.
    observer_.notices = 0;
    RunOk(R"(
        print(selection.current)
        for _, n in ipairs(selection.nodes) do print(n) end
        selection.current = network.objects[3].nodes[0]
        selection.nodes = {network.objects[2].nodes[2], network.objects[1].nodes[3]}
        print(selection.current == network.objects[3].nodes[0])
    )");
    // The first line is the current node, the next two the selected nodes. The final `true` shows
    // that setting `selection.nodes` leaves the current node alone, and that two separate lookups
    // of one node compare equal.
    EXPECT_EQ(printed_, "node 2:1\nnode 1:0\nnode 3:1\ntrue\n");
    EXPECT_EQ(document_.CurrentSelection().selectedObject, 3);
    EXPECT_EQ(document_.CurrentSelection().selectedNode, 0);
    // The script gave 2:2 before 1:3; the set returns them ordered by object and node, not by
    // assignment.
    EXPECT_EQ(document_.SelectedNodes().Refs(), (std::vector<NodeRef>{MakeNodeRef(1, 3), MakeNodeRef(2, 2)}));
    // Two assignments in one run still make one notice.
    EXPECT_EQ(observer_.notices, 1);
    EXPECT_EQ(document_.UndoName(), "");  // a change of the selection alone is no step
    // nil clears the current node, which the document holds as object 0, and an empty table clears
    // the set.
    RunOk("selection.current = nil; selection.nodes = {}");
    EXPECT_EQ(document_.CurrentSelection().selectedObject, 0);
    EXPECT_TRUE(document_.SelectedNodes().Empty());
}

TEST_F(NetworkApiTest, ARunIsOneUndoStepNamedForTheScriptAndOneNotice) {
    const std::string before = document_.UndoName();
    // Calls `RunScript` directly to choose the script's name: the undo step must carry `widen.lua`
    // without its folders.
    const script::ScriptResult result = script::RunScript(document_, {"some/folder/widen.lua", R"(
        for g = 1, #network.objects do
          for n = 0, #network.objects[g].nodes - 1 do
            network.objects[g].nodes[n].x = network.objects[g].nodes[n].x + 100
          end
        end
    )"}, {});
    ASSERT_EQ(result.status, ScriptStatus::Done) << result.message;
    // Nine nodes in three objects are written one at a time, yet there is one notice, and its
    // range runs from the first object touched to the last.
    EXPECT_EQ(observer_.notices, 1);
    EXPECT_EQ(observer_.last.firstObject, 1);
    EXPECT_EQ(observer_.last.lastObject, 3);
    EXPECT_EQ(document_.UndoName(), "widen.lua");
    EXPECT_EQ(Node(2, 2).x, 122);
    // One undo must take back the whole run, so nodes from two different objects are checked after
    // it.
    EXPECT_TRUE(document_.Undo());
    EXPECT_EQ(Node(2, 2).x, 22);
    EXPECT_EQ(Node(1, 3).x, 13);
    EXPECT_EQ(document_.UndoName(), before);
}

TEST_F(NetworkApiTest, AnErrorAfterEditsLeavesTheDocumentAsItWas) {
    // A network is megabytes in size, so the copy is kept on the heap.
    auto before = std::make_unique<PathNetwork>(document_.Network());
    const script::ScriptResult result = Run(R"(
        network.objects[1].nodes[0].x = 500
        selection.current = network.objects[1].nodes[1]
        network.objects[2].type = 'car'
        error('gave up')
    )");
    EXPECT_EQ(result.status, ScriptStatus::Error);
    EXPECT_EQ(result.message, "test.lua:5: gave up");
    // Comparing every byte also catches a change in a field that no assertion names.
    EXPECT_EQ(std::memcmp(before.get(), &document_.Network(), sizeof(PathNetwork)), 0);
    // The script had moved the current node to object 1 before it failed, so the selection must be
    // put back along with the network.
    EXPECT_EQ(document_.CurrentSelection().selectedObject, 2);
    EXPECT_EQ(observer_.notices, 0);
    EXPECT_EQ(document_.UndoName(), "");
}

TEST_F(NetworkApiTest, FailKeepsTheChangesAndGivesItsMessage) {
    // `fail` ends the run like an error but keeps the edits made before it, and its message
    // carries no `test.lua:2:` in front.
    const script::ScriptResult result = Run("network.objects[1].nodes[0].speed = 3\nfail('3 streets too narrow')\nprint('not reached')");
    EXPECT_EQ(result.status, ScriptStatus::Failed);
    EXPECT_EQ(result.message, "3 streets too narrow");
    EXPECT_EQ(Node(1, 0).flag3, 3);
    EXPECT_EQ(printed_, "");
}

// A caught `fail` is remembered: if the script then runs to its end, the result is still Failed
// with that message, but a later real error takes precedence and rolls the edits back. The message
// is a `std::string` built with its length, since a C string would stop at the zero byte in
// `a\0b`.
TEST_F(NetworkApiTest, AFailThatIsNotTheRunsEndIsNoFinding) {
    const struct {
        const char* script;
        ScriptStatus status;
        std::string message;
    } cases[] = {
        // A wrong message is the script's error, not an empty finding.
        {"fail({})", ScriptStatus::Error, "test.lua:2: bad argument #1 to 'fail' (string expected, got table)"},
        // A fail the script caught, then an error of its own: the error it is.
        {"pcall(fail, 'caught')\nerror('then broke')", ScriptStatus::Error, "test.lua:3: then broke"},
        {"pcall(fail, 'caught')\nprint('on')", ScriptStatus::Failed, "caught"},
        {"fail('a\\0b')", ScriptStatus::Failed, std::string("a\0b", 3)},
    };
    for (const auto& c : cases) {
        // Copied anew for each case, because a case that ends as Failed leaves its edit in the
        // document.
        auto before = std::make_unique<PathNetwork>(document_.Network());
        const script::ScriptResult result = Run(std::string("network.objects[1].nodes[0].speed = 3\n") + c.script);
        EXPECT_EQ(result.status, c.status) << c.script << "\n" << result.message;
        EXPECT_EQ(result.message, c.message) << c.script;
        if (c.status == ScriptStatus::Error) {
            EXPECT_EQ(std::memcmp(before.get(), &document_.Network(), sizeof(PathNetwork)), 0) << c.script;
        } else {
            EXPECT_EQ(Node(1, 0).flag3, 3) << c.script;
        }
    }
}

TEST_F(NetworkApiTest, ASyntaxErrorNamesFileAndLine) {
    // Compilation fails before anything runs, on the second line, where `local` has no name after
    // it. Only the position is compared, as the rest is Lua's wording.
    const script::ScriptResult result = Run("local a = 1\nlocal = 2\n");
    EXPECT_EQ(result.status, ScriptStatus::Error);
    EXPECT_EQ(result.message.rfind("test.lua:2:", 0), 0u) << result.message;
}

TEST_F(NetworkApiTest, AScriptFileLoadsAsLuasOwnLoaderTakesIt) {
    // The first literal is split after the byte order mark because a hex escape takes every hex
    // digit that follows: the `e` of `error` would otherwise become part of `\xBF`. A lone `#`
    // leaves an empty script, which is valid and does nothing.
    const struct {
        std::string script;
        std::string message;
    } cases[] = {
        // A byte order mark (as Notepad saves), a first line of "#", both, and
        // the lines keep their numbers.
        {"\xEF\xBB\xBF" "error('one')", "test.lua:1: one"},
        {"#!/usr/bin/env lua\nerror('two')", "test.lua:2: two"},
        {"\xEF\xBB\xBF# a comment line\r\n\r\nerror('three')", "test.lua:3: three"},
        {"#", ""},
        // Only the first line is Lua's to skip.
        {"local a = 1\n# two", "test.lua:2: unexpected symbol near '#'"},
    };
    for (const auto& c : cases) {
        const script::ScriptResult result = Run(c.script);
        // An empty expected message stands for a run that succeeds.
        EXPECT_EQ(result.status, c.message.empty() ? ScriptStatus::Done : ScriptStatus::Error) << c.script;
        EXPECT_EQ(result.message, c.message) << c.script;
    }
}

TEST_F(NetworkApiTest, ArgumentsReachTheScriptAsArg) {
    script::ScriptOptions options;
    options.args = {"200", "x y"};
    // `arg[0]` is the script's name and is not counted by `#arg`, so two arguments give 2. An
    // argument with a space stays whole.
    const script::ScriptResult result = Run("print(#arg, arg[0], arg[1], arg[2])", options);
    EXPECT_EQ(result.status, ScriptStatus::Done);
    EXPECT_EQ(printed_, "2\ttest.lua\t200\tx y\n");
}

TEST_F(NetworkApiTest, ChecksRoutesAndIslandsSeeTheScriptsChanges) {
    const check::Findings findings = check::CheckNetwork(document_.Network());
    // The script indexes `f[1]` and the code below takes `front()`, so both need at least one
    // finding.
    ASSERT_FALSE(findings.empty());
    // The first route goes 1:1, 1:2, 1:3: three nodes and two hops, with a length of twice the
    // square root of 2, or 2.83. Once 1:2 is disabled, the same question gives no nodes, only the
    // nearest node reached (1:1) and the one across the gap (1:3).
    RunOk(R"(
        local a, b = network.objects[1].nodes[1], network.objects[1].nodes[3]
        local r = route(a, b)
        print(r.found, #r.nodes, string.format('%.2f', r.length), r.nodes[1] == a, r.nodes[#r.nodes] == b)
        local f = check()
        print(#f, f[1].code, f[1].severity, f[1].object, f[1].node, f[1].message)
        -- the middle node carries no traffic: no way through, and its far end is an island
        network.objects[1].nodes[2].disabled = true
        r = route(a, b)
        print(r.found, r.nodes, r.nearest, r.across)
        for _, piece in ipairs(islands()) do
          if piece.island then print(piece.type, table.unpack(piece.nodes)) end
        end
    )");
    const check::Finding& first = findings.front();
    // The expected line is built from the finding that C++ computed on the unedited network, so
    // the test does not depend on which finding comes first. The script calls `check()` before its
    // own edit for the same reason.
    EXPECT_EQ(printed_, "true\t3\t2.83\ttrue\ttrue\n" + std::to_string(findings.size()) + "\t" + first.code + "\t" +
                            std::string(check::SeverityText(first.severity)) + "\t" + std::to_string(first.object) +
                            "\t" + std::to_string(first.node) + "\t" + first.message +
                            "\nfalse\tnil\tnode 1:1\tnode 1:3\ncar\tnode 1:3\n");
}

TEST_F(NetworkApiTest, ReadGivesAnotherFilesNetworkReadOnlyAndDiffComparesIt) {
    TempFolder folder;
    const std::string other = folder.File("other.ipl");
    auto net = std::make_unique<PathNetwork>(document_.Network());
    // flag3 is what scripts call `speed`. This is the one difference between the two networks, so
    // the diff must report exactly node 2:0, for which `a` and `b` are both object 2.
    net->objects[2].nodes[0].flag3 = 3;
    std::string error;
    ASSERT_TRUE(WritePathFileTo(other, *net, nullptr, folder.Path(), error)) << error;
    script::ScriptOptions options;
    options.readable = {other};
    options.args = {other};
    const script::ScriptResult result = Run(R"(
        local o = read(arg[1])
        print(#o.objects, o.objects[2].nodes[0].speed)
        local d = diff(o)
        print(d.same, #d.changed, d.changed[1].a, d.changed[1].b, #d.lines > 0)
        o.objects[2].nodes[0].speed = 1
    )", options);
    // The script's last line writes to the network it read, which must raise an error; what it
    // printed before that is kept.
    EXPECT_EQ(result.status, script::ScriptStatus::Error);
    EXPECT_EQ(printed_, "3\t3\nfalse\t1\t2\t2\ttrue\n");
    EXPECT_NE(result.message.find("cannot be changed"), std::string::npos) << result.message;

    // The path stands in long brackets so that backslashes in it are not taken as escapes. It is
    // missing from `readable` and no chooser is set, so the name alone is enough for a refusal.
    const script::ScriptResult refused = Run("read([[" + folder.File("secret.ipl") + "]])", options);
    EXPECT_EQ(refused.status, script::ScriptStatus::Error);
    EXPECT_NE(refused.message.find("was not named on the command line"), std::string::npos) << refused.message;
}

TEST_F(NetworkApiTest, NetworksThatReadGivesCountAgainstTheMemoryBound) {
    TempFolder folder;
    const std::string other = folder.File("other.ipl");
    std::string error;
    ASSERT_TRUE(WritePathFileTo(other, document_.Network(), nullptr, folder.Path(), error)) << error;
    script::ScriptOptions options;
    options.readable = {other};
    options.args = {other};
    // Kept, the networks are megabytes each outside Lua's own heap.
    const script::ScriptResult kept =
        Run("network.objects[1].nodes[0].x = 777\nlocal t = {} for i = 1, 1e5 do t[i] = read(arg[1]) end", options);
    EXPECT_EQ(kept.status, script::ScriptStatus::Error);
    EXPECT_NE(kept.message.find("the script went past its memory bound of 64 MB"), std::string::npos) << kept.message;
    // Going past the bound is an error like any other, so the edit to 777 is rolled back to 10.
    EXPECT_EQ(Node(1, 0).x, 10);
    // Dropped, they are given back as Lua collects them.
    const script::ScriptResult dropped = Run("for i = 1, 200 do local o = read(arg[1]) assert(#o.objects == 3) end", options);
    // Two hundred networks of megabytes each would pass 64 MB if all were counted at once, so
    // success shows that collected ones are taken off the count.
    EXPECT_EQ(dropped.status, script::ScriptStatus::Done) << dropped.message;
}

TEST_F(NetworkApiTest, ReadOfAFileNoOneNamedAsksTheChooserOncePerName) {
    TempFolder folder;
    const std::string chosen = folder.File("chosen.ipl");
    std::string error;
    ASSERT_TRUE(WritePathFileTo(chosen, document_.Network(), nullptr, folder.Path(), error)) << error;
    std::vector<std::string> asked;
    script::ScriptOptions options;
    // Records each question it is asked, and answers any name but `none.ipl` with the same file.
    options.chooseFile = [&](const std::string& named) -> std::optional<std::string> {
        asked.push_back(named);
        if (named == "none.ipl") return std::nullopt;
        return chosen;
    };
    const script::ScriptResult result =
        Run("print(#read('a.ipl').objects, #read('a.ipl').objects, #read('b.ipl').objects)", options);
    EXPECT_EQ(result.status, script::ScriptStatus::Done) << result.message;
    EXPECT_EQ(printed_, "3\t3\t3\n");
    // The second read of `a.ipl` reuses the first answer. `b.ipl` is asked about even though it
    // leads to the same file, since answers are kept by the name in the script.
    EXPECT_EQ(asked, (std::vector<std::string>{"a.ipl", "b.ipl"}));

    // A cancelled choice is a script error at the line of the `read`, so the edit before it is
    // undone too.
    const script::ScriptResult cancelled = Run("network.objects[1].nodes[0].x = 1\nread('none.ipl')", options);
    EXPECT_EQ(cancelled.status, script::ScriptStatus::Error);
    EXPECT_EQ(cancelled.message, "test.lua:2: read: no file was chosen for none.ipl");
    EXPECT_FLOAT_EQ(Node(1, 0).x, 10);
}

}  // namespace
}  // namespace vantrel::test
