// The history's bounds: the oldest steps go once there are too many or they
// take too much memory, the newest always stays, and a state that was
// dropped is never taken for the current one.
#include <gtest/gtest.h>

#include "edit/history.h"

namespace vantrel::test {
namespace {

HistoryStep StepOf(int objects) {
    HistoryStep step;
    step.name = "Modify";
    step.objects.resize(objects);
    return step;
}

TEST(History, DropsTheOldestPastItsBounds) {
    const struct {
        const char* what;
        int steps;
        int objectsEach;
        std::size_t kept;
    } cases[] = {
        {"few small steps", 50, 1, 50},
        {"more steps than it keeps", static_cast<int>(History::kMaxSteps) + 25, 1, History::kMaxSteps},
        // Two full networks a step: about 5.8 MB each.
        {"large steps", 30, 2 * PathNetwork::kSlots, History::kMaxBytes / StepOf(2 * PathNetwork::kSlots).Bytes()},
        {"one step larger than the bound", 1, 2 * 60000, 1},
    };
    for (const auto& c : cases) {
        History history;
        for (int i = 0; i < c.steps; ++i) history.Push(StepOf(c.objectsEach));
        EXPECT_EQ(history.Size(), c.kept) << c.what;
        EXPECT_TRUE(history.Size() == 1 || history.Bytes() <= History::kMaxBytes) << c.what;
        std::size_t undone = 0;
        while (history.NextUndo()) {
            history.StepBack();
            ++undone;
        }
        EXPECT_EQ(undone, c.kept) << c.what;
    }
}

TEST(History, ADroppedStateIsNotTheCurrentOne) {
    History history;
    const auto saved = history.StateId();  // as read, before any step
    for (std::size_t i = 0; i <= History::kMaxSteps; ++i) history.Push(StepOf(1));
    while (history.NextUndo()) history.StepBack();
    EXPECT_NE(history.StateId(), saved) << "the first step was dropped: the state as read cannot come back";
    const auto bottom = history.StateId();
    history.StepForward();
    history.StepBack();
    EXPECT_EQ(history.StateId(), bottom);
}

// The bytes of every step kept, undone ones included, counted one by one.
std::size_t KeptBytes(History& history) {
    std::size_t bytes = 0;
    std::size_t back = 0;
    while (history.NextUndo()) {
        history.StepBack();
        ++back;
    }
    for (const HistoryStep* step = history.NextRedo(); step; step = history.NextRedo()) {
        bytes += step->Bytes();
        history.StepForward();
    }
    // Back to where it stood.
    for (std::size_t i = history.Size() - back; i > 0; --i) history.StepBack();
    return bytes;
}

// Steps dropped by a new edit after an undo give their memory back: a user
// who undoes and edits again keeps as much history as one who never undid.
TEST(History, UndoneStepsThatANewStepDropsLeaveTheByteCount) {
    const int large = 2 * PathNetwork::kSlots;  // two full networks, about 12 MB a step
    const std::size_t fits = History::kMaxBytes / StepOf(large).Bytes();
    ASSERT_GE(fits, 4u);
    const struct {
        const char* what;
        int stepsEach;  // made, then undone, before each new one
    } cases[] = {
        {"one step made, undone and replaced", 1},
        {"three steps made and undone, one new", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        History history;
        for (int i = 0; i < 4; ++i) history.Push(StepOf(large));
        for (int cycle = 0; cycle < 12; ++cycle) {
            for (int i = 0; i < c.stepsEach; ++i) history.Push(StepOf(large));
            for (int i = 0; i < c.stepsEach; ++i) history.StepBack();
            history.Push(StepOf(large));
            EXPECT_EQ(history.Bytes(), KeptBytes(history)) << "cycle " << cycle;
        }
        // The steps made last pushed the oldest out; the undone ones then
        // made room that the new step takes.
        EXPECT_EQ(history.Size(), fits + 1 - c.stepsEach);
        ASSERT_GT(history.Size(), 1u);
        EXPECT_LE(history.Bytes(), History::kMaxBytes);
        EXPECT_EQ(history.Bytes(), KeptBytes(history));
        // Undone steps waiting for a redo count too.
        history.StepBack();
        EXPECT_EQ(history.Bytes(), KeptBytes(history)) << "with a step to redo";
    }
}

TEST(History, ANewStepDropsTheUndoneOnes) {
    History history;
    for (int i = 0; i < 3; ++i) history.Push(StepOf(1));
    history.StepBack();
    history.StepBack();
    history.Push(StepOf(2));
    EXPECT_EQ(history.Size(), 2u);
    EXPECT_EQ(history.NextRedo(), nullptr);
    ASSERT_NE(history.NextUndo(), nullptr);
    EXPECT_EQ(history.NextUndo()->objects.size(), 2u);
}

}  // namespace
}  // namespace vantrel::test
