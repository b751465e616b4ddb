// vantrel-ipl diff and merge run as a user runs them, on files the tests
// write, and merge as git's merge driver in a real repository.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "model/ipl_writer.h"
#include "tests/support/program_run.h"
#include "tests/support/same_bytes.h"
#include "tests/support/temp_folder.h"
#include "tools/capacity/capacity_network.h"

namespace vantrel::test {
namespace {

namespace fs = std::filesystem;

// A node line as some other tool might write it: its own spacing and decimals.
std::string NodeLine(int kind, int next, const std::string& x, const std::string& y, int flag1 = 1) {
    // Twelve values, as one node slot takes: kind, next node, a zero, x, y, 160.0, a zero, flag1,
    // then 1, 0, 0, 1. x and y come as text, so a test picks how a number is spelt: "320" and
    // "320.0" are one value to diff, but different bytes to a merge that keeps ours' lines.
    return "  " + std::to_string(kind) + ",  " + std::to_string(next) + ", 0, " + x + ", " + y + ", 160.0, 0, " +
           std::to_string(flag1) + ", 1, 0, 0, 1\n";
}
// A slot whose kind is 0 holds no node. The line still has to be there, since an object is its
// header line and then twelve node lines.
const std::string kEmptyLine = "\t0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0\n";

// Fills an object up to its twelve slots: a road of three nodes needs 9 of these, a path of two
// needs 10.
std::string Empties(int count) {
    std::string lines;
    for (int i = 0; i < count; ++i) lines += kEmptyLine;
    return lines;
}

// Three roads: a car road of three nodes, a ped path of two, a boat route of two.
std::string CarRoad(int flag1 = 1) {
    // Slot 0 is an inner node (kind 2) linked to slot 1; slots 1 and 2 are its two ends. flag1
    // goes into all three nodes, so one changed argument gives three differences or three
    // conflicts. The ends lie at x 1280 and 1920 in the file, which are 80 and 120 in the table:
    // the file holds sixteenths.
    return "1, -1\n" + NodeLine(2, 1, "1600", "0", flag1) + NodeLine(1, -1, "1280", "0", flag1) +
           NodeLine(1, 0, "1920", "0", flag1) + Empties(9);
}
// Tests edit this text by searching it: "320, 3200" is found only in the second node, while the
// first "3200, 160.0, 0," is in node 0. Another number or spacing here would move or lose those
// matches.
std::string PedPath() { return "0, -1\n" + NodeLine(1, -1, "0", "3200") + NodeLine(1, 0, "320", "3200") + Empties(10); }
std::string BoatRoute() { return "2, -1\n" + NodeLine(1, -1, "-4800", "-4800") + NodeLine(1, 0, "-4800", "-4160") + Empties(10); }

// googletest builds a new fixture for each test, so each has its own folder and the tests can
// share names such as base.ipl and out.ipl.
class CompareToolTest : public testing::Test {
protected:
    // Returns the full path, so a call can stand where a file argument is wanted. Writing a name
    // again replaces the earlier file, which the git test uses to change its tracked file.
    std::string Write(const std::string& name, const std::string& bytes) const {
        WriteWhole(folder_.File(name), bytes);
        return folder_.File(name);
    }
    std::string PathSection(const std::string& objects) const { return "path\n" + objects + "end\n"; }
    // Runs the built program as a process of its own, so the tests see what a caller sees: the
    // exit status, standard output and standard error. diff and merge exit with 0 for the same or
    // merged, 1 for differences or trouble in the merge, 2 for bad arguments or files.
    static ProgramRun Tool(const std::vector<std::string>& args) { return RunProgram(VANTREL_IPL_TOOL, args); }
    // The lines Export writes for `objects`: what vantrel-ipl export puts
    // between "path" and "end".
    std::string Exported(const std::string& objects) const {
        // Both file names are fixed and written over by each call; that is fine because the result
        // is read back before returning. They must stay apart from the names the tests use.
        const std::string in = Write("export-in.ipl", PathSection(objects));
        EXPECT_EQ(Tool({"export", in, folder_.File("export-out.ipl")}).status, 0);
        const std::string file = ReadWhole(folder_.File("export-out.ipl"));
        // The 8 is the length of the text searched for: two line ends of 2 bytes and the 4 of
        // "path". So begin is the first byte of the first object's header line.
        const std::size_t begin = file.find("\r\npath\r\n") + 8;
        // The 5 bytes left off the tail are "end" and its \r\n. This holds only while the path
        // section is the last thing in an exported file.
        return file.substr(begin, file.size() - 5 - begin);
    }

    // Owns the folder that File gives paths in; the files of a test are named through it and not
    // by paths relative to the working folder.
    TempFolder folder_;
};

TEST_F(CompareToolTest, TheSameNetworkInAnotherOrderIsTheSame) {
    // Other sections, comments, line ends, number texts, object and node order.
    const std::string a = Write("a.ipl", "inst\nend\npath\n" + CarRoad() + PedPath() + BoatRoute() + "end\n");
    // The ped path has its two nodes swapped and the link turned with them: slot 0 now points to
    // slot 1 instead of 1 to 0. The joined pair is the same, so slot numbers alone must not count
    // as a difference. 3.2e3 is 3200 in another spelling.
    std::string reordered = "# a mod\r\ninst\r\n1, thing, 0, 0, 0\r\nend\r\ncull\r\nend\r\npath\r\n" + BoatRoute() +
                            "0, -1\n" + NodeLine(1, 1, "320.0", "3200.000") + NodeLine(1, -1, "0", "3.2e3") + Empties(10) +
                            CarRoad() + "end\r\n";
    const std::string b = Write("b.ipl", reordered);
    const ProgramRun run = Tool({"diff", a, b});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(run.out, a + ", " + b + ": the same network (3 objects)\n");
    EXPECT_EQ(run.err, "");

    // The arguments are swapped here, so sameness is asked in both directions. The JSON keeps its
    // three empty lists, which a reader of it can rely on.
    const ProgramRun json = Tool({"diff", "--json", b, a});
    EXPECT_EQ(json.status, 0);
    EXPECT_EQ(json.out, "{\"same\": true,\n\"removed\": [],\n\"added\": [],\n\"changed\": []}\n");
}

TEST_F(CompareToolTest, DifferencesAreListedWithBothValues) {
    const std::string a = Write("a.ipl", PathSection(CarRoad() + PedPath() + BoatRoute()));
    std::string moved = PedPath();
    // Moves node 1 by 16 in the file, which is one unit in the table: 320 / 16 = 20 becomes 336 /
    // 16 = 21. The 9 is the length of the text replaced.
    moved.replace(moved.find("320, 3200"), 9, "336, 3200");
    // B starts with the boat route, so the car road is object 1 in A but 2 in B, and the ped path
    // 2 and 3. The expected lines need both numbers, as objects are paired by what they hold and
    // not by position.
    const std::string b = Write("b.ipl", PathSection(BoatRoute() + CarRoad(2) + moved));
    const ProgramRun run = Tool({"diff", a, b});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_SAME_BYTES("A object 1 node 0 = B object 2 node 0: flag1 1 -> 2\n"
                      "A object 1 node 1 = B object 2 node 1: flag1 1 -> 2\n"
                      "A object 1 node 2 = B object 2 node 2: flag1 1 -> 2\n"
                      "A object 2 node 1 = B object 3 node 1: x 20 -> 21 (in the file 320 -> 336)\n" +
                          a + ", " + b + ": 2 objects differ: 0 removed, 0 added, 2 changed (3 and 3 objects)\n",
                      run.out);

    // Without the ped path, A's object 2 has no partner. Its place is given in table units: 0,
    // 3200 and 160 over 16 are 0, 200 and 10.
    const std::string c = Write("c.ipl", PathSection(CarRoad() + BoatRoute()));
    const ProgramRun removed = Tool({"diff", "--json", a, c});
    EXPECT_EQ(removed.status, 1);
    EXPECT_SAME_BYTES("{\"same\": false,\n\"removed\": [\n  {\"object\": 2, \"type\": 0, \"nodes\": 2, \"at\": [0, 200, 10]}],\n"
                      "\"added\": [],\n\"changed\": []}\n",
                      removed.out);
    // The same two files the other way round: what was removed is now added, and is numbered by
    // its place in B.
    const ProgramRun added = Tool({"diff", c, a});
    EXPECT_EQ(added.status, 1);
    EXPECT_NE(added.out.find("B object 2: added (ped, 2 nodes, node 0 at (0, 200; in the file 0, 3200))\n"),
              std::string::npos)
        << added.out;
}

TEST_F(CompareToolTest, TwoModsOfOneBaseMerge) {
    const std::string base = Write("base.ipl", PathSection(CarRoad() + PedPath() + BoatRoute()));
    std::string widePed = PedPath();
    // Changes the seventh value of node 0 from 0 to 2; both texts are 15 characters long. Ours
    // leaves the ped path alone, so this edit can be taken without a conflict.
    widePed.replace(widePed.find("3200, 160.0, 0,"), 15, "3200, 160.0, 2,");
    // Ours changes only flag1 of the car road. Theirs changes the ped path, adds a path and puts
    // the objects in another order, so no object is changed by both.
    const std::string ours = Write("ours.ipl", PathSection(CarRoad(2) + PedPath() + BoatRoute()));
    const std::string theirs = Write("theirs.ipl", PathSection(BoatRoute() + widePed + CarRoad() +
                                                               "0, -1\n" + NodeLine(1, -1, "8000", "8000") +
                                                               NodeLine(1, 0, "8000", "8320") + Empties(10)));
    const std::string out = folder_.File("out.ipl");
    const ProgramRun run = Tool({"merge", base, ours, theirs, "-o", out});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(run.out, out + ": merged 4 objects, no conflicts\n");
    // Ours' order and numbers, theirs' new path after them; written as Export writes.
    const std::string expected = Write("expected.ipl", PathSection(CarRoad(2) + widePed + BoatRoute() + "0, -1\n" +
                                                                   NodeLine(1, -1, "8000", "8000") +
                                                                   NodeLine(1, 0, "8000", "8320") + Empties(10)));
    // diff ignores order and spelling, so this proves only that the right objects are there. The
    // byte comparison below proves the order and the untouched lines.
    EXPECT_EQ(Tool({"diff", expected, out}).out, expected + ", " + out + ": the same network (4 objects)\n");
    // Ours' bytes where the merge changed nothing; theirs' changed ped path
    // and new path as Export writes them.
    const std::string newPath = "0, -1\n" + NodeLine(1, -1, "8000", "8000") + NodeLine(1, 0, "8000", "8320") + Empties(10);
    const std::string written = ReadWhole(out);
    // The car road keeps its \n lines although ours differs from the base there: ours' own change
    // is already in ours' text. Only what comes from theirs is written anew, with \r\n, so the
    // file holds both kinds of line end.
    EXPECT_SAME_BYTES("path\n" + CarRoad(2) + Exported(widePed) + BoatRoute() + Exported(newPath) + "end\n", written);

    // Without -o the result goes over ours, as git wants of a merge driver.
    EXPECT_EQ(Tool({"merge", base, ours, theirs}).status, 0);
    // This run has to come last, since it replaces ours, which the runs before it read.
    EXPECT_EQ(ReadWhole(ours), written);
}

TEST_F(CompareToolTest, AConflictIsNamedWithItsThreeValues) {
    const std::string base = Write("base.ipl", PathSection(CarRoad() + PedPath()));
    const std::string ours = Write("ours.ipl", PathSection(CarRoad(2) + PedPath()));
    std::string car3 = CarRoad(3);
    // Theirs lists the ped path first, so its car road is object 2 while base and ours have it as
    // object 1. The message must name each file's own number for a user to find the line.
    const std::string theirs = Write("theirs.ipl", PathSection(PedPath() + car3));
    const std::string out = folder_.File("out.ipl");
    const ProgramRun run = Tool({"merge", base, ours, theirs, "-o", out});
    // Status 1 does not mean that nothing was written: the file is there, with ours' value in each
    // conflict.
    EXPECT_EQ(run.status, 1);
    const std::string where = "(base object 1 node 0, ours object 1 node 0, theirs object 2 node 0)";
    EXPECT_NE(run.out.find("object 1 node 0 " + where + ": flag1: base 1, ours 2, theirs 3; took ours\n"),
              std::string::npos)
        << run.out;
    // Three conflicts from one edit, because CarRoad puts flag1 into each of its three nodes.
    EXPECT_NE(run.out.find(out + ": merged 2 objects, 3 conflicts (took ours)\n"), std::string::npos) << run.out;
    EXPECT_NE(ReadWhole(out).find(NodeLine(2, 1, "1600", "0", 2)), std::string::npos);  // ours' line, as it was

    // --theirs decides only which value is taken. The conflict is still reported and the status is
    // still 1.
    const ProgramRun json = Tool({"merge", "--json", "--theirs", base, ours, theirs, "-o", out});
    EXPECT_EQ(json.status, 1);
    EXPECT_NE(json.out.find("{\"object\": 1, \"node\": 0, \"field\": \"flag1\", "
                            "\"base\": {\"object\": 1, \"node\": 0, \"value\": \"1\", \"file\": \"1\"}, "
                            "\"ours\": {\"object\": 1, \"node\": 0, \"value\": \"2\", \"file\": \"2\"}, "
                            "\"theirs\": {\"object\": 2, \"node\": 0, \"value\": \"3\", \"file\": \"3\"}, "
                            "\"taken\": \"theirs\"}"),
              std::string::npos)
        << json.out;
    EXPECT_EQ(json.out.substr(0, 8), "{\"out\": ");
    // The line now carries theirs' 3 and has Export's form, with a tab in front and 160 for 160.0,
    // whereas taking ours above left the line's own text.
    EXPECT_NE(ReadWhole(out).find("\t2, 1, 0, 1600, 0, 160, 0, 3, "), std::string::npos);
}

// A one-field merge changes exactly the lines of that object: the rest of
// ours, other sections, comments, number texts and line ends, stays as it was.
TEST_F(CompareToolTest, AOneFieldMergeChangesOnlyThatObjectsLines) {
    const std::string head = "# a mod\r\ninst\r\n1, thing, 0, 0, 0\r\nend\r\ncull\r\nend\r\n";
    const std::string base = Write("base.ipl", head + "path\r\n" + CarRoad() + "# the ped path\n" + PedPath() + BoatRoute() + "end\r\n");
    // Ours alone has the comment after the section's end. It has to survive too, so the merge must
    // copy ours past the path section and not stop at "end".
    const std::string ours = Write("ours.ipl", head + "path\r\n" + CarRoad() + "# the ped path\n" + PedPath() + BoatRoute() + "end\r\n# after\n");
    std::string widePed = PedPath();
    widePed.replace(widePed.find("3200, 160.0, 0,"), 15, "3200, 160.0, 2,");
    const std::string theirs = Write("theirs.ipl", PathSection(BoatRoute() + widePed + CarRoad()));
    const std::string out = folder_.File("out.ipl");
    const ProgramRun run = Tool({"merge", base, ours, theirs, "-o", out});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    // The comment above the ped path stays put even though all the lines of that object are
    // replaced.
    EXPECT_SAME_BYTES(head + "path\r\n" + CarRoad() + "# the ped path\n" + Exported(widePed) + BoatRoute() + "end\r\n# after\n",
                      ReadWhole(out));
    // Nothing to merge: ours as it was, byte for byte.
    EXPECT_EQ(Tool({"merge", base, ours, base, "-o", out}).status, 0);
    EXPECT_SAME_BYTES(ReadWhole(ours), ReadWhole(out));
    // Ours removed the boat route and theirs the car road: both go, with their lines only.
    const std::string noBoat = Write("noboat.ipl", head + "path\r\n" + CarRoad() + "# the ped path\n" + PedPath() + "end\r\n");
    // This file has no inst or cull section and no comments. That takes nothing from ours: only
    // objects of the path section count as removed.
    const std::string noCar = Write("nocar.ipl", PathSection(PedPath() + BoatRoute()));
    // Each object is removed by one side and left unchanged by the other, which is no conflict,
    // hence status 0.
    EXPECT_EQ(Tool({"merge", base, noBoat, noCar, "-o", out}).status, 0);
    EXPECT_SAME_BYTES(head + "path\r\n# the ped path\n" + PedPath() + "end\r\n", ReadWhole(out));
}

// git's add/add passes an empty BASE: what the two hold differently is a
// conflict, ours taken, and never both forms of one road.
TEST_F(CompareToolTest, AnEmptyOrMissingBaseIsATwoWayMerge) {
    const std::string ours = Write("ours.ipl", PathSection(CarRoad(2) + PedPath()));
    const std::string theirs = Write("theirs.ipl", PathSection(BoatRoute() + PedPath() + CarRoad()));
    const std::string expected = Write("expected.ipl", PathSection(CarRoad(2) + PedPath() + BoatRoute()));
    // A missing BASE is taken like an empty one, unlike a missing OURS, which ends with status 2
    // in the argument test below.
    for (const std::string& base : {Write("empty.ipl", ""), folder_.File("missing.ipl")}) {
        const std::string out = folder_.File("out.ipl");
        const ProgramRun run = Tool({"merge", base, ours, theirs, "-o", out});
        EXPECT_EQ(run.status, 1) << base << "\n" << run.out << run.err;
        // The list in brackets has no base entry, and the base value reads "none". The car roads
        // are still paired although flag1 differs; otherwise both would be in the result.
        EXPECT_NE(run.out.find("object 1 node 0 (ours object 1 node 0, theirs object 3 node 0): flag1: base none, ours 2, "
                               "theirs 1; took ours\n"),
                  std::string::npos)
            << run.out;
        // Three objects: the car road as ours has it, the ped path both share, and theirs' boat
        // route, which collides with nothing and is added.
        EXPECT_NE(run.out.find(out + ": merged 3 objects, 3 conflicts (took ours)\n"), std::string::npos) << run.out;
        EXPECT_EQ(Tool({"diff", expected, out}).status, 0) << base;
    }
}

// Each side joins a road to the same free end: merged, three ends would
// meet there. The objects are named, ours taken, and the result checks clean.
TEST_F(CompareToolTest, AMergeThatWouldMakeAnErrorSaysSoAndTakesOurs) {
    const std::string base = Write("base.ipl", PathSection(CarRoad() + PedPath()));
    // Both new roads start at 1920, 0 in the file, where the car road's last node is. One of them
    // makes two ends meet there, which is allowed; both make three.
    const std::string north = "1, -1\n" + NodeLine(1, -1, "1920", "0") + NodeLine(1, 0, "1920", "640") + Empties(10);
    const std::string east = "1, -1\n" + NodeLine(1, -1, "1920", "0") + NodeLine(1, 0, "2560", "0") + Empties(10);
    const std::string ours = Write("ours.ipl", PathSection(CarRoad() + PedPath() + north));
    const std::string theirs = Write("theirs.ipl", PathSection(CarRoad() + east + PedPath()));
    // Each side must be without errors by itself, or the error could not be blamed on the merge.
    // The space before the 0 keeps "10 errors" from matching.
    ASSERT_NE(Tool({"check", ours}).out.find(" 0 errors"), std::string::npos);
    ASSERT_NE(Tool({"check", theirs}).out.find(" 0 errors"), std::string::npos);
    const std::string out = folder_.File("out.ipl");
    const ProgramRun run = Tool({"merge", base, ours, theirs, "-o", out});
    EXPECT_EQ(run.status, 1) << run.out << run.err;
    EXPECT_NE(run.out.find("not merged (theirs object 2): joint-crowded: base none, ours none, theirs present; merged, it "
                           "would be an error: 3 end nodes meet at (120, 0; in the file 1920, 0); took ours\n"),
              std::string::npos)
        << run.out;
    // The car road is named as well, though neither side changed it: its end is one of the three
    // that meet.
    EXPECT_NE(run.out.find("object 1 (base object 1, ours object 1, theirs object 1): joint-crowded:"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find(out + ": merged 3 objects, 3 conflicts (took ours)\n"), std::string::npos) << run.out;
    // Theirs' east road is left out whole, so the result holds the same three objects as ours.
    EXPECT_EQ(Tool({"diff", ours, out}).status, 0);
    const ProgramRun check = Tool({"check", out});
    EXPECT_NE(check.out.find(" 0 errors"), std::string::npos) << check.out;

    const ProgramRun json = Tool({"merge", "--json", base, ours, theirs, "-o", out});
    EXPECT_NE(json.out.find("\"field\": \"joint-crowded\", \"error\": \"3 end nodes meet at (120, 0; in the file 1920, 0)\""),
              std::string::npos)
        << json.out;
}

TEST_F(CompareToolTest, PastTheTableNothingIsWritten) {
    auto net = std::make_unique<PathNetwork>();
    capacity::FillCapacityNetwork(*net, 1);
    // The text has to be made before net is filled again: the second call reuses the same table.
    const std::string ours = Write("ours.ipl", WritePathFile(*net, nullptr));
    capacity::FillCapacityNetwork(*net, 2);
    const std::string theirs = Write("theirs.ipl", WritePathFile(*net, nullptr));
    // With an empty base every object counts as added by its side. Each file holds 4999 objects
    // and none pair up, which gives the 9998 in the message.
    const std::string base = Write("base.ipl", PathSection(""));
    const std::string before = ReadWhole(ours);
    // No -o, so ours is the file that would be written over; its bytes are compared below to show
    // that the refusal comes before any writing.
    const ProgramRun run = Tool({"merge", base, ours, theirs});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("file: the merge holds 9998 objects, more than the 4999 the table takes; " + ours +
                           " was not written\n"),
              std::string::npos)
        << run.out;
    EXPECT_EQ(ReadWhole(ours), before);

    // Within the table but past the game's own tables: written, and said.
    const ProgramRun limits = Tool({"merge", base, ours, base, "-o", folder_.File("out.ipl")});
    EXPECT_EQ(limits.status, 1);
    EXPECT_NE(limits.out.find("car and boat objects; the game holds at most"), std::string::npos) << limits.out;
    EXPECT_EQ(ReadWhole(folder_.File("out.ipl")), before);
}

TEST_F(CompareToolTest, WrongArgumentsAndUnreadableFilesExitWithTwo) {
    const std::string good = Write("good.ipl", PathSection(CarRoad()));
    const std::string missing = folder_.File("missing.ipl");
    // In turn: too few and too many files, an unknown option, a file that is not there, a missing
    // argument, -o without a name, -o twice, ours missing, and a result in a folder that does not
    // exist.
    const std::vector<std::vector<std::string>> cases = {
        {"diff", good},
        {"diff", good, good, good},
        {"diff", "--bogus", good, good},
        {"diff", good, missing},
        {"merge", good, good},
        {"merge", good, good, good, "-o"},
        {"merge", good, good, good, "-o", "x", "-o", "y"},
        {"merge", good, missing, good},
        {"merge", good, good, good, "-o", folder_.File("no/folder/out.ipl")},
    };
    for (const auto& args : cases) {
        const ProgramRun run = Tool(args);
        EXPECT_EQ(run.status, 2) << testing::PrintToString(args);
        // Standard output stays empty on status 2, so a script reading it never gets half a
        // result. The reason goes to standard error, whose wording is left open here.
        EXPECT_EQ(run.out, "") << testing::PrintToString(args);
        EXPECT_NE(run.err, "") << testing::PrintToString(args);
    }
    // The failed merge must not create the folder in order to write its result.
    EXPECT_FALSE(fs::exists(FromUtf8(folder_.File("no"))));
}

TEST_F(CompareToolTest, HelpSaysWhatBecomesOfTheRestOfTheFile) {
    const ProgramRun diff = Tool({"diff", "--help"});
    EXPECT_EQ(diff.status, 0);
    EXPECT_NE(diff.out.find("outside the path section is not compared"), std::string::npos) << diff.out;
    const ProgramRun merge = Tool({"merge", "--help"});
    EXPECT_EQ(merge.status, 0);
    // The line break inside the text is part of what is matched, so wrapping this help paragraph
    // differently fails the test.
    EXPECT_NE(merge.out.find("every line the\nmerge does not change keeps its bytes"), std::string::npos) << merge.out;
    // git replaces %O, %A and %B with the files of the common ancestor, the current side and the
    // other side, which is the order BASE OURS THEIRS.
    EXPECT_NE(merge.out.find("vantrel-ipl merge %O %A %B"), std::string::npos);
    const ProgramRun usage = Tool({"--help"});
    EXPECT_NE(usage.out.find("vantrel-ipl merge [--json] [--theirs] BASE OURS THEIRS [-o OUT]"), std::string::npos);
}

#ifndef _WIN32
// git on the PATH, or empty.
std::string FindGit() {
    const char* path = std::getenv("PATH");
    std::string rest = path ? path : "";
    // Takes one folder off the front each time round: "/usr/bin:/bin" gives "/usr/bin", then
    // "/bin" with nothing left, which ends the loop. Empty entries are passed over.
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        const std::string folder = rest.substr(0, colon);
        rest = colon == std::string::npos ? "" : rest.substr(colon + 1);
        const fs::path git = fs::path(folder) / "git";
        // With an error code given, is_regular_file answers false for a folder that cannot be read
        // instead of throwing.
        std::error_code error;
        if (!folder.empty() && fs::is_regular_file(git, error)) return git.string();
    }
    return "";
}

// The README's lines for git: the .gitattributes line, and each git config
// line as it stands.
struct DriverLines {
    std::string attributes;
    std::vector<std::string> configs;
};

DriverLines ReadmeDriverLines() {
    DriverLines lines;
    std::istringstream readme(ReadWhole(VANTREL_README));
    for (std::string line; std::getline(readme, line);) {
        // The indent is cut off and the line end that getline removed is put back, so the text can
        // be written as a .gitattributes file. If several lines match, the last one counts.
        if (line.find("merge=vantrel-ipl") != std::string::npos) lines.attributes = line.substr(line.find_first_not_of(' ')) + "\n";
        // Takes only lines that begin with four spaces and then the command, so a mention of it
        // within a sentence is not run. substr(4) drops those spaces.
        if (line.rfind("    git config ", 0) == 0 && line.find("merge.vantrel-ipl.") != std::string::npos)
            lines.configs.push_back(line.substr(4));
    }
    return lines;
}

// Sets an environment variable for one test (unsets it for nullptr), and puts it back.
class EnvironmentValue {
public:
    EnvironmentValue(const char* name, const char* value) : name_(name) {
        // The old value is copied before setenv is called, because the pointer from getenv may not
        // stay valid after the environment changes.
        const char* old = std::getenv(name);
        if (old) old_ = old;
        had_ = old != nullptr;
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~EnvironmentValue() {
        if (had_) {
            ::setenv(name_.c_str(), old_.c_str(), 1);
        } else {
            ::unsetenv(name_.c_str());
        }
    }

private:
    std::string name_, old_;
    // Tells a variable that was unset from one that was set but empty; old_ is "" in both cases.
    bool had_ = false;
};

// The README's lines, run by the shell as they stand from the top of a clone
// (its build/bin the build's), with the tool on no PATH: git finds it by the
// path the lines give. --global writes into this test's home.
TEST_F(CompareToolTest, MergesAsGitsMergeDriver) {
    const std::string git = FindGit();
    if (git.empty()) GTEST_SKIP() << "no git on the PATH";
    const DriverLines readme = ReadmeDriverLines();
    // Pins the README's text: rewording the attributes line, or adding a third config line for the
    // driver, fails here before git is run.
    ASSERT_EQ(readme.attributes, "*.ipl merge=vantrel-ipl\n");
    ASSERT_EQ(readme.configs.size(), 2u);
    const std::string clone = folder_.File("clone");
    fs::create_directories(FromUtf8(clone + "/build"));
    fs::create_directory_symlink(fs::path(VANTREL_IPL_TOOL).parent_path(), FromUtf8(clone + "/build/bin"));
    const std::string home = folder_.File("home");
    fs::create_directories(FromUtf8(home));
    // These three must be named objects, to last until the test ends. Together they keep git away
    // from the configuration of the user and the machine, and send --global into the empty home
    // made above.
    const EnvironmentValue homeValue("HOME", home.c_str());
    const EnvironmentValue configHome("XDG_CONFIG_HOME", nullptr);
    const EnvironmentValue noSystemConfig("GIT_CONFIG_NOSYSTEM", "1");
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    // Were the tool on the PATH, a driver line with a bare program name would work here too, and
    // the test would not show that the path in the README's lines is right.
    ASSERT_EQ(path.find(fs::path(VANTREL_IPL_TOOL).parent_path().string()), std::string::npos)
        << "the tool is on the PATH already";
    for (const std::string& line : readme.configs) {
        // bash takes the first argument after the script as $0, so the folder arrives as a value
        // in quotes and not as script text. A space in it does no harm.
        const ProgramRun run = RunProgram("/bin/bash", {"-c", "cd \"$0\" && " + line, clone});
        ASSERT_EQ(run.status, 0) << line << "\n" << run.err;
    }

    const std::string repo = folder_.File("repo");
    fs::create_directories(FromUtf8(repo));
    const auto Git = [&](std::vector<std::string> args) {
        // Options for git itself have to stand before the subcommand, so they go in front of args.
        // They are given with each call because the test's home holds no name or e-mail to commit
        // with.
        args.insert(args.begin(), {"-C", repo, "-c", "user.name=Test", "-c", "user.email=test@example.org",
                                   "-c", "init.defaultBranch=main", "-c", "commit.gpgsign=false"});
        return RunProgram(git, args);
    };
    ASSERT_EQ(Git({"init", "-q"}).status, 0);
    Write("repo/.gitattributes", readme.attributes);
    const std::string file = Write("repo/paths.ipl", PathSection(CarRoad() + PedPath() + BoatRoute()));
    ASSERT_EQ(Git({"add", "."}).status, 0);
    ASSERT_EQ(Git({"commit", "-q", "-m", "base"}).status, 0);

    ASSERT_EQ(Git({"checkout", "-q", "-b", "traffic"}).status, 0);
    Write("repo/paths.ipl", PathSection(CarRoad(2) + PedPath() + BoatRoute()));
    ASSERT_EQ(Git({"commit", "-q", "-am", "two lanes"}).status, 0);
    ASSERT_EQ(Git({"checkout", "-q", "main"}).status, 0);
    // main changes the file as well, so git can neither fast-forward nor take one side whole: it
    // has to call the driver. main is ours in the merge, traffic is theirs.
    Write("repo/paths.ipl", PathSection(BoatRoute() + CarRoad() + "0, -1\n" + NodeLine(1, -1, "8000", "8000") +
                                        NodeLine(1, 0, "8000", "8320") + Empties(10) + PedPath()));
    ASSERT_EQ(Git({"commit", "-q", "-am", "a new path, the file reordered"}).status, 0);

    const ProgramRun merge = Git({"merge", "-q", "--no-edit", "traffic"});
    EXPECT_EQ(merge.status, 0) << merge.out << merge.err;
    const std::string expected = Write("expected.ipl", PathSection(CarRoad(2) + PedPath() + BoatRoute() + "0, -1\n" +
                                                                   NodeLine(1, -1, "8000", "8000") +
                                                                   NodeLine(1, 0, "8000", "8320") + Empties(10)));
    // Compared by content, as the merged file keeps main's order with the boat route first.
    const ProgramRun diff = Tool({"diff", expected, file});
    EXPECT_EQ(diff.status, 0) << diff.out;
    // Empty output means that the merge was committed and left nothing modified or unmerged.
    EXPECT_EQ(Git({"status", "--porcelain", "--untracked-files=no"}).out, "");

    // A collision: git stops, the file holds ours' value, the driver said why.
    ASSERT_EQ(Git({"checkout", "-q", "-b", "three", "HEAD~1"}).status, 0);
    Write("repo/paths.ipl", PathSection(CarRoad(3) + PedPath() + BoatRoute()));
    ASSERT_EQ(Git({"commit", "-q", "-am", "three lanes"}).status, 0);
    ASSERT_EQ(Git({"checkout", "-q", "main"}).status, 0);
    const ProgramRun collide = Git({"merge", "--no-edit", "three"});
    // The driver's status 1 tells git that the file is in conflict, so git makes no merge commit.
    EXPECT_NE(collide.status, 0);
    EXPECT_NE(collide.out.find("flag1: base 1, ours 2, theirs 3; took ours"), std::string::npos) << collide.out;
    // The tab and the plain 160 are Export's form: the first merge rewrote the car road in main
    // when it took traffic's flag1, and this one leaves that line as it is.
    EXPECT_NE(ReadWhole(file).find("\t2, 1, 0, 1600, 0, 160, 0, 2, "), std::string::npos);
    // UU is git's mark for a file changed on both sides and not yet resolved.
    EXPECT_NE(Git({"status", "--porcelain"}).out.find("UU paths.ipl"), std::string::npos);
}
#endif

}  // namespace
}  // namespace vantrel::test
