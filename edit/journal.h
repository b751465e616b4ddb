// The recovery journal: every step of the undo history appended to a file as
// it is recorded, so that after a crash or a kill the next start can rebuild
// the network, the selection and the history as they were after the last
// whole step. The file is a short header and then records, each framed by
// its length and a checksum, so a record cut short by the kill (or damaged
// later) is recognised and reading stops before it. Standard library only.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "edit/history.h"
#include "model/path_network.h"

namespace vantrel {

namespace journal {

enum class RecordKind : std::uint8_t { Base = 1, Push = 2, Amend = 3, Undo = 4, Redo = 5 };

// The bytes every journal starts with.
std::string_view Header();
// A whole record: the network and the selection as they stand (the start of
// a journal, and whatever a cleared history leaves).
std::string BaseRecord(const PathNetwork& network, const Selection& selection);
// A whole record of a step pushed or amended.
std::string StepRecord(RecordKind kind, const HistoryStep& step);
// A whole record of an undo or a redo.
std::string MoveRecord(RecordKind kind);

}  // namespace journal

// Appends records to an open file on a thread of its own, each written and
// flushed to the system as soon as it is handed over, so the thread that
// edits never waits for the disk.
class JournalWriter {
public:
    // Takes `file`, open for appending; closes it when destroyed, after
    // writing what was handed over.
    explicit JournalWriter(std::FILE* file);
    ~JournalWriter();
    JournalWriter(const JournalWriter&) = delete;
    JournalWriter& operator=(const JournalWriter&) = delete;

    void Append(std::string record);
    // Waits until every record handed over so far is written and flushed.
    void Flush();
    // The first write that failed, or empty. Later records are still tried.
    std::string Error() const;

private:
    void Run();

    std::FILE* file_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable drained_;
    std::deque<std::string> queue_;
    bool writing_ = false;
    bool stopping_ = false;
    std::string error_;
    std::thread thread_;
};

// Journals a document's history: a HistoryListener that turns every step
// into a record for the writer. `network` and `selection` are read only when
// the history is cleared, to journal what the network became.
class HistoryJournal final : public HistoryListener {
public:
    HistoryJournal(JournalWriter& writer, const PathNetwork& network, const Selection& selection)
        : writer_(writer), network_(network), selection_(selection) {}

    // Records the network as it stands as the journal's start.
    void WriteBase() { writer_.Append(journal::BaseRecord(network_, selection_)); }

    void StepPushed(const HistoryStep& step) override;
    void StepAmended(const HistoryStep& step) override;
    void SteppedBack() override;
    void SteppedForward() override;
    void Cleared() override;

private:
    JournalWriter& writer_;
    const PathNetwork& network_;
    const Selection& selection_;
};

// What a journal gives back.
struct RecoveredSession {
    std::unique_ptr<PathNetwork> network = std::make_unique<PathNetwork>();
    Selection selection;
    History history;
    std::size_t records = 0;     // whole records read, the header's aside
    std::size_t steps = 0;       // steps pushed (amends and moves not counted)
    std::size_t wholeBytes = 0;  // the header and the whole records: where appending may go on
    bool damaged = false;        // something after the whole records could not be read
    // Whether there is anything worth offering: a step, or a non-empty start.
    bool HasWork() const { return steps > 0 || network->objectCount > 0; }
};

// Reads a journal's bytes up to its last whole record and replays them.
RecoveredSession RecoverJournal(std::string_view bytes);

}  // namespace vantrel
