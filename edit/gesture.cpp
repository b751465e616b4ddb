// The document's gesture scopes: opening one, and a gesture's end by its
// Commit, its Cancel, or a change made outside it. The state is the
// document's (path_document.h); this is its topic file.
#include "edit/gesture.h"

#include "edit/path_document.h"

namespace vantrel {

Gesture PathDocument::BeginGesture(const char* name) {
    return Gesture(this, OpenNewGesture(name, false));
}

std::uint64_t PathDocument::OpenNewGesture(const char* name, bool placing) {
    // Whoever opens a gesture has ended the last one: no notice of it.
    CommitGesture(gesture_.serial);
    gesture_ = OpenGesture{++lastGestureSerial_, name, placing, false};
    return gesture_.serial;
}

void PathDocument::EndOpenGesture() {
    if (gesture_.serial == 0) return;
    CommitGesture(gesture_.serial);
    gestureEndedUntold_ = true;
}

void PathDocument::CommitGesture(std::uint64_t serial) {
    if (!GestureOpen(serial)) return;
    gesture_ = OpenGesture{};
}

void PathDocument::CancelGesture(std::uint64_t serial) {
    if (!GestureOpen(serial)) return;
    const bool recorded = gesture_.recorded;
    CommitGesture(serial);
    // Its step taken back as an undo takes it; the next step drops it.
    if (const HistoryStep* step = history_.Last(); recorded && step) {
        history_.StepBack();
        Apply(*step, false);
    }
}

bool Gesture::Open() const { return document_ && document_->GestureOpen(serial_); }

void Gesture::Commit() {
    if (document_) document_->CommitGesture(serial_);
    document_ = nullptr;
    serial_ = 0;
}

void Gesture::Cancel() {
    if (document_) document_->CancelGesture(serial_);
    document_ = nullptr;
    serial_ = 0;
}

}  // namespace vantrel
