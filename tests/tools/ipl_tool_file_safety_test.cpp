// vantrel-ipl against the files a careless or unlucky user gives it: targets
// and inputs that are no regular files, saves killed halfway, several saves
// of one file at once, and hard links. Real processes of the built tool.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <iterator>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/fifo_releaser.h"
#include "tests/support/program_run.h"
#include "tests/support/same_bytes.h"
#include "tests/support/temp_folder.h"

namespace vantrel::test {
namespace {

namespace fs = std::filesystem;

// A path file of `objects` car objects whose first node sits at `x`.
std::string PathFile(int objects, int x) {
    std::string text = "path\r\n";
    for (int i = 0; i < objects; ++i) {
        text += "1, -1\r\n\t1, -1, 0, " + std::to_string(16 * (x + i)) + ", 16, 0, 2, 0, 0, 0, 0, 0\r\n";
        for (int n = 0; n < 11; ++n) text += "\t0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0\r\n";
    }
    return text + "end\r\n";
}

ino_t InodeOf(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

class ToolFileSafetyTest : public testing::Test {
protected:
    std::string PathOf(const std::string& name) const { return folder_.File(name); }
    std::string Write(const std::string& name, const std::string& bytes) const {
        WriteWhole(PathOf(name), bytes);
        return PathOf(name);
    }
    // The tool with its data folder in this test's folder, never the user's.
    ProgramRun Tool(std::vector<std::string> args) const {
        args.insert(args.begin(), {"--data-folder", DataFolder()});
        return RunProgram(VANTREL_IPL_TOOL, args);
    }
    // The tool killed by SIGXFSZ once it writes past `bytes` of any file.
    ProgramRun ToolLimitedTo(std::size_t bytes, std::vector<std::string> args) const {
        args.insert(args.begin(), {"--fsize=" + std::to_string(bytes), VANTREL_IPL_TOOL, "--data-folder", DataFolder()});
        return RunProgram("/usr/bin/prlimit", args);
    }
    // What export writes for `input`.
    std::string Canonical(const std::string& input) const {
        const std::string out = PathOf("canonical.ipl");
        EXPECT_EQ(Tool({"export", input, out}).status, 0);
        std::string bytes = ReadWhole(out);
        fs::remove(out);
        return bytes;
    }
    std::string DataFolder() const { return Utf8(data_.Root()); }
    std::size_t RecoveryCopies() const {
        const std::string folder = DataFolder() + "/recovery";
        return fs::exists(folder) ? ContentsOf(folder).size() : 0;
    }

    TempFolder folder_;
    TempFolder data_;
};

struct SpecialFile {
    const char* name;
    // Makes the file at `path`; false where this user cannot.
    bool (*make)(const std::string& path);
    mode_t kind;
};
void PrintTo(const SpecialFile& c, std::ostream* os) { *os << c.name; }

bool MakeFifo(const std::string& path) { return ::mkfifo(path.c_str(), 0666) == 0; }
bool MakeNullDevice(const std::string& path) {
    return ::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;  // as /dev/null
}
bool MakeSocket(const std::string& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (fd < 0 || path.size() >= sizeof address.sun_path) return false;
    path.copy(address.sun_path, path.size());
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);  // the socket file stays
    return bound;
}

class SpecialFileTest : public ToolFileSafetyTest, public testing::WithParamInterface<SpecialFile> {
protected:
    void SetUp() override {
        special_ = PathOf("special");
        if (!GetParam().make(special_)) GTEST_SKIP() << "this user cannot make a " << GetParam().name;
        ::lstat(special_.c_str(), &before_);
    }
    void ExpectUntouched() const {
        struct stat after {};
        ASSERT_EQ(::lstat(special_.c_str(), &after), 0);
        EXPECT_EQ(after.st_mode & S_IFMT, GetParam().kind) << "replaced by another kind of file";
        EXPECT_EQ(after.st_ino, before_.st_ino);
        // Counted, not read: reading the FIFO would wait for a writer.
        const auto entries = std::distance(fs::directory_iterator(folder_.Root()), fs::directory_iterator());
        EXPECT_LE(entries, 2) << "something was left beside it";
    }
    std::string special_;
    struct stat before_ {};
};

// Export writes regular files only: a device, FIFO or socket is refused by
// name and stays what it was.
TEST_P(SpecialFileTest, ExportRefusesItAndLeavesItAsItWas) {
    const std::string input = Write("in.ipl", PathFile(1, 1));
    const FifoReleaser releaser(special_);
    const ProgramRun run = Tool({"export", input, special_});
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_NE(run.err.find(special_), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("not a regular file"), std::string::npos) << run.err;
    ExpectUntouched();
}

// A device or a socket is no input either: reading one is refused at once.
// (A FIFO is read as a pipe: ipl_tool_input_test.)
using UnreadableFileTest = SpecialFileTest;

TEST_P(UnreadableFileTest, ReadingItIsRefusedAtOnce) {
    for (const char* command : {"dump", "check"}) {
        const FifoReleaser releaser(special_);
        const ProgramRun run = Tool({command, special_});
        EXPECT_FALSE(releaser.Released()) << command << " waited in open()";
        EXPECT_EQ(run.status, 2) << command;
        EXPECT_EQ(run.out, "") << command;
        EXPECT_NE(run.err.find(special_), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("not a regular file"), std::string::npos) << run.err;
    }
    ExpectUntouched();
}

INSTANTIATE_TEST_SUITE_P(Kinds, SpecialFileTest,
                         testing::Values(SpecialFile{"fifo", MakeFifo, S_IFIFO},
                                         SpecialFile{"character_device", MakeNullDevice, S_IFCHR},
                                         SpecialFile{"socket", MakeSocket, S_IFSOCK}),
                         [](const auto& info) { return info.param.name; });
INSTANTIATE_TEST_SUITE_P(Kinds, UnreadableFileTest,
                         testing::Values(SpecialFile{"character_device", MakeNullDevice, S_IFCHR},
                                         SpecialFile{"socket", MakeSocket, S_IFSOCK}),
                         [](const auto& info) { return info.param.name; });

// The system's own endless device is refused the same way, not read up to a bound.
TEST_F(ToolFileSafetyTest, DevZeroIsNoPathFile) {
    const ProgramRun run = Tool({"dump", "/dev/zero"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("/dev/zero: it is a character device, not a regular file"), std::string::npos)
        << run.err;
}

// A second name of the file sees what was saved: the save writes the file
// itself, not a new one, and leaves no copy behind.
TEST_F(ToolFileSafetyTest, ExportKeepsHardLinks) {
    const std::string out = Write("out.ipl", PathFile(1, 1));
    const std::string other = PathOf("other-name.ipl");
    fs::create_hard_link(out, other);
    const std::string input = Write("in.ipl", PathFile(40, 7));
    const ProgramRun run = Tool({"export", input, out});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(InodeOf(out), InodeOf(other));
    EXPECT_SAME_BYTES(Canonical(input), ReadWhole(other));
    EXPECT_EQ(ContentsOf(Utf8(folder_.Root())).size(), 3u);
    EXPECT_EQ(RecoveryCopies(), 0u) << "the recovery copy goes once the write is done";
}

// Many saves of one file at the same moment: each succeeds, and the file
// ends as one of the complete versions, through a rename (a plain file) or
// written in place one after another (a file with a second name).
TEST_F(ToolFileSafetyTest, ConcurrentExportsOfOneFileAllSucceed) {
    const std::string first = Write("first.ipl", PathFile(300, 1));
    const std::string second = Write("second.ipl", PathFile(200, 5000));
    const std::string versions[] = {Canonical(first), Canonical(second)};
    for (const bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "with a second name" : "a plain file");
        const std::string out = Write("out.ipl", "old");
        if (linked) fs::create_hard_link(out, PathOf("link.ipl"));
        constexpr int kRuns = 16;
        std::vector<ProgramRun> runs(kRuns);
        std::vector<std::thread> threads;
        for (int i = 0; i < kRuns; ++i) {
            threads.emplace_back([&, i] { runs[i] = Tool({"export", i % 2 ? second : first, out}); });
        }
        for (std::thread& t : threads) t.join();
        for (const ProgramRun& run : runs) {
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(run.err, "");
        }
        const std::string result = ReadWhole(out);
        EXPECT_TRUE(result == versions[0] || result == versions[1]) << result.size() << " bytes, a mix";
        if (linked) {
            EXPECT_EQ(InodeOf(out), InodeOf(PathOf("link.ipl")));
            fs::remove(PathOf("link.ipl"));
        }
        EXPECT_EQ(ContentsOf(Utf8(folder_.Root())).size(), 3u) << "a temporary file was left";
        EXPECT_EQ(RecoveryCopies(), 0u);
    }
}

// A save killed while it writes the file in place leaves it part new, part
// old. Every later read or save of it says so instead of taking the mix, and
// recover puts the old file back.
TEST_F(ToolFileSafetyTest, AnInPlaceExportKilledHalfwayIsFoundAndRecovered) {
    const std::string old = PathFile(3, 1);
    const std::string out = Write("out.ipl", old);
    const std::string other = PathOf("other-name.ipl");
    fs::create_hard_link(out, other);  // so the save writes in place
    const std::string input = Write("in.ipl", PathFile(300, 7));

    const ProgramRun killed = ToolLimitedTo(64 << 10, {"export", input, out});
    ASSERT_EQ(killed.status, 128 + SIGXFSZ) << killed.err;
    const std::string mixed = ReadWhole(out);
    ASSERT_NE(mixed, old);

    for (const std::vector<std::string>& args : {std::vector<std::string>{"dump", out}, {"check", other},
                                                 {"export", out, PathOf("elsewhere.ipl")},
                                                 {"export", input, out}}) {
        const ProgramRun run = Tool(args);
        EXPECT_EQ(run.status, 2) << testing::PrintToString(args);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("did not finish"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("vantrel-ipl recover"), std::string::npos) << run.err;
    }
    EXPECT_SAME_BYTES(mixed, ReadWhole(out)) << "nothing was written over it while it waits";
    EXPECT_FALSE(fs::exists(PathOf("elsewhere.ipl")));

    const ProgramRun recovered = Tool({"recover", out});
    EXPECT_EQ(recovered.status, 0) << recovered.err;
    EXPECT_SAME_BYTES(old, ReadWhole(out));
    EXPECT_EQ(InodeOf(out), InodeOf(other));
    EXPECT_EQ(Tool({"dump", out}).status, 0);
    EXPECT_EQ(Tool({"recover", out}).status, 2) << "nothing left to recover";
}

// The finding of the attack, again: after the kill another file is renamed
// over the path, as git checkout does. recover refuses to write over it,
// saying why; the file really torn is recovered by its other name.
TEST_F(ToolFileSafetyTest, RecoverWritesNothingOverAFileRenamedOverThePath) {
    const std::string old = PathFile(3, 1);
    const std::string out = Write("out.ipl", old);
    const std::string other = PathOf("other-name.ipl");
    fs::create_hard_link(out, other);
    const std::string input = Write("in.ipl", PathFile(300, 7));
    ASSERT_EQ(ToolLimitedTo(64 << 10, {"export", input, out}).status, 128 + SIGXFSZ);
    const std::string mixed = ReadWhole(out);
    const std::string unrelated = Write("checked-out.ipl", PathFile(5, 2));
    fs::rename(unrelated, out);

    const ProgramRun refused = Tool({"recover", out});
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("another file has taken its name"), std::string::npos) << refused.err;
    EXPECT_SAME_BYTES(PathFile(5, 2), ReadWhole(out));
    EXPECT_EQ(Tool({"export", input, out}).status, 0) << "the new file is no torn one";

    EXPECT_SAME_BYTES(mixed, ReadWhole(other));
    const ProgramRun recovered = Tool({"recover", other});
    EXPECT_EQ(recovered.status, 0) << recovered.err;
    EXPECT_SAME_BYTES(old, ReadWhole(other));
    EXPECT_EQ(RecoveryCopies(), 0u);
}

// Keeping the file as the killed save left it is the other answer.
TEST_F(ToolFileSafetyTest, RecoverKeepTakesTheFileAsItIs) {
    const std::string out = Write("out.ipl", PathFile(3, 1));
    fs::create_hard_link(out, PathOf("other-name.ipl"));
    const std::string input = Write("in.ipl", PathFile(300, 7));
    ASSERT_EQ(ToolLimitedTo(64 << 10, {"export", input, out}).status, 128 + SIGXFSZ);
    const std::string mixed = ReadWhole(out);
    const ProgramRun kept = Tool({"recover", "--keep", out});
    EXPECT_EQ(kept.status, 0) << kept.err;
    EXPECT_SAME_BYTES(mixed, ReadWhole(out));
    EXPECT_EQ(RecoveryCopies(), 0u);
    EXPECT_EQ(Tool({"export", input, out}).status, 0);
    EXPECT_SAME_BYTES(Canonical(input), ReadWhole(out));
}

// recover without FILE lists the files whose saves were killed, by their
// full paths, one a line: not the copies, not a file whose save finished.
TEST_F(ToolFileSafetyTest, RecoverWithoutAFileListsExactlyTheFilesWaiting) {
    const std::string input = Write("in.ipl", PathFile(300, 7));
    std::vector<std::string> torn;
    for (const char* name : {"first.ipl", "second.ipl", "whole.ipl"}) {
        const std::string out = Write(name, PathFile(3, 1));
        fs::create_hard_link(out, out + ".link");
        if (std::string(name) == "whole.ipl") {
            ASSERT_EQ(Tool({"export", input, out}).status, 0);
        } else {
            ASSERT_EQ(ToolLimitedTo(64 << 10, {"export", input, out}).status, 128 + SIGXFSZ);
            torn.push_back(fs::canonical(out).string());
        }
    }
    ASSERT_EQ(RecoveryCopies(), 2u);
    const auto Listed = [&] {
        const ProgramRun run = Tool({"recover"});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        std::vector<std::string> lines;
        std::istringstream in(run.out);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        std::sort(lines.begin(), lines.end());
        return lines;
    };
    EXPECT_EQ(Listed(), torn);
    EXPECT_EQ(Tool({"recover", torn[1]}).status, 0);
    EXPECT_EQ(Listed(), std::vector<std::string>{torn[0]});
    EXPECT_EQ(Tool({"recover", "--keep", torn[0]}).status, 0);
    EXPECT_EQ(Listed(), std::vector<std::string>{});
}

// A save killed while it writes its temporary file leaves the target whole
// and, its file having no name yet, nothing else.
TEST_F(ToolFileSafetyTest, AKilledExportLeavesTheOldFileAndNothingElse) {
    const std::string old = PathFile(3, 1);
    const std::string out = Write("out.ipl", old);
    const std::string input = Write("in.ipl", PathFile(300, 7));
    ASSERT_EQ(ToolLimitedTo(64 << 10, {"export", input, out}).status, 128 + SIGXFSZ);
    EXPECT_SAME_BYTES(old, ReadWhole(out));
    EXPECT_EQ(ContentsOf(Utf8(folder_.Root())).size(), 2u) << "the killed save left a file";
    EXPECT_EQ(Tool({"dump", out}).status, 0);
    EXPECT_EQ(Tool({"export", input, out}).status, 0);
    EXPECT_EQ(ContentsOf(Utf8(folder_.Root())).size(), 2u);
}

}  // namespace
}  // namespace vantrel::test
