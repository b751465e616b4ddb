// The undo history: every change of the network is one step that holds the
// objects it changed as they were before and after, with the object count
// and the selection on either side. Steps are recorded by what changed, not
// as copies of the network, and the history is bounded by a step count and
// a memory bound; the oldest steps go first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <deque>
#include <memory>
#include <vector>

#include "model/path_network.h"

namespace vantrel {

struct ObjectChange {
    int slot = 0;
    PathObject before;
    PathObject after;
};

// The table of a window just opened: no objects, every slot empty. Its pages
// are never written, so it holds no memory.
const PathNetwork& EmptyTable();
bool IsEmptyTable(const PathNetwork& network);

struct HistoryStep {
    std::string name;  // "Delete Node", "Column Value", ...
    std::vector<ObjectChange> objects;
    std::int32_t countBefore = 0;
    std::int32_t countAfter = 0;
    Selection selectionBefore;
    Selection selectionAfter;
    std::uint64_t id = 0;  // names the state the step leads to
    // A step that replaced the whole table (a Load) holds, instead of
    // objects, the table of its other side: the one before while the step is
    // applied, the one after while it is undone. Undo and redo swap it with
    // the live table, so the step costs one table and no copy. Mutable as
    // the table's contents are: an undo swaps them through a kept step.
    mutable std::shared_ptr<PathNetwork> table;
    // The other side is EmptyTable() (a Load into a window just opened): it
    // is made only by the first undo, and counted as if held from the start.
    bool emptyTable = false;

    bool HoldsTable() const { return table || emptyTable; }
    // The table the step holds; EmptyTable() until the empty one is made.
    const PathNetwork& Table() const;
    std::size_t Bytes() const {
        return sizeof(HistoryStep) + objects.capacity() * sizeof(ObjectChange) + name.size() +
               (HoldsTable() ? sizeof(PathNetwork) : 0);
    }
};

// Told of every change of the history as it happens, so that the steps can
// be kept elsewhere too (the recovery journal). Called on the thread that
// edits, after the history has changed.
class HistoryListener {
public:
    virtual ~HistoryListener() = default;
    virtual void StepPushed(const HistoryStep& step) = 0;
    // The most recent step, as it is now.
    virtual void StepAmended(const HistoryStep& step) = 0;
    virtual void SteppedBack() = 0;
    virtual void SteppedForward() = 0;
    // The history was forgotten: the network changed outside of it.
    virtual void Cleared() = 0;
};

class History {
public:
    static constexpr std::size_t kMaxSteps = 10000;
    static constexpr std::size_t kMaxBytes = 64u << 20;

    // Adds a step after the current one; steps that were undone are dropped.
    void Push(HistoryStep step);
    // The step an undo or redo would apply, or null.
    const HistoryStep* NextUndo() const;
    const HistoryStep* NextRedo() const;
    // The most recent step, while nothing was undone since; null otherwise.
    const HistoryStep* Last() const;
    // Extends the most recent step (a gesture going on); it then names a new state.
    template <typename Change>
    void AmendLast(Change&& change) {
        HistoryStep& step = steps_.back();
        bytes_ -= step.Bytes();
        change(step);
        step.id = nextId_++;
        bytes_ += step.Bytes();
        if (listener_) listener_->StepAmended(step);
    }
    // Moves past the step NextUndo or NextRedo named.
    void StepBack();
    void StepForward();
    void Clear();

    // Names the network's state: equal ids, equal networks (as far as the
    // history knows).
    std::uint64_t StateId() const;
    std::size_t Size() const { return steps_.size(); }
    // The kept steps, oldest first, and how many of them are applied (the
    // rest were undone): what a fresh journal writes out.
    const HistoryStep& Step(std::size_t i) const { return steps_[i]; }
    std::size_t Position() const { return position_; }
    std::size_t Bytes() const { return bytes_; }

    // One listener, or none; it is not carried along when a history is moved.
    void SetListener(HistoryListener* listener) { listener_ = listener; }
    HistoryListener* Listener() const { return listener_; }

    History() = default;
    History(History&& other) noexcept;
    History& operator=(History&& other) noexcept;

private:
    void DropOldest();

    std::deque<HistoryStep> steps_;  // oldest first
    std::size_t position_ = 0;        // steps before it are applied
    std::size_t bytes_ = 0;
    std::uint64_t nextId_ = 1;
    std::uint64_t baseId_ = 0;  // the state below the oldest step
    HistoryListener* listener_ = nullptr;
};

}  // namespace vantrel
