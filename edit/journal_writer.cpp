// The journal's writer (JournalWriter, journal.h): records appended on a
// thread of its own, and a fresh journal written beside the old one and
// renamed over it.
#include <cerrno>
#include <chrono>
#include <system_error>
#include <utility>

#include "edit/journal.h"

namespace vantrel {

namespace {

// "wb" empties whatever an earlier try left under that name, while "ab" keeps the bytes there and
// puts each write at the end.
std::FILE* OpenFile(const std::filesystem::path& path, bool append) {
#ifdef _WIN32
    return _wfopen(path.c_str(), append ? L"ab" : L"wb");
#else
    return std::fopen(path.c_str(), append ? "ab" : "wb");
#endif
}

// Reads errno, so it has to run right after the call that failed, before another library call can
// change it.
std::string Reason() { return std::generic_category().message(errno); }

}  // namespace

void JournalWriter::KeepPrivate(const std::filesystem::path& path) {
    std::error_code ignored;
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::replace, ignored);
}

// thread_ is the last member declared, so the mutex, the queue and the flags Run uses are all
// constructed before the thread starts.
JournalWriter::JournalWriter(std::filesystem::path path, Told told)
    : path_(std::move(path)), told_(std::move(told)), thread_([this] { Run(); }) {}

// Run uses file_ without the lock, so the file is closed only after the join.
JournalWriter::~JournalWriter() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
    if (file_) std::fclose(file_);
}

void JournalWriter::Append(std::string record) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back({false, std::move(record)});
    }
    wake_.notify_one();
}

void JournalWriter::Restart(std::string records) {
    needsRestart_ = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back({true, std::move(records)});
    }
    wake_.notify_one();
}

void JournalWriter::Flush() {
    std::unique_lock<std::mutex> lock(mutex_);
    // An empty queue is not enough: Run swaps the whole queue out before it writes, and writing_
    // covers that stretch.
    drained_.wait(lock, [this] { return queue_.empty() && !writing_; });
}

std::string JournalWriter::Error() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return error_;
}

bool JournalWriter::WriteRecord(const std::string& record, std::string& failure) {
    // The flush moves the record from the stdio buffer to the system, where it outlives a kill of
    // this process.
    if (std::fwrite(record.data(), 1, record.size(), file_) == record.size() && std::fflush(file_) == 0) return true;
    failure = Reason();
    return false;
}

bool JournalWriter::WriteFresh(const std::string& records, std::string& failure) {
    std::filesystem::path fresh = path_;
    fresh += ".new";
    std::FILE* file = OpenFile(fresh, false);
    if (!file) {
        failure = Reason();
        return false;
    }
    // Done while the file is still empty, so the records never sit in it under wider permissions.
    KeepPrivate(fresh);
    const std::string_view header = journal::Header();
    bool written = std::fwrite(header.data(), 1, header.size(), file) == header.size() &&
                   std::fwrite(records.data(), 1, records.size(), file) == records.size() && std::fflush(file) == 0;
    // The reason is taken before fclose, which may overwrite errno.
    if (!written) failure = Reason();
    // Closing can report a write error too; an earlier failure keeps its own reason.
    if (std::fclose(file) != 0 && written) {
        written = false;
        failure = Reason();
    }
    std::error_code error;
    if (written) {
        // The old journal closed first: Windows renames no file that is open.
        if (file_) std::fclose(file_);
        file_ = nullptr;
        std::filesystem::rename(fresh, path_, error);
        if (error) failure = error.message();
    }
    if (!written || error) {
        std::filesystem::remove(fresh, error);
        return false;
    }
    // If this fails the caller keeps the records, and the next try writes and renames the whole
    // journal again.
    file_ = OpenFile(path_, true);
    if (!file_) {
        failure = Reason();
        return false;
    }
    return true;
}

void JournalWriter::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        if (freshWaiting_) {
            // A fresh journal the disk did not take yet: tried again at the next record, or in a while.
            wake_.wait_for(lock, std::chrono::seconds(1), [this] { return stopping_ || !queue_.empty(); });
        } else {
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        }
        if (queue_.empty() && stopping_ && !freshWaiting_) break;
        std::deque<Item> batch;
        batch.swap(queue_);
        writing_ = true;
        // Taken under the lock together with the batch: a stop that arrives during the writing
        // leads to one more round.
        const bool last = stopping_;
        lock.unlock();
        std::string failure;
        for (Item& item : batch) {
            if (item.restart) {
                needsRestart_ = false;
                // Replaces a fresh journal still waiting, along with the records added to it,
                // since the newer one starts from a later state.
                fresh_ = std::move(item.bytes);
                freshWaiting_ = true;
                lost_ = false;
            } else if (freshWaiting_) {
                // A batch of Restart(A), Append(b), Append(c) leaves A+b+c here, written once
                // after the loop.
                fresh_ += item.bytes;
            } else if (!lost_ && file_ && !WriteRecord(item.bytes, failure)) {
                // What is on disk now ends in part of a record: nothing more goes after it.
                lost_ = true;
                needsRestart_ = true;
                std::fclose(file_);
                file_ = nullptr;
            }
        }
        bool whole = false;
        if (freshWaiting_ && WriteFresh(fresh_, failure)) {
            freshWaiting_ = false;
            fresh_ = std::string();
            whole = true;
        }
        lock.lock();
        std::string told;
        bool tell = false;
        // Only the first failure is kept and told; while error_ is set, the tries repeated each
        // second stay silent.
        if (!failure.empty() && error_.empty()) {
            error_ = failure;
            told = failure;
            tell = true;
        } else if (whole && !error_.empty()) {
            error_.clear();
            tell = true;
        }
        // Told before the batch counts as drained, so that whoever waits in
        // Flush has heard of what the batch did.
        if (tell && told_) {
            // Without the lock, told_ may call Append, Restart or Error. Flush would never return
            // from there, as writing_ is still set.
            lock.unlock();
            told_(told);
            lock.lock();
        }
        writing_ = false;
        drained_.notify_all();
        // Ends even if the fresh journal still could not be written; otherwise a full disk would
        // hold up the destructor's join.
        if (last && queue_.empty()) break;
    }
}

}  // namespace vantrel
