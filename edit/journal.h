// The recovery journal: every step of the undo history appended to a file as
// it is recorded, so that after a crash or a kill the next start can rebuild
// the network, the selection and the history as they were after the last
// whole step. The file is a short header naming its version and then
// records, each framed by a mark, its length and a checksum, so a record cut
// short by the kill (or damaged later) is recognised, and the read goes on at
// the next good record after it. Standard library only.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "edit/history.h"
#include "edit/path_document.h"
#include "model/path_network.h"

namespace vantrel {

namespace journal {

// File: the file the network stands for (the title's name), kept for the
// restore; Select: the selection, which a fresh journal ends with.
enum class RecordKind : std::uint8_t { Base = 1, Push = 2, Amend = 3, Undo = 4, Redo = 5, File = 6, Select = 7 };

// The bytes every journal this editor writes starts with.
std::string_view Header();
// What the start of a journal says of its version.
enum class Version { Readable, Unknown, NotAJournal };
Version VersionOf(std::string_view bytes);
// A whole record: the network and the selection as they stand (the start of
// a journal, and whatever a cleared history leaves).
std::string BaseRecord(const PathNetwork& network, const Selection& selection);
// A whole record of a step pushed or amended. A step that holds a whole
// table is written as the objects that differ between its table and
// `otherSide`, the network on the step's other side (after it, while it is
// applied; before it, while it is undone), and reads back as a step of objects.
std::string StepRecord(RecordKind kind, const HistoryStep& step, const PathNetwork* otherSide = nullptr,
                       bool applied = true);
// A whole record of an undo or a redo.
std::string MoveRecord(RecordKind kind);
// A whole record naming the file the network stands for (UTF-8).
std::string FileRecord(std::string_view file);
// The records of a fresh journal of `history` as it stands, `network` and
// `selection` being its current state: a base record of the state below the
// oldest kept step, every kept step, an undo for each step undone, the
// selection, and the file, if any.
std::string Snapshot(const PathNetwork& network, const Selection& selection, const History& history,
                     std::string_view file);

}  // namespace journal

// Writes a journal file on a thread of its own, each record written and
// flushed to the system as soon as it is handed over, so the thread that
// edits never waits for the disk. A write that fails loses that record and so
// every later one: the writer then drops what it is given until a Restart
// hands it a fresh journal, which it writes beside the old one and renames
// over it, so that the old one stays as it was until the new one is whole;
// while that fails (a full disk), it keeps the fresh journal and what came
// after it and tries again at each record and every second.
class JournalWriter {
public:
    // Told on the writer's thread when a write fails (the reason) and when,
    // after that, the journal is whole again (empty).
    using Told = std::function<void(const std::string& failure)>;

    // Writes the journal at `path`; nothing is written before the first Restart.
    explicit JournalWriter(std::filesystem::path path, Told told = {});
    // Writes what was handed over (one more try of a fresh journal kept), then closes.
    ~JournalWriter();
    JournalWriter(const JournalWriter&) = delete;
    JournalWriter& operator=(const JournalWriter&) = delete;

    void Append(std::string record);
    // Replaces the journal by the header and `records`.
    void Restart(std::string records);
    // Waits until every record handed over so far is written, or failed.
    void Flush();
    // Why the journal on disk lacks records, or empty when it is whole.
    std::string Error() const;
    // True once a record was lost, until the next Restart is handed over.
    bool NeedsRestart() const { return needsRestart_; }
    // The journal's files are for their owner alone.
    static void KeepPrivate(const std::filesystem::path& path);

private:
    struct Item {
        bool restart;
        std::string bytes;
    };
    void Run();
    // On the writer's thread, without the lock.
    bool WriteRecord(const std::string& record, std::string& failure);
    // The header and `records` beside the journal, renamed over it.
    bool WriteFresh(const std::string& records, std::string& failure);

    const std::filesystem::path path_;
    const Told told_;
    std::FILE* file_ = nullptr;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable drained_;
    std::deque<Item> queue_;
    bool writing_ = false;
    bool stopping_ = false;
    std::string error_;
    std::atomic<bool> needsRestart_{false};
    // Writer's thread only: a fresh journal not yet on disk, with the records after it.
    std::string fresh_;
    bool freshWaiting_ = false;
    bool lost_ = false;  // a record failed: the rest are dropped until a fresh journal
    std::thread thread_;
};

// Journals a document's history: a HistoryListener that turns every step
// into a record for the writer. It starts a fresh journal of the document as
// it stands when the writer lost a record, and when the records since the
// last fresh journal outgrow the history's own bound, so that the file stays
// within about twice that bound whatever is done (a compaction).
class HistoryJournal final : public HistoryListener {
public:
    static constexpr std::size_t kCompactAfter = History::kMaxBytes;

    // `file`: the file the network stands for, for the first fresh journal.
    HistoryJournal(JournalWriter& writer, const PathDocument& document, std::string file = {})
        : writer_(writer), document_(document), file_(std::move(file)) {}

    // A fresh journal of the document as it stands (and the file it stands for).
    void StartAfresh();
    // The file the network now stands for, kept in the journal (when it is another).
    void SetFile(std::string file);

    void StepPushed(const HistoryStep& step) override;
    void StepAmended(const HistoryStep& step) override;
    void SteppedBack() override;
    void SteppedForward() override;
    void Cleared() override;

private:
    // Hands `record` over, or a fresh journal instead where one is due; an
    // undo or redo never makes one, as the network is not undone yet when it is told.
    void Add(std::string record, bool mayStartAfresh);

    JournalWriter& writer_;
    const PathDocument& document_;
    std::string file_;
    std::size_t bytesSinceFresh_ = 0;
};

// What a journal gives back.
struct RecoveredSession {
    std::unique_ptr<PathNetwork> network = std::make_unique<PathNetwork>();
    Selection selection;
    History history;
    std::size_t records = 0;     // whole records read, the header's aside
    std::size_t steps = 0;       // steps pushed (amends and moves not counted)
    std::size_t wholeBytes = 0;  // where the last record replayed ends (the header, before any)
    bool damaged = false;        // something could not be read (and was skipped)
    bool unknownVersion = false; // a journal of a version this editor cannot read: nothing was read
    std::string file;            // the file the network stood for, or empty
    // Whether there is anything worth offering: a step, or a non-empty start.
    bool HasWork() const { return steps > 0 || network->objectCount > 0; }
};

// Reads a journal's bytes and replays its whole records. After a damaged
// stretch it goes on at the next good record, replaying from there only what
// fits the network as it stands: a base record, or a step made from that
// state (an undo or redo of a step that matches it).
RecoveredSession RecoverJournal(std::string_view bytes);

}  // namespace vantrel
