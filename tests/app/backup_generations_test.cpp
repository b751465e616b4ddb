// The generations kept of the game's file: dated copies beside it, the
// newest kept up to the bound, the first of a run kept while newer ones
// exist, and nothing else in the folder touched.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QString>

#include <filesystem>
#include <string>

#include "app/backup_generations.h"
#include "tests/support/temp_folder.h"

namespace vantrel::test {
namespace {

namespace fs = std::filesystem;

QDateTime At(int minute, int second = 0) { return QDateTime(QDate(2026, 12, 21), QTime(15, minute, second)); }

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
              (QStringList{"paths.2026-12-21T154300.ipl", "paths.2026-12-21T155007.ipl"}));
    EXPECT_EQ(Generation("paths.2026-12-21T154300.ipl"), "original");
    EXPECT_EQ(Generation("paths.2026-12-21T155007.ipl"), "first save");
    EXPECT_EQ(ReadWhole(maps.File("paths.ipl.bak")), "first save");
}

TEST_F(BackupGenerationsTest, TwoInOneSecondBothStayInOrder) {
    for (const char* content : {"a", "b", "c"}) SaveOver(content, 20, At(43));
    const QStringList names = BackupGenerations(Target());
    ASSERT_EQ(names, (QStringList{"paths.2026-12-21T154300.ipl", "paths.2026-12-21T154300-2.ipl",
                                  "paths.2026-12-21T154300-3.ipl"}));
    EXPECT_EQ(Generation(names[0]), "a");
    EXPECT_EQ(Generation(names[2]), "c");
}

// The bound drops the oldest, but never the run's first: the file the user started from.
TEST_F(BackupGenerationsTest, TheBoundDropsTheOldestButTheFirstOfTheRun) {
    // Generations of earlier runs, and files of the user's that are no generations.
    WriteWhole(maps.File("paths.ipl.backups/paths.2026-12-20T100000.ipl"), "yesterday");
    WriteWhole(maps.File("paths.ipl.backups/notes.txt"), "mine");
    WriteWhole(maps.File("paths.ipl.backups/paths.old.ipl"), "mine too");
    for (int i = 0; i < 6; ++i) SaveOver("save " + std::to_string(i), 3, At(10 + i));
    EXPECT_EQ(BackupGenerations(Target()),
              (QStringList{"paths.2026-12-21T151000.ipl", "paths.2026-12-21T151300.ipl", "paths.2026-12-21T151400.ipl",
                           "paths.2026-12-21T151500.ipl"}));
    EXPECT_EQ(Generation("paths.2026-12-21T151000.ipl"), "save 0");
    EXPECT_EQ(ReadWhole(maps.File("paths.ipl.backups/notes.txt")), "mine");
    EXPECT_EQ(ReadWhole(maps.File("paths.ipl.backups/paths.old.ipl")), "mine too");

    // The next run's keeper has its own first; the earlier run's goes when it is oldest.
    BackupKeeper nextRun;
    WriteWhole(maps.File("paths.ipl"), "next run");
    QString error;
    ASSERT_TRUE(nextRun.Keep(Target(), 3, At(30), error));
    EXPECT_EQ(BackupGenerations(Target()),
              (QStringList{"paths.2026-12-21T151400.ipl", "paths.2026-12-21T151500.ipl", "paths.2026-12-21T153000.ipl"}));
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

}  // namespace
}  // namespace vantrel::test
