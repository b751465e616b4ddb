// The editor and vantrel-ipl keep their recovery copies in one data folder
// (UserDataFolder), each finding it from the same home without being told:
// each offers what a save of the other, killed while it wrote the game's file
// in place, left. Real processes of the tool, a save of the editor killed by
// the file size limit.
#include <gtest/gtest.h>

#include <QByteArray>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "app/recovery_offer.h"
#include "model/recovery.h"
#include "file_commands_fixture.h"
#include "tests/support/program_run.h"
#include "tests/support/same_bytes.h"

namespace vantrel::test {
namespace {

namespace fs = std::filesystem;

using T = ObjectType;

class SharedDataFolderTest : public FileCommandsTest {
protected:
    void SetUp() override {
        FileCommandsTest::SetUp();
        savedHome_ = qgetenv("HOME");
        savedDataHome_ = qgetenv("XDG_DATA_HOME");
        qputenv("HOME", QByteArray::fromStdString(home_.Path()));
        qunsetenv("XDG_DATA_HOME");
        WriteWhole(GameFile(), old_);
        fs::create_hard_link(GameFile(), GameFile() + ".link");  // so that a save writes in place
        many_.assign(300, T::Car);
    }
    void TearDown() override {
        qputenv("HOME", savedHome_);
        qputenv("XDG_DATA_HOME", savedDataHome_);
        FileCommandsTest::TearDown();
    }
    static ProgramRun Tool(const std::vector<std::string>& args) { return RunProgram(VANTREL_IPL_TOOL, args); }
    bool CopyKept() const { return FindInterruptedSave(UserDataFolder(), GameFile()).has_value(); }

    TempFolder home_;
    QByteArray savedHome_, savedDataHome_;
    const std::string old_ = IplBytes({T::Car, T::Ped, T::Boat});
    std::vector<T> many_;
    static constexpr rlim_t kLimit = 16 << 10;  // past the old file, short of the new one
};

// The editor's save, as its Save writes the game's file, in a process of its
// own that the file size limit kills halfway.
TEST_F(SharedDataFolderTest, TheToolOffersWhatAKilledSaveOfTheEditorLeft) {
    const std::string bytes = IplBytes(many_);
    ASSERT_LT(old_.size(), kLimit);
    ASSERT_GT(bytes.size(), kLimit);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rlimit limit{kLimit, kLimit};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, SIG_DFL);
        std::string error;
        SaveFile(GameFile(), bytes, UserDataFolder(), error);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
    ASSERT_TRUE(CopyKept());
    EXPECT_TRUE(fs::exists(home_.File(".local/share/Vantrel/vantrel/recovery")));

    const ProgramRun listed = Tool({"recover"});
    EXPECT_EQ(listed.status, 0) << listed.err;
    EXPECT_EQ(listed.out, fs::canonical(GameFile()).string() + "\n");
    const ProgramRun dump = Tool({"dump", GameFile()});
    EXPECT_EQ(dump.status, 2);
    EXPECT_NE(dump.err.find("did not finish"), std::string::npos) << dump.err;
    const ProgramRun recovered = Tool({"recover", GameFile()});
    EXPECT_EQ(recovered.status, 0) << recovered.err;
    EXPECT_SAME_BYTES(old_, ReadWhole(GameFile()));
    EXPECT_FALSE(CopyKept());
}

TEST_F(SharedDataFolderTest, TheEditorOffersWhatAKilledSaveOfTheToolLeft) {
    const std::string input = game.File("many.ipl");
    WriteWhole(input, IplBytes(many_));
    const ProgramRun killed = RunProgram("/usr/bin/prlimit", {"--fsize=" + std::to_string(kLimit), VANTREL_IPL_TOOL,
                                                              "export", input, GameFile()});
    ASSERT_EQ(killed.status, 128 + SIGXFSZ) << killed.err;
    QString text;
    answers.Then(AnswerRecovery("Put the Old File Back", &text));
    Trigger(kCmdLoad);
    EXPECT_TRUE(answers.AllAnswered());
    EXPECT_TRUE(text.contains("did not finish")) << text.toStdString();
    EXPECT_SAME_BYTES(old_, ReadWhole(GameFile()));
    EXPECT_EQ(view().Network().objectCount, 3);
}

}  // namespace
}  // namespace vantrel::test
