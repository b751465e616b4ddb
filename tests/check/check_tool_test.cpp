// Runs the built vantrel-ipl check on files written here: exit status,
// the text listing and the JSON array.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "tests/support/program_run.h"
#include "tests/support/same_bytes.h"
#include "tests/support/temp_folder.h"

namespace vantrel::test {
namespace {

// Gives the tests a folder of their own to write files in and two ways to start the program.
// Googletest builds a new fixture per test, so no file carries over from one test to the next.
class CheckTool : public ::testing::Test {
protected:
    // Writes an IPL file whose path section holds `objects` (header and node
    // lines as given; each object padded to twelve node lines, "#" lines not counted), CR LF line ends.
    std::string WriteFile(const std::string& name,
                          std::initializer_list<std::initializer_list<std::string>> objects) {
        std::string text = "# made by the check's tests\r\ninst\r\nend\r\npath\r\n";
        for (const auto& object : objects) {
            int lines = 0;
            for (const std::string& line : object) {
                text += line + "\r\n";
                // Adds 1 for a header or node line and 0 for a "#" line. The lines given must not
                // be empty, since front() reads their first character.
                lines += line.front() != '#';
            }
            // Thirteen is the header plus twelve node lines. An object given as a header and two
            // nodes has lines == 3 and gets ten filler lines, whose kind is 0.
            for (; lines < 13; ++lines) text += "\t0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0\r\n";
        }
        text += "end\r\n";
        WriteWhole(dir_.File(name), text);
        return dir_.File(name);
    }

    // Takes the arguments by value, so putting the subcommand in front leaves the caller's list
    // unchanged. Wrong usage can be passed as it is, even an empty list.
    static ProgramRun Check(std::vector<std::string> args) {
        args.insert(args.begin(), "check");
        return RunProgram(VANTREL_IPL_PATH, args);
    }
    static ProgramRun Route(std::vector<std::string> args) {
        args.insert(args.begin(), "route");
        return RunProgram(VANTREL_IPL_PATH, args);
    }

    // A member rather than a local of WriteFile, so the folder lasts while the test runs the
    // program on the path returned.
    TempFolder dir_;
};

// Node lines: kind, next, unknown, 16x, 16y, 16z, wideness, flag1..flag5.
const std::string kCarRoot0 = "\t1, -1, 0, 0, 0, 144, 0, 1, 1, 0, 0, 1";
// Positions are in sixteenths of a unit: 320 is x = 20 and 144 is height 9. The second field links
// this node to node 0 of its own object, while -1 in the root lines links to nothing.
const std::string kCarTo0At20 = "\t1, 0, 0, 320, 0, 144, 0, 1, 1, 0, 0, 1";
// With kCarTo0At0 this runs the same stretch from the other end, so two such objects close a loop
// in which both ends of one meet an end of the other.
const std::string kCarRoot20 = "\t1, -1, 0, 320, 0, 144, 0, 1, 1, 0, 0, 1";
const std::string kCarTo0At0 = "\t1, 0, 0, 0, 0, 144, 0, 1, 1, 0, 0, 1";

// Both objects span (0, 0) to (20, 0), so no end is left open. The "#" line between two nodes must
// not be counted as a node, or the second object's link and joint would come out wrong.
TEST_F(CheckTool, CleanFileExitsZeroWithOnlyTheSummary) {
    const std::string file = WriteFile("clean.ipl", {{"1, -1", kCarRoot0, kCarTo0At20},
                                                     {"1, -1", kCarRoot20, "# a comment Load skips", kCarTo0At0}});
    const ProgramRun run = Check({file});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(run.out, file + ": no findings in 2 objects\n");
    EXPECT_EQ(run.err, "");

    const ProgramRun json = Check({"--json", file});
    EXPECT_EQ(json.status, 0);
    // The JSON output has no summary line, so a file without findings gives just the empty array.
    EXPECT_EQ(json.out, "[]\n");
}

class CheckToolFindings : public CheckTool {
protected:
    // Holds four findings. Object 1 has a fractional flag3 and two ends that meet nothing. Object
    // 2 is a ped node whose link, 12, is one past the last slot, 11. Its lone end at (50, 50) is
    // not reported as open.
    std::string WriteFaultyFile() {
        return WriteFile("faulty.ipl",
                         {{"1, -1", "\t1, -1, 0, 0, 0, 144, 0, 1, 1, 1.5, 0, 1", kCarTo0At20},
                          {"0, -1", "\t1, 12, 0, 800, 800, 144, 0, 1, 1, 0, 0, 1"}});
    }
};

// The error leads although it belongs to object 2. The warnings then follow by object and node,
// and the two on node 0 have the open joint before the fraction.
TEST_F(CheckToolFindings, ListsMostSeriousFirstAndExitsOne) {
    const std::string file = WriteFaultyFile();
    const ProgramRun run = Check({file});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_SAME_BYTES(
              "object 2 node 0: nextNode 12 is not a node index (-1 or a whole number 0 to 11)\n"
              "object 1 node 0: end node at (0, 0; in the file 0, 0) meets no end node of another car or boat object\n"
              "object 1 node 0: flag3 is 1.5, which is written as 1\n"
              "object 1 node 1: end node at (20, 0; in the file 320, 0) meets no end node of another car or boat object\n" +
                  file + ": 4 findings: 1 error, 3 warnings in 2 objects\n",
              run.out);
    EXPECT_EQ(run.err, "");
}

// Same file and same order as the text listing. The exit status is still 1, so a caller can tell
// findings from a clean file without parsing the array.
TEST_F(CheckToolFindings, JsonCarriesTheSameFindings) {
    const ProgramRun run = Check({"--json", WriteFaultyFile()});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_SAME_BYTES(
              "[\n"
              "  {\"severity\": \"error\", \"object\": 2, \"node\": 0, \"code\": \"link-range\", "
              "\"message\": \"nextNode 12 is not a node index (-1 or a whole number 0 to 11)\"},\n"
              "  {\"severity\": \"warning\", \"object\": 1, \"node\": 0, \"code\": \"joint-open\", "
              "\"message\": \"end node at (0, 0; in the file 0, 0) meets no end node of another car or boat object\"},\n"
              "  {\"severity\": \"warning\", \"object\": 1, \"node\": 0, \"code\": \"value-fraction\", "
              "\"message\": \"flag3 is 1.5, which is written as 1\"},\n"
              "  {\"severity\": \"warning\", \"object\": 1, \"node\": 1, \"code\": \"joint-open\", "
              "\"message\": \"end node at (20, 0; in the file 320, 0) meets no end node of another car or boat object\"}\n"
              "]\n",
              run.out);
}

// A bridge whose end at (20, 0) lies 6 units above the road it joins.
TEST_F(CheckTool, JoinedEndsAtDifferentHeightsAndTheBoundGiven) {
    // 240 / 16 is height 15 and 144 / 16 is height 9. The ends still join because x and y agree.
    // The other joint, at (0, 0), has height 9 on both sides and adds no finding.
    const std::string file = WriteFile("bridge.ipl", {{"1, -1", kCarRoot0, kCarTo0At20},
                                                      {"1, -1", "\t1, -1, 0, 320, 0, 240, 0, 1, 1, 0, 0, 1", kCarTo0At0}});
    const ProgramRun run = Check({file});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_SAME_BYTES("object 1 node 1: end node at height 9 is joined to object 2 node 0 at height 15, 6 apart (more "
                      "than 3)\n" +
                          file + ": 1 finding: 0 errors, 1 warning in 2 objects\n",
                      run.out);

    // The bound itself is allowed: a step of 6 passes with 6 and is reported with 5.5.
    EXPECT_EQ(Check({"--joint-height", "6", file}).status, 0);
    EXPECT_EQ(Check({"--joint-height", "5.5", file}).status, 1);
    // A bound must be a plain number that is not negative. "nan" needs its own case because
    // comparisons with it are false, and "3,5" because a parser that stops at the comma would read
    // 3.
    for (const char* bad : {"-1", "x", "nan", "3,5"}) {
        const ProgramRun refused = Check({"--joint-height", bad, file});
        EXPECT_EQ(refused.status, 2) << bad;
        EXPECT_NE(refused.err.find("usage:"), std::string::npos) << bad;
    }
    // Here the file's path stands where the bound belongs, and no file argument is left.
    EXPECT_EQ(Check({"--joint-height", file}).status, 2);
}

TEST_F(CheckTool, FileBeyondCapacityIsAFindingOfItsOwn) {
    // 5,000 lone ped nodes: one more object than the network holds.
    std::string text = "path\r\n";
    // Written by hand because WriteFile takes initializer lists, which a loop cannot fill. A step
    // of 48 is 3 units, with 100 nodes to a row, so k = 4999 lands at (297, 147) and no two nodes
    // share a point.
    for (int k = 0; k < 5000; ++k) {
        text += "0, -1\r\n\t1, -1, 0, " + std::to_string(k % 100 * 48) + ", " +
                std::to_string(k / 100 * 48) + ", 0, 0, 1, 1, 0, 0, 1\r\n";
        for (int n = 1; n < 12; ++n) text += "\t0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0\r\n";
    }
    const std::string file = dir_.File("huge.ipl");
    WriteWhole(file, text + "end\r\n");

    const ProgramRun run = Check({file});
    EXPECT_EQ(run.status, 1);
    // Compares only the first line, as the complaint about capacity must come before the other
    // findings.
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')),
              "file: the file holds more objects than the editor can take (4999); the rest was "
              "neither read nor checked");
    // The total counts the 4999 objects that were read, not the 5000 in the file.
    EXPECT_NE(run.out.find("file: 4999 ped objects; the game holds at most 1214\n"), std::string::npos)
        << run.out;
}

TEST_F(CheckTool, UnreadableFileExitsTwoWithOneLine) {
    const ProgramRun run = Check({dir_.File("missing.ipl")});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    // Must stop the test here: on an empty string find gives npos and size() - 1 wraps round to
    // the same value, so the next check would pass with no message at all.
    ASSERT_FALSE(run.err.empty());
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
}

TEST_F(CheckTool, WrongArgumentsExitTwo) {
    const std::string file = WriteFile("clean.ipl", {});
    // In order: no arguments, an option without a file, an unknown option, and two files. The file
    // named does exist, so the refusal comes from the arguments and not from reading.
    const std::vector<std::vector<std::string>> wrong = {{}, {"--json"}, {"--yaml", file}, {file, file}};
    for (const std::vector<std::string>& args : wrong) {
        const std::string shown = testing::PrintToString(args);
        const ProgramRun run = Check(args);
        EXPECT_EQ(run.status, 2) << shown;
        EXPECT_EQ(run.out, "") << shown;
        EXPECT_NE(run.err.find("usage"), std::string::npos) << shown;
    }
}

// vantrel-ipl route on a road of two joined objects (0,0)-(20,0)-(40,0), a
// third object apart from it at (100,0)-(120,0), and a disabled node.
class RouteTool : public CheckTool {
protected:
    // Objects 1 and 2 meet at (20, 0), where 1:1 and 2:0 are joined. Object 3 starts at 1600 / 16
    // = 100, which leaves a gap of 60 after x = 40. Object 4 is a single node with flag4 set to 1,
    // which disables it.
    std::string WriteRoads() {
        return WriteFile("roads.ipl", {{"1, -1", kCarRoot0, kCarTo0At20},
                                       {"1, -1", kCarRoot20, "\t1, 0, 0, 640, 0, 144, 0, 1, 1, 0, 0, 1"},
                                       {"1, -1", "\t1, -1, 0, 1600, 0, 144, 0, 1, 1, 0, 0, 1",
                                        "\t1, 0, 0, 1920, 0, 144, 0, 1, 1, 0, 0, 1"},
                                       {"1, -1", "\t1, -1, 0, 3200, 0, 144, 0, 1, 1, 0, 1, 1"}});
    }
};

TEST_F(RouteTool, RouteAlongLinksAndJointsExitsZero) {
    const std::string file = WriteRoads();
    const ProgramRun run = Route({file, "1:0", "2:1"});
    EXPECT_EQ(run.status, 0) << run.err;
    // The two links are 20 long and the joint from 1:1 to 2:0 adds nothing, though both of its
    // nodes are listed.
    EXPECT_EQ(run.out, "1:0 1:1 2:0 2:1\nlength 40.0 over 4 nodes\n");
    EXPECT_EQ(run.err, "");

    // The way back runs against the nextNode direction, so links must serve both ways.
    const ProgramRun json = Route({"--json", file, "2:1", "1:0"});
    EXPECT_EQ(json.status, 0) << json.err;
    EXPECT_EQ(json.out,
              "{\"route\": [{\"object\": 2, \"node\": 1}, {\"object\": 2, \"node\": 0}, "
              "{\"object\": 1, \"node\": 1}, {\"object\": 1, \"node\": 0}], \"length\": 40}\n");

    // Start and goal may be the same node, which is a route of one node and not an error.
    const ProgramRun same = Route({file, "1:1", "1:1"});
    EXPECT_EQ(same.status, 0);
    EXPECT_EQ(same.out, "1:1\nlength 0.0 over 1 node\n");
}

TEST_F(RouteTool, NoRouteGivesTheNearestGapAndExitsOne) {
    const std::string file = WriteRoads();
    const ProgramRun run = Route({file, "1:0", "3:1"});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.out, "no route from 1:0 to 3:1: the nearest they come is 2:1, 60.0 units from 3:0\n");

    // The option may also come after the file.
    const ProgramRun json = Route({file, "--json", "1:0", "3:1"});
    EXPECT_EQ(json.status, 1);
    EXPECT_EQ(json.out,
              "{\"route\": null, \"nearest\": {\"object\": 2, \"node\": 1}, "
              "\"across\": {\"object\": 3, \"node\": 0}, \"gap\": 60}\n");
}

TEST_F(RouteTool, BadNodesArgumentsAndFilesExitTwo) {
    const std::string file = WriteRoads();
    struct Case {
        std::vector<std::string> args;
        std::string err;  // standard error holds this
    };
    // The "usage" cases are malformed command lines. The ones naming a node are well formed but
    // ask for a node that cannot be used: 2:2 is a filler line of kind 0 and 2:12 lies past the
    // last slot, and both get the same answer.
    const std::vector<Case> cases = {
        {{}, "usage"},
        {{file, "1:0"}, "usage"},
        {{file, "1:0", "2:1", "2:0"}, "usage"},
        {{file, "1", "2:1"}, "usage"},
        {{file, "1:0", "2:x"}, "usage"},
        {{file, "1:0:0", "2:1"}, "usage"},
        {{"--yaml", file, "1:0", "2:1"}, "usage"},
        {{file, "1:0", "4:0"}, "4:0 carries no traffic: the node is flagged disabled\n"},
        {{file, "9:0", "2:1"}, "9:0 carries no traffic: there is no such object\n"},
        {{file, "1:0", "2:2"}, "2:2 carries no traffic: there is no such node\n"},
        {{file, "1:0", "2:12"}, "2:12 carries no traffic: there is no such node\n"},
        {{dir_.File("missing.ipl"), "1:0", "2:1"}, "vantrel-ipl: "},
    };
    for (const Case& c : cases) {
        const std::string shown = testing::PrintToString(c.args);
        const ProgramRun run = Route(c.args);
        EXPECT_EQ(run.status, 2) << shown;
        EXPECT_EQ(run.out, "") << shown;
        EXPECT_NE(run.err.find(c.err), std::string::npos) << shown << ": " << run.err;
    }
}

}  // namespace
}  // namespace vantrel::test
