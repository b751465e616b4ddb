// A gesture of the view (a drag, a box) as a scope the document owns: the
// moves made while it is open extend one undo step. Commit closes that step;
// Cancel, or the scope ending uncommitted, takes the step back. Any other
// change of the document ends an open gesture first (committing it) and says
// so in its notice, so no command has to end someone else's gesture.
#pragma once

#include <cstdint>
#include <utility>

namespace vantrel {

class PathDocument;

class Gesture {
public:
    // An inert scope: open never, Commit and Cancel do nothing.
    Gesture() = default;
    Gesture(Gesture&& other) noexcept
        : document_(std::exchange(other.document_, nullptr)), serial_(std::exchange(other.serial_, 0)) {}
    Gesture& operator=(Gesture&& other) noexcept {
        if (this != &other) {
            Cancel();
            document_ = std::exchange(other.document_, nullptr);
            serial_ = std::exchange(other.serial_, 0);
        }
        return *this;
    }
    Gesture(const Gesture&) = delete;
    Gesture& operator=(const Gesture&) = delete;
    ~Gesture() { Cancel(); }

    // Whether the document still has this gesture open: a change made
    // outside it ends it.
    bool Open() const;
    void Commit();
    void Cancel();

private:
    friend class PathDocument;
    Gesture(PathDocument* document, std::uint64_t serial) : document_(document), serial_(serial) {}

    PathDocument* document_ = nullptr;
    std::uint64_t serial_ = 0;
};

}  // namespace vantrel
