// vantrel-ipl reading what scripts hand it: standard input as "-", a process
// substitution and a named pipe, for every command that reads, each giving
// what the same bytes in a file give; a pipe bounded as a file is. What the
// tool writes stays a regular file. Real processes, started through bash.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/program_run.h"
#include "tests/support/same_bytes.h"
#include "tests/support/temp_folder.h"

namespace vantrel::test {
namespace {

namespace fs = std::filesystem;

// `objects` car roads of two nodes in a row, each road's end on the next one's
// start, with `lanes` left lanes.
std::string Roads(int objects, int lanes) {
    std::string text = "path\r\n";
    for (int i = 0; i < objects; ++i) {
        const std::string lane = std::to_string(lanes);
        text += "1, -1\r\n\t1, -1, 0, " + std::to_string(320 * i) + ", 160, 0, 2, " + lane +
                ", 1, 0, 0, 1\r\n\t1, 0, 0, " + std::to_string(320 * (i + 1)) + ", 160, 0, 2, " + lane +
                ", 1, 0, 0, 1\r\n";
        for (int n = 0; n < 10; ++n) text += "\t0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0\r\n";
    }
    return text + "end\r\n";
}

// Paths of the test's folders hold no quote.
std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// Writes `bytes` into the FIFO once a reader opens it; gives up after ten
// seconds without one, so that a tool that never opens it fails the test
// rather than hanging it.
class FifoWriter {
public:
    FifoWriter(std::string fifo, std::string bytes)
        : thread_([fifo = std::move(fifo), bytes = std::move(bytes)] {
              for (int i = 0; i < 1000; ++i) {
                  const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                  if (fd < 0) {
                      std::this_thread::sleep_for(std::chrono::milliseconds(10));
                      continue;
                  }
                  ::fcntl(fd, F_SETFL, 0);
                  for (std::size_t at = 0; at < bytes.size();) {
                      const ssize_t put = ::write(fd, bytes.data() + at, bytes.size() - at);
                      if (put < 0 && errno == EINTR) continue;
                      if (put <= 0) break;
                      at += static_cast<std::size_t>(put);
                  }
                  ::close(fd);
                  return;
              }
          }) {}
    ~FifoWriter() { thread_.join(); }
    FifoWriter(const FifoWriter&) = delete;
    FifoWriter& operator=(const FifoWriter&) = delete;

private:
    std::thread thread_;
};

enum class Feed { StandardInput, ProcessSubstitution, NamedPipe };

struct ReadingCommand {
    const char* name;
    // "A", "B" and "C" stand for the three files, "OUT" for what it writes;
    // "A" comes through the feed, and with process substitution every file does.
    std::vector<std::string> args;
};

class ToolInputTest : public testing::Test {
protected:
    ToolInputTest() {
        WriteWhole(files_[0], Roads(4, 1));
        WriteWhole(files_[1], Roads(5, 2));
        std::string theirs = Roads(4, 1);
        theirs.replace(theirs.find(", 1, 1, 0, 0, 1"), 15, ", 1, 3, 0, 0, 1");  // the first node's right lanes
        WriteWhole(files_[2], theirs);
    }
    std::string File(const std::string& stand) const {
        if (stand == "OUT") return out_;
        return stand.size() == 1 && stand[0] >= 'A' && stand[0] <= 'C' ? files_[stand[0] - 'A'] : stand;
    }
    // The command on the files themselves.
    ProgramRun OnFiles(const std::vector<std::string>& args) const {
        std::vector<std::string> all{"--data-folder", data_.Path()};
        for (const std::string& arg : args) all.push_back(File(arg));
        return RunProgram(VANTREL_IPL_TOOL, all);
    }
    // The command as a shell line, "A" (or every file) given through `feed`.
    ProgramRun Fed(const std::vector<std::string>& args, Feed feed) const {
        std::string line = "exec " + Quoted(VANTREL_IPL_TOOL) + " --data-folder " + Quoted(data_.Path());
        std::string redirect;
        for (const std::string& arg : args) {
            const bool file = arg.size() == 1 && arg[0] >= 'A' && arg[0] <= 'C';
            if (file && feed == Feed::ProcessSubstitution) {
                line += " <(cat " + Quoted(File(arg)) + ")";
            } else if (arg == "A" && feed == Feed::StandardInput) {
                line += " -";
                redirect = " < " + Quoted(File(arg));
            } else if (arg == "A" && feed == Feed::NamedPipe) {
                line += " " + Quoted(fifo_);
            } else {
                line += " " + Quoted(File(arg));
            }
        }
        if (feed != Feed::NamedPipe) return RunProgram("/bin/bash", {"-c", line + redirect});
        EXPECT_EQ(::mkfifo(fifo_.c_str(), 0600), 0);
        ProgramRun run;
        {
            const FifoWriter writer(fifo_, ReadWhole(files_[0]));
            run = RunProgram("/bin/bash", {"-c", line});
        }
        fs::remove(fifo_);
        return run;
    }

    TempFolder folder_;
    TempFolder data_;
    const std::string files_[3] = {folder_.File("a.ipl"), folder_.File("b.ipl"), folder_.File("c.ipl")};
    const std::string out_ = folder_.File("out.ipl");
    const std::string fifo_ = folder_.File("fifo");
};

TEST_F(ToolInputTest, EveryReadingCommandTakesStandardInputAndPipes) {
    const ReadingCommand commands[] = {
        {"dump", {"dump", "A"}},
        {"dump --import", {"dump", "--import", "A"}},
        {"check", {"check", "--json", "A"}},
        {"route", {"route", "--json", "A", "1:0", "4:1"}},
        {"diff", {"diff", "--json", "A", "B"}},
        {"merge", {"merge", "--json", "A", "B", "C", "-o", "OUT"}},
        {"export", {"export", "A", "OUT"}},
    };
    const struct {
        const char* name;
        Feed feed;
    } feeds[] = {{"standard input", Feed::StandardInput},
                 {"process substitution", Feed::ProcessSubstitution},
                 {"named pipe", Feed::NamedPipe}};
    for (const ReadingCommand& command : commands) {
        SCOPED_TRACE(command.name);
        const ProgramRun expected = OnFiles(command.args);
        ASSERT_NE(expected.out + ReadWhole(out_), "") << "the command gives something to compare";
        const std::string written = ReadWhole(out_);
        fs::remove(out_);
        for (const auto& feed : feeds) {
            SCOPED_TRACE(feed.name);
            const ProgramRun run = Fed(command.args, feed.feed);
            EXPECT_EQ(run.status, expected.status) << run.err;
            EXPECT_EQ(run.err, expected.err);
            EXPECT_SAME_BYTES(expected.out, run.out);
            EXPECT_SAME_BYTES(written, ReadWhole(out_));
            fs::remove(out_);
        }
    }
}

// The reader's own bound holds for what a pipe gives, and the tool stops
// reading there rather than taking all the pipe has.
TEST_F(ToolInputTest, APipeIsBoundedAsAFileIs) {
    const ProgramRun run = RunProgram(
        "/bin/bash", {"-c", "head -c $((300 << 20)) /dev/zero | " + Quoted(VANTREL_IPL_TOOL) + " check -"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "vantrel-ipl: Cannot read standard input: it is larger than 256 MB, more than a path file can be.\n");
}

// Standard input is read once, and nothing is written to it, to standard
// output as a file, or through a pipe.
TEST_F(ToolInputTest, WritesStayRegularFiles) {
    const std::string at = "cd " + Quoted(folder_.Path()) + " && exec " + Quoted(VANTREL_IPL_TOOL) + " ";
    const struct {
        const char* line;  // after the tool's name, run in the test's folder
        const char* says;
    } cases[] = {
        {"diff - - < a.ipl", "Cannot read standard input twice"},
        {"export a.ipl -", "Cannot write -: standard output is not a regular file"},
        {"merge a.ipl - c.ipl < b.ipl", "Cannot write -: standard output is not a regular file"},
        {"export a.ipl >(cat)", "not a regular file"},
        {"merge a.ipl b.ipl c.ipl -o >(cat)", "not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const ProgramRun run = RunProgram("/bin/bash", {"-c", at + c.line});
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_EQ(ContentsOf(folder_.Path()).size(), 3u) << "something was written beside the inputs";
    }
}

// A name that is no UTF-8 reaches the file as its bytes, and the tool's
// answers name it in the same bytes.
TEST_F(ToolInputTest, FileNamesKeepTheirBytes) {
    const std::string file = folder_.File("caf\xe9.ipl");
    const std::string out = folder_.File("gr\xf6\xdf\xff.ipl");
    WriteWhole(file, ReadWhole(files_[0]));
    const ProgramRun exported = OnFiles({"export", file, out});
    EXPECT_EQ(exported.status, 0) << exported.err;
    EXPECT_SAME_BYTES(ReadWhole(out), [&] {
        OnFiles({"export", "A", "OUT"});
        return ReadWhole(out_);
    }());
    const ProgramRun checked = OnFiles({"check", out});
    EXPECT_NE(checked.out.find("\n" + out + ": "), std::string::npos) << checked.out;
    const ProgramRun same = OnFiles({"diff", file, out});
    EXPECT_EQ(same.status, 0) << same.err;
    EXPECT_EQ(same.out, file + ", " + out + ": the same network (4 objects)\n");
    const ProgramRun missing = OnFiles({"dump", folder_.File("caf\xe9-missing.ipl")});
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find(folder_.File("caf\xe9-missing.ipl")), std::string::npos) << missing.err;
}

}  // namespace
}  // namespace vantrel::test
