// The generations kept of the game's file: dated copies beside it, the
// newest kept up to the bound, the first of a run kept while newer ones
// exist, and nothing else in the folder touched.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QString>

#include <filesystem>
#include <string>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "app/backup_generations.h"
#include "tests/support/temp_folder.h"

namespace vantrel::test {
namespace {

namespace fs = std::filesystem;

QDateTime At(int minute, int second = 0, int hour = 15) {
    return QDateTime(QDate(2026, 12, 21), QTime(hour, minute, second), Qt::UTC);
}

#ifndef _WIN32
// Keeps the game's file in `game` as a fresh run does: "" when both copies
// were made, else why not.
std::string KeepIn(const TempFolder& game, const QDateTime& now) {
    QString error;
    const bool kept = BackupKeeper().Keep(QString::fromStdString(game.File("paths.ipl")), 20, now, error);
    return kept ? std::string() : "not kept: " + error.toStdString();
}
#endif

class BackupGenerationsTest : public testing::Test {
protected:
    QString Target() const { return QString::fromStdString(maps.File("paths.ipl")); }
    std::string Generation(const QString& name) const { return ReadWhole(maps.File("paths.ipl.backups/" + name.toStdString())); }
    // Writes `content` as the game's file, then keeps it as the game's file is kept before a save.
    bool SaveOver(const std::string& content, int keep, const QDateTime& now) {
        WriteWhole(maps.File("paths.ipl"), content);
        QString error;
        const bool kept = keeper.Keep(Target(), keep, now, error);
        EXPECT_TRUE(kept) << error.toStdString();
        return kept;
    }

    TempFolder maps;
    BackupKeeper keeper;
};

TEST_F(BackupGenerationsTest, EachKeepMakesADatedCopyAndTheBak) {
    SaveOver("original", 20, At(43));
    SaveOver("first save", 20, At(50, 7));
    EXPECT_EQ(BackupGenerations(Target()),
              (QStringList{"paths.2026-12-21T154300Z.ipl", "paths.2026-12-21T155007Z.ipl"}));
    EXPECT_EQ(Generation("paths.2026-12-21T154300Z.ipl"), "original");
    EXPECT_EQ(Generation("paths.2026-12-21T155007Z.ipl"), "first save");
    EXPECT_EQ(ReadWhole(maps.File("paths.ipl.bak")), "first save");
}

TEST_F(BackupGenerationsTest, TwoInOneSecondBothStayInOrder) {
    for (const char* content : {"a", "b", "c"}) SaveOver(content, 20, At(43));
    const QStringList names = BackupGenerations(Target());
    ASSERT_EQ(names, (QStringList{"paths.2026-12-21T154300Z.ipl", "paths.2026-12-21T154300Z-2.ipl",
                                  "paths.2026-12-21T154300Z-3.ipl"}));
    EXPECT_EQ(Generation(names[0]), "a");
    EXPECT_EQ(Generation(names[2]), "c");
}

// The bound drops the oldest, but never the run's first: the file the user started from.
TEST_F(BackupGenerationsTest, TheBoundDropsTheOldestButTheFirstOfTheRun) {
    // Generations of earlier runs, and files of the user's that are no generations.
    WriteWhole(maps.File("paths.ipl.backups/paths.2026-12-20T100000.ipl"), "yesterday");  // an older editor's name
    WriteWhole(maps.File("paths.ipl.backups/notes.txt"), "mine");
    WriteWhole(maps.File("paths.ipl.backups/paths.old.ipl"), "mine too");
    for (int i = 0; i < 6; ++i) SaveOver("save " + std::to_string(i), 3, At(10 + i));
    EXPECT_EQ(BackupGenerations(Target()),
              (QStringList{"paths.2026-12-21T151000Z.ipl", "paths.2026-12-21T151300Z.ipl",
                           "paths.2026-12-21T151400Z.ipl", "paths.2026-12-21T151500Z.ipl"}));
    EXPECT_EQ(Generation("paths.2026-12-21T151000Z.ipl"), "save 0");
    EXPECT_EQ(ReadWhole(maps.File("paths.ipl.backups/notes.txt")), "mine");
    EXPECT_EQ(ReadWhole(maps.File("paths.ipl.backups/paths.old.ipl")), "mine too");

    // The next run's keeper has its own first; the earlier run's goes when it is oldest.
    BackupKeeper nextRun;
    WriteWhole(maps.File("paths.ipl"), "next run");
    QString error;
    ASSERT_TRUE(nextRun.Keep(Target(), 3, At(30), error));
    EXPECT_EQ(BackupGenerations(Target()),
              (QStringList{"paths.2026-12-21T151400Z.ipl", "paths.2026-12-21T151500Z.ipl",
                           "paths.2026-12-21T153000Z.ipl"}));
}

TEST_F(BackupGenerationsTest, NoFileNothingToKeep) {
    QString error;
    EXPECT_TRUE(keeper.Keep(Target(), 20, At(1), error));
    EXPECT_FALSE(fs::exists(maps.File("paths.ipl.backups")));
    EXPECT_FALSE(fs::exists(maps.File("paths.ipl.bak")));
}

// Either copy failing stops with the reason, and the game's file is as it was.
TEST_F(BackupGenerationsTest, ACopyThatCannotBeMadeSaysWhy) {
    const struct {
        const char* what;
        const char* blocker;  // a file or folder where the copy would go
        const char* named;    // what the reason names
    } cases[] = {
        {"the backups folder is a file", "paths.ipl.backups", "paths.ipl.backups"},
        {"the .bak is a folder", "paths.ipl.bak/inside", "paths.ipl.bak"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        WriteWhole(folder.File("paths.ipl"), "the game's");
        WriteWhole(folder.File(c.blocker), "in the way");
        BackupKeeper fresh;
        QString error;
        EXPECT_FALSE(fresh.Keep(QString::fromStdString(folder.File("paths.ipl")), 20, At(1), error));
        EXPECT_TRUE(error.contains(c.named)) << error.toStdString();
        EXPECT_EQ(ReadWhole(folder.File("paths.ipl")), "the game's");
    }
}

// A clock put back (a correction) stamps new copies earlier than those of an
// earlier run: the copies this run makes are still the newest, and no Save
// drops the copy it made or the one before.
TEST_F(BackupGenerationsTest, AClockPutBackDropsTheOlderRunsCopiesNotTheNewOnes) {
    for (int minute = 0; minute < 6; ++minute) {
        const QString name = "paths." + BackupStamp(At(minute, 0, 16)) + ".ipl";
        WriteWhole(maps.File("paths.ipl.backups/" + name.toStdString()), "earlier run " + std::to_string(minute));
    }
    SaveOver("after the correction 0", 3, At(0));
    EXPECT_EQ(BackupGenerations(Target()).size(), 3);
    EXPECT_EQ(Generation("paths.2026-12-21T150000Z.ipl"), "after the correction 0");
    SaveOver("after the correction 1", 3, At(1));
    SaveOver("after the correction 2", 3, At(2));
    SaveOver("after the correction 3", 3, At(3));
    // The earlier run's copies went first; the run's first stays beside the newest three.
    EXPECT_EQ(BackupGenerations(Target()).join(' ').toStdString(),
              "paths.2026-12-21T150000Z.ipl paths.2026-12-21T150100Z.ipl paths.2026-12-21T150200Z.ipl "
              "paths.2026-12-21T150300Z.ipl");
    EXPECT_EQ(Generation("paths.2026-12-21T150300Z.ipl"), "after the correction 3");
    EXPECT_EQ(Generation("paths.2026-12-21T150200Z.ipl"), "after the correction 2");
}

// Names an older editor wrote in local time, without a zone, take their place
// among the UTC ones by the moment they name, not by the letters of the name.
TEST_F(BackupGenerationsTest, OlderLocalTimeNamesAreOrderedByTheirMoment) {
    const QByteArray savedZone = qgetenv("TZ");
    qputenv("TZ", "Europe/Berlin");  // an hour ahead of UTC in December
    const QDateTime local(QDate(2026, 12, 21), QTime(15, 30), Qt::LocalTime);
    const QString localName = "paths." + local.toString("yyyy-MM-ddTHHmmss") + ".ipl";
    const QString before = "paths." + BackupStamp(local.addSecs(-60)) + ".ipl";
    const QString after = "paths." + BackupStamp(local.addSecs(60)) + ".ipl";
    for (const QString& name : {after, localName, before}) {
        WriteWhole(maps.File("paths.ipl.backups/" + name.toStdString()), name.toStdString());
    }
    const QStringList order = BackupGenerations(Target());
    // Dropping down to two goes by the same order: the oldest moment goes.
    SaveOver("now", 3, local.addSecs(3600));
    const QStringList kept = BackupGenerations(Target());
    const QString made = "paths." + BackupStamp(local.addSecs(3600)) + ".ipl";
    if (savedZone.isNull()) qunsetenv("TZ"); else qputenv("TZ", savedZone);
    EXPECT_EQ(order.join(' ').toStdString(), QStringList({before, localName, after}).join(' ').toStdString());
    EXPECT_EQ(kept.join(' ').toStdString(),
              QStringList({localName, after, made}).join(' ').toStdString());
}

#ifndef _WIN32
// A link, or anything else that is no regular file, where a copy goes is
// replaced as a name: the file it leads to elsewhere keeps its bytes.
TEST_F(BackupGenerationsTest, ALinkWhereACopyGoesIsReplacedNotFollowed) {
    const struct {
        const char* what;
        const char* at;          // where the link is put, in the maps folder
        bool toFolder;           // the link leads to the outside folder, not to its file
        const char* generation;  // the name the dated copy takes
    } cases[] = {
        {"paths.ipl.bak", "paths.ipl.bak", false, "paths.2026-12-21T150100Z.ipl"},
        // A name taken is never a generation's: the copy takes the next one.
        {"the generation's own name", "paths.ipl.backups/paths.2026-12-21T150100Z.ipl", false,
         "paths.2026-12-21T150100Z-2.ipl"},
        {"the backups folder", "paths.ipl.backups", true, "paths.2026-12-21T150100Z.ipl"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder game, elsewhere;
        WriteWhole(elsewhere.File("private.txt"), "the user's own");
        fs::permissions(elsewhere.File("private.txt"), fs::perms::owner_read | fs::perms::owner_write);
        WriteWhole(game.File("paths.ipl"), "the game's");
        fs::create_directories(game.File("paths.ipl.backups"));
        if (c.toFolder) fs::remove(game.File(c.at));
        fs::create_symlink(c.toFolder ? elsewhere.Root() : elsewhere.Root() / "private.txt", game.File(c.at));
        ASSERT_EQ(KeepIn(game, At(1)), "");
        EXPECT_EQ(ReadWhole(elsewhere.File("private.txt")), "the user's own");
        EXPECT_EQ(ContentsOf(elsewhere.Path()).size(), 1u) << "nothing new in the folder elsewhere";
        EXPECT_FALSE(fs::is_symlink(game.File("paths.ipl.bak")));
        EXPECT_FALSE(fs::is_symlink(game.File("paths.ipl.backups")));
        EXPECT_EQ(ReadWhole(game.File("paths.ipl.bak")), "the game's");
        EXPECT_EQ(ReadWhole(game.File(std::string("paths.ipl.backups/") + c.generation)), "the game's");
    }
    // A FIFO at .bak is a name too: no write waits for a reader.
    TempFolder game;
    WriteWhole(game.File("paths.ipl"), "the game's");
    ASSERT_EQ(::mkfifo(game.File("paths.ipl.bak").c_str(), 0600), 0);
    EXPECT_EQ(KeepIn(game, At(1)), "");
    EXPECT_EQ(ReadWhole(game.File("paths.ipl.bak")), "the game's");
}

// Copies are as private as the game's file, and their folder no wider.
TEST_F(BackupGenerationsTest, CopiesKeepTheFilesModeAndTheFolderIsNoWider) {
    const mode_t savedMask = ::umask(022);
    const struct {
        mode_t file;
        mode_t folder;
    } cases[] = {{0600, 0700}, {0640, 0750}, {0644, 0755}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        TempFolder game;
        WriteWhole(game.File("paths.ipl"), "the game's");
        ::chmod(game.File("paths.ipl").c_str(), c.file);
        EXPECT_EQ(KeepIn(game, At(1)), "");
        const auto modeOf = [](const std::string& path) {
            struct stat info {};
            ::stat(path.c_str(), &info);
            return info.st_mode & 07777;
        };
        EXPECT_EQ(modeOf(game.File("paths.ipl.bak")), c.file);
        EXPECT_EQ(modeOf(game.File("paths.ipl.backups/paths.2026-12-21T150100Z.ipl")), c.file);
        EXPECT_EQ(modeOf(game.File("paths.ipl.backups")), c.folder);
    }
    // A folder an older editor made wide is narrowed to the file's.
    TempFolder game;
    WriteWhole(game.File("paths.ipl"), "the game's");
    ::chmod(game.File("paths.ipl").c_str(), 0600);
    fs::create_directories(game.File("paths.ipl.backups"));
    ::chmod(game.File("paths.ipl.backups").c_str(), 0755);
    EXPECT_EQ(KeepIn(game, At(1)), "");
    struct stat folder {};
    ::stat(game.File("paths.ipl.backups").c_str(), &folder);
    EXPECT_EQ(folder.st_mode & 0777, 0700u);

    // Root's copies are the file's owner's, who could not read them otherwise.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(game.File("paths.ipl").c_str(), 65534, 65534), 0);
        EXPECT_EQ(KeepIn(game, At(2)), "");
        struct stat copy {};
        ::stat(game.File("paths.ipl.bak").c_str(), &copy);
        EXPECT_EQ(copy.st_uid, 65534u);
        EXPECT_EQ(copy.st_mode & 0777, 0600u);
    }
    ::umask(savedMask);
}
#endif

}  // namespace
}  // namespace vantrel::test
