// Save and Run through its menu command: the game started through wine,
// writes that fail as only POSIX makes them fail (permission bits, the file
// size limit, a FIFO) and the recovery of a torn save, with the dialogs
// answered as a user would.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QMimeData>
#include <QProgressBar>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <system_error>
#include <thread>

#include "app/backup_generations.h"
#include "app/recovery_offer.h"
#include "model/ipl_reader.h"
#include "model/ipl_writer.h"
#include "model/recovery.h"
#include "file_commands_fixture.h"
#include "tests/support/event_wait.h"
#include "tests/support/fifo_releaser.h"
#include "tests/support/folder_watch.h"
#include "tests/support/same_bytes.h"

namespace vantrel::test {
namespace {

namespace fs = std::filesystem;

using T = ObjectType;

mode_t CurrentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

TEST_F(FileCommandsTest, SaveAndRunWritesTheGamesFileAndStartsTheGameThroughWine) {
    WriteWhole(GameFile(), "old");
    SetNetwork(*MakeNetwork({T::Car, T::Ped}));
    const std::string marker = InstallFakeWine();
    Trigger(kCmdSaveAndRun);

    EXPECT_SAME_BYTES(WritePathFile(view().Network(), nullptr), ReadWhole(GameFile()));
    ASSERT_TRUE(Progress());
    EXPECT_EQ(Progress()->windowTitle(), "Exporting...");
    EXPECT_TRUE(Progress()->isHidden());
    EXPECT_EQ(CurrentFolder(), program.Path());
    ASSERT_EVENTUALLY_WITHIN(fs::exists(marker) && !ReadWhole(marker).empty(), 10000);
    EXPECT_EQ(ReadWhole(marker), game.Path() + "\ngta-vc.exe\n") << "started in the game folder, by bare name";
}

TEST_F(FileCommandsTest, SaveAndRunWritesTheWindowsSpellingOfTheFile) {
    WriteWhole(game.File("Data/Maps/PATHS.IPL"), "old");
    SetNetwork(*MakeNetwork({T::Boat}));
    InstallFakeWine();
    Trigger(kCmdSaveAndRun);
    EXPECT_SAME_BYTES(WritePathFile(view().Network(), nullptr), ReadWhole(game.File("Data/Maps/PATHS.IPL")));
    EXPECT_FALSE(fs::exists(game.File("data")));
}

TEST_F(FileCommandsTest, SaveAndRunWithoutWineSaysTheGameCannotStart) {
    WriteWhole(GameFile(), "old");
    SetNetwork(*MakeNetwork({T::Car}));
    HideWine();
    QString text;
    answers.Then(ReadMessage(nullptr, &text));
    Trigger(kCmdSaveAndRun);
    EXPECT_SAME_BYTES(WritePathFile(view().Network(), nullptr), ReadWhole(GameFile())) << "the file is saved all the same";
    EXPECT_TRUE(text.startsWith("Written to ")) << text.toStdString();
    EXPECT_TRUE(text.contains("could not be started")) << text.toStdString();
    EXPECT_TRUE(text.contains("wine")) << text.toStdString();
}

TEST_F(FileCommandsTest, SaveAndRunWithoutTheExecutableSaysSo) {
    fs::remove(game.File("gta-vc.exe"));
    WriteWhole(GameFile(), "old");
    const std::string marker = InstallFakeWine();
    QString text;
    answers.Then(ReadMessage(nullptr, &text));
    Trigger(kCmdSaveAndRun);
    EXPECT_TRUE(text.contains("gta-vc.exe")) << text.toStdString();
    EXPECT_FALSE(fs::exists(marker));
}

// Holds the file size limit of this process low while it lives, with
// SIGXFSZ ignored, so a longer write fails with EFBIG.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        savedSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit lower = saved_;
        lower.rlim_cur = bytes;
        set_ = ::setrlimit(RLIMIT_FSIZE, &lower) == 0;
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, savedSignal_);
    }
    bool set() const { return set_; }

private:
    rlimit saved_{};
    void (*savedSignal_)(int) = nullptr;
    bool set_ = false;
};

struct FailedSaveAndRun {
    const char* name;
    enum { ReadOnlyFolder, FolderAsTarget, PastTheFileSizeLimit } how;
    int code;  // the errno whose words the message carries
};
void PrintTo(const FailedSaveAndRun& c, std::ostream* os) { *os << c.name; }

class FailedSaveAndRunTest : public FileCommandsTest, public testing::WithParamInterface<FailedSaveAndRun> {};

// The old file and its folder stay as they were (but for the copy of the old
// file, where it could be made), the message says why, and the game is not
// started: the check keeps looking for a second.
TEST_P(FailedSaveAndRunTest, KeepsTheFolderSaysWhyAndStartsNoGameWithinASecond) {
    const FailedSaveAndRun& c = GetParam();
    const std::string maps = game.File("data/maps");
    if (c.how == FailedSaveAndRun::FolderAsTarget) {
        WriteWhole(GameFile() + "/inside", "kept");
    } else {
        WriteWhole(GameFile(), IplBytes({T::Ped}));
        WriteWhole(game.File("data/maps/other.ipl"), "neighbour");
    }
    if (c.how == FailedSaveAndRun::ReadOnlyFolder) {
        if (::geteuid() == 0) GTEST_SKIP() << "root writes through permission bits; the other rows run as root";
        fs::permissions(maps, fs::perms::owner_read | fs::perms::owner_exec);
    }
    SetNetwork(*MakeNetwork(std::vector<T>(200, T::Car)));  // far more than 4 KB of text
    const std::string marker = InstallFakeWine();
    const FolderContents before = ContentsOf(maps);
    QString caption, text;
    answers.Then(ReadMessage(&caption, &text));
    if (c.how == FailedSaveAndRun::PastTheFileSizeLimit) {
        FolderWatch watch(maps);
        ASSERT_TRUE(watch.Watching());
        {
            FileSizeLimit limit(4096);
            ASSERT_TRUE(limit.set());
            Trigger(kCmdSaveAndRun);
        }
        // The temporary files were made beside the game's file: one was
        // named to become paths.ipl.bak, the copy of the old file; the other,
        // cut short, never had a name (or, where files cannot start without
        // one, had one and was removed). The dated copy's folder came too.
        const std::vector<std::string> created = watch.Created();
        EXPECT_GE(created.size(), 2u) << testing::PrintToString(created);
        EXPECT_LE(created.size(), 3u) << testing::PrintToString(created);
    } else {
        Trigger(kCmdSaveAndRun);
    }
    fs::permissions(maps, fs::perms::owner_all);

    FolderContents expected = before;
    if (c.how == FailedSaveAndRun::PastTheFileSizeLimit) {
        expected["paths.ipl.bak"] = before.at("paths.ipl");
        expected["paths.ipl.backups"] = "/";
    }
    EXPECT_SAME_CONTENTS(expected, ContentsOf(maps));
    EXPECT_EQ(caption, "vantrel");
    EXPECT_TRUE(text.contains("not started")) << text.toStdString();
    EXPECT_TRUE(text.contains(Reason(c.code))) << text.toStdString();
    // A target that cannot be read is refused before anything is written.
    EXPECT_TRUE(!Progress() || Progress()->isHidden());
    EXPECT_FALSE(HappensWithin(1000, [&] { return fs::exists(marker); }))
        << "the game is not started after a failed write";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailedSaveAndRunTest,
    testing::Values(FailedSaveAndRun{"read_only_folder", FailedSaveAndRun::ReadOnlyFolder, EACCES},
                    FailedSaveAndRun{"folder_as_target", FailedSaveAndRun::FolderAsTarget, EISDIR},
                    FailedSaveAndRun{"past_the_file_size_limit", FailedSaveAndRun::PastTheFileSizeLimit, EFBIG}),
    [](const auto& info) { return info.param.name; });

TEST_F(FileCommandsTest, SaveAndRunKeepsTheOldFileAsPathsIplBak) {
    const std::string old = IplBytes({T::Ped, T::Ped});
    WriteWhole(GameFile(), old);
    WriteWhole(GameFile() + ".bak", "an older copy");
    SetNetwork(*MakeNetwork({T::Car}));
    InstallFakeWine();
    Trigger(kCmdSaveAndRun);
    EXPECT_SAME_BYTES(old, ReadWhole(GameFile() + ".bak"));
    EXPECT_SAME_BYTES(WritePathFile(view().Network(), nullptr), ReadWhole(GameFile()));
}

TEST_F(FileCommandsTest, SaveAndRunWritesNothingWhenTheCopyCannotBeMade) {
    const std::string old = IplBytes({T::Ped});
    WriteWhole(GameFile(), old);
    WriteWhole(GameFile() + ".bak/inside", "a folder where the copy would go");
    SetNetwork(*MakeNetwork({T::Car, T::Car}));
    const std::string marker = InstallFakeWine();
    QString text;
    answers.Then(ReadMessage(nullptr, &text));
    Trigger(kCmdSaveAndRun);
    EXPECT_SAME_BYTES(old, ReadWhole(GameFile()));
    EXPECT_TRUE(text.contains("paths.ipl.bak")) << text.toStdString();
    EXPECT_TRUE(text.contains(Reason(EISDIR))) << text.toStdString();
    EXPECT_FALSE(HappensWithin(500, [&] { return fs::exists(marker); })) << "no game after a failed copy";
}

// Load, edit, Save and Run, edit, Save and Run: the game's original file is
// still there, in the backups folder, and paths.ipl.bak holds the first save.
TEST_F(FileCommandsTest, TwoSaveAndRunsKeepTheOriginalFile) {
    const std::string original = IplBytes({T::Car, T::Ped});
    WriteWhole(GameFile(), original);
    InstallFakeWine();
    Trigger(kCmdLoad);
    view().Document().SetColumn(1, kFieldWideness, 4);
    Trigger(kCmdSaveAndRun);
    const std::string firstSave = ReadWhole(GameFile());
    view().Document().SetColumn(2, kFieldWideness, 6);
    Trigger(kCmdSaveAndRun);

    const QStringList generations = BackupGenerations(QString::fromStdString(GameFile()));
    ASSERT_EQ(generations.size(), 2) << generations.join(", ").toStdString();
    const std::string folder = GameFile() + ".backups/";
    EXPECT_SAME_BYTES(original, ReadWhole(folder + generations[0].toStdString()));
    EXPECT_SAME_BYTES(firstSave, ReadWhole(folder + generations[1].toStdString()));
    EXPECT_SAME_BYTES(firstSave, ReadWhole(GameFile() + ".bak"));
    EXPECT_SAME_BYTES(WritePathFile(view().Network(), nullptr), ReadWhole(GameFile()));
}

struct FailedBackup {
    const char* name;
    const char* blocker;  // where a copy would go, taken by something else
    int command;
};
void PrintTo(const FailedBackup& c, std::ostream* os) { *os << c.name; }

class FailedBackupTest : public FileCommandsTest, public testing::WithParamInterface<FailedBackup> {};

// A backup that cannot be made stops the write: the folder stays as it was,
// the message says why, and no game starts.
TEST_P(FailedBackupTest, WritesNothingAndSaysWhy) {
    const FailedBackup& c = GetParam();
    const std::string old = IplBytes({T::Ped});
    WriteWhole(GameFile(), old);
    WriteWhole(game.File(std::string("data/maps/") + c.blocker), "in the way");
    SetNetwork(*MakeNetwork({T::Car, T::Car}));
    const std::string marker = InstallFakeWine();
    const FolderContents before = ContentsOf(game.File("data/maps"));
    QString text;
    if (c.command == kCmdExport) {
        answers.Then(ChooseFile(QString::fromStdString(GameFile()))).Then(AnswerQuestion(QMessageBox::Yes));
    }
    answers.Then(ReadMessage(nullptr, &text));
    Trigger(c.command);
    EXPECT_SAME_CONTENTS(before, ContentsOf(game.File("data/maps")));
    EXPECT_TRUE(text.contains("nothing was written")) << text.toStdString();
    EXPECT_TRUE(text.contains(Reason(ENOTDIR)) || text.contains("Cannot make the folder")) << text.toStdString();
    EXPECT_FALSE(HappensWithin(300, [&] { return fs::exists(marker); })) << "no game after a failed backup";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailedBackupTest,
    testing::Values(FailedBackup{"save_and_run", "paths.ipl.backups", kCmdSaveAndRun},
                    FailedBackup{"save", "paths.ipl.backups", kCmdSave},
                    FailedBackup{"export_over_the_games_file", "paths.ipl.backups", kCmdExport}),
    [](const auto& info) { return info.param.name; });

// Ctrl+S writes the game's file with its backups, and starts no game.
TEST_F(FileCommandsTest, CtrlSSavesWithoutStartingTheGame) {
    const std::string old = IplBytes({T::Ped});
    WriteWhole(GameFile(), old);
    Trigger(kCmdLoad);
    view().Document().SetColumn(1, kFieldWideness, 7);
    ASSERT_TRUE(view().Document().Modified());
    const std::string marker = InstallFakeWine();
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);

    EXPECT_SAME_BYTES(WritePathFile(view().Network(), nullptr), ReadWhole(GameFile()));
    EXPECT_SAME_BYTES(old, ReadWhole(GameFile() + ".bak"));
    EXPECT_EQ(BackupGenerations(QString::fromStdString(GameFile())).size(), 1);
    EXPECT_FALSE(view().Document().Modified());
    EXPECT_EQ(CurrentFolder(), program.Path());
    EXPECT_FALSE(HappensWithin(500, [&] { return fs::exists(marker); })) << "Save starts no game";
}

// An empty network over a file that holds objects asks first; No writes nothing.
TEST_F(FileCommandsTest, WritingAnEmptyNetworkOverObjectsAsksFirst) {
    const struct {
        const char* what;
        int command;
        QMessageBox::StandardButton answer;
        bool written;
    } cases[] = {
        {"Save and Run, No", kCmdSaveAndRun, QMessageBox::No, false},
        {"Save and Run, Yes", kCmdSaveAndRun, QMessageBox::Yes, true},
        {"Export, No", kCmdExport, QMessageBox::No, false},
        {"Export, Yes", kCmdExport, QMessageBox::Yes, true},
    };
    InstallFakeWine();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string target = c.command == kCmdExport ? game.File("data/maps/other.ipl") : GameFile();
        const std::string old = IplBytes({T::Car, T::Boat});
        WriteWhole(target, old);
        Trigger(kCmdNew);
        QString question;
        if (c.command == kCmdExport) {
            // The replace question comes first, then the empty network's.
            answers.Then(ChooseFile(QString::fromStdString(target))).Then(AnswerQuestion(QMessageBox::Yes));
        }
        answers.Then(AnswerQuestion(c.answer, &question));
        Trigger(c.command);
        EXPECT_TRUE(question.startsWith("The network is empty. Write it over ")) << question.toStdString();
        EXPECT_TRUE(question.contains("anyway?")) << question.toStdString();
        EXPECT_SAME_BYTES(c.written ? WritePathFile(view().Network(), nullptr) : old, ReadWhole(target));
    }
    // Over a file with no objects there is nothing to lose, and no question.
    WriteWhole(GameFile(), WritePathFile(view().Network(), nullptr));
    Trigger(kCmdSaveAndRun);
}

TEST_F(FileCommandsTest, AGameThatEndsAtOnceWithAnErrorSaysSo) {
    WriteWhole(GameFile(), "old");
    SetNetwork(*MakeNetwork({T::Car}));
    const std::string script = tools.File("bin/wine");
    WriteWhole(script, "#!/bin/sh\necho 'wine: cannot find the program' >&2\necho 'File not found' >&2\nexit 1\n");
    fs::permissions(script, fs::perms::owner_all);
    qputenv("PATH", QByteArray::fromStdString(tools.File("bin")) + ":/usr/bin:/bin");
    QString text;
    answers.Then(ReadMessage(nullptr, &text));
    Trigger(kCmdSaveAndRun);
    EXPECT_EVENTUALLY_WITHIN(answers.AllAnswered(), 10000) << "the failed start is told";
    // What was done first, then that the game did not start, and what it said below that.
    const QString game = QDir::toNativeSeparators(QString::fromStdString(GameFile()));
    EXPECT_TRUE(text.startsWith("Written to " + game + "; the old file kept as " + game + ".bak.\n\n"))
        << text.toStdString();
    const qsizetype didNotStart = text.indexOf("The game did not start");
    EXPECT_GT(didNotStart, 0) << text.toStdString();
    EXPECT_FALSE(text.contains("was started")) << text.toStdString();
    EXPECT_GT(text.indexOf("File not found"), didNotStart) << text.toStdString();
    EXPECT_EQ(ReadWhole(GameFile() + ".bak"), "old");
}

TEST_F(FileCommandsTest, AGameThatStartsWellSaysNothing) {
    WriteWhole(GameFile(), "old");
    SetNetwork(*MakeNetwork({T::Car}));
    const std::string marker = InstallFakeWine();  // ends at once, but without an error
    Trigger(kCmdSaveAndRun);
    ASSERT_EVENTUALLY_WITHIN(fs::exists(marker), 10000);
    // A message would be a modal that no answer expects: the fixture fails on it.
    EXPECT_FALSE(HappensWithin(1000, [] { return QApplication::activeModalWidget() != nullptr; }));
}

// Save and Run where the game has no path file yet: nothing to keep as
// paths.ipl.bak, and the file is written and the game started all the same.
TEST_F(FileCommandsTest, SaveAndRunIntoAFolderWithoutTheGamesFile) {
    fs::create_directories(game.File("data/maps"));
    SetNetwork(*MakeNetwork({T::Car, T::Ped}));
    const std::string marker = InstallFakeWine();
    Trigger(kCmdSaveAndRun);
    EXPECT_SAME_BYTES(WritePathFile(view().Network(), nullptr), ReadWhole(GameFile()));
    EXPECT_FALSE(fs::exists(GameFile() + ".bak"));
    ASSERT_EVENTUALLY_WITHIN(fs::exists(marker) && !ReadWhole(marker).empty(), 10000);
    struct stat info {};
    ASSERT_EQ(::stat(GameFile().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0666u & ~CurrentUmask());
}

// A FIFO where the game's file should be is refused at once with a message,
// both ways: Load does not wait for a writer, Export and Save and Run leave it
// a FIFO.
TEST_F(FileCommandsTest, AFifoIsNeitherReadNorReplaced) {
    fs::create_directories(game.File("data/maps"));
    ASSERT_EQ(::mkfifo(GameFile().c_str(), 0666), 0);
    SetNetwork(*MakeNetwork({T::Car}));
    const std::string marker = InstallFakeWine();
    for (const int command : {kCmdLoad, kCmdExport, kCmdSaveAndRun}) {
        SCOPED_TRACE(command);
        if (command == kCmdExport) answers.Then(ChooseFile(QString::fromStdString(GameFile())));
        QString text;
        answers.Then(ReadMessage(nullptr, &text));
        const FifoReleaser releaser(GameFile());
        Trigger(command);
        EXPECT_FALSE(releaser.Released()) << "waited in open() for a writer";
        EXPECT_TRUE(text.contains("not a regular file")) << text.toStdString();
        EXPECT_TRUE(text.contains("paths.ipl")) << text.toStdString();
        EXPECT_TRUE(fs::is_fifo(GameFile()));
        EXPECT_EQ(view().Network().objectCount, 1);
    }
    EXPECT_FALSE(fs::exists(GameFile() + ".bak"));
    EXPECT_FALSE(HappensWithin(500, [&] { return fs::exists(marker); })) << "no game after a refused write";
}

class RecoveryOfferTest : public FileCommandsTest {
protected:
    // The game's file as a save killed while writing it in place leaves it:
    // part new, with the copy of its old contents in the data folder.
    void TearGamesFile() {
        WriteWhole(GameFile(), old_.substr(0, 200) + torn_);
        const std::string target = fs::canonical(GameFile()).string();
        const std::string copies = UserDataFolder() + "/recovery";
        WriteWhole(copies + "/" + RecoveryCopyName(target),
                   EncodeRecoveryRecord({target, old_, 5, ContentDigest("whole"), {}}));
    }
    std::string Torn() const { return old_.substr(0, 200) + torn_; }
    bool CopyKept() const { return FindInterruptedSave(UserDataFolder(), GameFile()).has_value(); }

    const std::string old_ = IplBytes({T::Car, T::Ped, T::Boat});
    const std::string torn_ = IplBytes({T::Boat});
};

// Load of a torn file asks first. Putting the old file back loads the old
// network; keeping the file loads it as it is; Not Now reads nothing.
TEST_F(RecoveryOfferTest, LoadOfAFileASaveLeftTornOffersTheOldFile) {
    const struct {
        const char* button;
        const char* file;  // what the game's file holds afterwards
        int objects;       // what the network holds afterwards (1 before)
        bool copyKept;
    } cases[] = {
        {"Put the Old File Back", "old", 3, false},
        {"Keep the File as It Is", "torn", -1, false},
        {"Not Now", "torn", 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        SetNetwork(*MakeNetwork({T::Car}));
        TearGamesFile();
        QString text;
        answers.Then(AnswerRecovery(c.button, &text));
        Trigger(kCmdLoad);
        EXPECT_TRUE(text.contains(QString::fromStdString(fs::canonical(GameFile()).string()))) << text.toStdString();
        EXPECT_TRUE(text.contains("did not finish")) << text.toStdString();
        EXPECT_SAME_BYTES(std::string(c.file) == "old" ? old_ : Torn(), ReadWhole(GameFile()));
        if (c.objects < 0) {
            auto torn = std::make_unique<PathNetwork>();
            EXPECT_EQ(view().Network().objectCount, ReadPathSection(Torn(), *torn, ReadRules::Load, nullptr).objectsRead)
                << "the torn file as it is";
        } else {
            EXPECT_EQ(view().Network().objectCount, c.objects);
        }
        EXPECT_EQ(CopyKept(), c.copyKept);
        std::string error;
        if (c.copyKept) {
            EXPECT_TRUE(DiscardInterruptedSave(*FindInterruptedSave(UserDataFolder(), GameFile()), error));
        }
    }
}

// Save and Run over a torn file asks before its copy goes to paths.ipl.bak:
// put back, the old file is what is kept there.
TEST_F(RecoveryOfferTest, SaveAndRunPutsTheOldFileBackBeforeKeepingIt) {
    TearGamesFile();
    SetNetwork(*MakeNetwork({T::Ped}));
    InstallFakeWine();
    answers.Then(AnswerRecovery("Put the Old File Back", nullptr));
    Trigger(kCmdSaveAndRun);
    EXPECT_SAME_BYTES(old_, ReadWhole(GameFile() + ".bak"));
    EXPECT_SAME_BYTES(WritePathFile(view().Network(), nullptr), ReadWhole(GameFile()));
    EXPECT_FALSE(CopyKept());
}

// The next start asks about every save that did not finish.
TEST_F(RecoveryOfferTest, TheNextStartOffersTheOldFile) {
    TearGamesFile();
    frame.reset();
    QString text;
    answers.Then(AnswerRecovery("Put the Old File Back", &text));
    StartShell();
    EXPECT_TRUE(answers.AllAnswered());
    EXPECT_TRUE(text.contains("paths.ipl")) << text.toStdString();
    EXPECT_SAME_BYTES(old_, ReadWhole(GameFile()));
    EXPECT_FALSE(CopyKept());
}

// A dropped file whose name is no UTF-8 is read by its own bytes: the drag
// brings them percent-encoded in its text/uri-list, as X file managers send it.
TEST_F(FileCommandsTest, ADroppedFileKeepsTheBytesOfItsName) {
    const std::string file = tools.File("caf\xe9 \xff.ipl");
    WriteWhole(file, IplBytes({T::Boat, T::Ped}));
    QByteArray list = "file://" + QByteArray::fromStdString(file).toPercentEncoding("/") + "\r\n";
    QMimeData data;
    data.setData("text/uri-list", list);
    const QPoint at = frame->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(frame.get(), &enter);
    ASSERT_TRUE(enter.isAccepted()) << list.toStdString();
    QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(frame.get(), &dropped);
    EXPECT_EQ(view().Network().objectCount, 2) << "imported, with no message in between";
    EXPECT_EQ(frame->fileCommands().File(), file);
}

// A file renamed over the path since the save was killed is not the torn
// one: the start says so, puts nothing over it, and the copy stays; Save
// writes the new file all the same.
TEST_F(RecoveryOfferTest, TheNextStartPutsNothingOverAFileThatTookTheName) {
    WriteWhole(GameFile(), Torn());
    const std::string target = fs::canonical(GameFile()).string();
    const RecoveryRecord record{target, old_, 5, ContentDigest("whole"), IdentityOf(target)};
    WriteWhole(tools.File("checked-out"), "checked out anew");
    ASSERT_EQ(::rename(tools.File("checked-out").c_str(), target.c_str()), 0);
    WriteWhole(UserDataFolder() + "/recovery/" + RecoveryCopyName(target), EncodeRecoveryRecord(record));
    frame.reset();
    QString text;
    answers.Then(ReadMessage(nullptr, &text));
    StartShell();
    EXPECT_TRUE(answers.AllAnswered());
    EXPECT_TRUE(text.contains("now belongs to another file")) << text.toStdString();
    EXPECT_EQ(ReadWhole(GameFile()), "checked out anew");
    ASSERT_EQ(FindInterruptedSaves(UserDataFolder()).size(), 1u) << "the copy stays for the torn file";

    SetNetwork(*MakeNetwork({T::Car}));
    Trigger(kCmdSave);
    EXPECT_SAME_BYTES(WritePathFile(view().Network(), nullptr), ReadWhole(GameFile()));
    EXPECT_EQ(ReadWhole(GameFile() + ".bak"), "checked out anew");
    std::string error;
    EXPECT_TRUE(DiscardInterruptedSave(FindInterruptedSaves(UserDataFolder()).at(0), error)) << error;
}

}  // namespace
}  // namespace vantrel::test
