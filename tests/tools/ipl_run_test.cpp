// vantrel-ipl run: exit statuses, what is written when, arguments, hostile
// scripts, and the examples on the sample town with the results a user expects.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "model/ipl_file.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_folder.h"
#include "tools/sample_town/sample_town.h"

namespace vantrel::test {
namespace {

namespace fs = std::filesystem;

// Runs the built tool as a program of its own on a sample town and judges it by exit status, its
// two output texts and the file it leaves. The constructor puts the town into a fresh folder and
// reads it back as the baseline. A test then writes a short Lua script or picks an example, runs
// it through Tool, reads the result with Read and holds it against the baseline, often node by
// node through ForEachNode. The town file itself is input only, so the tests that change the
// network write to another path given with -o.
class IplRunTest : public testing::Test {
protected:
    // The baseline is read from the written file rather than taken from the generator, so both
    // sides of a later comparison have been through the file's text and its rounding.
    IplRunTest() {
        town_ = folder_.File("paths.ipl");
        WriteWhole(town_, sample::SampleTownPathFile());
        before_ = Read(town_);
    }

    // The tool is given the full path, yet its errors name the script by file name alone, as in
    // "error.lua:3: broken". The name chosen here is therefore part of the error texts the tests
    // expect.
    std::string Script(const std::string& name, const std::string& text) const {
        WriteWhole(folder_.File(name), text);
        return folder_.File(name);
    }
    static std::string Example(const std::string& name) { return std::string(VANTREL_EXAMPLES) + "/" + name; }
    std::string Out() const { return folder_.File("out.ipl"); }
    // A tool that cannot be started gives status -1, which matches none of the expected statuses
    // 0, 1 and 2, and the reason then stands in err.
    static ProgramRun Tool(const std::vector<std::string>& args) { return RunProgram(VANTREL_IPL_TOOL, args); }

    // EXPECT rather than ASSERT, because a gtest ASSERT returns without a value and cannot stand
    // in a function that returns one. After a failed read the test is marked failed but goes on
    // with a network that is not null.
    static std::unique_ptr<PathNetwork> Read(const std::string& path) {
        auto net = std::make_unique<PathNetwork>();
        ReadOutcome outcome;
        std::string error;
        EXPECT_TRUE(ReadPathFile(path, *net, ReadRules::Load, nullptr, outcome, error)) << error;
        return net;
    }
    // Every live node of both networks, side by side.
    template <typename Each>
    static void ForEachNode(const PathNetwork& a, const PathNetwork& b, Each each) {
        // This leaves only the helper, not the test that called it. With unequal counts `each` is
        // not called at all, so a caller's tally stays at 0. The check must come first, since b is
        // indexed by a's object numbers.
        ASSERT_EQ(a.objectCount, b.objectCount);
        for (int g = 1; g <= a.objectCount; ++g) {
            // Objects count from 1 and nodes from 0, as in the scripts'
            // network.objects[1].nodes[0]. A kind of 0 ends the nodes of an object; the slot bound
            // is tested first, so that an object with no free slot is not read past its end.
            for (int n = 0; n < PathObject::kNodeSlots && a.objects[g].nodes[n].kind != 0; ++n) {
                each(g, a.objects[g].type, a.objects[g].nodes[n], b.objects[g].nodes[n]);
            }
        }
    }

    TempFolder folder_;
    std::string town_;
    std::unique_ptr<PathNetwork> before_;
};

TEST_F(IplRunTest, ExitStatusesAndWhatIsWritten) {
    const std::string edits = "network.objects[1].nodes[0].speed = 3\n";
    const struct {
        const char* name;
        std::string text;
        int status;
        // Not the same as success: fail() ends with status 1 and the edited network is still
        // written, while an error ends with 2 and leaves no file.
        bool written;
        const char* out;
        // A piece to be found somewhere in the error text, whereas `out` must match the standard
        // output whole.
        const char* err;
    } cases[] = {
        {"done.lua", edits + "print('ok', arg[1], #arg)", 0, true, "ok\tone\t2\n", ""},
        {"fail.lua", edits + "fail('2 findings')", 1, true, "2 findings\n", ""},
        {"error.lua", edits + "\nerror('broken')", 2, false, "", "vantrel-ipl: "},
        {"syntax.lua", "x = = 1", 2, false, "", "syntax.lua:1:"},
        {"bomb.lua", edits + "local s = 'x' while true do s = s .. s end", 2, false, "", "memory bound of 64 MB"},
        {"loop.lua", edits + "while true do end", 2, false, "", "instruction budget of 200000000"},
        {"escape.lua", edits + "os.execute([[touch " + folder_.File("pwned") + "]])", 2, false, "", "field 'execute'"},
        // Lua runs a finaliser at the end with no bound over it: it would never end.
        {"finaliser.lua", edits + "setmetatable({}, {__gc = function() while true do end end})", 2, false, "",
         "may not have __gc"},
        {"caught_fail.lua", edits + "pcall(fail, 'caught')\nerror('broken')", 2, false, "", "caught_fail.lua:3: broken"},
        {"fail_table.lua", edits + "fail({code = 3})", 2, false, "", "bad argument #1 to 'fail'"},
    };
    for (const auto& c : cases) {
        // Without this the file of an earlier row would pass for one written by this run. Removing
        // a file that is not there is no error, so the first row needs no special case.
        fs::remove(Out());
        // What follows "--" goes to the script: done.lua sees arg[1] as "one" and #arg as 2, and
        // so prints "ok", "one" and 2 with tabs between.
        const ProgramRun run = Tool({"run", Script(c.name, c.text), town_, "-o", Out(), "--", "one", "two"});
        EXPECT_EQ(run.status, c.status) << c.name << "\n" << run.err;
        EXPECT_EQ(run.out, c.out) << c.name;
        EXPECT_NE(run.err.find(c.err), std::string::npos) << c.name << "\n" << run.err;
        EXPECT_EQ(fs::exists(Out()), c.written) << c.name;
        if (c.written) {
            // A script's speed is the node's flag3, so the 3 set by the edit must be found there.
            EXPECT_EQ(Read(Out())->objects[1].nodes[0].flag3, 3) << c.name;
        }
    }
    const ProgramRun error = Tool({"run", folder_.File("error.lua"), town_});
    EXPECT_EQ(error.err, "vantrel-ipl: error.lua:3: broken\n");
    // The file escape.lua tries to make through a shell. That it is absent shows the command did
    // not run, beyond the error being reported.
    EXPECT_FALSE(fs::exists(folder_.File("pwned")));
    EXPECT_EQ(ReadWhole(town_), sample::SampleTownPathFile());
}

// Scripts as a modder writes them, on the sample town: what they print, and
// what the written file holds when read back (nothing written on an error).
TEST_F(IplRunTest, ModdersScriptsOnTheSampleTown) {
    using Net = const PathNetwork&;
    const struct {
        const char* name;
        const char* text;
        int status;
        const char* out;
        const char* err;
        // Also says whether a file is expected: nullptr means the run must leave none, otherwise
        // the function checks the network read back from it.
        std::function<void(Net)> written;
    } cases[] = {
        {"fields.lua",
         "local n = network.objects[1].nodes[1]\n"
         "n.x, n.y, n.z, n.wideness = -1300.5, -1490.25, 4, 3\n"
         "n.left_lanes, n.right_lanes, n.speed, n.spawn_rate = 2, 3, 1, 0.25\n"
         "n.flags = 0; n.roadblock = true; n.between_levels = true\n"
         "print(n.flag1, n.flag2, n.flag3, n.flag4, n.flag5, n.disabled, n.roadblock, n.between_levels)\n"
         "n.flag4 = 1\n"
         "print(n.disabled, n.roadblock, n.flags)\n",
         0, "2\t3\t1\t6\t0.25\tfalse\ttrue\ttrue\ntrue\tfalse\t1\n", "",
         [](Net net) {
             const PathNode& n = net.objects[1].nodes[1];
             // The named flags share flag4: after flags = 0, roadblock and between_levels together
             // make 6. Setting flag4 = 1 then clears both and turns disabled on, so 1 is what the
             // file holds. The fractions chosen are exact in binary and in sixteenths (-1300.5 *
             // 16 = -20808), which is why plain equality holds here.
             EXPECT_EQ(std::vector<float>({n.x, n.y, n.z, n.wideness, n.flag1, n.flag2, n.flag3, n.flag4, n.flag5}),
                       std::vector<float>({-1300.5f, -1490.25f, 4, 3, 2, 3, 1, 1, 0.25f}));
         }},
        {"selection.lua",
         "local o = network.objects[2]\n"
         "selection.nodes = {o.nodes[2], o.nodes[0], o.nodes[2]}\n"
         "selection.current = o.nodes[1]\n"
         "print(#selection.nodes, selection.nodes[1], selection.nodes[2], selection.current)\n"
         "for _, node in ipairs(selection.nodes) do node.speed = 3 end\n",
         0, "2\tnode 2:0\tnode 2:2\tnode 2:1\n", "",
         [this](Net net) {
             // The selection was given as nodes 2, 0, 2 and reads back as 0, 2: sorted, the repeat
             // dropped. Node 1 is current but not among the selected nodes, so the loop leaves its
             // speed alone.
             EXPECT_EQ(net.objects[2].nodes[0].flag3, 3);
             EXPECT_EQ(net.objects[2].nodes[1].flag3, before_->objects[2].nodes[1].flag3);
             EXPECT_EQ(net.objects[2].nodes[2].flag3, 3);
         }},
        {"commands.lua",
         "selection.nodes = {network.objects[1].nodes[0]}\n"
         "local copied = assert(command('copy'))\n"
         "local pasted = assert(command('paste', {at = {x = 100, y = 100}}))\n"
         "print(copied.count, pasted.note, #network.objects, #selection.nodes)\n"
         "print(command('join-near-ends'))\n",
         0, "1\t1 object pasted.\t527\t5\nnil\tNo near ends to join.\n", "",
         [](Net net) { EXPECT_EQ(net.objectCount, 527); }},
        {"route_and_check.lua",
         "local r = route(network.objects[1].nodes[0], network.objects[2].nodes[0])\n"
         "print(r.found, r.length, #r.nodes, r.nodes[1], r.nodes[#r.nodes])\n"
         "print(#check())\n"
         "local nodes = network.objects[1].nodes\n"
         "local e = 0\n"
         "while nodes[e].kind ~= 1 do e = e + 1 end\n"
         "nodes[e].x = nodes[e].x + 3\n"
         "local f = check()[1]\n"
         "print(f.severity, f.code, f.object, f.node, f.at == nodes[e])\n",
         0, "true\t290.0\t7\tnode 1:0\tnode 2:0\n0\nwarning\tjoint-open\t1\t3\ttrue\n", "",
         [this](Net net) { EXPECT_EQ(net.objects[1].nodes[3].x, before_->objects[1].nodes[3].x + 3); }},
        {"wrong_type.lua",
         "for g = 1, #network.objects do\n"
         "  local o = network.objects[g]\n"
         "  o.nodes[0].speed = 2\n"
         "  if g == 40 then o.nodes[0].spawn_rate = 'high' end\n"
         "end\n",
         2, "", "vantrel-ipl: wrong_type.lua:4: spawn_rate takes a number\n", nullptr},
        {"catch_budget.lua",
         "network.objects[1].nodes[0].speed = 3\n"
         "local n = 0\n"
         "while n < 1e6 do pcall(function() while true do end end) n = n + 1 end\n"
         "print('went on')\n",
         2, "", "catch_budget.lua:3: the script went past its instruction budget", nullptr},
        {"coroutine.lua",
         "network.objects[1].nodes[0].speed = 3\n"
         "local co = coroutine.wrap(function() while true do coroutine.yield(1) end end)\n"
         "while true do co() end\n",
         2, "", "the script went past its instruction budget", nullptr},
        {"error_table.lua", "network.objects[1].nodes[0].speed = 3\nerror({code = 7})\n", 2, "",
         "the script raised an error that is no text", nullptr},
    };
    for (const auto& c : cases) {
        fs::remove(Out());
        const ProgramRun run = Tool({"run", Script(c.name, c.text), town_, "-o", Out()});
        EXPECT_EQ(run.status, c.status) << c.name << "\n" << run.err;
        EXPECT_EQ(run.out, c.out) << c.name;
        EXPECT_NE(run.err.find(c.err), std::string::npos) << c.name << "\n" << run.err;
        // ASSERT, because the next line reads the file; a mismatch ends the test here, and the
        // later rows do not run.
        ASSERT_EQ(fs::exists(Out()), c.written != nullptr) << c.name;
        if (c.written) c.written(*Read(Out()));
    }
    EXPECT_EQ(ReadWhole(town_), sample::SampleTownPathFile());
}

TEST_F(IplRunTest, RefusesBadArgumentsAndReadsOnlyNamedFiles) {
    const std::string script = Script("r.lua", "print(#read(arg[1]).objects)");
    // In turn: no script, no path file, -o without its path, and a surplus argument not set off by
    // "--".
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"run"}, {"run", script}, {"run", script, town_, "-o"}, {"run", script, town_, "extra"}}) {
        EXPECT_EQ(Tool(args).status, 2);
    }
    // Here the town is named twice, once as the network to work on and once, after "--", as arg[1]
    // for the script's own read().
    const ProgramRun named = Tool({"run", script, town_, "--", town_});
    EXPECT_EQ(named.status, 0) << named.err;
    EXPECT_EQ(named.out, std::to_string(before_->objectCount) + "\n");
    // A real and well-formed path file, so the refusal can only come from its not being named. The
    // script quotes the path in [[ ]], where Lua leaves the backslashes of a Windows path as they
    // are.
    const std::string other = folder_.File("other.ipl");
    WriteWhole(other, sample::SampleTownPathFile());
    const ProgramRun unnamed = Tool({"run", Script("s.lua", "read([[" + other + "]])"), town_});
    EXPECT_EQ(unnamed.status, 2);
    EXPECT_NE(unnamed.err.find("was not named on the command line"), std::string::npos) << unnamed.err;
}

TEST_F(IplRunTest, CommandsRunByName) {
    const std::string script = Script("commands.lua",
                                      "local all = assert(command('select-all'))\n"
                                      "local written = assert(command('modify', {set = {speed = 1}}))\n"
                                      "selection.nodes = {network.objects[1].nodes[0]}\n"
                                      "assert(command('duplicate'))\n"
                                      "print(all.count, written.count, #network.objects)\n");
    const ProgramRun run = Tool({"run", script, town_, "-o", Out()});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::unique_ptr<PathNetwork> out = Read(Out());
    // ASSERT, since the copy is looked up below under the last object number.
    ASSERT_EQ(out->objectCount, before_->objectCount + 1);
    // Select All takes the cars, as the editor shows them after Load.
    int cars = 0;
    for (int g = 1; g <= before_->objectCount; ++g) {
        const PathObject& a = before_->objects[g];
        for (int n = 0; n < PathObject::kNodeSlots && a.nodes[n].kind != 0; ++n) {
            EXPECT_EQ(out->objects[g].nodes[n].flag3, a.type == ObjectType::Car ? 1 : a.nodes[n].flag3) << g << ":" << n;
            cars += a.type == ObjectType::Car;
        }
    }
    // Both commands count nodes, not objects, and one selected node is enough for duplicate to add
    // one whole object.
    EXPECT_EQ(run.out, std::to_string(cars) + "\t" + std::to_string(cars) + "\t" +
                           std::to_string(before_->objectCount + 1) + "\n");
    // The duplicate: object 1 as modified, a little beside it.
    const PathObject& copy = out->objects[out->objectCount];
    EXPECT_EQ(copy.type, out->objects[1].type);
    EXPECT_NEAR(copy.nodes[0].x, out->objects[1].nodes[0].x + 5, 1e-3);
    EXPECT_NEAR(copy.nodes[0].y, out->objects[1].nodes[0].y - 5, 1e-3);
    EXPECT_EQ(copy.nodes[0].flag3, out->objects[1].nodes[0].flag3);

    // A refusal that the script asserts on is its error: nothing is written.
    fs::remove(Out());
    const ProgramRun refused = Tool({"run", Script("refused.lua", "command('new')\nassert(command('delete'))"), town_,
                                     "-o", Out()});
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err, "vantrel-ipl: refused.lua:2: Nothing to delete: select nodes first.\n");
    EXPECT_FALSE(fs::exists(Out()));
}

TEST_F(IplRunTest, SpeedByLanes) {
    const ProgramRun run = Tool({"run", Example("speed_by_lanes.lua"), town_, "-o", Out()});
    ASSERT_EQ(run.status, 0) << run.err;
    int cars = 0;
    ForEachNode(*before_, *Read(Out()), [&](int, ObjectType type, const PathNode& a, const PathNode& b) {
        const float lanes = a.flag1 + a.flag2;
        // The sum of both sides' lanes held within 1 to 3: 0 lanes give speed 1, 2 give 2 and 5
        // give 3. The tally takes in every car node, even one that already had that speed.
        EXPECT_EQ(b.flag3, type == ObjectType::Car ? std::fmin(3.0f, std::fmax(1.0f, lanes)) : a.flag3);
        cars += type == ObjectType::Car;
    });
    EXPECT_EQ(run.out, std::to_string(cars) + " nodes changed\n");
}

TEST_F(IplRunTest, MoveDistrict) {
    const ProgramRun run =
        Tool({"run", Example("move_district.lua"), town_, "-o", Out(), "--", "-500", "-600", "500", "400", "200", "-50"});
    ASSERT_EQ(run.status, 0) << run.err;
    int moved = 0;
    ForEachNode(*before_, *Read(Out()), [&](int, ObjectType, const PathNode& a, const PathNode& b) {
        // The arguments are two corners and a shift, and the edges count as inside: a node at
        // (500, 400) moves to (700, 350).
        const bool inside = a.x >= -500 && a.x <= 500 && a.y >= -600 && a.y <= 400;
        // Through the file's sixteenths and a float: near, not always equal.
        EXPECT_NEAR(b.x, inside ? a.x + 200 : a.x, 1e-3);
        EXPECT_NEAR(b.y, inside ? a.y - 50 : a.y, 1e-3);
        EXPECT_EQ(b.z, a.z);
        moved += inside;
    });
    // Without a node inside the box the checks above would hold for a script that moves nothing.
    EXPECT_GT(moved, 0);
    EXPECT_EQ(run.out, std::to_string(moved) + " nodes moved\n");
}

TEST_F(IplRunTest, MirrorAcrossAnAxis) {
    // The town's lanes are alike on both sides: give one node distinct lanes first.
    const std::string lanes = folder_.File("lanes.ipl");
    ASSERT_EQ(Tool({"run", Script("l.lua", "local n = network.objects[1].nodes[1] n.left_lanes = 2 n.right_lanes = 0"),
                    town_, "-o", lanes})
                  .status,
              0);
    const ProgramRun run = Tool({"run", Example("mirror.lua"), lanes, "-o", Out(), "--", "x", "100"});
    ASSERT_EQ(run.status, 0) << run.err;
    ForEachNode(*Read(lanes), *Read(Out()), [&](int, ObjectType, const PathNode& a, const PathNode& b) {
        // Mirroring at x = 100 takes x to 2 * 100 - x, so 30 becomes 170. The left and right lanes
        // change places with it, and the comparison is with lanes.ipl, not with the untouched
        // town.
        EXPECT_NEAR(b.x, 200 - a.x, 1e-3);
        EXPECT_EQ(b.y, a.y);
        EXPECT_EQ(b.flag1, a.flag2);
        EXPECT_EQ(b.flag2, a.flag1);
    });
    EXPECT_EQ(Read(Out())->objects[1].nodes[1].flag2, 2);
}

TEST_F(IplRunTest, SpawnRateOfTheSelection) {
    const ProgramRun run = Tool({"run", Example("spawn_rate_of_selection.lua"), town_, "-o", Out(), "--", "0.25", "3", "7"});
    ASSERT_EQ(run.status, 0) << run.err;
    int set = 0;
    ForEachNode(*before_, *Read(Out()), [&](int g, ObjectType, const PathNode& a, const PathNode& b) {
        // The arguments after the rate are object numbers, and every node of objects 3 and 7 takes
        // it. 0.25 is exact as a float, so equality is enough.
        EXPECT_EQ(b.flag5, g == 3 || g == 7 ? 0.25f : a.flag5);
        set += g == 3 || g == 7;
    });
    EXPECT_EQ(run.out, std::to_string(set) + " nodes now spawn at 0.25\n");
    // With no object numbers the script reports through status 1, not the 2 of a script error.
    const ProgramRun none = Tool({"run", Example("spawn_rate_of_selection.lua"), town_, "--", "0.25"});
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.out, "nothing is selected\n");
}

TEST_F(IplRunTest, ARuleOfOnesOwnReportsFindings) {
    const ProgramRun clean = Tool({"run", Example("wide_roads_need_a_median.lua"), town_});
    EXPECT_EQ(clean.status, 0) << clean.err;
    EXPECT_EQ(clean.out, "");
    ASSERT_EQ(before_->objects[5].type, ObjectType::Car);
    const std::string wide = folder_.File("wide.ipl");
    ASSERT_EQ(Tool({"run", Script("w.lua", "local o = network.objects[5] o.nodes[0].left_lanes = 2 "
                                           "o.nodes[2].right_lanes = 3 o.nodes[2].wideness = 0"),
                    town_, "-o", wide})
                  .status,
              0);
    const ProgramRun found = Tool({"run", Example("wide_roads_need_a_median.lua"), wide});
    EXPECT_EQ(found.status, 1);
    // Lanes are summed over both sides: node 0 was given 2 on the left and reports 3, node 2 was
    // given 3 on the right and reports 4. Findings make the status 1, where the unchanged town
    // gave 0.
    EXPECT_EQ(found.out,
              "5:0: warning: 3 lanes and no median [wide-no-median]\n"
              "5:2: warning: 4 lanes and no median [wide-no-median]\n"
              "2 nodes of wide roads have no median\n");
}

TEST_F(IplRunTest, ObjectsAsCsv) {
    const ProgramRun run = Tool({"run", Example("objects_csv.lua"), town_});
    ASSERT_EQ(run.status, 0) << run.err;
    std::istringstream lines(run.out);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "object,type,nodes,x,y,length");
    int rows = 0;
    while (std::getline(lines, line)) {
        ++rows;
        if (rows != 1) continue;
        const PathObject& first = before_->objects[1];
        int count = 0;
        while (count < 12 && first.nodes[count].kind != 0) ++count;
        // rfind from position 0 can match only at the start, so this tests the row's beginning;
        // the coordinates and length after it are not compared. Later rows are only counted, one
        // for each object.
        EXPECT_EQ(line.rfind("1,car," + std::to_string(count) + ",", 0), 0u) << line;
    }
    EXPECT_EQ(rows, before_->objectCount);
}

}  // namespace
}  // namespace vantrel::test
