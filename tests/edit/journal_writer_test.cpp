// The journal's writer on a disk that fails and on a long session: a write
// that fails is told once with its reason, the journal on disk still gives
// back what came before, and once the disk takes writes again a fresh journal
// holds every step; many Loads of full networks keep the file within about
// twice the history's bound; the files are their owner's alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#endif

#include "edit/journal.h"
#include "model/ipl_writer.h"
#include "tests/edit/journal_fixture.h"
#include "tools/capacity/capacity_network.h"

namespace vantrel::test {
namespace {

namespace fs = std::filesystem;

#ifndef _WIN32

// The file size limit stands in for a full disk: a write past it fails (EFBIG).
class FullDisk {
public:
    FullDisk() {
        std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &saved_);
    }
    ~FullDisk() { Free(); }
    bool FillAt(std::size_t bytes) {
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    void Free() { ::setrlimit(RLIMIT_FSIZE, &saved_); }

private:
    rlimit saved_{};
};

TEST(JournalWriterTest, AFailedWriteIsToldAndAFreshJournalFollowsOnceTheDiskTakesIt) {
    TempFolder folder;
    const std::string path = folder.File("full.vtj");
    std::mutex mutex;
    std::vector<std::string> told;
    Journalled j(path, true, [&](const std::string& failure) {
        std::lock_guard<std::mutex> lock(mutex);
        told.push_back(failure);
    });
    Edit(j.document, 3);
    const std::size_t before = j.Bytes().size();
    const State earlier = StateOf(j.document);

    FullDisk disk;
    ASSERT_TRUE(disk.FillAt(before + 100));
    j.document.SetColumn(1, kFieldFlag2, 4);  // a record of some 2 KB, cut after 100 bytes
    j.writer_->Flush();
    j.document.SetColumn(2, kFieldFlag2, 5);  // a fresh journal is due: larger than the disk takes
    j.writer_->Flush();
    EXPECT_EQ(j.writer_->Error(), std::generic_category().message(EFBIG));
    // Until then the journal on disk gives back what came before the failure.
    const RecoveredSession meanwhile = RecoverJournal(ReadWhole(path));
    EXPECT_TRUE(meanwhile.damaged);
    ExpectSameAs(meanwhile, earlier, "while the disk is full");
    EXPECT_FALSE(fs::exists(FromUtf8(path + ".new"))) << "a fresh journal that failed is removed";

    disk.Free();
    j.document.SetObjectType(1, ObjectType::Boat);
    j.document.SetColumn(1, kFieldFlag3, 1);
    j.document.SetColumn(2, kFieldWideness, 6);
    const RecoveredSession after = RecoverJournal(j.Bytes());  // expects no error
    EXPECT_FALSE(after.damaged);
    ExpectSameAs(after, j.document, "once the disk takes writes again");
    std::lock_guard<std::mutex> lock(mutex);
    EXPECT_EQ(told, (std::vector<std::string>{std::generic_category().message(EFBIG), ""}))
        << "the failure once, with its reason, and its end";
}

TEST(JournalWriterTest, JournalFilesAreTheirOwnersAlone) {
    TempFolder folder;
    const mode_t mask = ::umask(022);
    Journalled j(folder.File("private.vtj"));
    Edit(j.document, 2);
    j.Bytes();
    struct stat info {};
    ASSERT_EQ(::stat(folder.File("private.vtj").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ::umask(mask);
}

#endif

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// Loads of two full networks by turns: each Load records every object twice
// (cleared, then read), so without compaction 16 Loads would make some 185 MB
// (and 8, under the sanitizers' slower memory, 93 MB).
TEST(JournalWriterTest, ManyLoadsOfFullNetworksKeepTheJournalWithinTwiceTheHistorysBound) {
    std::string files[2];
    for (int i = 0; i < 2; ++i) {
        auto network = std::make_unique<PathNetwork>();
        capacity::FillCapacityNetwork(*network, 1 + i);
        files[i] = WritePathFile(*network, nullptr);
    }
    TempFolder folder;
    const std::string path = folder.File("loads.vtj");
    Journalled j(path);
    std::uintmax_t largest = 0;
    int shrunk = 0;
    std::uintmax_t last = 0;
    const int loads = kSanitized ? 8 : 16;
    for (int load = 0; load < loads; ++load) {
        {
            CommandScope scope(j.document, "Load");
            j.document.ClearNetwork();
            j.document.ReadSection(files[load % 2], ReadRules::Load, nullptr);
        }
        j.writer_->Flush();
        const std::uintmax_t size = fs::file_size(FromUtf8(path));
        largest = std::max(largest, size);
        shrunk += size < last;
        last = size;
    }
    RecordProperty("largest_journal_bytes", std::to_string(largest));
    EXPECT_GE(shrunk, loads / 8) << "compacted as it went";
    EXPECT_LE(largest, 2 * History::kMaxBytes + (16u << 20)) << "twice the bound and a Load's records";
    const RecoveredSession r = RecoverJournal(j.Bytes());
    EXPECT_FALSE(r.damaged);
    ExpectSameAs(r, j.document, "after the Loads");
}

}  // namespace
}  // namespace vantrel::test
