/*
 * Runs the path file tool as a separate process and checks its exit status, what it prints on
 * standard output and standard error, and the files it writes. A test builds its input in the
 * fixture's temporary folder, hands the full path to the tool and reads the result back. The
 * statuses pinned here are 0 for success, 1 for an apply that found nothing to join, and 2 for
 * refused arguments, failed reads or writes, and objects lost on export. Within a test the order
 * of runs matters, because later commands often read the file an earlier one wrote.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/program_run.h"
#include "tests/support/same_bytes.h"
#include "tests/support/temp_folder.h"

namespace vantrel::test {
namespace {

namespace fs = std::filesystem;

class IplToolTest : public testing::Test {
protected:
    // Gives the full path whether or not the file exists, so it also serves for outputs still to
    // be written and for files that must be missing.
    std::string PathOf(const std::string& name) const { return folder_.File(name); }

    // Returns the path, so a test can create a file and pass it to the tool in one expression.
    std::string Write(const std::string& name, const std::string& bytes) const {
        WriteWhole(PathOf(name), bytes);
        return PathOf(name);
    }
    static std::string Read(const std::string& path) { return ReadWhole(path); }

    static ProgramRun Tool(const std::vector<std::string>& args) { return RunProgram(VANTREL_IPL_TOOL, args); }

    // Node lines that fill an object up to the 12 it takes: a test that writes 2 nodes of its own
    // adds ZeroNodes(10). The line end is a parameter because the tool has to read both LF and
    // CRLF files.
    static std::string ZeroNodes(int count, const std::string& eol) {
        std::string lines;
        for (int i = 0; i < count; ++i) lines += "\t0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0" + eol;
        return lines;
    }
    // Counts line feeds, so a CRLF pair counts once and a last line without a line end is not
    // counted.
    static int LineCount(const std::string& text) {
        return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    }

    // GoogleTest builds a new fixture object for every test, so no test sees files left by
    // another.
    TempFolder folder_;
};

const std::string kZeroArray = "[0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]";

// Each array brings its own leading comma, so the result must follow a first array: kZeroArray +
// ZeroArrays(11) makes the 12 nodes of an empty object.
std::string ZeroArrays(int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += ", " + kZeroArray;
    return out;
}

TEST_F(IplToolTest, DumpPrintsTheNetworkAsJson) {
    // LF line ends, a comment inside the section, values that are no whole sixteenths.
    const std::string file = Write("a.ipl",
        "inst\nend\npath\n1, -1\n\t1, -1, 0, 1600, -800, 1.6, 2, 0, 0, 0, 0, 0.5\n"
        "# between nodes\n\t2, 0, 0, 1e39, 0x10, nan, 0, 0, 0, 0, 0, 0\n" +
        ZeroNodes(10, "\n") + "0, -1\n" + ZeroNodes(12, "\n") + "end\n");
    const ProgramRun run = Tool({"dump", file});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_SAME_BYTES(
              "{\"objectCount\": 2, \"objects\": [\n"
              "{\"id\": 1, \"type\": 1, \"nodes\": [[1, -1, 0, 100, -50, 0.1, 2, 0, 0, 0, 0, 0.5], "
              "[2, 0, 0, 2.1267647e+37, 0, 0, 0, 0, 0, 0, 0, 0]" + ZeroArrays(10) + "]},\n"
              "{\"id\": 2, \"type\": 0, \"nodes\": [" + kZeroArray + ZeroArrays(11) + "]}\n"
              "]}\n",
              run.out);
}

TEST_F(IplToolTest, DumpImportTakesEveryLineAsRead) {
    // One comment, one used node and 11 empty ones: 13 lines after the object's header, one more
    // than an object takes. That surplus is what makes the two ways of reading differ.
    const std::string file = Write("a.ipl", "path\r\n2, -1\r\n# here\r\n"
                                            "\t1, -1, 0, 16, 32, 0, 0, 0, 0, 0, 0, 0\r\n" +
                                                ZeroNodes(11, "\r\n") + "end\r\n");
    const std::string head = "{\"objectCount\": 1, \"objects\": [\n{\"id\": 1, \"type\": 2, \"nodes\": [";
    const std::string used = "[1, -1, 0, 1, 2, 0, 0, 0, 0, 0, 0, 0]";
    const ProgramRun load = Tool({"dump", file});
    EXPECT_EQ(load.status, 0);
    EXPECT_SAME_BYTES(head + used + ZeroArrays(11) + "]}\n]}\n", load.out);

    // Import takes the comment as node 0; the last node line is left over.
    const ProgramRun import = Tool({"dump", "--import", file});
    EXPECT_EQ(import.status, 0);
    EXPECT_SAME_BYTES(head + kZeroArray + ", " + used + ZeroArrays(10) + "]}\n]}\n", import.out);

    // A file without a path section is no error; the empty list is printed on a single line.
    const ProgramRun empty = Tool({"dump", "--import", Write("b.ipl", "inst\r\nend\r\n")});
    EXPECT_EQ(empty.status, 0);
    EXPECT_EQ(empty.out, "{\"objectCount\": 0, \"objects\": []}\n");
}

TEST_F(IplToolTest, ExportWritesTheCanonicalFile) {
    // The blanks around "0, -1" must not reach the output. Of the two fractions in the middle, 2.9
    // is kept but 1.9 comes back as 1, so the eighth field is cut to a whole number and the
    // seventh is not.
    const std::string file = Write("in.ipl",
        "path\n 0, -1 \n\t1, -1, 0, 12.5, -0.5, 20000.123046875, 2.9, 1.9, 0, 0, 0, 0.5\n" +
        ZeroNodes(11, "\n"));  // no "end": the file simply stops
    const std::string out = PathOf("out.ipl");
    const ProgramRun run = Tool({"export", file, out});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    // The sections before path are written empty even though the input had none, every line ends
    // in CRLF, and the closing "end" is supplied.
    EXPECT_SAME_BYTES(
              "# IPL generated from Max file paths.max\r\ninst\r\nend\r\ncull\r\nend\r\npick\r\n"
              "end\r\npath\r\n0, -1\r\n\t1, -1, 0, 12.5, -0.5, 20000.124, 2.9, 1, 0, 0, 0, 0.5\r\n" +
                  ZeroNodes(11, "\r\n") + "end\r\n",
              Read(out));

    // Exporting a file over itself reads it first, then replaces it.
    const std::string before = Read(out);
    // Equal bytes also show that the written form is stable: reading it and writing it again
    // changes no number.
    EXPECT_EQ(Tool({"export", out, out}).status, 0);
    EXPECT_SAME_BYTES(before, Read(out));
}

TEST_F(IplToolTest, TakesFileNamesWithLettersBeyondAscii) {
    const std::string file = Write("p\xc3\xa4ths \xd0\x9c\xd0\xbe\xd1\x81\xd0\xba\xd0\xb2\xd0\xb0.ipl",
                                   "path\r\n1, -1\r\n" + ZeroNodes(12, "\r\n") + "end\r\n");
    // The literal is split because a hex escape takes in every hex digit that follows; joined up,
    // \x9f would swallow the "e" of the ending.
    const std::string out = PathOf("gr\xc3\xb6\xc3\x9f" "e.ipl");
    const ProgramRun exported = Tool({"export", file, out});
    EXPECT_EQ(exported.status, 0) << exported.err;
    EXPECT_NE(Read(out).find("path\r\n1, -1\r\n"), std::string::npos);
    const ProgramRun dumped = Tool({"dump", out});
    EXPECT_EQ(dumped.status, 0) << dumped.err;
    EXPECT_EQ(dumped.out.substr(0, 17), "{\"objectCount\": 1");
}

TEST_F(IplToolTest, FailuresExitWithTwoAndOneLine) {
    const std::string good = Write("good.ipl", "path\r\nend\r\n");
    const std::string missing = PathOf("missing.ipl");
    // The loop after the main one picks entries 0, 2 and 3 by index, so new cases belong at the
    // end of the table.
    struct {
        std::vector<std::string> args;
        const char* why;
    } const cases[] = {
        {{"dump", missing}, "unreadable file"},
        {{"dump", Utf8(folder_.Root())}, "a folder"},
        {{"export", missing, PathOf("out.ipl")}, "unreadable file"},
        {{"export", good, PathOf("no/folder/out.ipl")}, "unwritable output"},
        {{"export", good, Utf8(folder_.Root())}, "output is a folder"},
        {{"dump"}, "no file"},
        {{"dump", good, good}, "two files"},
        {{"dump", "--bogus", good}, "unknown option"},
        {{"export", good}, "no output"},
        {{"frobnicate"}, "unknown command"},
        {{}, "no command"},
    };
    for (const auto& c : cases) {
        const ProgramRun run = Tool(c.args);
        EXPECT_EQ(run.status, 2) << c.why;
        EXPECT_GE(LineCount(run.err), 1) << c.why;
        EXPECT_EQ(run.out, "") << c.why;
    }
    // These fail on a file rather than on the command line, and must say so in exactly one line.
    // For the other cases at least one line is enough.
    for (const auto& c : {cases[0], cases[2], cases[3]}) {
        EXPECT_EQ(LineCount(Tool(c.args).err), 1) << c.why;
    }
    // The unwritable output named folders that do not exist; the tool must not have created them
    // on the way to failing.
    EXPECT_FALSE(fs::exists(PathOf("no")));
}

TEST_F(IplToolTest, WarnsWhenTheFileHoldsMoreThanTheNetworkTakes) {
    std::string section;
    // 5001 objects are two more than the 4999 the network takes. Each has a used node and 11 empty
    // ones, so none is an empty object.
    for (int i = 0; i < 5001; ++i) section += "1, -1\r\n\t1, -1, 0, 16, 16, 0, 0, 0, 0, 0, 0, 0\r\n" + ZeroNodes(11, "\r\n");
    const std::string file = Write("big.ipl", "path\r\n" + section + "end\r\n");
    const ProgramRun dump = Tool({"dump", file});
    EXPECT_EQ(dump.status, 0);
    // The 24 characters reach just past the count, which spares a failure message the whole dump.
    EXPECT_EQ(dump.out.substr(0, 24), "{\"objectCount\": 4999, \"o");
    EXPECT_EQ(LineCount(dump.err), 1);
    EXPECT_NE(dump.err.find("warning"), std::string::npos) << dump.err;

    // Export writes what fits, but a script that checks the status learns
    // that objects were lost.
    const ProgramRun exported = Tool({"export", file, PathOf("out.ipl")});
    EXPECT_EQ(exported.status, 2);
    EXPECT_EQ(LineCount(exported.err), 1);
    EXPECT_NE(exported.err.find("warning"), std::string::npos);
    // Nine lines surround the objects: the heading comment, three empty sections of two lines
    // each, "path" and the last "end". An object takes 13 lines, its header and 12 nodes, so the
    // file has 9 + 64987 = 64996.
    EXPECT_EQ(LineCount(Read(PathOf("out.ipl"))), 9 + 4999 * 13);
    // Over the file itself it writes nothing: that would lose them for good.
    const std::string before = Read(file);
    const ProgramRun overItself = Tool({"export", file, file});
    EXPECT_EQ(overItself.status, 2);
    EXPECT_NE(overItself.err.find("left as it was"), std::string::npos) << overItself.err;
    EXPECT_SAME_BYTES(before, Read(file));
    const ProgramRun help = Tool({"--help"});
    EXPECT_NE(help.out.find("exits 2"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("the network takes (4999) is"), std::string::npos) << help.out;

    // What export wrote is within the limit, so reading it back gives no warning.
    const ProgramRun fits = Tool({"dump", PathOf("out.ipl")});
    EXPECT_EQ(fits.status, 0);
    EXPECT_EQ(fits.err, "");
}

// A file too large to be a path file is refused with its name and why;
// both commands that read say so alike.
TEST_F(IplToolTest, RefusesInputsTooLargeToBeAPathFile) {
    const std::string huge = PathOf("huge.ipl");
    { std::ofstream(FromUtf8(huge), std::ios::binary); }
    // 300 << 20 is 314572800 bytes, above 256 MB whether a megabyte is counted in thousands or in
    // 1024s.
    fs::resize_file(FromUtf8(huge), std::uintmax_t{300} << 20);  // sparse: costs no disk
    for (const std::string& input : {huge}) {
        for (const char* command : {"dump", "check"}) {
            const ProgramRun run = Tool({command, input});
            EXPECT_EQ(run.status, 2) << command << " " << input;
            EXPECT_EQ(run.out, "") << command << " " << input;
            EXPECT_EQ(LineCount(run.err), 1) << run.err;
            EXPECT_NE(run.err.find(input), std::string::npos) << run.err;
            EXPECT_NE(run.err.find("larger than 256 MB"), std::string::npos) << run.err;
        }
    }
}

// apply runs the editor's command on the file: the near miss (object 2's
// end 0.5 units from object 1's) is joined, OUT is what Export writes, and
// a file with nothing to join is written as it is with exit 1.
TEST_F(IplToolTest, ApplyRunsAnEditorCommandOnTheFile) {
    // An object with two used nodes at the given x and ten empty ones, 12 in all. Both nodes have
    // 16 in the next field, which dumps as 1, so the ends differ in x alone.
    const auto object = [](int x0, int x1) {
        return "1, -1\r\n\t1, -1, 0, " + std::to_string(x0) + ", 16, 0, 0, 0, 0, 0, 0, 0\r\n\t1, 0, 0, " +
               std::to_string(x1) + ", 16, 0, 0, 0, 0, 0, 0, 0\r\n" + ZeroNodes(10, "\r\n");
    };
    // In file units, 16 to the editor's unit: object 2 starts 8 (half a unit) past object 1's end.
    const std::string nearMiss = Write("near.ipl", "path\r\n" + object(0, 160) + object(168, 320) + "end\r\n");
    // Divided by 16, object 1 runs from 0 to 10 and object 2 from 10.5 to 20. After the join both
    // must have 10.5 where they meet, with the outer ends unmoved.
    const std::string joined = PathOf("joined.ipl");
    const ProgramRun run = Tool({"apply", "join-near-ends", nearMiss, "-o", joined});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "1 near end joined.\n");
    EXPECT_EQ(run.err, "");
    const ProgramRun dump = Tool({"dump", joined});
    // Object 1's end moved onto object 2's start, as Join Near Ends moves it in the editor.
    EXPECT_NE(dump.out.find("[[1, -1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0], [1, 0, 0, 10.5, 1,"), std::string::npos) << dump.out;
    EXPECT_NE(dump.out.find("[[1, -1, 0, 10.5, 1, 0, 0, 0, 0, 0, 0, 0], [1, 0, 0, 20, 1,"), std::string::npos) << dump.out;

    // Nothing left to join: the file as Export writes it, and 1.
    const std::string again = PathOf("again.ipl");
    // Status 1 tells a script that nothing changed, but the output file is still written.
    const ProgramRun none = Tool({"apply", "join-near-ends", joined, "-o", again});
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.out, "No near ends to join.\n");
    EXPECT_SAME_BYTES(Read(joined), Read(again));
    const ProgramRun exported = Tool({"export", joined, PathOf("exported.ipl")});
    ASSERT_EQ(exported.status, 0);
    EXPECT_SAME_BYTES(Read(PathOf("exported.ipl")), Read(again));

    const ProgramRun emptied = Tool({"apply", "new", nearMiss, "-o", PathOf("new.ipl")});
    EXPECT_EQ(emptied.status, 0) << emptied.err;
    EXPECT_NE(Tool({"dump", PathOf("new.ipl")}).out.find("\"objectCount\": 0"), std::string::npos);

    const ProgramRun list = Tool({"apply", "--list"});
    EXPECT_EQ(list.status, 0);
    EXPECT_NE(list.out.find("join-near-ends\tJoin Near Ends\n"), std::string::npos) << list.out;
    EXPECT_EQ(list.out.find("paste"), std::string::npos) << "a command that needs a clipboard is not offered";

    // Commands that need someone at the screen, unknown ones and bad arguments are refused.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"apply", "paste", nearMiss, "-o", PathOf("x.ipl")},
                                               {"apply", "frobnicate", nearMiss, "-o", PathOf("x.ipl")},
                                               {"apply", "join-near-ends", nearMiss, PathOf("x.ipl")},
                                               {"apply", "join-near-ends", PathOf("missing.ipl"), "-o", PathOf("x.ipl")}}) {
        // All four runs name x.ipl as their output, so the single check after the loop shows that
        // no refused run created it.
        const ProgramRun refused = Tool(args);
        EXPECT_EQ(refused.status, 2) << testing::PrintToString(args);
        EXPECT_EQ(refused.out, "");
        EXPECT_GE(LineCount(refused.err), 1);
    }
    EXPECT_FALSE(fs::exists(PathOf("x.ipl")));
}

#ifndef _WIN32
// Output that cannot be written is a failure, whatever the command.
TEST_F(IplToolTest, AFullOutputExitsWithTwo) {
    const std::string file = Write("one.ipl", "path\r\n1, -1\r\n\t1, -1, 0, 16, 16, 0, 0, 0, 0, 0, 0, 0\r\n" +
                                                  ZeroNodes(11, "\r\n") + "end\r\n");
    const std::vector<std::vector<std::string>> commands = {
        {"dump", file}, {"check", file}, {"check", "--json", file}};
    for (const std::vector<std::string>& args : commands) {
        // /dev/full can be opened but fails writes for lack of space. Output this short may sit in
        // a buffer until it is flushed, so the tool has to notice a failed flush before it settles
        // its exit status. Standard error is still captured, which is how the message can be
        // checked.
        const ProgramRun run = RunProgram(VANTREL_IPL_TOOL, args, "/dev/full");
        EXPECT_EQ(run.status, 2) << testing::PrintToString(args);
        EXPECT_NE(run.err.find("cannot write standard output"), std::string::npos) << run.err;
    }
}
#endif

}  // namespace
}  // namespace vantrel::test
