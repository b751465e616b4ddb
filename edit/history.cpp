/*
 * Keeps the undo history as one list with a position in it: steps before the position are applied,
 * and those from it on are undone and wait for a redo. Nothing here touches the network; a caller
 * applies the step that NextUndo or NextRedo gives and moves the position with StepBack or
 * StepForward. The byte total must follow the list through each push and drop, since the memory
 * bound is tested against it.
 */
#include "edit/history.h"

#include <cstring>
#include <utility>

namespace vantrel {

const PathNetwork& EmptyTable() {
    static const PathNetwork kEmpty{};
    return kEmpty;
}

bool IsEmptyTable(const PathNetwork& network) {
    if (network.objectCount != 0) return false;
    const PathObject& empty = EmptyTable().objects[0];
    // A count of 0 isn't enough: a slot may still hold data, so each one is compared byte by byte.
    for (const PathObject& object : network.objects) {
        if (std::memcmp(&object, &empty, sizeof object) != 0) return false;
    }
    return true;
}

const PathNetwork& HistoryStep::Table() const { return table ? *table : EmptyTable(); }

void History::Push(HistoryStep step) {
    while (steps_.size() > position_) {
        bytes_ -= steps_.back().Bytes();
        steps_.pop_back();
    }
    step.id = nextId_++;
    bytes_ += step.Bytes();
    steps_.push_back(std::move(step));
    position_ = steps_.size();
    // The newest step always stays, however large.
    while (steps_.size() > 1 && (steps_.size() > kMaxSteps || bytes_ > kMaxBytes)) DropOldest();
    // Told last, after the trimming, so the listener finds the list in its final form.
    if (listener_) listener_->StepPushed(steps_.back());
}

void History::DropOldest() {
    // The dropped step's result is now the state below the oldest kept step, so undoing everything
    // still yields the right id.
    baseId_ = steps_.front().id;
    bytes_ -= steps_.front().Bytes();
    steps_.pop_front();
    if (position_ > 0) --position_;
}

const HistoryStep* History::NextUndo() const { return position_ > 0 ? &steps_[position_ - 1] : nullptr; }

const HistoryStep* History::NextRedo() const {
    return position_ < steps_.size() ? &steps_[position_] : nullptr;
}

const HistoryStep* History::Last() const {
    return position_ > 0 && position_ == steps_.size() ? &steps_.back() : nullptr;
}

void History::StepBack() {
    if (position_ == 0) return;
    --position_;
    if (listener_) listener_->SteppedBack();
}

void History::StepForward() {
    if (position_ == steps_.size()) return;
    ++position_;
    if (listener_) listener_->SteppedForward();
}

void History::Clear() {
    baseId_ = StateId();
    steps_.clear();
    position_ = 0;
    bytes_ = 0;
    if (listener_) listener_->Cleared();
}

History::History(History&& other) noexcept
    : steps_(std::move(other.steps_)),
      position_(other.position_),
      bytes_(other.bytes_),
      nextId_(other.nextId_),
      baseId_(other.baseId_) {}

History& History::operator=(History&& other) noexcept {
    steps_ = std::move(other.steps_);
    position_ = other.position_;
    bytes_ = other.bytes_;
    nextId_ = other.nextId_;
    baseId_ = other.baseId_;
    return *this;
}

std::uint64_t History::StateId() const { return position_ > 0 ? steps_[position_ - 1].id : baseId_; }

}  // namespace vantrel
